#pragma once

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace quorindale {

// The shortest time between two ticks of a timer: 64 ticks a second, the
// pace of a timer asking for one every millisecond on the desktop the game
// was made for. The deal-in's twenty twips a tick walk at this pace.
inline constexpr std::chrono::nanoseconds shortestTimerPeriod{15'625'000};

// A timer whose ticks fall due at fixed steps of the clock from its start,
// whatever the screen and however late the event loop wakes: a late wake
// runs the ticks that fell due meanwhile, one after another, so a second
// holds its ticks on any monitor. A stall too long to make up is forgotten
// rather than run as a burst.
// It wakes no more often than the screen shows frames: on a screen slower
// than the ticks a wake runs the one or two ticks due by then, and their
// changes go out in that wake's frame, with no second wake for the frame.
class PacedTimer {
public:
    // `tick` runs once for each tick due; `ticked` once after them.
    // `screenFrame` tells how long the screen keeps a frame (none: wake for
    // every tick).
    PacedTimer(std::function<void()> tick, std::function<void()> ticked,
               std::function<std::chrono::nanoseconds()> screenFrame = {});

    void start(std::chrono::nanoseconds period);
    void stop();
    bool isActive() const { return active_; }

    static constexpr int mostTicksAtOnce = 8;

private:
    using Clock = std::chrono::steady_clock;
    void due();
    void scheduleNext();

    QTimer timer_;
    std::function<void()> tick_;
    std::function<void()> ticked_;
    std::function<std::chrono::nanoseconds()> screenFrame_;
    std::chrono::nanoseconds period_{shortestTimerPeriod};
    Clock::time_point next_;
    Clock::time_point wake_; // when the timer was last set to wake
    bool active_ = false;
    std::uint64_t starts_ = 0; // a tick may stop or restart its own timer
};

} // namespace quorindale
