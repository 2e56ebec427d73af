#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorindale {

class Form1;

// On screen the two-player word box is the toolkit's own text box, which asks
// the game about each typed character and then reports the edited text.
// These play that text box's part for the headless tests.

// Types text into the word box key by key at its caret, as the text box does
// (`nativeScanCode` and `shift` as for typeText, for a Latin layout).
void typeIntoWordBox(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode = 0, bool shift = false);

// Types text wherever the focus is: the word box or the board's letter box.
void typeIntoFocused(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode = 0, bool shift = false);

} // namespace quorindale
