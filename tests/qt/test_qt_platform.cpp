#include "model/timer.h"
#include "qt/services/qt_platform.h"
#include "real_platform_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace quorindale {
namespace {

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorindale/Quorindale.ini");
}

// What the process writes to standard error goes into a file until the end
// of the scope.
class StandardErrorTo {
public:
    explicit StandardErrorTo(const QString& path) : saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StandardErrorTo()
    {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StandardErrorTo(const StandardErrorTo&) = delete;
    StandardErrorTo& operator=(const StandardErrorTo&) = delete;

private:
    int saved_;
};

void replaceFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

class QtPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(settingsFile()); }
    void TearDown() override { QFile::remove(settingsFile()); }

    QtPlatform platform;
};

TEST_F(QtPlatformTest, SettingsAreFoundWhateverTheCaseOfTheirNames)
{
    // The display check writes its section as "Setting"; start-up reads "setting".
    platform.saveSetting(u"Quorindale", u"Setting", u"lanf", u"1");
    platform.saveSetting(u"quorindale", u"setting", u"Item", u"3");

    struct Case {
        std::u16string_view application, section, key, expected;
    };
    const Case cases[] = {
        {u"Quorindale", u"setting", u"lanf", u"1"},
        {u"QUORINDALE", u"SETTING", u"LANF", u"1"},
        {u"Quorindale", u"setting", u"item", u"3"},
        {u"Quorindale", u"setting", u"player", u""}, // never written
        {u"Quorindale", u"other", u"lanf", u""},     // another section
        {u"Another", u"setting", u"lanf", u""},      // only the game's own application exists
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform.readSetting(c.application, c.section, c.key), c.expected)
            << QString::fromStdU16String(std::u16string(c.key)).toStdString();
    }

    // The file is plain INI, one group for the game's section, names folded.
    const QByteArray file = contentsOf(settingsFile());
    EXPECT_TRUE(file.contains("[setting]")) << file.toStdString();
    EXPECT_TRUE(file.contains("lanf=1")) << file.toStdString();
    EXPECT_TRUE(file.contains("item=3")) << file.toStdString();
}

TEST_F(QtPlatformTest, ASavedValueSurvivesIntoAFreshPlatform)
{
    platform.saveSetting(u"Quorindale", u"setting", u"player", u"2");
    QtPlatform later;
    EXPECT_EQ(later.readSetting(u"Quorindale", u"setting", u"player"), u"2");
}

TEST_F(QtPlatformTest, AStoreThatCannotBeReadIsKeptAsideAndSavesLandAgain)
{
    const QByteArray damaged = "[setting\nlanf=1\nitem=4\n";
    replaceFile(settingsFile(), damaged);
    const QString aside = settingsFile() + QStringLiteral(".unreadable");
    QFile::remove(aside);

    EXPECT_EQ(platform.readSetting(u"Quorindale", u"setting", u"lanf"), u"");
    EXPECT_EQ(contentsOf(aside), damaged);
    platform.saveSetting(u"Quorindale", u"setting", u"player", u"2");
    EXPECT_EQ(contentsOf(settingsFile()), QByteArray("[setting]\nplayer=2\n"));
    EXPECT_EQ(QtPlatform().readSetting(u"Quorindale", u"setting", u"player"), u"2");
    QFile::remove(aside);
}

TEST_F(QtPlatformTest, WrittenFilesAppearWholeWithTheirFolders)
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString() + "/fonts/deep/font.ttf";
    const std::vector<std::uint8_t> first{0, 1, 2, 255, 10, 13};
    const std::vector<std::uint8_t> second(70000, 0x5A);

    ASSERT_TRUE(platform.writeFile(path, first));
    EXPECT_TRUE(platform.fileExists(path));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), first);

    ASSERT_TRUE(platform.writeFile(path, second));
    EXPECT_EQ(QFileInfo(QFile::decodeName(path.c_str())).size(), static_cast<qint64>(second.size()));
    // Nothing of the write is left beside the file.
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/fonts/deep")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("font.ttf")});


    // A folder cannot be made where a file stands.
    EXPECT_FALSE(platform.writeFile(path + "/inside", first));
    EXPECT_FALSE(platform.fileExists(path + "/inside"));
}

TEST_F(QtPlatformTest, TheEmbeddedFontIsTheOneStartUpInstalls)
{
    const auto font = platform.readResource("fonts/NotoSansArabic-Regular.ttf");
    ASSERT_TRUE(font.has_value());
    const QByteArray original = contentsOf(QStringLiteral(QUORINDALE_PERSIAN_FONT_FILE));
    ASSERT_FALSE(original.isEmpty());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(font->data()), static_cast<qsizetype>(font->size())), original);

    EXPECT_FALSE(platform.readResource("fonts/missing.ttf").has_value());
}

