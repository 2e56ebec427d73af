#pragma once

namespace quorindale {

class Form1;

// Lays the board out for secretWord: one box a character, right to left,
// centred for the word's length; the letters go into the hidden labels,
// blanks show at once, and the pencil waits at the right edge of box 1.
void sort(Form1& form);

// How far right of the window's middle the first box stands, by word length.
float firstBoxOffset(int length);

} // namespace quorindale
