#pragma once

#include <string>
#include <string_view>

namespace quorindale {

// Folds a character typed on the board onto the one the typed-text table
// knows: FARSI YEH U+06CC to ARABIC YEH U+064A, ARABIC KAF U+0643 to KEHEH
// U+06A9, and the Persian and Arabic-Indic zeros U+06F0 and U+0660 to the
// digit "0" that asks for the hint. Every other character is unchanged.
char16_t foldTypedCharacter(char16_t c);

// Folds every character of a typed text. The length never changes, so a text
// of several characters still matches nothing in the table.
std::u16string foldTypedText(std::u16string_view text);

} // namespace quorindale