// Only a copy that is the font to the last byte counts as installed: one cut
// short, one with a damaged middle or a longer one does not, nor anything
// that is no regular file.
TEST_F(QtPlatformTest, AFileHoldsTheFontOnlyWhenEveryByteIsTheFonts)
{
    const std::string resource = "fonts/NotoSansArabic-Regular.ttf";
    const auto font = platform.readResource(resource);
    ASSERT_TRUE(font.has_value());
    ASSERT_GT(font->size(), 3u * 64 * 1024) << "more than one piece of the comparison";
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString() + "/font.ttf";

    ASSERT_TRUE(platform.writeFile(path, *font));
    EXPECT_TRUE(platform.fileHoldsResource(path, resource));
    EXPECT_FALSE(platform.fileHoldsResource(path, "fonts/missing.ttf"));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> damaged = *font;
    damaged[damaged.size() / 2] ^= 0xFF;
    std::vector<std::uint8_t> longer = *font;
    longer.push_back(0);
    const Case cases[] = {
        {"cut short", {font->begin(), font->end() - 1}},
        {"a damaged middle", damaged},
        {"a byte more", longer},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform.writeFile(path, c.bytes));
        EXPECT_FALSE(platform.fileHoldsResource(path, resource));
    }
    EXPECT_FALSE(platform.fileHoldsResource(QFile::encodeName(folder.path()).toStdString(), resource)) << "a folder";
    EXPECT_FALSE(platform.fileHoldsResource(path + ".missing", resource));
}

TEST_F(QtPlatformTest, AStartedProgramGetsItsArgumentsTheMinimisedHintAndWhatIsHandedOver)
{
    QTemporaryDir folder;
    const std::string out = QFile::encodeName(folder.path()).toStdString() + "/out";
    // The arguments arrive one by one, blanks and quotes untouched by any
    // shell; the handed-over variable is not in this process's environment
    // (the toolkit took it), the home is.
    ASSERT_FALSE(qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
    const std::string script =
        "printf '%s|%s|%s|%s|%s' \"$1\" \"$2\" \"$QUORINDALE_START_MINIMIZED\" \"$DESKTOP_STARTUP_ID\" \"$HOME\" > \"$3\"";
    ASSERT_TRUE(platform.startProcess("/bin/sh", {"-c", script, "sh", "two words", "it's", out}, true,
                                      {{"DESKTOP_STARTUP_ID", "dock-7 quorindale_TIME99"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(QFile::decodeName(out.c_str())).size() > 0; }, 5000));
    EXPECT_EQ(contentsOf(QFile::decodeName(out.c_str())),
              QByteArray("two words|it's|1|dock-7 quorindale_TIME99|") + qgetenv("HOME"));

    EXPECT_FALSE(platform.startProcess("/nonexistent/quorindale", {}, false, {}));
}

// Without xdg-open nothing can open a page; the player sees nothing happen,
// and standard error says why.
TEST_F(QtPlatformTest, APageThatCannotOpenWithoutXdgOpenIsReportedOnStandardError)
{
    QTemporaryDir emptyFolder;
    ScopedEnvironment path("PATH", QFile::encodeName(emptyFolder.path()));
    ScopedEnvironment browser("BROWSER", std::nullopt);
    ScopedEnvironment defaultBrowser("DEFAULT_BROWSER", std::nullopt);
    QTemporaryDir folder;
    const QString errors = folder.path() + QStringLiteral("/stderr");
    {
        StandardErrorTo capture(errors);
        platform.openPage(u"https://quorindale.github.io/word-offer/");
    }
    const QByteArray written = contentsOf(errors);
    EXPECT_TRUE(written.contains("quorindale: could not open https://quorindale.github.io/word-offer/: "
                                 "xdg-open was not found"))
        << written.toStdString();
}

TEST_F(QtPlatformTest, ATimerTicksOnlyWhileItsElementIsEnabled)
{
    element::Timer timer("Timer");
    timer.service = &platform;
    timer.interval = 2;
    int ticks = 0;
    timer.onTick = [&] {
        if (++ticks == 3)
            timer.setEnabled(false);
    };
    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    QTest::qWait(30);
    EXPECT_EQ(ticks, 3);

    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 4; }, 5000));
    timer.setEnabled(false);
}

// A tick is seen only in the next frame, so a timer that asks for one every
// millisecond gets one a frame at most (the offscreen screen shows 60).
TEST_F(QtPlatformTest, ATimerFasterThanTheScreenTicksOnceAFrame)
{
    element::Timer timer("Timer");
    timer.service = &platform;
    timer.interval = 1;
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    QTest::qWait(200);
    timer.setEnabled(false);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, clock.elapsed() / 16 + 1);
}

