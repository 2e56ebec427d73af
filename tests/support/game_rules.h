#pragma once

#include "tests/support/fake_platform.h"
#include "window/form1.h"
#include "window/lives.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorindale {

// The rules of the game that hold between any two events, whatever came
// before: a window left enabled and drawn, lives that match the mistakes,
// keys and letter boxes that agree with the word, a draw order that is a
// permutation, a heading that fits the game, and so on.
//
// A GameRules follows one window from event to event: the draw order is
// checked again only after the random generator was reseeded, and each
// message box only once.
class GameRules {
public:
    // The first rule the window breaks, or nothing.
    std::optional<std::string> broken(Form1& form, const FakePlatform& platform);

private:
    long reseedsChecked_ = -1;
    std::size_t messagesChecked_ = 0;
};

// The rules checked once, from scratch, as after a hand-made scenario.
std::optional<std::string> brokenGameRule(Form1& form, const FakePlatform& platform);

// Facts of the game that the rules share with the checks of single moves.
inline constexpr std::u16string_view wonCaption = u"موفق شديد";
inline constexpr std::u16string_view lostCaption = u"متاسفيم";
// The key that carries a letter, or -1.
int keyOf(char16_t letter);

// The hint's rule, stated here apart from the game's code, for every check:
// it costs lives by the length of the word, and is given only while paying
// leaves the player at least two lives.
int priceFor(std::size_t length);
inline constexpr int livesAfterAHint = 2;
inline bool hintAffordable(int mistakes, std::size_t length)
{
    return lifeCount - mistakes - priceFor(length) >= livesAfterAHint;
}

} // namespace quorindale
