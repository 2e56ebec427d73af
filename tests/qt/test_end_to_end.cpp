// Whole runs of the game: in this process with the real window and real
// input events, and as the real executable in processes of its own.
#include "window/form1.h"
#include "app/input.h"
#include "tests/support/bound_form.h"
#include "app/startup.h"
#include "qt/player_window.h"
#include "qt/widgets/panel_widget.h"
#include "qt/qt_text.h"
#include "real_platform_support.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/types.h>

#ifndef QUORINDALE_EXECUTABLE
#error "QUORINDALE_EXECUTABLE must name the game's executable"
#endif

namespace quorindale {
namespace {

QByteArray embeddedFont()
{
    return contentsOf(QStringLiteral(":/fonts/NotoSansArabic-Regular.ttf"));
}

QStringList storeLines()
{
    return QString::fromUtf8(contentsOf(storeFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One run of the game in this process, started as the executable starts it.
struct GameRun {
    ObservedPlatform platform;
    BoundForm form{platform};
    std::unique_ptr<FormView> view;

    QWidget* keyboardTarget() const { return view->focusWidget() != nullptr ? view->focusWidget() : view.get(); }
    void press(Qt::Key key) const { QTest::keyClick(keyboardTarget(), key); }

    // A mouse click at the middle of an element, through the panel it is
    // painted on.
    void click(const element::Element& element) const
    {
        float x = element.left + element.width / 2;
        float y = element.top + element.height / 2;
        const element::Element* outer = &element;
        for (; outer->container != nullptr; outer = outer->container) {
            x += outer->container->left;
            y += outer->container->top;
        }
        PanelWidget* panel = view->panelWidget(static_cast<const element::Panel&>(*outer));
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPointF(x / 15, y / 15).toPoint() - panel->pos());
    }

    QComboBox* categories() const { return static_cast<QComboBox*>(view->widgetOf(form.Combo1)); }
    bool displayCheckShown() const { return view->panelWidget(form.Piclan)->isVisible(); }
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeStore();
        ASSERT_TRUE(dataHome.isValid());
        // The font is in place, as after an earlier start installed it.
        const QString fonts = dataHome.path() + QStringLiteral("/fonts");
        ASSERT_TRUE(QDir().mkpath(fonts));
        QFile font(fonts + QLatin1Char('/') + QLatin1String(installedFontName));
        ASSERT_TRUE(font.open(QIODevice::WriteOnly));
        ASSERT_EQ(font.write(embeddedFont()), embeddedFont().size());
    }
    void TearDown() override { removeStore(); }

    static std::unique_ptr<GameRun> start()
    {
        auto run = std::make_unique<GameRun>();
        EXPECT_EQ(initialize(run->platform), StartUp::GoOn);
        EXPECT_TRUE(run->platform.starts.empty());
        run->view = std::make_unique<PlayerWindow>(run->form, run->platform);
        loadWindow(run->form);
        run->view->showAsDescribed();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(run->view.get()));
        run->view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(run->view.get()));
        return run;
    }

    QTemporaryDir dataHome;
    ScopedEnvironment dataHomeVariable{"XDG_DATA_HOME", QFile::encodeName(dataHome.path())};
};

TEST_F(EndToEnd, ChoicesOfAnOrdinaryCloseComeBackAndEscLeavesWithoutSaving)
{
    {
        const std::unique_ptr<GameRun> first = start();
        ASSERT_TRUE(first->displayCheckShown());
        first->press(Qt::Key_Return);
        EXPECT_FALSE(first->displayCheckShown());
        EXPECT_TRUE(storeLines().contains(QStringLiteral("lanf=1")));

        // Category 3 picked from the opened list, then the two-player picture.
        QComboBox* categories = first->categories();
        categories->showPopup();
        QAbstractItemView* list = categories->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(categories->model()->index(3, 0)).center());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(first->form.Combo1.listIndex, 3);
        first->click(first->form.Image13);
        EXPECT_TRUE(first->form.Label40.visible);
        QWidget* word = first->view->widgetOf(first->form.Text2);
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(word->isVisible());

        first->view->close();
        EXPECT_EQ(first->platform.ends, 0);
        EXPECT_TRUE(first->platform.messages.empty());
    }
    const QStringList saved = storeLines();
    for (const char* line : {"lanf=1", "player=2", "item=3"})
        EXPECT_TRUE(saved.contains(QLatin1String(line))) << line << " in\n" << saved.join(u'\n').toStdString();

