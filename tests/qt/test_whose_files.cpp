// Whose files the game writes, where, and what it keeps of what it does not
// read: a run as another user (root with a player's HOME, as sudo leaves
// it) takes nothing from the player; a save needs no temporary folder; a
// missing home is not made; what the settings file holds besides the
// game's values goes back byte for byte.
#include "app/input.h"
#include "app/startup.h"
#include "real_platform_support.h"
#include "tests/support/bound_form.h"
#include "window/form1.h"
#include "window/settings.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace quorindale {
namespace {

// The player, as root sees them: a user id no file of the machine has.
constexpr uid_t player = 4242;

uid_t ownerOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
}

void writeFileAt(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
}

void giveToPlayer(const QString& path)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), player, player), 0) << path.toStdString();
}

// What the process says on stderr meanwhile.
class StandardError {
public:
    StandardError() : saved_(::dup(2))
    {
        file_.open();
        ::dup2(file_.handle(), 2);
    }
    ~StandardError() { restore(); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

    QByteArray said()
    {
        restore();
        return contentsOf(file_.fileName());
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_;
};

// The game started and closed in two-player mode with category 6.
void playAndClose(ObservedPlatform& platform)
{
    BoundForm form(platform);
    load(form);
    clickElement(form, form.Image13);
    form.Combo1.listIndex = 6;
    unload(form);
}

// Everything below a folder: names, owners and bytes.
QString stateBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(QDir(folder).relativeFilePath(entry.filePath()))
                       .arg(ownerOf(entry.filePath()))
                       .arg(int(entry.permissions()), 0, 16)
                       .arg(entry.isDir() ? QString() : QString::fromLatin1(contentsOf(entry.filePath()).toHex()));
    }
    entries.sort();
    return entries.join(QLatin1Char('\n'));
}

class WhoseFiles : public ::testing::Test {
protected:
    void SetUp() override { removeStore(); }
    void TearDown() override { removeStore(); }
};

