#include "platform/clock_seeded_random.h"

#include <gtest/gtest.h>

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

TEST(ClockSeededRandom, CoversTheWholeRangeEvenly)
{
    ClockSeededRandom random;
    std::array<int, 15> hits{};
    for (int i = 0; i < 15000; ++i) {
        random.reseed(7);
        ++hits[static_cast<std::size_t>(random.next() * 15)];
    }
    for (int count : hits) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
}

} // namespace
} // namespace quorindale
