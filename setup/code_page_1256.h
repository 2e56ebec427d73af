#pragma once

#include <cstdint>
#include <optional>

namespace quorindale {

// Windows code page 1256 (Arabic). The word box filters typed characters by
// their code in this code page, and its masking character is named by a code
// of it, so both directions are needed.

// The character that a code stands for. All 256 codes are assigned.
char16_t codePage1256Character(std::uint8_t code);

// The code of a UTF-16 character, or nullopt when the code page cannot
// represent it (FARSI YEH U+06CC and the Persian digits among them).
std::optional<std::uint8_t> codePage1256Code(char16_t c);

} // namespace quorindale
