#include "qt/widgets/text_box_widget.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quorindale {

QString TextBoxWidget::shownText() const
{
    return shownText(text());
}

QString TextBoxWidget::shownText(const QString& text) const
{
    switch (echoMode()) {
    case QLineEdit::Normal:
        return text;
    case QLineEdit::NoEcho:
        return QString();
    default:
        return QString(text.size(), QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this)));
    }
}

// Laid out and placed as the box paints its line: the same layout of the
// shown text, inside the contents less the margins, aligned while it fits.
QRect TextBoxWidget::characterArea(int offset) const
{
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();

    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).marginsRemoved(textMargins());
    constexpr int margin = 2; // the box's own, on either side of its line
    const QRect lineArea = contents.adjusted(margin, 0, -margin, 0);
    const int used = static_cast<int>(std::lround(line.naturalTextWidth())) + 1;
    int indent = 0; // of the line's start from the area's left edge
    if (used <= lineArea.width()) {
        const Qt::Alignment horizontal =
            QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
        if (horizontal == Qt::AlignRight)
            indent = lineArea.width() - used - 1;
        else if (horizontal == Qt::AlignHCenter)
            indent = (lineArea.width() - used) / 2;
    }
    const qreal from = line.cursorToX(offset);
    const qreal to = line.cursorToX(offset + 1);
    const int height = fontMetrics().height();
    const int top = contents.top() + (contents.height() - height + 1) / 2;
    const int left = lineArea.left() + indent + static_cast<int>(std::floor(std::min(from, to)));
    const int right = lineArea.left() + indent + static_cast<int>(std::ceil(std::max(from, to)));
    return QRect(QPoint(left, top), QSize(std::max(right - left, 1), height));
}

} // namespace quorindale
