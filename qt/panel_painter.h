#pragma once

#include "model/panel.h"

#include <QRectF>

#include <cstddef>
#include <vector>

class QPainter;

namespace quorindale {

// Paints a picture panel as the elements describe it, in the panel's own
// coordinates (logical pixels, 15 twips each): its back colour, its picture
// from the top left corner at natural size, then its light elements from the
// bottom of the stack up. Windowed elements are widgets of their own and are
// left out, and so is anything whose own visible flag is off. Elements that
// draw nothing inside `exposed` are skipped.
void paintPanel(QPainter& painter, const element::Panel& panel, const QRectF& exposed);

// The keyboard's focus mark: a dotted frame just inside `area` (the panel's
// logical pixels), over whatever lies there.
void paintFocusMark(QPainter& painter, const QRectF& area);

// One element of a panel as paintPanel draws it: a digest of everything its
// drawing reads, and the area the drawing can touch, in the panel's
// coordinates (empty when nothing is drawn). When an element's digest is
// unchanged, so is its part of the screen.
struct Footprint {
    const element::Element* element = nullptr;
    std::size_t digest = 0;
    QRectF area;
    QRectF clip; // the part of the panel where its container shows
};

// The footprints of every element paintPanel draws from, those inside
// nested panels too, in a fixed order; `into` is reused. Footprints taken
// `before` lend their areas to elements that have not changed since.
void takeFootprints(const element::Panel& panel, const std::vector<Footprint>& before, std::vector<Footprint>& into);

// A digest of the panel's own surface: its size and picture.
std::size_t surfaceDigest(const element::Panel& panel);

} // namespace quorindale
