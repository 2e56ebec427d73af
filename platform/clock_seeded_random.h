#pragma once

#include <cstdint>
#include <random>

namespace quorindale {

// Random numbers in [0, 1) that the game re-seeds from the clock before
// every draw. Re-seeding many times within one clock reading must still give
// new numbers, or a draw loop would stall until the clock moves on, so every
// seed also carries a count of the re-seeds so far.
class ClockSeededRandom {
public:
    void reseed(std::uint64_t clockReading)
    {
        ++reseeds_;
        std::seed_seq seed{static_cast<std::uint32_t>(clockReading), static_cast<std::uint32_t>(clockReading >> 32),
                           static_cast<std::uint32_t>(reseeds_), static_cast<std::uint32_t>(reseeds_ >> 32)};
        engine_.seed(seed);
    }

    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
    std::uint64_t reseeds_ = 0;
};

} // namespace quorindale
