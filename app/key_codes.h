#pragma once

#include <cstdint>

namespace quorindale {

// Windows key codes that the window reacts to; the view translates the
// toolkit's keys into these.
inline constexpr std::int16_t keyTab = 9;
inline constexpr std::int16_t keyReturn = 13;
inline constexpr std::int16_t keyEscape = 27;
inline constexpr std::int16_t keySpace = 32;
inline constexpr std::int16_t keyRight = 39;

} // namespace quorindale
