#pragma once

#include "tests/support/fake_platform.h"
#include "tests/support/moves.h"
#include "window/form1.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quorindale {

// What a single move of the player must bring about, judged from the window
// just before it: a right key reveals its letter, a hint costs its price, a
// start deals a fresh word, a move that cannot reach the game changes
// nothing, and so on.
//
// Only a move that ran alone can be judged: input that ran inside its pumps
// may have done anything the rules allow.
class MoveChecks {
public:
    // Notes, before the move, what it must do. `reaches` says whether the
    // move gets through to the game; `key` is the key clicked or typed.
    void expect(Form1& form, const FakePlatform& platform, Move move, bool reaches, int key = -1);
    // The same for a click aimed at `target` that lands on `hit`.
    void expectClick(Form1& form, const FakePlatform& platform, Move move, element::Element& target,
                     element::Element* hit, int key = -1);
    void forget() { expected_.move = Move::Count; }
    bool expecting() const { return expected_.move != Move::Count; }

    // Whether the move expected got through while the draw order stood at
    // its last entry (or had none), so that it ran out.
    bool drawOrderWasAtItsEnd() const
    {
        return expected_.reaches && expected_.drawCursor >= expected_.orderSize;
    }

    // What the move did wrong, or nothing.
    std::optional<std::string> broken(Form1& form, const FakePlatform& platform) const;

private:
    struct Expectation {
        Move move = Move::Count;
        bool reaches = false; // the move gets through to the game
        bool quiet = false;   // the move lands where it can change nothing
        bool revealAssured = false; // a hint now is sure to reveal its letter
        int key = -1;               // the key clicked or typed, and its state
        int fill = 0;
        bool blue = false;
        bool keyEnabled = false;
        bool inProgress = false;
        bool nearlySolved = false;
        bool twoPlayers = false;
        int mistakes = 0;
        int shown = 0;
        int drawCursor = 0;
        int orderSize = 0;
        bool setupShown = false;
        std::size_t messages = 0;
        std::u16string trimmedWord; // the word box after the start command trims it
    };
    Expectation expected_;
};

} // namespace quorindale
