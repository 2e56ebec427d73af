// How long a fifteen-letter deal-in takes on the real window, for each
// monitor refresh rate given (Hz), as the screen announces it to the
// toolkit. A deal-in that would take far longer than it should is cut short
// and its length projected from the ticks it made.
//     deal_in_pace 30 60 144 1
#include "app/bindings.h"
#include "app/input.h"
#include "app/key_codes.h"
#include "app/navigation.h"
#include "qt/services/qt_platform.h"
#include "qt/player_window.h"
#include "window/form1.h"
#include "window/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

int main(int argc, char* argv[])
{
    using namespace quorindale;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QApplication application(argc, argv);

    QtPlatform platform;
    platform.saveSetting(settingsApplication, settingsSection, settingDisplayConfirmed, u"1");
    Form1 form(platform);
    bindEvents(form);
    PlayerWindow view(form, platform);
    loadWindow(form);
    view.showAsDescribed();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    constexpr int ticksOfFifteen = 295;
    constexpr qint64 longestMs = 20000;
    clickElement(form, form.Image13);
    wordBoxEdited(form, u"ابپتثجچحخدذرزژس", 15);
    for (int i = 1; i < argc; ++i) {
        const double rate = std::atof(argv[i]);
        QWindowSystemInterface::handleScreenRefreshRateChange(view.screen(), rate);
        QWindowSystemInterface::flushWindowSystemEvents();
        int ticks = 0;
        const std::function<void()> dealIn = form.Timer1.onTick;
        form.Timer1.onTick = [&ticks, &dealIn] {
            ++ticks;
            dealIn();
        };
        QElapsedTimer clock;
        clock.start();
        pressKey(form, keyReturn, 0);
        while (form.Timer1.isEnabled() && clock.elapsed() < longestMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const bool ended = !form.Timer1.isEnabled();
        form.Timer1.onTick = dealIn;
        if (ended)
            std::printf("%6.0f Hz  %3d ticks  %7.2f s\n", rate, ticks, seconds);
        else
            std::printf("%6.0f Hz  %3d ticks in %.0f s, cut short: %7.2f s projected\n", rate, ticks, seconds,
                        seconds / ticks * ticksOfFifteen);
        std::fflush(stdout);
        backToSetup(form);
        QCoreApplication::processEvents();
        if (!ended) {
            // The sweep goes on behind the setup screen until its next tick.
            while (form.Timer1.isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }
    return 0;
}
