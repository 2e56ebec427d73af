#pragma once

#include "model/panel.h"

#include <QRectF>
#include <QRegion>

#include <string>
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

// What paintPanel reads of one element to draw it: two elements that look
// the same draw the same.
struct ElementLook {
    struct Label {
        int alignment = 0;
        bool wordWrap = false;
        bool rightToLeft = false;
        friend bool operator==(const Label&, const Label&) = default;
    };
    struct Shape {
        int shape = 0;
        int fillStyle = 0;
        element::Color borderColor{};
        element::Color backColor{};
        bool backOpaque = false;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    bool visible = false;
    float left = 0; // a line's ends are kept here too
    float top = 0;
    float width = 0;
    float height = 0;
    std::u16string caption{};
    element::Font font{};
    Label label{};
    element::Color color{}; // of a caption, a shape's fill or a line
    Shape shape{};
    int picture = 0;
    friend bool operator==(const ElementLook&, const ElementLook&) = default;
};

// One element of a panel as last painted: its look, and the area its
// drawing can touch, in the panel's coordinates (empty when nothing is
// drawn). While an element's look is unchanged, so is its part of the screen.
struct Footprint {
    const element::Element* element = nullptr;
    ElementLook look;
    QRectF area;
    QRectF clip; // the part of the panel where its container shows
};

// Brings `footprints` up to date with every element paintPanel draws from,
// those inside nested panels too, in a fixed order. Adds to `changed` the
// old and the new area of each element that looks different now, on a
// widget where the panel's corner lies at `origin`. Returns false when the
// elements are not the ones followed, as on the first call: the whole panel
// is then to be painted.
bool followFootprints(const element::Panel& panel, const QPointF& origin, std::vector<Footprint>& footprints,
                      QRegion& changed);

// The panel's own surface: its size and picture.
struct PanelSurface {
    float width = 0;
    float height = 0;
    Picture picture = Picture::None;
    friend bool operator==(const PanelSurface&, const PanelSurface&) = default;
};
PanelSurface surfaceOf(const element::Panel& panel);

} // namespace quorindale
