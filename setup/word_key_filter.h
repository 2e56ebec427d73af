#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorindale {

// Folds the letters a standard Persian layout types onto the ones the
// on-screen keys carry: FARSI YEH U+06CC becomes ARABIC YEH U+064A and
// ARABIC KAF U+0643 becomes KEHEH U+06A9. Every other character is unchanged.
char16_t foldWordBoxCharacter(char16_t c);

// The key filter of the two-player word box. Given the box's whole current
// text and the code page 1256 code of the typed character, returns the code
// to keep, or 0 to discard the key.
std::uint16_t wordKeyFilter(std::u16string_view boxText, std::uint16_t code);

// The same filter for a typed UTF-16 character: folds it, takes its code page
// 1256 code (a character outside the code page is discarded) and filters it.
// Returns the character to insert (backspace is U+0008), or nullopt when the
// key is discarded.
std::optional<char16_t> filterWordBoxKey(std::u16string_view boxText, char16_t typed);

} // namespace quorindale
