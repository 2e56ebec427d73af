#pragma once

namespace quorindale {

class Form1;

// The play mode is not stored anywhere: it is the state of a few setup
// elements, which these two always change together.
void selectTwoPlayerMode(Form1& form);
void selectOnePlayerMode(Form1& form);

// Where the mode marker stands in two-player mode; the start command reads it.
inline constexpr float twoPlayerMarkerLeft = 1930;
inline constexpr float onePlayerMarkerLeft = 680;

} // namespace quorindale
