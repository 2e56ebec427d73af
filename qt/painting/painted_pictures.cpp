#include "qt/painting/painted_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quorindale {
namespace {

void paintPaper(QPainter& painter)
{
    // The window paints the paper where it shows, a few pixels a frame
    // during the deal-in: only the rules that cross that part are drawn.
    const QRectF sheet(0, 0, 441, 263);
    const QRectF shown = painter.hasClipping() ? painter.clipBoundingRect() & sheet : sheet;
    if (shown.isEmpty())
        return;
    // Made once: the deal-in paints the paper on every frame.
    static const QBrush paper = [] {
        QLinearGradient gradient(0, 0, 0, 263);
        gradient.setColorAt(0, QColor(0xFE, 0xFD, 0xF8));
        gradient.setColorAt(1, QColor(0xF8, 0xF5, 0xEA));
        return QBrush(gradient);
    }();
    static const QPen rule(QColor(0xD6, 0xE3, 0xF2), 1);
    static const QPen margin(QColor(0xED, 0xB4, 0xB4), 1);
    painter.fillRect(sheet, paper);

    // Rules on half pixels stay one pixel wide at 1x.
    painter.setPen(rule);
    for (qreal y = 34.5; y < 263; y += 18) {
        if (y + 1 >= shown.top() && y - 1 <= shown.bottom())
            painter.drawLine(QPointF(0, y), QPointF(441, y));
    }
    // The margin is on the right: the writing on this paper runs right to left.
    // It stands right of everything the window writes on the paper (the
    // heading and the letter row end at 422), so it crosses no text.
    constexpr qreal marginAt = 429.5;
    if (marginAt + 1 >= shown.left() && marginAt - 1 <= shown.right()) {
        painter.setPen(margin);
        painter.drawLine(QPointF(marginAt, 0), QPointF(marginAt, 263));
    }
}

void paintCheckMark(QPainter& painter)
{
    QLinearGradient disc(0, 1.2, 0, 23.8);
    disc.setColorAt(0, QColor(0x63, 0xCB, 0x8A));
    disc.setColorAt(1, QColor(0x2F, 0x9D, 0x5B));
    painter.setPen(QPen(QColor(0x25, 0x80, 0x4A), 1));
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(12.5, 12.5), 11.3, 11.3);

    QPen tick(Qt::white, 2.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    painter.setBrush(Qt::NoBrush);
    QPainterPath mark(QPointF(7.1, 13));
    mark.lineTo(10.8, 16.7);
    mark.lineTo(18.1, 9.1);
    painter.drawPath(mark);
}

struct Clothes {
    QColor legs, arms, skin, shirt, hair, mouth;
};

// One standing figure, 26 x 57, facing the player.
void paintFigure(QPainter& painter, const Clothes& clothes)
{
    QPen outline(QColor(0x3A, 0x42, 0x52), 0.8);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    const QColor shoes(0x2C, 0x31, 0x3B);

    auto rounded = [&](qreal x, qreal y, qreal w, qreal h, qreal r, const QColor& fill) {
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(x, y, w, h), r, r);
    };
    auto ellipse = [&](qreal cx, qreal cy, qreal rx, qreal ry, const QColor& fill) {
        painter.setBrush(fill);
        painter.drawEllipse(QPointF(cx, cy), rx, ry);
    };

    rounded(7.6, 32, 5.2, 21.5, 2.4, clothes.legs);
    rounded(13.2, 32, 5.2, 21.5, 2.4, clothes.legs);
    ellipse(9.6, 54, 3.7, 2.1, shoes);
    ellipse(16.4, 54, 3.7, 2.1, shoes);
    rounded(2.3, 16, 4.4, 16, 2.2, clothes.arms);
    rounded(19.3, 16, 4.4, 16, 2.2, clothes.arms);
    ellipse(4.5, 33, 2.1, 2.1, clothes.skin);
    ellipse(21.5, 33, 2.1, 2.1, clothes.skin);

    QPainterPath shirt(QPointF(6, 18));
    shirt.quadTo(6, 14.6, 9.4, 14.6);
    shirt.lineTo(16.6, 14.6);
    shirt.quadTo(20, 14.6, 20, 18);
    shirt.lineTo(20, 35.5);
    shirt.lineTo(6, 35.5);
    shirt.closeSubpath();
    painter.setBrush(clothes.shirt);
    painter.drawPath(shirt);

    ellipse(13, 8.4, 5.8, 5.8, clothes.skin);

    QPainterPath hair(QPointF(7.2, 8.2));
    hair.cubicTo(7.2, 4, 9.8, 2.5, 13, 2.5);
    hair.cubicTo(16.2, 2.5, 18.8, 4, 18.8, 8.2);
    hair.cubicTo(17.2, 6.3, 15.2, 5.7, 13, 5.7);
    hair.cubicTo(10.8, 5.7, 8.8, 6.3, 7.2, 8.2);
    hair.closeSubpath();
    painter.setBrush(clothes.hair);
    painter.drawPath(hair);

    painter.setPen(Qt::NoPen);
    ellipse(10.9, 9, 0.7, 0.7, shoes);
    ellipse(15.1, 9, 0.7, 0.7, shoes);

    QPainterPath smile(QPointF(11.3, 11.3));
    smile.quadTo(13, 12.6, 14.7, 11.3);
    painter.setPen(QPen(clothes.mouth, 0.7, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(smile);
}

// The single player wears blue; the partner in the two-player picture coral.
const Clothes playerClothes{QColor(0x41, 0x4D, 0x66), QColor(0x4A, 0x7F, 0xD6), QColor(0xF2, 0xCB, 0xA3),
                            QColor(0x5B, 0x8F, 0xE3), QColor(0x5C, 0x3D, 0x2A), QColor(0xB5, 0x6A, 0x4A)};
const Clothes partnerClothes{QColor(0x5A, 0x4A, 0x63), QColor(0xE0, 0x6F, 0x56), QColor(0xEB, 0xBE, 0x93),
                             QColor(0xEF, 0x84, 0x69), QColor(0x2F, 0x2A, 0x2E), QColor(0xA6, 0x5F, 0x45)};

} // namespace

bool paintFirstScreenPicture(QPainter& painter, Picture picture)
{
    painter.save();
    switch (picture) {
    case Picture::Background:
        paintPaper(painter);
        break;
    case Picture::CheckMark:
        paintCheckMark(painter);
        break;
    case Picture::OnePerson:
        paintFigure(painter, playerClothes);
        break;
    case Picture::TwoPersons:
        painter.translate(0, 1);
        paintFigure(painter, playerClothes);
        painter.translate(24, 0);
        paintFigure(painter, partnerClothes);
        break;
    default:
        painter.restore();
        return false;
    }
    painter.restore();
    return true;
}

} // namespace quorindale
