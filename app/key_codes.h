#pragma once

#include <cstdint>

namespace quorindale {

// Windows key codes that the window reacts to; the view translates the
// toolkit's keys into these.
inline constexpr std::int16_t keyTab = 9;
inline constexpr std::int16_t keyReturn = 13;
inline constexpr std::int16_t keyEscape = 27;
inline constexpr std::int16_t keySpace = 32;
inline constexpr std::int16_t keyLeft = 37;
inline constexpr std::int16_t keyUp = 38;
inline constexpr std::int16_t keyRight = 39;
inline constexpr std::int16_t keyDown = 40;
// Tells the board's state again to a player who hears it.
inline constexpr std::int16_t keyBoardStatus = 0x71; // F2

} // namespace quorindale
