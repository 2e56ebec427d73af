// Start-up's font install on the real platform and real folders. The test
// executable's folder holds no `quorindale`, so every relaunch tried here
// fails, as it does for a game whose executable was renamed. Unless a test
// says otherwise, the system it stands in lacks the Persian face.
#include "app/startup.h"
#include "real_platform_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace quorindale {
namespace {

QByteArray embeddedFont()
{
    return contentsOf(QStringLiteral(":/fonts/NotoSansArabic-Regular.ttf"));
}

QStringList everythingIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class FontInstallPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        ASSERT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/quorindale")))
            << "these tests need a folder without the game in it";
        ASSERT_GT(embeddedFont().size(), 100000);
    }

    QString fontsFolder() const { return dataHome.path() + QStringLiteral("/fonts"); }
    QString fontPath() const { return fontsFolder() + QLatin1Char('/') + QLatin1String(installedFontName); }

    // A start on a system without the face.
    static StartUp startWithoutTheFace(ObservedPlatform& run)
    {
        run.systemFonts.emplace();
        return initialize(run);
    }

    QTemporaryDir dataHome;
    ScopedEnvironment dataHomeVariable{"XDG_DATA_HOME", QFile::encodeName(dataHome.path())};
    ObservedPlatform platform;
};

TEST_F(FontInstallPaths, AMissingFontIsWrittenWholeAndTheFailedRelaunchLetsThisInstanceGoOn)
{
    EXPECT_EQ(startWithoutTheFace(platform), StartUp::GoOn);

    EXPECT_EQ(contentsOf(fontPath()), embeddedFont());
    EXPECT_EQ(everythingIn(fontsFolder()), QStringList{QLatin1String(installedFontName)});

    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(QString::fromStdString(platform.starts[0].program),
              QCoreApplication::applicationDirPath() + QStringLiteral("/quorindale"));
    EXPECT_TRUE(platform.starts[0].arguments.empty());
    EXPECT_TRUE(platform.starts[0].minimized);
    EXPECT_FALSE(platform.starts[0].started);

    // The next start finds the font and asks for nothing more.
    ObservedPlatform nextRun;
    EXPECT_EQ(startWithoutTheFace(nextRun), StartUp::GoOn);
    EXPECT_TRUE(nextRun.starts.empty());
}

// Only a whole copy of the font counts: any other file under its name is
// replaced whole, and a folder, which no write can replace, is left alone
// without a relaunch.
TEST_F(FontInstallPaths, WhateverIsNotAWholeFontIsReplacedAndAFolderLeftAlone)
{
    struct Case {
        const char* what;
        bool folder;
        QByteArray contents;
        bool replaced;
    };
    QByteArray sameSize = embeddedFont();
    sameSize[0] = 'X';
    // Right at both ends, as a copy damaged on the disk can be.
    QByteArray zeroedMiddle = embeddedFont();
    std::fill(zeroedMiddle.begin() + 256, zeroedMiddle.end() - 256, '\0');
    const Case cases[] = {
        {"a whole copy", false, embeddedFont(), false},
        {"another font", false, QByteArray("\0\1\0\0 not the embedded font", 27), true},
        {"a copy cut short", false, embeddedFont().left(10), true},
        {"another file of the same size", false, sameSize, true},
        {"a copy with its middle zeroed", false, zeroedMiddle, true},
        {"an empty file", false, {}, true},
        {"a folder", true, {}, false},
    };
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(fontsFolder()).removeRecursively();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(fontPath()));
        } else {
            ASSERT_TRUE(QDir().mkpath(fontsFolder()));
            QFile file(fontPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
            ASSERT_TRUE(file.flush());
            ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        const QDateTime before = QFileInfo(fontPath()).lastModified();

        ObservedPlatform run;
        EXPECT_EQ(startWithoutTheFace(run), StartUp::GoOn); // the relaunch fails here
        EXPECT_EQ(run.starts.size(), c.replaced ? 1u : 0u);
        const QFileInfo after(fontPath());
        EXPECT_EQ(after.isDir(), c.folder);
        EXPECT_EQ(after.lastModified() == before, !c.replaced);
        if (!c.folder) {
            EXPECT_EQ(contentsOf(fontPath()), c.replaced ? embeddedFont() : c.contents);
        }
        EXPECT_EQ(everythingIn(fontsFolder()), QStringList{QLatin1String(installedFontName)});
    }
}

