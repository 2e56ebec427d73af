// The settings store as the game meets it on a real system: the INI file of
// the Qt platform under the user's configuration folder, including files
// that the game never wrote and folders it cannot write to.
#include "data/categories.h"
#include "window/form1.h"
#include "tests/support/bound_form.h"
#include "app/input.h"
#include "window/state.h"
#include "window/settings.h"
#include "app/startup.h"
#include "qt/services/settings_file.h"
#include "real_platform_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace quorindale {
namespace {

QStringList storeLines()
{
    return QString::fromUtf8(contentsOf(storeFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

enum class Age { Old, Fresh };

// Each store a test writes gets a modification time of its own: the toolkit
// keeps what it read of a file for the rest of the process and reads it
// again only when size or time differ. A lock is written fresh, as its
// holder would have just taken it, or an hour old.
void writeStoreFile(const QString& path, const QByteArray& contents, Age age = Age::Old)
{
    static int written = 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
    ASSERT_TRUE(file.flush());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(file.setFileTime(age == Age::Fresh ? now : now.addSecs(-3600 - ++written),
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

// The choices of the last ordinary close: two players, category 3.
const QByteArray lastClose = "[setting]\nlanf=1\nplayer=2\nitem=3\n[other]\nkeep=me\n";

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
    bool movedAside; // kept beside the store's place, and a fresh store begun
};

// What a store that could not be read was moved to.
QString asideOf(Place place)
{
    return (place == Place::FolderIsAFile ? storeFolder() : storeFile()) + QStringLiteral(".unreadable");
}

void removeAside()
{
    for (const Place place : {Place::File, Place::FolderIsAFile})
        std::filesystem::remove_all(QFile::encodeName(asideOf(place)).toStdString());
}

// A store that another program, an old version, the player's own hand or a
// broken disk left behind. Whatever it holds, start-up picks what it can
// use, the game can be played, the next saves land, and a store the game
// cannot read is kept aside as it was.
TEST_F(SettingsStore, AStoreTheGameNeverWroteStillStartsAGameAndTakesTheNextSaves)
{
    const QByteArray other = "[other]\nkeep=me\n";
    const Hostile cases[] = {
        // Bytes that are no text the game reads are set aside whole: a
        // picture, another encoding, a byte-order mark alone.
        {"garbage bytes", Place::File, QByteArray("\x89PNG\r\n\x1a\n\0\xff[\xfe\x01=\x02\n\x80", 17), false, firstStartCategory, true, true},
        {"UTF-16 with its mark", Place::File, QByteArray("\xff\xfe[\0s\0e\0t\0t\0i\0n\0g\0]\0\n\0p\0l\0a\0y\0e\0r\0=\0002\0\n\0", 40), false, firstStartCategory, true, true},
        {"a byte-order mark alone", Place::File, "\xef\xbb\xbf", false, firstStartCategory, true, true},
        {"UTF-8 with a byte-order mark", Place::File, "\xef\xbb\xbf[setting]\nplayer=2\nitem=4\n", false, firstStartCategory, true, true},
        {"Latin-1 bytes", Place::File, "[setting]\nplayer=2\nname=Ren\xe9\n", false, firstStartCategory, true, true},
        // Lines that name no key are kept as they are, and read as nothing.
        {"keys with empty names", Place::File, "[setting]\n=1\n = 2\n==\nplayer=2\nitem=4\n" + other, true, 4, true, false},
        {"a line that is no key", Place::File, "[setting]\njust words\nplayer=2\n" + other, true, firstStartCategory, true, false},
        {"a section name cut short", Place::File, "[setting\nplayer=2\nlanf=1\nitem=4\n", false, firstStartCategory, true, true},
        {"names written by hand in another case", Place::File, "[Setting]\nPLAYER=2\nLanf=1\nITEM=4\n" + other, true, 4, false, false},
        // A key the file holds more than once reads as its last line.
        {"both spellings", Place::File, "[SETTING]\nitem=2\n[setting]\nitem=5\nplayer=2\n" + other, true, 5, true, false},
        {"both spellings, the other way round", Place::File, "[setting]\nitem=5\nplayer=2\n[SETTING]\nitem=2\n" + other, true, 2, true, false},
        {"lanf twice, the later 1", Place::File, "[Setting]\nlanf=0\n[setting]\nLANF=1\n" + other, false, firstStartCategory, false, false},
        {"lanf twice, the later 0", Place::File, "[setting]\nLANF=1\n[Setting]\nlanf=0\n" + other, false, firstStartCategory, true, false},
        {"one key twice in a section", Place::File, "[setting]\nitem=1\nplayer=2\nitem=6\n" + other, true, 6, true, false},
        // Values the game never writes reach start-up as they stand; which
        // of them it takes is tested headless (Startup.StoredValues...).
        {"values the game never writes", Place::File, "[setting]\nplayer=two\nlanf=yes\nitem=99999999999\n" + other, false, firstStartCategory, true, false},
        {"item a list", Place::File, "[setting]\nplayer=2\nlanf=1\nitem=3,4\n" + other, true, firstStartCategory, false, false},
        {"a usable item among junk keys", Place::File, "[setting]\nzzz=\x01\x02\nitem=4\n" + other, false, 4, true, false},
        {"an empty file", Place::File, "", false, firstStartCategory, true, false},
        {"a directory in place of the file", Place::Directory, "inside", false, firstStartCategory, true, true},
        {"a file in place of the folder", Place::FolderIsAFile, "not a folder", false, firstStartCategory, true, true},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        removeStore();
        removeAside();
        switch (c.place) {
        case Place::File:
            writeStoreFile(storeFile(), c.contents);
            break;
        case Place::Directory:
            writeStoreFile(storeFile() + QStringLiteral("/player.txt"), c.contents);
            break;
        case Place::FolderIsAFile:
            writeStoreFile(storeFolder(), c.contents);
            break;
        }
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
        // What the next run will find is what is on disk: each of the
        // game's names once, in the game's own spelling.
        const QStringList lines = storeLines();
        const QString player = QStringLiteral("player=") + (c.twoPlayers ? u'2' : u'1');
        const QString item = QStringLiteral("item=%1").arg(c.category);
        for (const QString& line : {QStringLiteral("[setting]"), QStringLiteral("lanf=1"), player, item})
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        const QRegularExpression gameNames(QStringLiteral("^(\\[setting\\]|lanf=|player=|item=)"),
                                           QRegularExpression::CaseInsensitiveOption);
        EXPECT_EQ(lines.filter(gameNames).size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
        if (c.contents.contains(other)) {
            EXPECT_TRUE(lines.contains(QStringLiteral("[other]")));
            EXPECT_TRUE(lines.contains(QStringLiteral("keep=me")));
        }
        // What this run saved is what the next one reads, with nothing
        // set aside: the file is one the reader itself accepts.
        {
            ObservedPlatform platform;
            BoundForm form(platform);
            load(form);
            EXPECT_FALSE(form.Piclan.visible);
            EXPECT_EQ(form.Label40.visible, c.twoPlayers);
            EXPECT_EQ(form.Combo1.listIndex, c.category);
        }
        QStringList inFolder{QStringLiteral("Quorindale.ini")};
        if (c.movedAside && c.place != Place::FolderIsAFile)
            inFolder << QStringLiteral("Quorindale.ini.unreadable");
        EXPECT_EQ(QDir(storeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), inFolder);
        switch (c.place) {
        case Place::File:
            EXPECT_EQ(contentsOf(asideOf(c.place)), c.movedAside ? c.contents : QByteArray());
            EXPECT_EQ(QFileInfo::exists(asideOf(c.place)), c.movedAside);
            break;
        case Place::Directory:
            EXPECT_EQ(contentsOf(asideOf(c.place) + QStringLiteral("/player.txt")), c.contents);
            break;
        case Place::FolderIsAFile:
            EXPECT_EQ(contentsOf(asideOf(c.place)), c.contents);
            break;
        }
    }
    removeAside();
}

// A child process that runs until the test ends it.
class RunningProgram {
public:
    RunningProgram()
    {
        process_.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        process_.waitForStarted();
    }
    ~RunningProgram() { end(); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    qint64 pid() const { return process_.processId(); }
    void end()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

private:
    QProcess process_;
};

// A lock file in the format the toolkit writes, naming another program.
QByteArray lockOf(qint64 pid, const QByteArray& program)
{
    QTemporaryDir folder;
    QLockFile own(folder.filePath(QStringLiteral("own.lock")));
    if (!own.tryLock())
        return {};
    QList<QByteArray> lines = contentsOf(folder.filePath(QStringLiteral("own.lock"))).split('\n');
    own.unlock();
    lines[0] = QByteArray::number(pid);
    lines[1] = program;
    return lines.join('\n');
}

enum class Lock { Folder, Running, OtherUser, Ended, LeftLongAgo };

struct LockState {
    const char* what;
    Lock lock;
    bool saved; // the lock is taken over and the saves land
};

// What can stand at the lock that writers of the store take. A save waits
// only briefly for a lock another program holds and then gives up, so
// neither the display check's answer nor closing the window is held up; a
// lock whose program has gone, or left far too long ago, is taken over.
TEST_F(SettingsStore, ALockThatCannotBeTakenHoldsNothingUpAndLosesNothing)
{
    const LockState cases[] = {
        {"a folder", Lock::Folder, false},
        {"held by a running program", Lock::Running, false},
        {"held by another user's program", Lock::OtherUser, false},
        {"left by a program that has ended", Lock::Ended, true},
        {"left long ago", Lock::LeftLongAgo, true},
    };
    const QString lockPath = storeFile() + QStringLiteral(".lock");
    for (const LockState& c : cases) {
        SCOPED_TRACE(c.what);
        removeStore();
        writeStoreFile(storeFile(), lastClose);
        RunningProgram holder;
        ASSERT_GT(holder.pid(), 0);
        const QByteArray held = lockOf(holder.pid(), "sleep");
        ASSERT_FALSE(held.isEmpty());
        switch (c.lock) {
        case Lock::Folder:
            writeStoreFile(lockPath + QStringLiteral("/inside"), "mine", Age::Fresh);
            break;
        case Lock::Running:
            writeStoreFile(lockPath, held, Age::Fresh);
            break;
        case Lock::OtherUser:
            writeStoreFile(lockPath, held, Age::Fresh);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(QFile::encodeName(lockPath).constData(), 65534, 65534), 0);
            }
            break;
        case Lock::Ended:
            holder.end();
            writeStoreFile(lockPath, held, Age::Fresh);
            break;
        case Lock::LeftLongAgo:
            writeStoreFile(lockPath, held); // an hour old
            break;
        }
        const QString lockBefore = QFileInfo(lockPath).isDir() ? QStringLiteral("folder")
                                                               : QString::fromLatin1(contentsOf(lockPath).toHex());
        QElapsedTimer closing;
        {
            ObservedPlatform platform;
            BoundForm form(platform);
            load(form);
            EXPECT_TRUE(form.Label40.visible) << "the store is read whatever its lock";
            EXPECT_EQ(form.Combo1.listIndex, 3);
            clickElement(form, form.Image14);
            form.Combo1.listIndex = 5;
            closing.start();
            unload(form);
            EXPECT_TRUE(platform.messages.empty());
        }
        // Two saves, each waiting at most its bounded time: a generous
        // bound that only a wait without end exceeds.
        EXPECT_LT(closing.elapsed(), 20 * SettingsFile::lockWait.count());
        const QStringList lines = storeLines();
        EXPECT_EQ(lines.contains(QStringLiteral("item=5")), c.saved);
        EXPECT_EQ(lines.contains(QStringLiteral("player=1")), c.saved);
        EXPECT_TRUE(lines.contains(QStringLiteral("keep=me")));
        if (c.saved) {
            EXPECT_FALSE(QFileInfo::exists(lockPath)) << "the lock taken over is let go";
        } else {
            EXPECT_EQ(contentsOf(storeFile()), lastClose);
            const QString lockAfter = QFileInfo(lockPath).isDir() ? QStringLiteral("folder")
                                                                  : QString::fromLatin1(contentsOf(lockPath).toHex());
            EXPECT_EQ(lockAfter, lockBefore) << "another program's lock stays as it was";
            if (c.lock == Lock::Folder) {
                EXPECT_EQ(contentsOf(lockPath + QStringLiteral("/inside")), QByteArray("mine"));
            }
        }
    }
}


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

// A file system of its own at the store's folder, as small as a nearly
// full disk, with a given number of 4 KiB blocks left free.
class SmallDisk {
public:
    explicit SmallDisk(int freeBlocks)
    {
        QDir().mkpath(storeFolder());
        mounted_ = ::mount("tmpfs", QFile::encodeName(storeFolder()).constData(), "tmpfs", 0, "size=64k,mode=0700") == 0;
        if (!mounted_)
            return;
        writeStoreFile(storeFile(), lastClose);
        // Filled block by block, then some given back.
        std::vector<QString> fillers;
        for (bool full = false; !full;) {
            fillers.push_back(storeFolder() + QStringLiteral("/filler-%1").arg(fillers.size()));
            QFile filler(fillers.back());
            full = !filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
                   filler.write(QByteArray(4096, 'f')) != 4096;
            if (full)
                filler.remove();
        }
        fillers.pop_back();
        for (int n = 0; n < freeBlocks; ++n) {
            QFile::remove(fillers.back());
            fillers.pop_back();
        }
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(storeFolder()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

private:
    bool mounted_ = false;
};

// With no room at all, or room for the lock but not for the new file, the
// close's save fails and the file of the last close is there byte for
// byte, with nothing beside it.
TEST_F(SettingsStore, AFullDiskKeepsTheLastCloseByteForByte)
{
    for (const int freeBlocks : {0, 1}) {
        SCOPED_TRACE(freeBlocks);
        removeStore();
        const SmallDisk disk(freeBlocks);
        if (!disk.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here (not root); the injected write failure "
                            "of SavesCutShortLoseNothingAndLeaveNothingBehind stands in";
        const QString before = diskState();
        ASSERT_EQ(contentsOf(storeFile()), lastClose);
        {
            ObservedPlatform platform;
            closeWithOtherChoices(platform);
        }
        EXPECT_EQ(contentsOf(storeFile()), lastClose);
        EXPECT_EQ(diskState().toStdString(), before.toStdString());
    }
}

// Instances of the game closing at the same moments, each saving its mode
// and category and reading them back as a start would: every read finds
// the two values of one instance, never one instance's mode with another's
// category, and the file ends with one instance's pair and everything else
// it held.
TEST_F(SettingsStore, InstancesClosingTogetherNeverLeaveAMix)
{
    writeStoreFile(storeFile(), "[setting]\nlanf=1\n[other]\nkeep=me\n");
    struct Instance {
        const char* player;
        const char* item;
    };
    const Instance instances[] = {{"1", "1"}, {"2", "2"}, {"1", "1"}};
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Instance& instance : instances) {
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(QStringLiteral(QUORINDALE_SETTINGS_WRITER),
                              {QLatin1String(instance.player), QLatin1String(instance.item), QStringLiteral("40")});
    }
    for (const auto& instance : running) {
        ASSERT_TRUE(instance->waitForFinished(120000));
        EXPECT_EQ(instance->exitCode(), 0);
        EXPECT_EQ(instance->readAllStandardOutput().trimmed().toStdString(), "mixed 0")
            << instance->readAllStandardError().toStdString();
    }
    const QStringList lines = storeLines();
    const QStringList players = lines.filter(QRegularExpression(QStringLiteral("^player=")));
    const QStringList items = lines.filter(QRegularExpression(QStringLiteral("^item=")));
    ASSERT_EQ(players.size(), 1);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(players[0].back(), items[0].back());
    EXPECT_TRUE(lines.contains(QStringLiteral("lanf=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("keep=me")));
    EXPECT_EQ(QDir(storeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Quorindale.ini")});
}

// A save cut short by kill -9 leaves its temporary file, hidden beside the
// settings; the next start removes it and reads the settings as they were.
TEST_F(SettingsStore, WhatASaveCutShortLeavesGoesAtTheNextStart)
{
    writeStoreFile(storeFile(), lastClose);
    QStringList created;
    {
        NewNames names(storeFolder());
        ObservedPlatform platform;
        platform.saveSetting(settingsApplication, settingsSection, settingCategory, u"3");
        created = names.seen();
    }
    created.removeAll(QStringLiteral("Quorindale.ini"));
    created.removeAll(QStringLiteral("Quorindale.ini.lock"));
    ASSERT_FALSE(created.isEmpty()) << "the settings are written under another name first";
    const QString before = diskState();
    for (const QString& name : created) {
        EXPECT_TRUE(name.startsWith(u'.')) << name.toStdString();
        writeStoreFile(storeFolder() + QLatin1Char('/') + name, "[setting]\nplayer=1\n");
    }
    ObservedPlatform nextRun;
    EXPECT_EQ(stored(nextRun, settingPlayer), u"2");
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
