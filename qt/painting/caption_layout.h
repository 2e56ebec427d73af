#pragma once

#include "model/element.h"

#include <QSizeF>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPointF;

namespace quorindale {

// A caption laid out as the window's labels show it: Tahoma's line height
// (see element_font.h) with the letters in the middle of each line, wrapped
// at a width when asked. Measuring and painting both use it, so a label that
// sized itself to its caption holds it exactly.
class CaptionLayout {
public:
    CaptionLayout(const element::Font& font, const QString& text, bool rightToLeft, qreal wrapWidth);
    CaptionLayout(const CaptionLayout&) = delete;
    CaptionLayout& operator=(const CaptionLayout&) = delete;

    // Whole logical pixels, as a label sizes itself on a pixel grid.
    QSizeF size() const { return size_; }

    // Draws in the painter's pen, each line aligned inside a box of the given
    // width whose top left corner is `topLeft`.
    void draw(QPainter& painter, const QPointF& topLeft, qreal boxWidth, element::Alignment alignment) const;
    // Where draw() with the same arguments puts its lines, with room for
    // the marks and tails that reach beyond a line.
    QRectF inkArea(const QPointF& topLeft, qreal boxWidth, element::Alignment alignment) const;

private:
    qreal lineLeft(const QTextLine& line, qreal boxWidth, element::Alignment alignment) const;

    QTextLayout layout_;
    QSizeF size_;
};

// Laid-out captions are kept, since the same few dozen are painted on every
// frame of the deal-in.
const CaptionLayout& captionLayout(const element::Font& font, const QString& text, bool rightToLeft,
                                   qreal wrapWidth);

} // namespace quorindale
