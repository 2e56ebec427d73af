// Random play: a long run of random player input against the headless window,
// input nested in the game's event pumps included, with the rules of the game
// checked after every event and the outcome of each plain move checked
// against what that move must do.
//
// The run is fixed by its seed and its length, both taken from the
// environment (a fixed seed and 100000 events by default):
//   QUORINDALE_RANDOM_SEED    a number, or "time" for a new seed each run
//   QUORINDALE_RANDOM_EVENTS  the number of events
// A long hunt with a fresh seed:
//   QUORINDALE_RANDOM_EVENTS=5000000 QUORINDALE_RANDOM_SEED=time ./build/tests/quorindale_tests --gtest_filter='RandomPlay.*'
// A failure prints its seed, the event it broke on, the events before it and
// the command that replays it: the same seed plays the same run again, the
// fake platform's random numbers included.

#include "tests/support/random_play.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace quorindale {
namespace {

constexpr std::uint64_t defaultSeed = 20240611;
constexpr long defaultEvents = 100000;

std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

TEST(RandomPlay, EveryEventLeavesTheWindowAsTheRulesOfTheGameAllow)
{
    std::uint64_t seed = defaultSeed;
    if (const char* text = std::getenv("QUORINDALE_RANDOM_SEED"); text != nullptr && *text != '\0') {
        if (std::string_view(text) == "time") {
            seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        } else {
            const auto parsed = number(text);
            ASSERT_TRUE(parsed) << "QUORINDALE_RANDOM_SEED must be a number or \"time\", not \"" << text << "\"";
            seed = *parsed;
        }
    }
    long events = defaultEvents;
    if (const char* text = std::getenv("QUORINDALE_RANDOM_EVENTS"); text != nullptr && *text != '\0') {
        const auto parsed = number(text);
        ASSERT_TRUE(parsed && *parsed > 0)
            << "QUORINDALE_RANDOM_EVENTS must be a positive number, not \"" << text << "\"";
        events = static_cast<long>(*parsed);
    }

    const std::string replay = "QUORINDALE_RANDOM_SEED=" + std::to_string(seed) +
                               " QUORINDALE_RANDOM_EVENTS=" + std::to_string(events) +
                               " ./build/tests/quorindale_tests --gtest_filter='RandomPlay.*'";
    std::cout << "[  random  ] seed " << seed << ", " << events << " events; to replay: " << replay << std::endl;
    RecordProperty("seed", std::to_string(seed));
    RecordProperty("events", std::to_string(events));

    RandomPlay play(seed);
    for (long event = 0; event < events; ++event) {
        if (const auto broken = play.playOne()) {
            FAIL() << "seed " << seed << ", event #" << event << ": " << *broken << "\nthe last events:\n"
                   << play.recentEvents() << "replay: QUORINDALE_RANDOM_SEED=" << seed
                   << " QUORINDALE_RANDOM_EVENTS=" << event + 1
                   << " ./build/tests/quorindale_tests --gtest_filter='RandomPlay.*'";
        }
    }

    const RandomPlay::Tally& tally = play.tally();
    std::cout << "[  random  ] " << tally.games << " games started from the top, " << tally.wins << " won, "
              << tally.losses << " lost, " << tally.hintsPaid << " hints paid, " << tally.ticks << " ticks, "
              << tally.nestedEvents << " events inside pumps, " << tally.judged << " moves judged by their outcome, "
              << tally.drawOrdersUsedUp << " draw orders used up, "
              << tally.sessions << " sessions" << std::endl;
    RecordProperty("games", std::to_string(tally.games));
    RecordProperty("wins", std::to_string(tally.wins));
    RecordProperty("losses", std::to_string(tally.losses));

    // A long run that never won, lost or paid for a hint has not played the
    // game: the rules above were then checked against a board nobody used.
    if (events >= 20000) {
        EXPECT_GT(tally.wins, 0);
        EXPECT_GT(tally.losses, 0);
        EXPECT_GT(tally.hintsPaid, 0);
        EXPECT_GT(tally.nestedEvents, 0);
        EXPECT_GT(tally.judged, 0);
    }
}

} // namespace
} // namespace quorindale
