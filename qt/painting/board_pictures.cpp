/*
 * Paints the board's small pictures with QPainter in fixed design units: a life ring, the same
 * ring crossed out, a pair of hint and next button faces, and the deal-in pencil.
 * paintBoardPicture saves the painter state, draws one picture and restores the state, so the
 * pencil's translate and rotate do not reach the caller. It returns false for any picture it does
 * not draw. paintPencil builds a pencil along the positive x axis, with its tip at the origin and
 * centred on y = 0, from the lengths in a PencilShape.
 */
#include "qt/painting/board_pictures.h"

#include "qt/painting/button_face.h"
#include "qt/painting/design_shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quorindale {
namespace {

// A ring, its inside half clear: held, and under the cross of a life lost.
void paintLife(QPainter& painter)
{
    // Centre (11, 11.5), radius 8.6, so the rectangle starts at (2.4, 2.9) with a side of 17.2.
    const QRectF ring(11 - 8.6, 11.5 - 8.6, 2 * 8.6, 2 * 8.6);
    design::shape(painter, Qt::white, design::outline(QColor(0x3F, 0x4A, 0x5C), 1.7),
                  [&] { painter.drawEllipse(ring); }, 0.6);
}

void paintLostLife(QPainter& painter)
{
    paintLife(painter);
    const QPen cross = design::outline(QColor(0xB3, 0x31, 0x2A), 2.3, Qt::RoundCap);
    // The two strokes cross at (11, 11.5), the ring's centre; each spans 7.2 across and 7.2 down.
    design::line(painter, cross, QLineF(7.4, 7.9, 14.6, 15.1));
    design::line(painter, cross, QLineF(14.6, 7.9, 7.4, 15.1));
}

// Two button faces: the hint's question mark on the left, the next word's
// arrow on the right.
void paintHintNextFaces(QPainter& painter)
{
    // A vertical gradient over the faces' height, shared by both faces.
    QLinearGradient face(0, 0.5, 0, 23.5);
    face.setColorAt(0, buttonFace::top);
    face.setColorAt(1, buttonFace::bottom);
    const QPen border = design::outline(buttonFace::border, 1);
    // The faces start at x 0.5 and 29.5 and are each 27 wide, leaving a gap from 27.5 to 29.5.
    for (const qreal left : {0.5, 29.5}) {
        design::shape(painter, face, border, [&] {
            design::roundedRect(painter, QRectF(left, 0.5, 27, 23), buttonFace::radius, buttonFace::radius);
        });
    }
    const QPen shine = design::outline(Qt::white, 1);
    // Each shine line lies 1 unit below its face's top edge and 4 units in from either side: 4.5
    // to 23.5 on the first face, 33.5 to 52.5 on the second.
    design::line(painter, shine, QLineF(4.5, 1.5, 23.5, 1.5), buttonFace::shineOpacity);
    design::line(painter, shine, QLineF(33.5, 1.5, 52.5, 1.5), buttonFace::shineOpacity);

    const QColor orange(0xD9, 0x82, 0x2B);
    // The hook ends at x 14.1, above the dot centred at (14.1, 18.3).
    QPainterPath question(QPointF(10.3, 8.9));
    question.cubicTo(10.3, 6.5, 12, 5.1, 14.1, 5.1);
    question.cubicTo(16.3, 5.1, 17.9, 6.5, 17.9, 8.5);
    question.cubicTo(17.9, 11.2, 14.1, 11.4, 14.1, 14.3);
    design::shape(painter, Qt::NoBrush, design::outline(orange, 2.5, Qt::RoundCap, Qt::RoundJoin),
                  [&] { painter.drawPath(question); });
    design::shape(painter, orange, Qt::NoPen,
                  [&] { painter.drawEllipse(QRectF(14.1 - 1.55, 18.3 - 1.55, 2 * 1.55, 2 * 1.55)); });

    // The shaft runs from y 10.3 to 13.7 and the head from 6.6 to 17.4, so both are centred on y
    // 12, where the tip (49.6, 12) lies.
    QPainterPath arrow(QPointF(36.4, 10.3));
    arrow.lineTo(42.6, 10.3);
    arrow.lineTo(42.6, 6.6);
    arrow.lineTo(49.6, 12);
    arrow.lineTo(42.6, 17.4);
    arrow.lineTo(42.6, 13.7);
    arrow.lineTo(36.4, 13.7);
    arrow.closeSubpath();
    design::shape(painter, buttonFace::arrow, design::outline(buttonFace::arrow, 1, Qt::FlatCap, Qt::RoundJoin),
                  [&] { painter.drawPath(arrow); });
}

// The deal-in's pencil, turned so that its point lands in the lower left
// corner, where the animation aims it.
void paintDealInPencil(QPainter& painter)
{
    // The tip, at the pencil's origin, goes to (0.9, 28.1). Rotating by -45 degrees turns its
    // length up and to the right.
    painter.translate(0.9, 28.1);
    painter.rotate(-45);
    paintPencil(painter, {8.2, 3.3, 3.1, 1.25, 2.1, 27.8, 30.8, 35, 1.8, 0.8, 0.6});
}

} // namespace

