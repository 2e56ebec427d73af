#include "app/input.h"
#include "app/key_codes.h"
#include "app/navigation.h"
#include "qt/player_window.h"
#include "qt/services/qt_platform.h"
#include "start_jobs.h"
#include "tests/support/bound_form.h"
#include "window/settings.h"
#include "window/state.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quorindale {
namespace {

// A fifteen-letter word without blanks: every box is dealt.
constexpr std::u16string_view fifteenLetters = u"ابپتثجچحخدذرزژس";

// The game's window on screen, as main() builds it, on the setup screen
// with the display check already confirmed.
class ShownGame {
public:
    ShownGame()
    {
        platform.saveSetting(settingsApplication, settingsSection, settingDisplayConfirmed, u"1");
        view = std::make_unique<PlayerWindow>(form, platform);
        loadWindow(form);
        view->showAsDescribed();
        if (!QTest::qWaitForWindowExposed(view.get()))
            throw std::runtime_error("the window did not show");
    }

    // Runs the event loop until the deal-in has ended.
    void waitForTheDealIn()
    {
        while (form.Timer1.isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }

    QtPlatform platform;
    BoundForm form{platform};
    std::unique_ptr<FormView> view;
};

// The same start as StartCommandJobs, with the real platform and the window
// painting; the deal-in that follows is waited for untimed.
void StartCommandJobsOnQt(benchmark::State& state)
{
    ShownGame game;
    startJobsOverAndOver(state, game.form, [&game] { game.waitForTheDealIn(); });
}
BENCHMARK(StartCommandJobsOnQt)->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true); // the median is the figure to watch

// A two-player game of fifteen letters, from Enter through the tick that
// ends the deal-in, the window painting as it goes. The deal-in runs at the
// screen's pace, so the processor time is the figure, not the time taken.
void DealInFifteenLettersOnQt(benchmark::State& state)
{
    ShownGame game;
    for (auto _ : state) {
        state.PauseTiming();
        clickElement(game.form, game.form.Image13);
        game.form.Text2.setText(std::u16string(fifteenLetters));
        game.platform.windowChanged();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        pressKey(game.form, keyReturn, 0);
        game.waitForTheDealIn();
        state.PauseTiming();
        backToSetup(game.form);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(DealInFifteenLettersOnQt)->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace
} // namespace quorindale

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the window reads and writes stay out of the user's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