// Run by root with a player's folders: the settings are read, and neither
// they nor the font are written, nor any folder made or file replaced;
// stderr says why. Root can give files away, so this is done for real.
TEST_F(WhoseFiles, ARunAsAnotherUserTakesNothingFromThePlayer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can stand in a folder of another user";
    struct Case {
        const char* what;
        std::function<void(const QString& home)> make; // the player's home as it stands
        bool hasSettings;
    };
    const QByteArray saved = "[setting]\nlanf=1\nplayer=1\nitem=3\n[other]\nkeep=me\n";
    const auto withSettings = [&saved](const QString& home) {
        QDir().mkpath(home + QStringLiteral("/.config/Quorindale"));
        QFile file(home + QStringLiteral("/.config/Quorindale/Quorindale.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const char* path : {"", "/.config", "/.config/Quorindale", "/.config/Quorindale/Quorindale.ini"})
            giveToPlayer(home + QLatin1String(path));
    };
    const Case cases[] = {
        {"the player's settings, 600", withSettings, true},
        {"a home with no settings yet", [](const QString& home) { giveToPlayer(home); }, false},
        {"a home with an empty .config", [](const QString& home) {
             QDir().mkpath(home + QStringLiteral("/.config"));
             giveToPlayer(home);
             giveToPlayer(home + QStringLiteral("/.config"));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir top;
        const QString home = top.filePath(QStringLiteral("player"));
        QDir().mkpath(home);
        c.make(home);
        const QString before = stateBelow(home);
        const ScopedEnvironment homeVariable("HOME", QFile::encodeName(home));
        const ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
        const ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
        StandardError stderrSays;
        {
            ObservedPlatform platform;
            platform.systemFonts = std::vector<std::string>{}; // the system lacks the face: start-up installs it
            EXPECT_EQ(initialize(platform, {}), StartUp::GoOn);
            EXPECT_TRUE(platform.starts.empty());
            BoundForm form(platform);
            load(form);
            if (c.hasSettings) {
                EXPECT_EQ(form.Combo1.listIndex, 3) << "the player's settings are read";
            }
            clickElement(form, form.Image13);
            form.Combo1.listIndex = 6;
            unload(form);
        }
        const QByteArray said = stderrSays.said();
        EXPECT_EQ(stateBelow(home).toStdString(), before.toStdString());
        EXPECT_TRUE(said.contains("the settings are not saved in " + QFile::encodeName(home) + "/.config/Quorindale"))
            << said.toStdString();
        EXPECT_TRUE(said.contains("nothing is written in " + QFile::encodeName(home) + "/.local/share/fonts"))
            << said.toStdString();
    }
}

// A file of another user in a folder of one's own is not replaced either:
// the new file would take it from them.
TEST_F(WhoseFiles, AnotherUsersFileIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    writeFileAt(storeFile(), "[setting]\nlanf=1\nplayer=1\nitem=3\n");
    giveToPlayer(storeFile());
    const QString before = stateBelow(storeFolder());
    ObservedPlatform platform;
    playAndClose(platform);
    EXPECT_EQ(stateBelow(storeFolder()).toStdString(), before.toStdString());
}

// A home that is not there is not made, nor anything in it.
TEST_F(WhoseFiles, AMissingHomeIsNotMade)
{
    QTemporaryDir top;
    const QString home = top.filePath(QStringLiteral("gone/player"));
    const ScopedEnvironment homeVariable("HOME", QFile::encodeName(home));
    const ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    const ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    {
        ObservedPlatform platform;
        platform.systemFonts = std::vector<std::string>{};
        EXPECT_EQ(initialize(platform, {}), StartUp::GoOn);
        playAndClose(platform);
    }
    EXPECT_EQ(QDir(top.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The temporary folder may be missing, a file, read-only or full: a save
// works in the settings' own folder alone.
TEST_F(WhoseFiles, ASaveNeedsNoTemporaryFolder)
{
    QTemporaryDir top;
    const QString missing = top.filePath(QStringLiteral("missing"));
    const QString file = top.filePath(QStringLiteral("a-file"));
    writeFileAt(file, "not a folder");
    const QString readOnly = top.filePath(QStringLiteral("read-only"));
    const QString full = top.filePath(QStringLiteral("full"));
    QDir().mkpath(readOnly);
    QDir().mkpath(full);
    const bool root = ::geteuid() == 0;
    // Permissions do not stop root: its read-only and full folders are
    // file systems of their own.
    bool mounted = false;
    if (root) {
        mounted = ::mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=64k") == 0 &&
                  ::mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=8k") == 0;
        if (mounted) {
            QFile filler(full + QStringLiteral("/filler"));
            filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            while (filler.write(QByteArray(1024, 'f')) == 1024) {
            }
        }
    } else {
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    struct Case {
        const char* what;
        QString folder;
    };
    // A usable one is not touched either: a save cut short anywhere leaves
    // nothing there.
    const QString usable = top.filePath(QStringLiteral("usable"));
    {
        NewNames made(usable);
        writeFileAt(storeFile(), "[setting]\nlanf=1\nplayer=1\nitem=3\n");
        const ScopedEnvironment temporary("TMPDIR", QFile::encodeName(usable));
        ObservedPlatform platform;
        playAndClose(platform);
        EXPECT_EQ(made.seen(), QStringList()) << "made in the temporary folder by a save";
    }
    std::vector<Case> cases = {{"missing", missing}, {"a file", file}};
    if (!root || mounted)
        cases.push_back({"read-only", readOnly});
    if (mounted)
        cases.push_back({"full", full});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeStore();
        writeFileAt(storeFile(), "[setting]\nlanf=1\nplayer=1\nitem=3\n");
        const ScopedEnvironment temporary("TMPDIR", QFile::encodeName(c.folder));
        {
            ObservedPlatform platform;
            playAndClose(platform);
        }
        ObservedPlatform nextRun;
        EXPECT_EQ(nextRun.readSetting(settingsApplication, settingsSection, settingPlayer), u"2");
        EXPECT_EQ(nextRun.readSetting(settingsApplication, settingsSection, settingCategory), u"6");
    }
    if (mounted) {
        ::umount2(QFile::encodeName(readOnly).constData(), MNT_DETACH);
        ::umount2(QFile::encodeName(full).constData(), MNT_DETACH);
    }
}

// Versions before edited a copy of the settings in a folder of the
// temporary folder, which a save cut short left there; the next start
// removes those of this user that hold that copy alone and have not
// changed for a while, and nothing else.
TEST_F(WhoseFiles, WhatAnOlderVersionLeftInTheTemporaryFolderGoes)
{
    QTemporaryDir temporary;
    const ScopedEnvironment variable("TMPDIR", QFile::encodeName(temporary.path()));
    const auto make = [&temporary](const QString& name, const char* inside, bool old) {
        const QString folder = temporary.filePath(name);
        QDir().mkpath(folder);
        if (inside != nullptr)
            writeFileAt(folder + QLatin1Char('/') + QLatin1String(inside), "[setting]\nplayer=2\n");
        if (old) {
            const utimbuf anHourAgo{::time(nullptr) - 3600, ::time(nullptr) - 3600};
            ::utime(QFile::encodeName(folder).constData(), &anHourAgo);
        }
    };
    make(QStringLiteral("Quorindale-a1B2c3"), "copy.ini", true);
    make(QStringLiteral("Quorindale-d4E5f6"), "copy.ini", true);
    make(QStringLiteral("Quorindale-g7H8i9"), nullptr, true);
    // Kept: a save under way now, another program's folder, other contents.
    make(QStringLiteral("Quorindale-j1K2l3"), "copy.ini", false);
    make(QStringLiteral("Other-m4N5o6"), "copy.ini", true);
    make(QStringLiteral("Quorindale-p7Q8r9"), "notes.txt", true);
    make(QStringLiteral("Quorindale-long-name"), "copy.ini", true);
    writeFileAt(temporary.filePath(QStringLiteral("Quorindale-s1T2u3")), "a file");
    if (::geteuid() == 0) {
        make(QStringLiteral("Quorindale-v4W5x6"), "copy.ini", true);
        giveToPlayer(temporary.filePath(QStringLiteral("Quorindale-v4W5x6")));
    }
    {
        ObservedPlatform platform;
        BoundForm form(platform);
        load(form);
    }
    QStringList left = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected{QStringLiteral("Other-m4N5o6"), QStringLiteral("Quorindale-j1K2l3"),
                         QStringLiteral("Quorindale-long-name"), QStringLiteral("Quorindale-p7Q8r9"),
                         QStringLiteral("Quorindale-s1T2u3")};
    if (::geteuid() == 0)
        expected << QStringLiteral("Quorindale-v4W5x6");
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// A picture another program keeps in the file as a QSettings variant,
// comments, quotes, blanks and odd names: none of it is decoded, and a save
// writes it back byte for byte, with the game's lines alone added.
TEST_F(WhoseFiles, WhatTheGameDoesNotReadGoesBackByteForByte)
{
    QTemporaryDir folder;
    QByteArray picture;
    {
        QImage noise(48, 48, QImage::Format_ARGB32);
        QRandomGenerator random(25);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate());
        }
        QSettings other(folder.filePath(QStringLiteral("other.ini")), QSettings::IniFormat);
        other.setValue(QStringLiteral("images/picture"), noise);
        other.setValue(QStringLiteral("images/bytes"), QByteArray("\x01\x02\xff", 3));
        other.sync();
        picture = contentsOf(folder.filePath(QStringLiteral("other.ini")));
        ASSERT_TRUE(picture.contains("@Variant("));
    }
    const QByteArray before = "; kept by hand\n";
    const QByteArray foreign = picture +
                               "\n[quoted]\nname = \"a, b\"  \n  spaced   =   x  \n%U0645ixed=\\x645\n=1\n/=2\n\\=3\n"
                               "# another comment\r\n[General]\nlast=no newline";
    ASSERT_LT(foreign.size(), SettingsFile::sizeLimit);
    writeFileAt(storeFile(), before + "[setting]\nlanf=1\n" + foreign);
    {
        ObservedPlatform platform;
        playAndClose(platform);
    }
    EXPECT_EQ(contentsOf(storeFile()), before + "[setting]\nlanf=1\nplayer=2\nitem=6\n" + foreign + "\n");
    ObservedPlatform nextRun;
    EXPECT_EQ(nextRun.readSetting(settingsApplication, settingsSection, settingPlayer), u"2");
}

} // namespace
} // namespace quorindale
