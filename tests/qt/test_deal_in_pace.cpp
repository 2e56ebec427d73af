// The deal-in on the real window walks at 64 ticks a second whatever the
// monitor's refresh rate, and the window still puts out no more than one
// frame for each the monitor shows.
#include "app/input.h"
#include "app/navigation.h"
#include "qt/services/paced_timer.h"
#include "qt/widgets/form_view.h"
#include "qt/widgets/panel_widget.h"
#include "real_window.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <chrono>
#include <functional>
#include <memory>

namespace quorindale {
namespace {

// A five-letter word ends its deal-in on tick floor((405 + 390 x 4) / 20) + 2.
constexpr std::u16string_view fiveLetters = u"سلامت";
constexpr int fiveLetterTicks = 100;

class FrameCount : public QObject {
    Q_OBJECT

public:
    explicit FrameCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        frames += event->type() == QEvent::Paint;
        return false;
    }
    int frames = 0;
};

class DealInPace : public RealWindow {};

TEST_F(DealInPace, TicksComeSixtyFourASecondAndFramesOneARefreshOnEveryMonitor)
{
    clickElement(*form, form->Image13);
    wordBoxEdited(*form, std::u16string(fiveLetters), static_cast<int>(fiveLetters.size()));
    QScreen* screen = view->screen();
    ASSERT_NE(screen, nullptr);
    // The screen is the process's: the tests after this one get it back as it was.
    const qreal ownRate = screen->refreshRate();
    const std::unique_ptr<QScreen, std::function<void(QScreen*)>> restore(screen, [ownRate](QScreen* s) {
        QWindowSystemInterface::handleScreenRefreshRateChange(s, ownRate);
        QWindowSystemInterface::flushWindowSystemEvents();
    });
    const double tickMs = std::chrono::duration<double, std::milli>(shortestTimerPeriod).count();
    const double expectedMs = fiveLetterTicks * tickMs;

    for (const double refreshRate : {30.0, 60.0, 144.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << refreshRate << " Hz");
        QWindowSystemInterface::handleScreenRefreshRateChange(screen, refreshRate);
        QWindowSystemInterface::flushWindowSystemEvents();
        ASSERT_DOUBLE_EQ(screen->refreshRate(), refreshRate);
        QTest::qWait(static_cast<int>(1000 / refreshRate) + 20); // the setup screen's last frame goes out

        int ticks = 0;
        const std::function<void()> dealIn = form->Timer1.onTick;
        form->Timer1.onTick = [&ticks, &dealIn] {
            ++ticks;
            dealIn();
        };
        FrameCount board(view->panelWidget(form->Picture1));
        QElapsedTimer clock;
        clock.start();
        pressKey(*form, keyReturn, 0);
        // Far longer than the pace allows, so a deal-in at the screen's pace fails here.
        while (form->Timer1.isEnabled() && clock.elapsed() < 3 * expectedMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const double elapsedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        form->Timer1.onTick = dealIn;

        EXPECT_FALSE(form->Timer1.isEnabled()) << "the deal-in ended";
        EXPECT_EQ(ticks, fiveLetterTicks);
        // Ticks fall due on the clock, a late one making up at once, so a busy
        // machine stretches the whole hardly at all.
        EXPECT_GE(elapsedMs, expectedMs - tickMs) << ticks << " ticks";
        EXPECT_LE(elapsedMs, expectedMs * 1.25) << ticks << " ticks";
        EXPECT_LE(board.frames, elapsedMs * refreshRate / 1000 + 2) << "frames in " << elapsedMs << " ms";
        EXPECT_GE(board.frames, 1);
        backToSetup(*form);
    }
}

} // namespace
} // namespace quorindale

#include "test_deal_in_pace.moc"
