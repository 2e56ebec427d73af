#include "app/bindings.h"
#include "app/command_line.h"
#include "app/input.h"
#include "app/startup.h"
#include "qt/accessibility/reader_keys.h"
#include "qt/player_window.h"
#include "qt/services/display_failure.h"
#include "qt/services/launch_feedback.h"
#include "qt/services/persian_interface.h"
#include "qt/services/qt_platform.h"
#include "window/form1.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace quorindale;

    // Answered before anything is set up: asking for them starts no game.
    if (const std::optional<std::string> answer = commandLineAnswer(argc, argv))
        return printAnswer(stdout, *answer) ? 0 : 1;

    // A write beyond the user's file size limit then fails like any other
    // failed write instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const Environment launchFeedback = readLaunchFeedback();
    auto displayFailure = std::make_unique<DisplayFailure>();
    GameApplication app(argc, argv);
    displayFailure.reset();
    QApplication::setApplicationName(QStringLiteral("Quorindale"));
    // The window's class on X11 is "Quorindale", which the desktop entry
    // names as StartupWMClass; on Wayland the application id is this name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.quorindale.Quorindale"));
    useRightToLeftLayout();

    QtPlatform platform;
    if (initialize(platform, launchFeedback) == StartUp::Relaunched)
        return 0;

    // A fresh instance started by the one that installed the font is started
    // minimised, as the desktop would start it; Load then opens the window
    // normally. The variable must not reach the programs this one starts.
    const bool startMinimized = qEnvironmentVariable(startMinimizedVariable) == QLatin1String("1");
    qunsetenv(startMinimizedVariable);

    Form1 form(platform);
    bindEvents(form);
    PlayerWindow view(form, platform);
    if (startMinimized)
        windowStateChanged(form, WindowState::Minimized);
    loadWindow(form);
    view.afterFirstFrame([&app] { loadPersianTranslation(app); });
    view.afterFirstFrame(clearLaunchFeedback);
    view.showAsDescribed();
    return QApplication::exec();
}
