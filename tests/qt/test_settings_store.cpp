// The settings store as the game meets it on a real system: the INI file of
// the Qt platform under the user's configuration folder, including files
// that the game never wrote and folders it cannot write to.
#include "window/form1.h"
#include "tests/support/bound_form.h"
#include "app/input.h"
#include "window/state.h"
#include "window/settings.h"
#include "app/startup.h"
#include "real_platform_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <string>

namespace quorindale {
namespace {

QStringList storeLines()
{
    return QString::fromUtf8(contentsOf(storeFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each store a test writes gets a modification time of its own: the toolkit
// keeps what it read of a file for the rest of the process and reads it
// again only when size or time differ.
void writeStoreFile(const QString& path, const QByteArray& contents)
{
    static int written = 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 - ++written),
                                 QFileDevice::FileModificationTime));
}

// Everything at the store's place, byte for byte, leftovers included.
QString diskState()
{
    const QFileInfo top(storeFolder());
    if (!top.exists())
        return QStringLiteral("nothing");
    if (!top.isDir())
        return QStringLiteral("file ") + QString::fromLatin1(contentsOf(storeFolder()).toHex());
    QStringList entries;
    QDirIterator it(storeFolder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(storeFolder()).relativeFilePath(entry.filePath());
        entries << (entry.isDir() ? name + QLatin1Char('/')
                                  : name + QLatin1Char(' ') + QString::fromLatin1(contentsOf(entry.filePath()).toHex()));
    }
    entries.sort();
    return QStringLiteral("folder ") + entries.join(QLatin1Char(';'));
}

std::u16string stored(Platform& platform, std::u16string_view key)
{
    return platform.readSetting(settingsApplication, settingsSection, key);
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { removeStore(); }
    void TearDown() override { removeStore(); }
};

TEST_F(SettingsStore, EachSaveIsInTheUsersConfigFileWhenTheCallReturns)
{
    ObservedPlatform platform;
    struct Save {
        std::u16string_view section;
        std::u16string_view key;
        std::u16string_view value;
        const char* line;
    };
    // The display check names its section "Setting", start-up "setting":
    // both are the one section on disk.
    const Save saves[] = {
        {u"Setting", u"lanf", u"1", "lanf=1"},
        {u"setting", u"player", u"2", "player=2"},
        {u"setting", u"item", u"3", "item=3"},
        {u"SETTING", u"Item", u"0", "item=0"},
    };
    for (const Save& save : saves) {
        platform.saveSetting(settingsApplication, save.section, save.key, save.value);
        // Read behind the store's back: the value must already be on disk.
        const QStringList lines = storeLines();
        EXPECT_TRUE(lines.contains(QLatin1String(save.line))) << save.line << " in\n"
                                                             << lines.join(QLatin1Char('\n')).toStdString();
    }
    const QStringList lines = storeLines();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\["))), QStringList{QStringLiteral("[setting]")});
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^item="))).size(), 1);
    EXPECT_EQ(QDir(storeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Quorindale.ini")});

    ObservedPlatform nextRun;
    EXPECT_EQ(stored(nextRun, settingDisplayConfirmed), u"1");
    EXPECT_EQ(stored(nextRun, settingPlayer), u"2");
    EXPECT_EQ(stored(nextRun, settingCategory), u"0");
}

enum class Place { File, Directory, FolderIsAFile };

struct Hostile {
    const char* what;
    Place place;
    QByteArray contents;
    bool twoPlayers;
    int category;
    bool checkShown;
    bool storeUsable; // whether reads see the file and saves reach it
};

// A store that another program, an old version or a broken disk left
// behind. Whatever it holds, start-up picks what it can use, the game can be
// played, and a store the game cannot use is left exactly as it was.
TEST_F(SettingsStore, AStoreTheGameNeverWroteStillStartsAGame)
{
    const QByteArray other = "[other]\nkeep=me\n";
    const Hostile cases[] = {
        // The INI reader takes these for junk keys of its own, which the
        // game's saves then sit beside.
        {"garbage bytes", Place::File, QByteArray("\x89PNG\r\n\x1a\n\0\xff[\xfe\x01=\x02\n\x80", 17), false, 8, true, true},
        {"a section name cut short", Place::File, "[setting\nplayer=2\nlanf=1\nitem=4\n", false, 8, true, false},
        {"item abc", Place::File, "[setting]\nplayer=2\nlanf=1\nitem=abc\n" + other, true, 8, false, true},
        {"item 9", Place::File, "[setting]\nplayer=1\nlanf=1\nitem=9\n" + other, false, 8, false, true},
        {"item -1", Place::File, "[setting]\nplayer=2\nlanf=0\nitem=-1\n" + other, true, 8, true, true},
        {"item 255", Place::File, "[setting]\nplayer=two\nitem=255\n" + other, false, 8, true, true},
        {"item 99999999999", Place::File, "[setting]\nplayer=2\nlanf=yes\nitem=99999999999\n" + other, true, 8, true, true},
        {"item a list", Place::File, "[setting]\nplayer=2\nlanf=1\nitem=3,4\n" + other, true, 8, false, true},
        {"a usable item among junk keys", Place::File, "[setting]\nzzz=\x01\x02\nitem=4\n" + other, false, 4, true, true},
        {"an empty file", Place::File, "", false, 8, true, true},
        {"a directory in place of the file", Place::Directory, {}, false, 8, true, false},
        {"a file in place of the folder", Place::FolderIsAFile, "not a folder", false, 8, true, false},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        removeStore();
        switch (c.place) {
        case Place::File:
            writeStoreFile(storeFile(), c.contents);
            break;
        case Place::Directory:
            ASSERT_TRUE(QDir().mkpath(storeFile()));
            break;
        case Place::FolderIsAFile:
            writeStoreFile(storeFolder(), c.contents);
            break;
        }
        const QString before = diskState();
        {
            ObservedPlatform platform;
            BoundForm form(platform);
            load(form);
            EXPECT_EQ(form.Piclan.visible, c.checkShown);
            EXPECT_EQ(form.Label40.visible, c.twoPlayers);
            EXPECT_EQ(form.Combo1.listIndex, c.category);

            // The player confirms the display and closes: every key is saved.
            form.visible = true;
            activateWindow(form);
            if (form.Piclan.visible)
                pressKey(form, keyReturn, 0);
            EXPECT_FALSE(form.Piclan.visible);
            unload(form);

            // A game in the restored category can be played.
            clickElement(form, form.Image14);
            pressKey(form, keyReturn, 0);
            EXPECT_TRUE(boardShowing(form));
            const auto& words = form.List1[static_cast<std::size_t>(c.category)].items;
            EXPECT_NE(std::find(words.begin(), words.end(), form.secretWord), words.end());

            EXPECT_TRUE(platform.messages.empty());
            EXPECT_EQ(platform.ends, 0);
        }
        if (c.storeUsable) {
            // What the next run will find is what is on disk.
            const QStringList lines = storeLines();
            const QString player = QStringLiteral("player=") + (c.twoPlayers ? u'2' : u'1');
            const QString item = QStringLiteral("item=%1").arg(c.category);
            for (const QString& line : {QStringLiteral("[setting]"), QStringLiteral("lanf=1"), player, item})
                EXPECT_TRUE(lines.contains(line)) << line.toStdString();
            if (c.contents.contains(other)) {
                EXPECT_TRUE(lines.contains(QStringLiteral("[other]")));
                EXPECT_TRUE(lines.contains(QStringLiteral("keep=me")));
            }
            EXPECT_EQ(QDir(storeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("Quorindale.ini")});
        } else {
            EXPECT_EQ(diskState().toStdString(), before.toStdString());
        }
    }
}

// The choices of the last ordinary close: two players, category 3.
const QByteArray lastClose = "[setting]\nlanf=1\nplayer=2\nitem=3\n[other]\nkeep=me\n";

// Opens the stored game, switches to one player and category 5, and closes;
// the saves of that close are expected to fail.
void closeWithOtherChoices(ObservedPlatform& platform)
{
    BoundForm form(platform);
    load(form);
    EXPECT_TRUE(form.Label40.visible);
    EXPECT_EQ(form.Combo1.listIndex, 3);
    clickElement(form, form.Image14);
    form.Combo1.listIndex = 5;
    unload(form);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SettingsStore, SavesCutShortLoseNothingAndLeaveNothingBehind)
{
    writeStoreFile(storeFile(), lastClose);
    const QString before = diskState();
    {
        // Declared first, so the cap holds until the store is let go: the
        // store tries its pending saves once more when it goes.
        FileSizeCap cap(8);
        ASSERT_TRUE(cap.active());
        ObservedPlatform platform;
        closeWithOtherChoices(platform);
    }
    EXPECT_EQ(diskState().toStdString(), before.toStdString());
}

// Folder permissions that stop the owner from writing.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder), permissions_(QFile::permissions(folder))
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(folder_ + QStringLiteral("/.probe"));
        effective_ = !probe.open(QIODevice::WriteOnly);
        if (!effective_)
            probe.remove();
    }
    ~ReadOnlyFolder() { QFile::setPermissions(folder_, permissions_); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool effective() const { return effective_; }

private:
    QString folder_;
    QFileDevice::Permissions permissions_;
    bool effective_ = false;
};

TEST_F(SettingsStore, AReadOnlyFolderKeepsTheLastCloseAndShowsNothing)
{
    writeStoreFile(storeFile(), lastClose);
    const QString before = diskState();
    {
        ReadOnlyFolder readOnly(storeFolder());
        if (!readOnly.effective()) {
            GTEST_SKIP() << "permissions do not stop this user (root) from writing; the failed save over a "
                            "stored game is covered by the cut-short saves";
        }
        ObservedPlatform platform;
        closeWithOtherChoices(platform);
    }
    EXPECT_EQ(diskState().toStdString(), before.toStdString());
}

} // namespace
} // namespace quorindale
