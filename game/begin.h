#pragma once

namespace quorindale {

class Form1;

// Starts a game: resets board and keyboard, takes the word, lays the row
// out, shows the board and sets the deal-in going.
void begin(Form1& form);

} // namespace quorindale
