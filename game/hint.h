#pragma once

namespace quorindale {

class Form1;

// The hint: reveals a random hidden letter through the typed-letter path,
// then charges 5, 3 or 2 lives by the word's length.
void hintRequest(Form1& form);

// Lives a hint costs for a word of this length.
int hintPrice(int length);

// Why the hint cannot be had now, if it cannot: the game is over, only one
// or two letters are left to find, or it would leave fewer than two lives
// (or none are to spare: five mistakes or more).
enum class HintRefusal { None, GameOver, NearlySolved, TooFewLives };
HintRefusal hintRefusal(const Form1& form);

} // namespace quorindale
