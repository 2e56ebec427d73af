#include "platform/clock_seeded_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

namespace quorindale {
namespace {

TEST(ClockSeededRandom, KeepsChangingWhileTheClockStandsStill)
{
    ClockSeededRandom random;
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        random.reseed(42); // the same clock reading every time
        const double value = random.next();
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

// The clock as the game meets it: standing still through a whole draw
// order, moving on by a nanosecond or two between draws, or by whole
// microseconds. Every one of the 15 slots of a 15-word list must come up
// about equally often, whatever the clock does.
TEST(ClockSeededRandom, CoversTheWholeRangeEvenlyHoweverTheClockMoves)
{
    struct Clock {
        const char* name;
        std::uint64_t start;
        std::uint64_t step;
    };
    for (const Clock clock : {Clock{"standing", 7, 0}, Clock{"nanoseconds", 1'700'000'000'000'000'000ULL, 1},
                              Clock{"microseconds", 123'456'789, 1000}}) {
        SCOPED_TRACE(clock.name);
        ClockSeededRandom random;
        std::array<int, 15> hits{};
        std::uint64_t reading = clock.start;
        for (int i = 0; i < 15000; ++i) {
            random.reseed(reading);
            reading += clock.step;
            ++hits[static_cast<std::size_t>(random.next() * 15)];
        }
        // Chi-square with 14 degrees of freedom: above 36.1 happens by
        // chance once in a thousand runs.
        double chiSquare = 0;
        for (int count : hits)
            chiSquare += (count - 1000.0) * (count - 1000.0) / 1000.0;
        EXPECT_LT(chiSquare, 36.1);
    }
}

} // namespace
} // namespace quorindale