// This machine has the face from its font package (fonts-noto-core), and
// fontconfig says so: nothing is written into the player's folders.
TEST_F(FontInstallPaths, TheSystemsOwnFaceMeansNothingIsWritten)
{
    const std::vector<std::string> files = platform.fontFilesOf(persianFontFamily);
    ASSERT_FALSE(files.empty()) << "the machine lacks Noto Sans Arabic";
    for (const std::string& file : files)
        EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(file.c_str()))) << file;
    EXPECT_TRUE(platform.fontFilesOf("No Such Family Anywhere").empty());

    EXPECT_EQ(initialize(platform), StartUp::GoOn);
    EXPECT_TRUE(platform.starts.empty());
    EXPECT_FALSE(QFileInfo::exists(fontsFolder()));
}

TEST_F(FontInstallPaths, AFontsFolderThatCannotBeMadeMeansNoRelaunch)
{
    // The data home is a regular file, so no folder can be made below it,
    // for root neither.
    const QString blocker = dataHome.path() + QStringLiteral("/data-home");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file, not a folder");
    }
    ScopedEnvironment blocked("XDG_DATA_HOME", QFile::encodeName(blocker));

    EXPECT_EQ(startWithoutTheFace(platform), StartUp::GoOn);
    EXPECT_TRUE(platform.starts.empty());
    EXPECT_EQ(contentsOf(blocker), QByteArray("a file, not a folder"));
    EXPECT_EQ(everythingIn(dataHome.path()), QStringList{QStringLiteral("data-home")});
}

TEST_F(FontInstallPaths, AWriteCutShortLeavesNoFontToTrustAndNothingBehind)
{
    {
        FileSizeCap cap(64 * 1024);
        ASSERT_TRUE(cap.active());
        EXPECT_EQ(startWithoutTheFace(platform), StartUp::GoOn);
    }
    EXPECT_TRUE(platform.starts.empty());
    EXPECT_FALSE(QFileInfo::exists(fontPath()));
    EXPECT_TRUE(everythingIn(fontsFolder()).isEmpty()) << everythingIn(fontsFolder()).join(u' ').toStdString();

    // Nothing half written stands in the way: the next start installs it.
    ObservedPlatform nextRun;
    EXPECT_EQ(startWithoutTheFace(nextRun), StartUp::GoOn);
    EXPECT_EQ(contentsOf(fontPath()), embeddedFont());
    EXPECT_EQ(nextRun.starts.size(), 1u);
}

