/*
 * Lays out a caption once with QTextLayout and draws it aligned within a box. Line positions come
 * from the font's design line height and ascent rather than from Qt's metrics. Every line is laid
 * out from x = 0, and each line is aligned separately when drawn. captionLayout keeps built
 * layouts in a static cache keyed by every constructor argument, so a repeated caption reuses one
 * layout.
 */
#include "qt/caption_layout.h"

#include "qt/element_font.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace quorindale {

CaptionLayout::CaptionLayout(const element::Font& font, const QString& text, bool rightToLeft, qreal wrapWidth)
    : layout_(text, qtFont(font, text))
{
    QTextOption option;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Lines start at x = 0 in either direction; draw() aligns them itself.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);

    const qreal lineHeight = designLineHeight(font);
    const qreal ascent = designAscent(font);
    qreal width = 0;
    int lines = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        // With no wrap width, a width of 1e6 keeps lines from breaking, so they end only at
        // explicit breaks.
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e6);
        // Line n has its baseline at n * lineHeight + ascent, and subtracting Qt's ascent turns
        // that into the line's top. For a 10 pt font (13 px, line height 16, ascent about 13.006),
        // the second line's baseline is at 16 + 13.006 = 29.006.
        line.setPosition(QPointF(0, lines * lineHeight + ascent - line.ascent()));
        width = std::max(width, line.naturalTextWidth());
        ++lines;
    }
    layout_.endLayout();
    // Subtracting 1e-3 before the ceiling keeps a width like 40.0004 at 40 instead of 41. An empty
    // text still takes one line's height.
    size_ = QSizeF(std::ceil(width - 1e-3), std::max(lines, 1) * lineHeight);
}

void CaptionLayout::draw(QPainter& painter, const QPointF& topLeft, qreal boxWidth,
                         element::Alignment alignment) const
{
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        const QRectF ink = line.naturalTextRect();
        qreal x = 0;
        switch (alignment) {
        case element::Alignment::Left: x = 0; break;
        case element::Alignment::Right: x = boxWidth - ink.width(); break;
        case element::Alignment::Center: x = (boxWidth - ink.width()) / 2; break;
        }
        // Subtracting ink.left() puts the line's visible ink, not its layout origin, at x. With
        // Right alignment the ink then ends exactly at boxWidth.
        line.draw(&painter, topLeft + QPointF(x - ink.left(), 0));
    }
}

const CaptionLayout& captionLayout(const element::Font& font, const QString& text, bool rightToLeft,
                                   qreal wrapWidth)
{
    using Key = std::tuple<std::string, float, bool, QString, bool, qreal>;
    // A returned reference stays valid only until a later miss clears the cache.
    static std::map<Key, std::unique_ptr<CaptionLayout>> cache;
    Key key{font.family, font.points, font.bold, text, rightToLeft, wrapWidth};
    auto found = cache.find(key);
    if (found != cache.end())
        return *found->second;
    // Captions change with every word; an unbounded cache would grow all evening.
    if (cache.size() > 512)
        cache.clear();
    auto layout = std::make_unique<CaptionLayout>(font, text, rightToLeft, wrapWidth);
    return *cache.emplace(std::move(key), std::move(layout)).first->second;
}

} // namespace quorindale
