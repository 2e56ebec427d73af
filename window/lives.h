#pragma once

namespace quorindale {

// The lives a player has for a word: each wrong letter, and each life a hint
// costs, crosses one out from the left, and crossing out the last loses the
// word. The board, the hint's rule and what a screen reader says follow it.
inline constexpr int lifeCount = 8;

} // namespace quorindale
