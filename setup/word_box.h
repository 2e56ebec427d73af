#pragma once

#include <cstdint>

namespace quorindale {

class Form1;

// KeyPress of the two-player word box: `code` is the typed character's code
// page 1256 code; it is set to 0 when the key is refused.
void wordKeyPress(Form1& form, std::uint16_t& code);
// Change of the word box: a paste of the whole clipboard or primary
// selection is undone, and Enter starts the game again.
void wordChange(Form1& form);
// The window became active: mask the word box and, in two-player mode, put
// the caret in it.
void formActivate(Form1& form);
// The right half of the start button.
void wordSuggestionLink(Form1& form);

} // namespace quorindale
