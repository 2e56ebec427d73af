#pragma once

#include "model/picture.h"

#include <QColor>

class QPainter;

namespace quorindale {

// The board's wordless pictures (the pencil of the deal-in, a life held and
// a life lost, the hint and next-word faces), drawn with QPainter after
// their designs in tests/qt/reference, so that the game needs no SVG
// support. Draws `picture` in its own coordinates (0,0 to its natural
// size); false for any other picture.
bool paintBoardPicture(QPainter& painter, Picture picture);

// A pencil lying along +x with its point at the origin, in the
// proportions given; the icon shows one as well.
struct PencilShape {
    qreal point = 0;      // where the wood ends and the body begins
    qreal halfWidth = 0;
    qreal lead = 0;       // where the lead ends
    qreal leadHalfWidth = 0;
    qreal shine = 0;      // the height of the lighter band along the top
    qreal ferrule = 0;    // where the body ends and the metal band begins
    qreal eraser = 0;     // where the metal band ends and the eraser begins
    qreal end = 0;        // the eraser's rounded end
    qreal corner = 0;     // the radius of its corners
    qreal outline = 0;    // the width of the outline
    qreal ferruleLine = 0; // the width of the line across the metal band; none when 0
};
void paintPencil(QPainter& painter, const PencilShape& shape);

} // namespace quorindale
