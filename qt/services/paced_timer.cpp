#include "qt/services/paced_timer.h"

#include <algorithm>

namespace quorindale {

PacedTimer::PacedTimer(std::function<void()> tick, std::function<void()> ticked,
                       std::function<std::chrono::nanoseconds()> screenFrame)
    : tick_(std::move(tick)), ticked_(std::move(ticked)), screenFrame_(std::move(screenFrame))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { due(); });
}

void PacedTimer::start(std::chrono::nanoseconds period)
{
    ++starts_;
    active_ = true;
    period_ = std::max(period, std::chrono::nanoseconds(1));
    const Clock::time_point now = Clock::now();
    next_ = now + period_;
    wake_ = now;
    scheduleNext();
}

void PacedTimer::stop()
{
    ++starts_;
    active_ = false;
    timer_.stop();
}

void PacedTimer::scheduleNext()
{
    // The wakes keep the screen's steps from one to the next, so that each
    // one's frame is due when it comes; a wake holds at most a few ticks.
    Clock::time_point wake = next_;
    if (screenFrame_) {
        const std::chrono::nanoseconds frame = screenFrame_();
        if (frame <= period_ * (mostTicksAtOnce / 2))
            wake = std::max(wake, wake_ + frame);
    }
    wake_ = wake;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
    timer_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
}

void PacedTimer::due()
{
    if (!active_)
        return;
    const Clock::time_point now = Clock::now();
    int ticks = 0;
    while (next_ <= now && ticks < mostTicksAtOnce) {
        next_ += period_;
        ++ticks;
    }
    if (next_ <= now)
        next_ = now + period_;
    // A wake late by more than its steps starts them again from now.
    if (now - wake_ > period_)
        wake_ = now;
    const std::uint64_t run = starts_;
    for (int i = 0; i < ticks && starts_ == run; ++i)
        tick_();
    if (ticks > 0 && ticked_)
        ticked_();
    if (starts_ == run && active_)
        scheduleNext();
}

} // namespace quorindale
