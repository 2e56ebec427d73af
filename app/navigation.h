#pragma once

namespace quorindale {

class Form1;

// The back button: the setup screen covers the board again; the game stays
// as it was underneath.
void backToSetup(Form1& form);
// The next-word button (and the right arrow): a new word once this one is over.
void nextWord(Form1& form);
// Esc: from the board back to the setup screen, elsewhere the program ends.
void escape(Form1& form);
// A click on the board itself brings the keyboard focus back to the letters.
void boardClick(Form1& form);

} // namespace quorindale
