#pragma once

#include "window/form1.h"
#include "tests/support/bound_form.h"
#include "tests/support/fake_platform.h"

#include <string>

namespace quorindale {

// The first `count` letters of the keyboard, in its order, that are neither
// in `word` nor in `avoid`: the wrong guesses of a test that only needs some.
std::u16string lettersNotIn(std::u16string_view word, int count, std::u16string_view avoid = u"");

// A window on the fake platform, loaded as at a normal start with the
// display check already confirmed, plus the moves a player makes.
class Game {
public:
    explicit Game(unsigned seed = 1);

    FakePlatform platform;
    BoundForm form{platform};

    // One-player start of `category` whose first draw lands on `position`.
    void startOnePlayer(int category, int position);
    // Two-player start with the word typed into the word box and Enter.
    void startTwoPlayer(std::u16string_view word);
    // Ticks Timer1 until it stops; returns the number of ticks.
    int dealIn();
    // One tick of a timer, if it is running.
    void tick(element::Timer& timer);

    void clickKey(char16_t letter);
    // Clicks `count` unplayed keys whose letters are not in the word, in
    // keyboard order and passing over the letters of `spare` (kept for the
    // test's own guesses); each costs a life. Returns the letters clicked.
    std::u16string missLetters(int count, std::u16string_view spare = u"");
    // Misses letters until the last life is gone and the word is lost.
    std::u16string loseWord(std::u16string_view spare = u"");
    void type(std::u16string_view text);
    element::Label& keyArea(char16_t letter);
    int keyIndex(char16_t letter) const;

    // Positions of the word whose letter labels are visible, as "1,4,".
    std::string visiblePositions();
};

} // namespace quorindale
