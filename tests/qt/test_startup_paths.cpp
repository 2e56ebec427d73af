// Start-up's font install on the real platform and real folders. The test
// executable's folder holds no `quorindale`, so every relaunch tried here
// fails, as it does for a game whose executable was renamed. Unless a test
// says otherwise, the system it stands in lacks the Persian face.
#include "app/startup.h"
#include "real_platform_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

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
    const Case cases[] = {
        {"a whole copy", false, embeddedFont(), false},
        {"another font", false, QByteArray("\0\1\0\0 not the embedded font", 27), true},
        {"a copy cut short", false, embeddedFont().left(10), true},
        {"another file of the same size", false, sameSize, true},
        {"an empty file", false, {}, true},
        {"a folder", true, {}, false},
    };
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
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

} // namespace
} // namespace quorindale
