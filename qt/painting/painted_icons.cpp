/*
 * Draws the pointing hand and the application icon with QPainter, each between save and restore so
 * the caller's painter state comes back afterwards. The hand is one closed path whose fingers rise
 * from knuckle arcs, filled then outlined, with lines for the gaps between fingers. The icon is
 * painted in layers, each covering the one before: shadow, sheet, rules, margin, letter box,
 * letter, then a rotated pencil.
 */
#include "qt/painting/painted_icons.h"

#include "qt/painting/board_pictures.h"
#include "qt/painting/design_shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quorindale {
namespace {

// A knuckle: half a circle over the top, from the left end of its width.
void knuckle(QPainterPath& path, qreal left, qreal width, qreal y)
{
    // Sweeping -180 degrees from angle 180 runs clockwise over the top to the right end: left 2.6
    // with width 4.8 ends at x 7.4, where the next finger begins.
    path.arcTo(QRectF(left, y - width / 2, width, width), 180, -180);
}

} // namespace

void paintHandPointer(QPainter& painter)
{
    painter.save();
    QPainterPath hand(QPointF(2.6, 17.6));
    hand.lineTo(2.6, 3);
    knuckle(hand, 2.6, 4.8, 3);
    hand.lineTo(7.4, 11);
    knuckle(hand, 7.4, 4.8, 11);
    hand.lineTo(12.2, 12);
    knuckle(hand, 12.2, 4.8, 12);
    hand.lineTo(17, 13);
    knuckle(hand, 17, 4.6, 13);
    hand.lineTo(21.6, 21.5);
    hand.cubicTo(21.6, 24.2, 20.4, 26, 19.4, 27.4);
    hand.lineTo(19.4, 30.6);
    hand.lineTo(7.6, 30.6);
    hand.lineTo(7.6, 28.2);
    hand.cubicTo(6.2, 26.8, 4.2, 24.6, 2.2, 22.2);
    hand.cubicTo(0.8, 20.6, 0.6, 19.2, 1.2, 18.4);
    hand.cubicTo(1.7, 17.7, 2.2, 17.5, 2.6, 17.6);
    hand.closeSubpath();
    design::shape(painter, Qt::white, design::outline(Qt::black, 1.1, Qt::FlatCap, Qt::RoundJoin),
                  [&] { painter.drawPath(hand); });

    // The gaps between the fingers.
    const QPen gap = design::outline(Qt::black, 1, Qt::RoundCap);
    design::line(painter, gap, QLineF(7.4, 11, 7.4, 15));
    design::line(painter, gap, QLineF(12.2, 12, 12.2, 15.5));
    design::line(painter, gap, QLineF(17, 13, 17, 16));
    painter.restore();
}

void paintApplicationIcon(QPainter& painter)
{
    painter.save();
    // The sheet, with its shadow.
    design::shape(painter, Qt::black, Qt::NoPen, [&] { design::roundedRect(painter, QRectF(9.5, 6.5, 44, 54), 4, 4); },
                  0.16);
    QLinearGradient sheet(0, 5, 0, 59);
    sheet.setColorAt(0, QColor(0xFF, 0xFE, 0xFA));
    sheet.setColorAt(1, QColor(0xF5, 0xF1, 0xE4));
    design::shape(painter, sheet, design::outline(QColor(0xB4, 0xBF, 0xD0), 1.2),
                  [&] { design::roundedRect(painter, QRectF(8, 4.5, 44, 54), 4, 4); });
    const QPen rule = design::outline(QColor(0xC9, 0xDA, 0xEE), 1.2);
    // Six rules, at y = 14 to 54 in steps of 8.
    for (qreal y = 14; y <= 54; y += 8)
        design::line(painter, rule, QLineF(11, y, 49, y));
    design::line(painter, design::outline(QColor(0xE9, 0xA3, 0xA3), 1.2), QLineF(45, 5.5, 45, 57.5));

    // A letter box like the ones on the board, holding the letter beh.
    QLinearGradient tile(0, 17, 0, 43);
    tile.setColorAt(0, QColor(0xFF, 0xF8, 0xE6));
    tile.setColorAt(1, QColor(0xFD, 0xE8, 0xB8));
    design::shape(painter, tile, design::outline(QColor(0xF0, 0xA9, 0x2B), 2),
                  [&] { design::roundedRect(painter, QRectF(15, 17, 26, 26), 4.5, 4.5); });
    const QColor ink(0x2B, 0x33, 0x45);
    QPainterPath letter(QPointF(35.8, 27.4));
    letter.cubicTo(36.3, 31.6, 34.6, 33.6, 31.2, 33.6);
    letter.lineTo(25.6, 33.6);
    letter.cubicTo(22.4, 33.6, 20.5, 31.7, 20.8, 28.2);
    design::shape(painter, Qt::NoBrush, design::outline(ink, 3, Qt::RoundCap, Qt::RoundJoin),
                  [&] { painter.drawPath(letter); });
    // The letter's dot, radius 2, centred at (28.3, 38.4).
    design::shape(painter, ink, Qt::NoPen, [&] { painter.drawEllipse(QRectF(28.3 - 2, 38.4 - 2, 4, 4)); });

    // Puts the pencil's point at (33.5, 60) and turns +x up and to the right, so the pencil rises
    // diagonally across the icon.
    painter.translate(33.5, 60);
    painter.rotate(-45);
    // Body from 9, metal band 31 to 34.4, eraser to 39; ferruleLine 0 draws no band line.
    paintPencil(painter, {9, 4, 3.4, 1.5, 2.6, 31, 34.4, 39, 2, 1, 0});
    painter.restore();
}

} // namespace quorindale
