#pragma once

class QPainter;

namespace quorindale {

// The pictures that are no element's: drawn with QPainter in their own
// coordinates, the hand after its design in tests/qt/reference and the icon
// after the file the desktop shows, assets/quorindale.svg.

// The 32 x 32 pointing hand; its fingertip touches (5,0).
void paintHandPointer(QPainter& painter);

// The game's 64 x 64 icon: a sheet of the paper with a letter box and the
// pencil.
void paintApplicationIcon(QPainter& painter);

} // namespace quorindale
