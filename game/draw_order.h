#pragma once

#include <string_view>

namespace quorindale {

class Form1;

// Fills List2 with the positions 0..n-1 of the current category's list in
// a random order, by drawing until a position not yet drawn comes up.
void rdperfect(Form1& form);

// Takes the next word of the draw order into secretWord, rebuilding the
// order first when the cursor is at its start or past its end.
void drawNextWord(Form1& form);

// The numeric value of a draw-order entry (a decimal text).
int entryValue(std::u16string_view entry);

} // namespace quorindale
