#include "qt/services/paced_timer.h"

#include <algorithm>

namespace quorindale {

PacedTimer::PacedTimer(std::function<void()> tick, std::function<void()> ticked)
    : tick_(std::move(tick)), ticked_(std::move(ticked))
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
    next_ = Clock::now() + period_;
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
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_ - Clock::now());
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
    const std::uint64_t run = starts_;
    for (int i = 0; i < ticks && starts_ == run; ++i)
        tick_();
    if (ticks > 0 && ticked_)
        ticked_();
    if (starts_ == run && active_)
        scheduleNext();
}

} // namespace quorindale
