#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorindale {

// The key filter of the two-player word box. Given the box's whole current
// text and the code page 1256 code of the typed character, returns the code
// to keep, or 0 to discard the key.
std::uint16_t wordKeyFilter(std::u16string_view boxText, std::uint16_t code);

} // namespace quorindale
