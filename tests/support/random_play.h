#pragma once

#include "tests/support/game.h"
#include "tests/support/game_rules.h"
#include "tests/support/move_checks.h"
#include "tests/support/moves.h"
#include "window/letters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quorindale {

// A player who does anything at all, at any moment: clicks wherever, types
// whatever, leaves and starts games, lets the clock run, and sometimes acts
// while the game is busy in one of its event pumps. After every event the
// window is checked against the rules of the game (game_rules.h), and a move
// that ran alone against what that move must do (move_checks.h).
//
// Everything follows from the seed, so a run is replayed by running it again
// with the same seed. The player's choices come from a generator of its own;
// the platform's random numbers are seeded separately for each session.
class RandomPlay {
public:
    explicit RandomPlay(std::uint64_t seed);
    RandomPlay(const RandomPlay&) = delete;
    RandomPlay& operator=(const RandomPlay&) = delete;

    // One event of the player with all that it sets off. Returns the broken
    // rule (or the exception that escaped), or nothing when all is well.
    std::optional<std::string> playOne();

    // The last events, oldest first, one a line; events run inside a pump
    // are indented by their depth.
    std::string recentEvents() const;

    struct Tally {
        long events = 0;
        long sessions = 1;
        long games = 0;
        long wins = 0;
        long losses = 0;
        long hintsPaid = 0;
        long ticks = 0;
        long nestedEvents = 0;
        long judged = 0; // moves whose outcome was checked against what they must do
        long drawOrdersUsedUp = 0;
    };
    const Tally& tally() const { return tally_; }

    Game& game() { return *game_; }

private:
    Form1& form() { return *form_; }
    FakePlatform& platform() { return *platform_; }

    std::uint64_t next();
    int below(int n);
    bool oneIn(int n) { return below(n) == 0; }

    void newSession();
    Move choose(bool nested);
    void perform(Move move, bool nested);
    void armPump();
    void onPump();
    void runQueuedInput();

    int pickKey();
    char16_t randomLetter() { return keyboardAlphabet[static_cast<std::size_t>(below(keyCount))]; }
    void tickOnce();
    element::Element* hitOn(element::Element& element, float fx = 0.5f, float fy = 0.5f);
    void clickOn(element::Element& element, float fx = 0.5f, float fy = 0.5f);
    void type(std::u16string_view text, std::uint32_t scanCode = 0, bool shift = false);
    std::u16string randomWord();

    void note(std::string description);

    // What the move about to be played must do; judged only when nothing
    // else ran inside the move's pumps.
    void expect(Move move, bool reaches, int key = -1);
    void expectClick(Move move, element::Element& target, float fx = 0.5f, int key = -1);
    std::optional<std::string> brokenExpectation();
    MoveChecks checks_;
    GameRules rules_;
    long nestedBefore_ = 0;

    std::uint64_t state_;
    std::unique_ptr<Game> game_;
    Form1* form_ = nullptr; // of game_, looked up in every pump
    FakePlatform* platform_ = nullptr;
    Tally tally_;

    // How likely the player is to pick a letter of the word; redrawn at each
    // start, so that some games are won and others lost.
    double skill_ = 0.5;
    // Staying on the board from word to word until the draw order runs out.
    bool marathon_ = false;

    // Input run from inside the game's event pumps during the current event.
    int pumpBudget_ = 0;
    int pumpOdds_ = 1;
    int depth_ = 0;
    bool insideTick_ = false;

    // The last events, for the report of a failure.
    std::array<std::string, 24> recent_;
    std::size_t recentNext_ = 0;
};

} // namespace quorindale
