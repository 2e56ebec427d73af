#pragma once

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QPen>

namespace quorindale::design {

// The pictures painted in code are drawn as their designs are: an outline's
// ends are cut square and its corners mitred unless the design says
// otherwise, and a shape is filled first and outlined after, each at its
// own opacity.

inline QPen outline(const QColor& color, qreal width, Qt::PenCapStyle cap = Qt::FlatCap,
                    Qt::PenJoinStyle join = Qt::SvgMiterJoin)
{
    QPen pen(color, width, Qt::SolidLine, cap, join);
    pen.setMiterLimit(4);
    return pen;
}

// `draw` draws the shape with the painter's pen and brush.
template <typename Draw>
void shape(QPainter& painter, const QBrush& fill, const QPen& pen, Draw draw, qreal fillOpacity = 1,
           qreal penOpacity = 1)
{
    const qreal opacity = painter.opacity();
    if (fill.style() != Qt::NoBrush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.setOpacity(opacity * fillOpacity);
        draw();
    }
    if (pen.style() != Qt::NoPen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setOpacity(opacity * penOpacity);
        draw();
    }
    painter.setOpacity(opacity);
}

// A rectangle with rounded corners, their radii given as the designs give
// them and turned into shares of the sides as the designs' renderer does,
// so that the corners come out the same to the pixel.
inline void roundedRect(QPainter& painter, const QRectF& rect, qreal radiusX, qreal radiusY)
{
    painter.drawRoundedRect(rect, radiusX * (100 / (rect.width() / 2)), radiusY * (100 / (rect.height() / 2)),
                            Qt::RelativeSize);
}

inline void line(QPainter& painter, const QPen& pen, const QLineF& line, qreal penOpacity = 1)
{
    shape(painter, Qt::NoBrush, pen, [&] { painter.drawLine(line); }, 1, penOpacity);
}

} // namespace quorindale::design