TEST_F(QtPlatformTest, APumpDeliversWaitingEventsAndRefreshesTheWindow)
{
    QWidget window;
    int refreshes = 0;
    platform.attachWindow(&window, [&] { ++refreshes; });
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    platform.pumpEvents();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(refreshes, 1);

    // Drawing is held back while suspended; resuming brings the window up
    // to date, once however often drawing was suspended.
    platform.suspendDrawing();
    platform.suspendDrawing();
    EXPECT_TRUE(platform.drawingSuspended());
    platform.resumeDrawing();
    EXPECT_FALSE(platform.drawingSuspended());
    EXPECT_EQ(refreshes, 2);
    platform.resumeDrawing();
    EXPECT_EQ(refreshes, 2);
    platform.attachWindow(nullptr, {});
}

TEST_F(QtPlatformTest, TextsAreMeasuredOnTheDesignLineGrid)
{
    // The window description's single-line labels are one line of their font
    // high: 195 twips at 8.25 pt, 210 at 9 pt, 240 at 9.75 pt.
    struct Case {
        float points;
        float lineHeight;
    };
    for (const Case c : {Case{8.25f, 195}, Case{9.0f, 210}, Case{9.75f, 240}}) {
        const element::Font font{"Tahoma", c.points, true, 178};
        const SizeTwips letter = platform.measureText(font, u"ب", 0);
        EXPECT_EQ(letter.height, c.lineHeight) << c.points;
        EXPECT_GT(letter.width, 0) << c.points;
        EXPECT_EQ(std::fmod(letter.width, 15.0f), 0) << "whole pixels at " << c.points;
    }

    const element::Font font;
    const std::u16string prompt = u"واژه ي مورد نظر خود را وارد کنيد ";
    const SizeTwips line = platform.measureText(font, prompt, 0);
    EXPECT_GT(line.width, platform.measureText(font, u"واژه", 0).width);
    // Wrapped at a third of its width, the prompt takes several lines.
    const SizeTwips wrapped = platform.measureText(font, prompt, line.width / 3);
    EXPECT_GE(wrapped.height, 3 * line.height);
    EXPECT_EQ(std::fmod(wrapped.height, line.height), 0);
}

TEST_F(QtPlatformTest, ClipboardEnvironmentAndEndOfProgramReachTheirSources)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("ژيلوندار"));
    EXPECT_EQ(platform.clipboardText(), std::optional<std::u16string>(u"ژيلوندار"));
    // The desktop says when the clipboard changes, so it is read once after
    // each change and not on every key: text slipped in unannounced is not
    // seen until the next change.
    const_cast<QMimeData*>(QGuiApplication::clipboard()->mimeData())->setText(QStringLiteral("unannounced"));
    EXPECT_EQ(platform.clipboardText(), std::optional<std::u16string>(u"ژيلوندار"));
    QGuiApplication::clipboard()->setText(QStringLiteral("سلام"));
    EXPECT_EQ(platform.clipboardText(), std::optional<std::u16string>(u"سلام"));
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        EXPECT_EQ(platform.selectionText(), std::nullopt);
    }

    qputenv("QUORINDALE_TEST_VARIABLE", "value");
    EXPECT_EQ(platform.environmentVariable("QUORINDALE_TEST_VARIABLE"), std::optional<std::string>("value"));
    qunsetenv("QUORINDALE_TEST_VARIABLE");
    EXPECT_EQ(platform.environmentVariable("QUORINDALE_TEST_VARIABLE"), std::nullopt);

    EXPECT_EQ(platform.executableFolder(),
              std::optional<std::string>(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));

    int ends = 0;
    platform.setEndProgram([&] { ++ends; });
    platform.endProgram();
    EXPECT_EQ(ends, 1);
}

TEST_F(QtPlatformTest, TheMessageBoxReadsRightToLeftWithOneButton)
{
    QString text;
    QString title;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        direction = box->layoutDirection();
        buttons = static_cast<int>(box->buttons().size());
        box->accept();
    });
    platform.messageBox(u"هنوز اين کلمه را حدس نزده ايد", u"Request", MessageIcon::Information);
    EXPECT_EQ(text, QStringLiteral("هنوز اين کلمه را حدس نزده ايد"));
    EXPECT_EQ(title, QStringLiteral("Request"));
    EXPECT_EQ(direction, Qt::RightToLeft);
    EXPECT_EQ(buttons, 1);
}

} // namespace
} // namespace quorindale
