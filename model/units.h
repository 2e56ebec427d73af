#pragma once

namespace quorindale {

// Positions and sizes are in twips; the window is drawn at this many twips a
// logical pixel.
inline constexpr float twipsPerPixel = 15.0f;

} // namespace quorindale
