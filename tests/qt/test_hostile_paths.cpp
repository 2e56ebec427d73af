// What a player's folders may hold at the names the game reads and writes,
// put there by accident, by another program or by someone who wants the
// game to hang or to write where it should not: the settings file, the lock
// that writers of the settings take, and the font start-up installs. Every
// start and close answers within a second, nothing that stood there is
// lost or written through, and the game's own values land when they can.
#include "app/input.h"
#include "app/key_codes.h"
#include "app/startup.h"
#include "data/categories.h"
#include "real_platform_support.h"
#include "tests/support/bound_form.h"
#include "window/form1.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace quorindale {
namespace {

// Ends the test run with a message when a case hangs, instead of leaving
// the run to a time limit far away.
class Watchdog {
public:
    explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        if (!woken_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
            std::fprintf(stderr, "hangs: %s\n", what_.c_str());
            std::abort();
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

// One start or close, which must come back within a second whatever lies
// in its way: these paths are what made either hang before.
template <typename Step>
void promptly(Step step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    EXPECT_LT(clock.elapsed(), 1000);
}

enum class Thing { Pipe, NullDevice, ZeroDevice, Socket, Huge, Folder, Dangling, Loop };

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The null and the zero device. As root the links lead to nodes of the
// test's own, so that a game that wrote through a link would spoil no
// device of the machine; others cannot replace the system's.
QString device(const char* name, dev_t number)
{
    if (::geteuid() != 0)
        return QStringLiteral("/dev/") + QLatin1String(name);
    const QString node = qEnvironmentVariable("HOME") + QStringLiteral("/devices/") + QLatin1String(name);
    struct stat status {};
    if (::lstat(QFile::encodeName(node).constData(), &status) != 0) {
        QDir().mkpath(QFileInfo(node).absolutePath());
        ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, number);
    }
    return node;
}

QString nullDevice()
{
    return device("null", makedev(1, 3));
}

QString zeroDevice()
{
    return device("zero", makedev(1, 5));
}

void make(Thing thing, const QString& path)
{
    const QByteArray name = encoded(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (thing) {
    case Thing::Pipe:
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        break;
    case Thing::NullDevice:
        ASSERT_EQ(::symlink(encoded(nullDevice()).constData(), name.constData()), 0);
        break;
    case Thing::ZeroDevice:
        ASSERT_EQ(::symlink(encoded(zeroDevice()).constData(), name.constData()), 0);
        break;
    case Thing::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        break;
    }
    case Thing::Huge: {
        // 200 MB, as a file that grew without end would be.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 200 * 1024 * 1024), 0);
        ASSERT_EQ(::pwrite(fd, "[setting]\nplayer=2\n", 19, 0), 19);
        ::close(fd);
        break;
    }
    case Thing::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(QFile(path + QStringLiteral("/inside")).open(QIODevice::WriteOnly));
        break;
    case Thing::Dangling:
        ASSERT_EQ(::symlink("/nonexistent/quorindale-settings", name.constData()), 0);
        break;
    case Thing::Loop:
        ASSERT_EQ(::symlink(name.constData(), name.constData()), 0);
        break;
    }
}

// Left an hour ago, as a lock of a program that ended long since would be.
void ageByAnHour(const QString& path)
{
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, encoded(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// What stands at a path, told without opening it: its kind, where a link
// leads, a file's size, a folder's entries.
std::string whatIsAt(const QString& path)
{
    const QByteArray name = encoded(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return "nothing";
    if (S_ISLNK(status.st_mode)) {
        char target[4096] = {};
        const ssize_t length = ::readlink(name.constData(), target, sizeof target - 1);
        return "link to " + std::string(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    }
    if (S_ISFIFO(status.st_mode))
        return "pipe";
    if (S_ISSOCK(status.st_mode))
        return "socket";
    if (S_ISDIR(status.st_mode))
        return "folder of " + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',').toStdString();
    if (S_ISREG(status.st_mode))
        return "file of " + std::to_string(status.st_size) + " bytes";
    return "something else";
}

struct Case {
    const char* what;
    Thing thing;
};

const Case things[] = {
    {"a named pipe", Thing::Pipe},
    {"a link to the null device", Thing::NullDevice},
    {"a link to the zero device", Thing::ZeroDevice},
    {"a socket", Thing::Socket},
    {"a 200 MB file", Thing::Huge},
    {"a folder", Thing::Folder},
    {"a link to nowhere", Thing::Dangling},
    {"a link to itself", Thing::Loop},
};

// The devices a link leads to are still devices: nothing was renamed over
// them or written into them.
void expectDevicesUntouched()
{
    for (const QString& device : {nullDevice(), zeroDevice()}) {
        struct stat status {};
        ASSERT_EQ(::lstat(encoded(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device.toStdString();
    }
}

const QByteArray lastClose = "[setting]\nlanf=1\nplayer=2\nitem=3\n[other]\nkeep=me\n";

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
}

class HostilePaths : public ::testing::Test {
protected:
    void SetUp() override { removeStore(); }
    void TearDown() override { removeStore(); }
};

// In place of the settings file, anything is set aside as it was and a
// fresh file begun: a start as the first one, and the close's values kept.
TEST_F(HostilePaths, AtTheSettingsFile)
{
    for (const Case& c : things) {
        SCOPED_TRACE(c.what);
        removeStore();
        make(c.thing, storeFile());
        const std::string before = whatIsAt(storeFile());
        const Watchdog watchdog(std::string("the settings file is ") + c.what);
        {
            ObservedPlatform platform;
            BoundForm form(platform);
            promptly([&] { load(form); });
            EXPECT_TRUE(form.Piclan.visible);
            EXPECT_FALSE(form.Label40.visible);
            EXPECT_EQ(form.Combo1.listIndex, firstStartCategory);

            form.visible = true;
            activateWindow(form);
            pressKey(form, keyReturn, 0); // the display check: shows well
            clickElement(form, form.Image13);
            form.Combo1.listIndex = 3;
            promptly([&] { unload(form); });
        }
        EXPECT_EQ(whatIsAt(SettingsFile::asideName(storeFile())), before);
        expectDevicesUntouched();
        ObservedPlatform nextRun;
        BoundForm next(nextRun);
        load(next);
        EXPECT_FALSE(next.Piclan.visible);
        EXPECT_TRUE(next.Label40.visible);
        EXPECT_EQ(next.Combo1.listIndex, 3);
        EXPECT_EQ(whatIsAt(storeFile()).rfind("file of ", 0), 0u);
    }
}

// In place of the lock: never read, it counts as another program's lock
// while fresh, and the save gives up within its wait with the file as it
// was; once as old as a stale lock it is set aside and the save lands.
TEST_F(HostilePaths, AtTheSettingsLock)
{
    const QString lock = storeFile() + QStringLiteral(".lock");
    for (const bool old : {true, false}) {
        for (const Case& c : things) {
            SCOPED_TRACE(std::string(c.what) + (old ? ", left an hour ago" : ", fresh"));
            removeStore();
            writeFile(storeFile(), lastClose);
            make(c.thing, lock);
            if (old)
                ageByAnHour(lock);
            const std::string before = whatIsAt(lock);
            const Watchdog watchdog(std::string("the lock is ") + c.what);
            {
                ObservedPlatform platform;
                BoundForm form(platform);
                promptly([&] { load(form); });
                EXPECT_FALSE(form.Piclan.visible);
                EXPECT_TRUE(form.Label40.visible);
                EXPECT_EQ(form.Combo1.listIndex, 3);

                clickElement(form, form.Image14);
                form.Combo1.listIndex = 5;
                promptly([&] { unload(form); });
            }
            expectDevicesUntouched();
            const QByteArray stored = contentsOf(storeFile());
            if (old) {
                EXPECT_EQ(whatIsAt(SettingsFile::asideName(lock)), before);
                EXPECT_EQ(whatIsAt(lock), "nothing");
                EXPECT_TRUE(stored.contains("player=1\n")) << stored.toStdString();
                EXPECT_TRUE(stored.contains("item=5\n")) << stored.toStdString();
                EXPECT_TRUE(stored.contains("lanf=1\n")) << stored.toStdString();
                EXPECT_TRUE(stored.contains("keep=me\n")) << stored.toStdString();
            } else {
                EXPECT_EQ(whatIsAt(lock), before);
                EXPECT_EQ(stored, lastClose);
            }
        }
    }
}

// At the font's place: what is not a regular file is left as it was and no
// fresh instance started; a file of the wrong size there is the game's own
// copy gone wrong, and is replaced by the whole font.
TEST_F(HostilePaths, AtTheInstalledFont)
{
    for (const Case& c : things) {
        SCOPED_TRACE(c.what);
        ObservedPlatform platform;
        platform.systemFonts.emplace(); // a system without the face
        const QString font = QFile::decodeName(installedFontPath(platform).c_str());
        ASSERT_FALSE(font.isEmpty());
        QDir(QFileInfo(font).absolutePath()).removeRecursively();
        make(c.thing, font);
        const std::string before = whatIsAt(font);
        const Watchdog watchdog(std::string("the font is ") + c.what);
        // The relaunch fails in the tests' folder.
        promptly([&] { EXPECT_EQ(initialize(platform), StartUp::GoOn); });
        expectDevicesUntouched();
        const QStringList inFolder =
            QDir(QFileInfo(font).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot);
        EXPECT_EQ(inFolder, QStringList{QFileInfo(font).fileName()}) << "nothing left beside it";
        if (c.thing == Thing::Huge) {
            EXPECT_EQ(contentsOf(font), contentsOf(QStringLiteral(":/") + QLatin1String(fontResource)));
            EXPECT_EQ(platform.starts.size(), 1u);
        } else {
            EXPECT_EQ(whatIsAt(font), before);
            EXPECT_TRUE(platform.starts.empty());
        }
    }
}

} // namespace
} // namespace quorindale
