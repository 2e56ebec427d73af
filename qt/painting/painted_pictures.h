#pragma once

#include "model/picture.h"

class QPainter;

namespace quorindale {

// The pictures of the first screen (the paper, the two mode figures and the
// check mark) are drawn here with QPainter rather than from SVG files: the
// game's window then comes up without parsing any SVG. Draws `picture` in its
// own coordinates (0,0 to its natural size); false for any other picture.
bool paintFirstScreenPicture(QPainter& painter, Picture picture);

} // namespace quorindale
