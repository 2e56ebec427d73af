#include "qt/painting/caption_layout.h"

#include "qt/painting/element_font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace quorindale {
namespace {

bool hasArabicLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// How far above the baseline the middle of the font's letters lies: halfway
// between the top of its tallest letters and the bottom of its deepest, the
// Persian ones standing alone (or, for a Latin text, Latin ones). A line
// centred on it holds the letters in the middle of a box, whatever font
// draws them. A few letters give the extremes: fewer glyphs to load while
// the window first shows.
qreal lettersMiddle(const QFont& font, bool arabic)
{
    using Key = std::tuple<QString, int, bool, bool>;
    static std::map<Key, qreal> known;
    const Key key{font.family(), font.pixelSize(), font.bold(), arabic};
    auto found = known.find(key);
    if (found == known.end()) {
        const QString letters = arabic ? QStringLiteral("\u0622 \u06AF \u062C \u064A") // alef with madda, gaf, jeem, yeh
                                       : QStringLiteral("Hgy");
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(letters);
        found = known.emplace(key, -(ink.top() + ink.bottom()) / 2).first;
    }
    return found->second;
}

} // namespace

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
    // An empty caption is one empty line, which draws nothing: laying it
    // out would load a face for no letter, and the letters that place the
    // line of a text without Persian ones are Latin, which the Persian face
    // lacks, so the toolkit would search the system for another face.
    if (text.isEmpty()) {
        size_ = QSizeF(0, lineHeight);
        return;
    }
    // On a whole pixel, as the lines of the design were.
    const qreal baseline = std::round(lineHeight / 2 + lettersMiddle(layout_.font(), hasArabicLetters(text)));
    qreal width = 0;
    int lines = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e6);
        line.setPosition(QPointF(0, lines * lineHeight + baseline - line.ascent()));
        width = std::max(width, line.naturalTextWidth());
        ++lines;
    }
    layout_.endLayout();
    size_ = QSizeF(std::ceil(width - 1e-3), std::max(lines, 1) * lineHeight);
}

// Where the line's first glyph goes, relative to the box.
qreal CaptionLayout::lineLeft(const QTextLine& line, qreal boxWidth, element::Alignment alignment) const
{
    const QRectF ink = line.naturalTextRect();
    switch (alignment) {
    case element::Alignment::Left: return -ink.left();
    case element::Alignment::Right: return boxWidth - ink.width() - ink.left();
    case element::Alignment::Center: return (boxWidth - ink.width()) / 2 - ink.left();
    }
    return -ink.left();
}

void CaptionLayout::draw(QPainter& painter, const QPointF& topLeft, qreal boxWidth,
                         element::Alignment alignment) const
{
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        line.draw(&painter, topLeft + QPointF(lineLeft(line, boxWidth, alignment), 0));
    }
}

QRectF CaptionLayout::inkArea(const QPointF& topLeft, qreal boxWidth, element::Alignment alignment) const
{
    QRectF area;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        const QRectF ink = line.naturalTextRect();
        const qreal reach = line.height() / 2;
        area |= QRectF(topLeft.x() + lineLeft(line, boxWidth, alignment) + ink.left(), topLeft.y() + line.y(),
                       ink.width(), line.height())
                    .adjusted(-reach, -reach, reach, reach);
    }
    return area;
}

const CaptionLayout& captionLayout(const element::Font& font, const QString& text, bool rightToLeft,
                                   qreal wrapWidth)
{
    using Key = std::tuple<std::string, float, bool, QString, bool, qreal>;
    // Looked up without copying the names: every frame of the deal-in asks
    // for the layouts of the captions it passes.
    static std::map<Key, std::unique_ptr<CaptionLayout>, std::less<>> cache;
    const auto wanted = std::tie(font.family, font.points, font.bold, text, rightToLeft, wrapWidth);
    auto found = cache.find(wanted);
    if (found != cache.end())
        return *found->second;
    // Captions change with every word; an unbounded cache would grow all evening.
    if (cache.size() > 512)
        cache.clear();
    auto layout = std::make_unique<CaptionLayout>(font, text, rightToLeft, wrapWidth);
    return *cache.emplace(Key(wanted), std::move(layout)).first->second;
}

} // namespace quorindale
