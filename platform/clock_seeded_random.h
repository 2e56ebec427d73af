#pragma once

#include <cstdint>

namespace quorindale {

// Random numbers in [0, 1) that the game re-seeds from the clock before
// every draw. Re-seeding many times within one clock reading must still give
// new numbers, or a draw loop would stall until the clock moves on, so every
// seed also carries a count of the re-seeds so far.
//
// A draw order of the largest category re-seeds about 1,500 times, so
// seeding has to cost no more than drawing: the generator is SplitMix64,
// whose whole state is one 64-bit word. Its outputs run through every 64-bit
// value once per period, so the top 53 bits of each make every double of
// the form k / 2^53 equally likely.
class ClockSeededRandom {
public:
    void reseed(std::uint64_t clockReading)
    {
        ++reseeds_;
        // The count is mixed before it meets the clock, so that one clock
        // reading with different counts gives unrelated states.
        state_ = clockReading ^ mix(reseeds_);
    }

    double next()
    {
        state_ += increment;
        return static_cast<double>(mix(state_) >> 11) * 0x1.0p-53;
    }

private:
    static constexpr std::uint64_t increment = 0x9e3779b97f4a7c15ULL;

    // SplitMix64's finaliser: a bijection of 64-bit words.
    static std::uint64_t mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_ = 0;
    std::uint64_t reseeds_ = 0;
};

} // namespace quorindale
