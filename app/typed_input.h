#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorindale {

class Form1;

// What a text typed into the hidden letter box stands for: a key index
// 0..33, hintKey for "0", or nothing.
inline constexpr int hintKey = -1;
std::optional<int> typedKey(std::u16string_view text);

// Change of the hidden letter box: a typed letter is guessed like a click
// on its key, "0" asks for the hint; the box is emptied every time.
void text1Change(Form1& form);
// The window sees every key first; only the right arrow means something.
void formKeyDown(Form1& form, std::int16_t keyCode, std::int16_t shift);
// While the board shows, the letter box keeps the focus.
void text1LostFocus(Form1& form);

// Puts text the player typed into the letter box, after folding the other
// code points of the game's letters onto them and, for a Latin layout,
// reading the physical key as the standard Persian layout would.
void typeIntoText1(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode, bool shift);

} // namespace quorindale
