#pragma once

#include "model/panel.h"

#include <cstddef>

class QPainter;
class QRectF;

namespace quorindale {

// Paints a picture panel as the elements describe it, in the panel's own
// coordinates (logical pixels, 15 twips each): its back colour, its picture
// from the top left corner at natural size, then its light elements from the
// bottom of the stack up. Windowed elements are widgets of their own and are
// left out, and so is anything whose own visible flag is off.
void paintPanel(QPainter& painter, const element::Panel& panel);

// The keyboard's focus mark: a dotted frame just inside `area` (the panel's
// logical pixels), over whatever lies there.
void paintFocusMark(QPainter& painter, const QRectF& area);

// A digest of everything paintPanel draws from: when it is unchanged, so is
// the panel on screen, and the panel need not be painted again.
std::size_t paintSignature(const element::Panel& panel);

} // namespace quorindale