void paintPencil(QPainter& painter, const PencilShape& shape)
{
    // Half widths are measured from the centre line y = 0.
    const qreal top = -shape.halfWidth;
    const qreal bottom = shape.halfWidth;
    const auto fill = [&painter](const QColor& color, const auto& draw) {
        design::shape(painter, color, Qt::NoPen, draw);
    };
    // The wood is a cone from the tip to shape.point, at full width at its base.
    QPainterPath wood(QPointF(0, 0));
    wood.lineTo(shape.point, top);
    wood.lineTo(shape.point, bottom);
    wood.closeSubpath();
    fill(QColor(0xEB, 0xCB, 0x9C), [&] { painter.drawPath(wood); });

    // Filled after the wood, so the lead cone lies over it.
    QPainterPath lead(QPointF(0, 0));
    lead.lineTo(shape.lead, -shape.leadHalfWidth);
    lead.lineTo(shape.lead, shape.leadHalfWidth);
    lead.closeSubpath();
    fill(QColor(0x23, 0x27, 0x2E), [&] { painter.drawPath(lead); });

    // The body runs from the end of the wood cone to the ferrule; the lighter strip covers its top
    // shape.shine units.
    const qreal body = shape.ferrule - shape.point;
    fill(QColor(0x35, 0x3B, 0x46), [&] { painter.drawRect(QRectF(shape.point, top, body, 2 * shape.halfWidth)); });
    fill(QColor(0x5A, 0x62, 0x73), [&] { painter.drawRect(QRectF(shape.point, top, body, shape.shine)); });
    fill(QColor(0xBC, 0xC3, 0xCD),
         [&] { painter.drawRect(QRectF(shape.ferrule, top, shape.eraser - shape.ferrule, 2 * shape.halfWidth)); });
    // A ferruleLine of 0 or less draws no line across the ferrule.
    if (shape.ferruleLine > 0) {
        const qreal middle = (shape.ferrule + shape.eraser) / 2;
        design::line(painter, design::outline(QColor(0x8C, 0x95, 0xA3), shape.ferruleLine),
                     QLineF(middle, top, middle, bottom));
    }

    // The rounded end, from where its corners begin.
    const qreal straight = shape.end - shape.corner;
    // Shared by the eraser and the outline, so both end in the same rounded corners. Each path
    // must already stand on the top edge when it is called.
    const auto roundedEnd = [&](QPainterPath& path) {
        path.lineTo(straight, top);
        path.quadTo(shape.end, top, shape.end, top + shape.corner);
        path.lineTo(shape.end, bottom - shape.corner);
        path.quadTo(shape.end, bottom, straight, bottom);
    };
    // The eraser runs from shape.eraser to the rounded end at shape.end.
    QPainterPath eraser(QPointF(shape.eraser, top));
    roundedEnd(eraser);
    eraser.lineTo(shape.eraser, bottom);
    eraser.closeSubpath();
    fill(QColor(0xEE, 0x9A, 0xA2), [&] { painter.drawPath(eraser); });

    // One outline around the whole pencil, stroked last so it lies over every fill.
    QPainterPath outline(QPointF(0, 0));
    outline.lineTo(shape.point, top);
    roundedEnd(outline);
    outline.lineTo(shape.point, bottom);
    outline.closeSubpath();
    design::shape(painter, Qt::NoBrush, design::outline(QColor(0x1B, 0x1F, 0x26), shape.outline, Qt::FlatCap, Qt::RoundJoin),
                  [&] { painter.drawPath(outline); });
}

bool paintBoardPicture(QPainter& painter, Picture picture)
{
    painter.save();
    switch (picture) {
    case Picture::Pencil:
        paintDealInPencil(painter);
        break;
    case Picture::LifeHeld:
        paintLife(painter);
        break;
    case Picture::LifeLost:
        paintLostLife(painter);
        break;
    case Picture::HintNextFace:
        paintHintNextFaces(painter);
        break;
    default:
        // Restored on this path too, so every save is matched.
        painter.restore();
        return false;
    }
    painter.restore();
    return true;
}

} // namespace quorindale