    const std::unique_ptr<GameRun> second = start();
    EXPECT_FALSE(second->displayCheckShown());
    EXPECT_FALSE(second->form.Piclan.visible);
    EXPECT_TRUE(second->form.Label40.visible);
    QWidget* word = second->view->widgetOf(second->form.Text2);
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(word->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), word);
    EXPECT_EQ(second->categories()->currentIndex(), 3);
    EXPECT_EQ(second->categories()->currentText(), toQString(second->form.Combo1.items[3]));
    EXPECT_FALSE(second->categories()->isEnabled()) << "the category is not chosen in two-player mode";

    // One player now, then Esc: the store keeps the choices of the last
    // ordinary close.
    second->click(second->form.Image14);
    EXPECT_FALSE(second->form.Label40.visible);
    const QByteArray before = contentsOf(storeFile());
    second->press(Qt::Key_Escape);
    EXPECT_EQ(second->platform.ends, 1);
    EXPECT_EQ(contentsOf(storeFile()), before);
    EXPECT_TRUE(second->platform.messages.empty());
}

// The real executable, run the way a player's desktop runs it, in folders
// of the test's own. It runs as a copy in those folders: the instances it
// starts are then known by their executable and environment, and taking the
// copy away stops any chain of relaunches a fault could set off.
class RealExecutable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"bin", "home", "config", "data/fonts", "cache", "runtime"})
            ASSERT_TRUE(QDir().mkpath(root.filePath(QLatin1String(folder))));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORINDALE_EXECUTABLE), executable()));
        ASSERT_TRUE(QFileInfo(executable()).isExecutable()) << executable().toStdString();
    }

    void TearDown() override
    {
        QFile::remove(executable());
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(20000);
        }
        EXPECT_TRUE(waitUntil([&] {
            const std::vector<pid_t> running = instances();
            for (const pid_t pid : running)
                ::kill(pid, SIGKILL);
            return running.empty();
        })) << "an instance of the game is still running";
    }

    QString executable() const { return root.filePath(QStringLiteral("bin/quorindale")); }
    QString dataHome() const { return root.filePath(QStringLiteral("data")); }
    QString fontPath() const { return dataHome() + QStringLiteral("/fonts/") + QLatin1String(installedFontName); }
    QByteArray marker() const { return "XDG_DATA_HOME=" + QFile::encodeName(dataHome()); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        environment.remove(QString::fromLatin1(startMinimizedVariable));
        return environment;
    }

    // Running instances of the game started in this test's folders. The
    // executable may have been taken away already, and an instance that has
    // died has no executable any more and is not counted.
    std::vector<pid_t> instances() const
    {
        std::vector<pid_t> found;
        const QByteArray game = QFile::encodeName(executable());
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isNumber = false;
            const pid_t pid = entry.toInt(&isNumber);
            if (!isNumber)
                continue;
            const QByteArray running = QFile::encodeName(
                QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")).symLinkTarget());
            if (running != game && running != game + " (deleted)")
                continue;
            if (environmentOf(pid).contains(marker()))
                found.push_back(pid);
        }
        return found;
    }

    static QList<QByteArray> environmentOf(pid_t pid)
    {
        return contentsOf(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0');
    }

    static QList<QByteArray> commandLineOf(pid_t pid)
    {
        QList<QByteArray> parts = contentsOf(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        if (!parts.isEmpty() && parts.back().isEmpty())
            parts.pop_back();
        return parts;
    }

    // Whether the process has font files open for drawing: the toolkit
    // opens them when it first draws text.
    static bool hasDrawnText(pid_t pid)
    {
        static const QRegularExpression fontFile(QStringLiteral("\\.(ttf|otf|ttc|pfb)$"),
                                                 QRegularExpression::MultilineOption);
        return QString::fromUtf8(contentsOf(QStringLiteral("/proc/%1/maps").arg(pid))).contains(fontFile);
    }

    // Every wait is bounded, so a fault fails the test instead of hanging it.
    template <typename Condition>
    static bool waitUntil(Condition condition)
    {
        const QDeadlineTimer deadline(20000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // The environment with the system's font configuration less the Persian
    // face: a system without it, which still has fonts to draw with.
    QProcessEnvironment withoutTheFace() const
    {
        const QString file = root.filePath(QStringLiteral("fonts.conf"));
        QFile config(file);
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                     "<fontconfig>\n"
                     "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                     "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>" +
                     QByteArray(persianFontFamily.data(), static_cast<qsizetype>(persianFontFamily.size())) +
                     "</string></patelt></pattern></rejectfont></selectfont>\n"
                     "</fontconfig>\n");
        QProcessEnvironment environment = this->environment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), file);
        return environment;
    }

    void startFirst(const QProcessEnvironment& environment)
    {
        first.setProgram(executable());
        first.setProcessEnvironment(environment);
        first.setWorkingDirectory(root.filePath(QStringLiteral("home")));
        first.setStandardOutputFile(root.filePath(QStringLiteral("output")));
        first.setStandardErrorFile(root.filePath(QStringLiteral("output")), QIODevice::Append);
        first.start();
    }

    QTemporaryDir root;
    QProcess first;
};