// The faces fontconfig itself finds in a folder.
QStringList facesFontconfigFinds(const QString& folder)
{
    QProcess scan;
    scan.start(QStringLiteral("fc-scan"), {QStringLiteral("--format"), QStringLiteral("%{file}\n"), folder});
    if (!scan.waitForFinished(30000))
        return {QStringLiteral("fc-scan did not finish")};
    QStringList files = QString::fromLocal8Bit(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    files.removeDuplicates();
    return files;
}

// An install cut short by kill -9 leaves its temporary file behind, as
// large as the font when the cut comes late. Under its hidden name
// fontconfig never takes it for the face, and the next start removes it.
TEST_F(FontInstallPaths, WhatAnInstallCutShortLeavesIsNeitherIndexedNorKept)
{
    QStringList created;
    {
        NewNames names(fontsFolder());
        EXPECT_EQ(startWithoutTheFace(platform), StartUp::GoOn);
        created = names.seen();
    }
    created.removeAll(QLatin1String(installedFontName));
    ASSERT_FALSE(created.isEmpty()) << "the font is written under another name first";
    for (const QString& name : created) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.startsWith(u'.'));
        // As the kill would leave it: the whole font under that name.
        QFile leftover(fontsFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        ASSERT_EQ(leftover.write(embeddedFont()), embeddedFont().size());
    }
    EXPECT_EQ(facesFontconfigFinds(fontsFolder()), QStringList{fontPath()});

    // The installed font lost as well: the next start installs it again and
    // keeps nothing else.
    ASSERT_TRUE(QFile::remove(fontPath()));
    ObservedPlatform nextRun;
    EXPECT_EQ(startWithoutTheFace(nextRun), StartUp::GoOn);
    EXPECT_EQ(contentsOf(fontPath()), embeddedFont());
    EXPECT_EQ(everythingIn(fontsFolder()), QStringList{QLatin1String(installedFontName)});
}

// The game ignores SIGXFSZ; a program it starts, such as the fresh
// instance, begins with every signal at its default.
TEST_F(FontInstallPaths, ProgramsTheGameStartsBeginWithDefaultSignals)
{
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const QString ignored = dataHome.path() + QStringLiteral("/ignored");
    const bool started = platform.startProcess(
        "/bin/sh", {"-c", "grep SigIgn /proc/self/status > '" + ignored.toStdString() + "'"}, false, {});
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(started);
    QElapsedTimer waited;
    waited.start();
    while (!contentsOf(ignored).endsWith('\n') && waited.elapsed() < 10000)
        QThread::msleep(20);
    const QByteArray line = contentsOf(ignored).trimmed();
    ASSERT_TRUE(line.startsWith("SigIgn:")) << line.toStdString();
    bool ok = false;
    const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
    ASSERT_TRUE(ok);
    EXPECT_EQ(mask & (1ULL << (SIGXFSZ - 1)), 0u) << line.toStdString();
}

// Where the settings file is kept: a relative configuration folder is
// ignored, as the freedesktop conventions say, and without HOME the
// password database names the home.
TEST(SettingsPlace, FollowsTheConfigurationFolderOrTheHome)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const QString databaseHome = QFile::decodeName(entry->pw_dir);
    struct Case {
        std::optional<QByteArray> configHome;
        std::optional<QByteArray> home;
        QString folder;
    };
    const Case cases[] = {
        {"/config", "/home/p", QStringLiteral("/config")},
        {"relative/config", "/home/p", QStringLiteral("/home/p/.config")},
        {"", "/home/p", QStringLiteral("/home/p/.config")},
        {std::nullopt, "/home/p", QStringLiteral("/home/p/.config")},
        {std::nullopt, std::nullopt, databaseHome + QStringLiteral("/.config")},
        {"relative", "", databaseHome + QStringLiteral("/.config")},
        {"relative", "relative-home", databaseHome + QStringLiteral("/.config")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configHome.value_or("(unset)").toStdString() + " " + c.home.value_or("(unset)").toStdString());
        ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(QtPlatform::settingsPath(), c.folder + QStringLiteral("/Quorindale/Quorindale.ini"));
    }

    // A relative folder puts nothing into the folder the game runs in.
    QTemporaryDir workingFolder;
    QTemporaryDir home;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    {
        ScopedEnvironment configHome("XDG_CONFIG_HOME", QByteArray("relative/config"));
        ScopedEnvironment homeVariable("HOME", QFile::encodeName(home.path()));
        QtPlatform platform;
        platform.saveSetting(u"Quorindale", u"setting", u"item", u"4");
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(everythingIn(workingFolder.path()).isEmpty());
    EXPECT_EQ(contentsOf(home.path() + QStringLiteral("/.config/Quorindale/Quorindale.ini")),
              QByteArray("[setting]\nitem=4\n"));
}

} // namespace
} // namespace quorindale