TEST_F(RealExecutable, AFirstStartInstallsTheFontHandsOverToASecondInstanceAndLeaves)
{
    startFirst(withoutTheFace());
    ASSERT_TRUE(first.waitForStarted(20000));

    // An instance that opened its window would wait for the player; this one
    // leaves by itself, at once and without error.
    ASSERT_TRUE(first.waitForFinished(20000)) << "the first instance did not leave by itself";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << contentsOf(root.filePath(QStringLiteral("output"))).toStdString();

    EXPECT_EQ(contentsOf(fontPath()), embeddedFont());
    EXPECT_EQ(QDir(dataHome() + QStringLiteral("/fonts"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QLatin1String(installedFontName)});

    // The second instance was started detached before the first left.
    std::vector<pid_t> second = instances();
    ASSERT_EQ(second.size(), 1u) << "exactly one instance takes over";
    const pid_t pid = second.front();
    EXPECT_EQ(commandLineOf(pid), QList<QByteArray>{QFile::encodeName(executable())}) << "no arguments";
    EXPECT_TRUE(environmentOf(pid).contains(QByteArray(startMinimizedVariable) + "=1"));

    // It finds the font in place and goes on to draw its window (text is
    // drawn only on a window) instead of starting yet another instance.
    EXPECT_TRUE(waitUntil([&] { return hasDrawnText(pid); })) << "the second instance never drew its window";
    EXPECT_EQ(instances(), std::vector<pid_t>{pid});
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_TRUE(waitUntil([&] { return instances().empty(); }));
    EXPECT_EQ(contentsOf(fontPath()), embeddedFont());
}

TEST_F(RealExecutable, AFileSizeLimitBelowTheFontsSizeLeavesAGameWithoutTheFont)
{
    first.setProgram(executable());
    first.setProcessEnvironment(withoutTheFace());
    first.setWorkingDirectory(root.filePath(QStringLiteral("home")));
    first.setStandardOutputFile(root.filePath(QStringLiteral("output")));
    first.setStandardErrorFile(root.filePath(QStringLiteral("output")), QIODevice::Append);
    // As after `ulimit -f 100` in a shell, whose default for the signal ends
    // a process that writes past the limit.
    first.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit cap{};
        getrlimit(RLIMIT_FSIZE, &cap);
        cap.rlim_cur = 100 * 1024;
        setrlimit(RLIMIT_FSIZE, &cap);
    });
    first.start();
    ASSERT_TRUE(first.waitForStarted(20000));
    ASSERT_LT(100 * 1024, embeddedFont().size());

    // The write fails like any failed write: no font, no hand-over, and this
    // instance goes on to draw its window.
    EXPECT_TRUE(waitUntil([&] { return hasDrawnText(static_cast<pid_t>(first.processId())); }))
        << contentsOf(root.filePath(QStringLiteral("output"))).toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(instances(), std::vector<pid_t>{static_cast<pid_t>(first.processId())});
    EXPECT_EQ(QDir(dataHome() + QStringLiteral("/fonts"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{}) << "nothing of the write is left";
}

// This machine has the face (fonts-noto-core): the first start is the one
// that shows the window, and the player's folders get no font.
TEST_F(RealExecutable, AFirstStartOnASystemWithTheFaceWritesNothingAndShowsTheWindow)
{
    startFirst(environment());
    ASSERT_TRUE(first.waitForStarted(20000));
    const pid_t pid = static_cast<pid_t>(first.processId());
    EXPECT_TRUE(waitUntil([&] { return hasDrawnText(pid); }))
        << "the window was never drawn: " << contentsOf(root.filePath(QStringLiteral("output"))).toStdString();
    EXPECT_EQ(instances(), std::vector<pid_t>{pid}) << "no second instance";
    EXPECT_TRUE(QDir(dataHome() + QStringLiteral("/fonts")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(20000));
}

} // namespace
} // namespace quorindale
