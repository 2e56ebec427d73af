#include "qt/widgets/drop_down_list.h"

#include "qt/painting/panel_painter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextLayout>
#include <QTextOption>
#include <QStyledItemDelegate>

namespace quorindale {

void DropDownList::showPopup()
{
    if (!listReady_) {
        listReady_ = true;
        setItemDelegate(new QStyledItemDelegate(this));
        view()->window()->setLayoutDirection(layoutDirection());
        view()->window()->installEventFilter(this);
    }
    QComboBox::showPopup();
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == view()->window()) {
        // Once the choice made with the closing, if any, has been taken:
        // Enter hides the list before it takes the choice. Quietly: the
        // closed list's choices are nobody's focus, and a reader told of a
        // change there would say it instead of the list the focus comes
        // back to.
        QMetaObject::invokeMethod(this, [this] {
            QItemSelectionModel* selection = view()->selectionModel();
            if (currentIndex() < 0 || selection == nullptr || selection->currentIndex().row() == currentIndex())
                return;
            const QSignalBlocker quiet(selection);
            selection->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                                       QItemSelectionModel::ClearAndSelect);
        }, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

void DropDownList::paintEvent(QPaintEvent* event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        paintChoice(painter, option, field);
    } else {
        QComboBox::paintEvent(event);
    }
    if (!hasFocus())
        return;
    // Clear of the text, which the style sets against the field's edge, and
    // inside the frame.
    const QRect mark = field.adjusted(-2, -2, 2, 2) & rect().adjusted(2, 2, -2, -2);
    QPainter painter(this);
    paintFocusMark(painter, QRectF(mark));
}

// The choice, where and as the Fusion style writes it: one line in the
// field, aligned to its reading direction and centred in its height.
// The style measures the font's leading first, for lines that follow the
// first, and that loads a face of its own for text of no script in
// particular: the Persian face, which has no Latin letters, would be
// loaded a second time before the window first shows.
void DropDownList::paintChoice(QPainter& painter, const QStyleOptionComboBox& option, const QRect& field) const
{
    if (option.currentText.isEmpty())
        return;
    painter.save();
    painter.setClipRect(field);
    painter.setPen(QPen(option.palette.brush(QPalette::ButtonText), painter.pen().widthF()));
    const QRectF box = field.adjusted(1, 0, -1, 0);
    const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, option.textAlignment);
    QTextOption textOption;
    textOption.setTextDirection(painter.layoutDirection());
    textOption.setAlignment(Qt::AlignLeft);
    QTextLayout layout(option.currentText, painter.font());
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const qreal height = line.ascent() + line.descent();
    const auto leftOf = [&](qreal width) {
        if (alignment & Qt::AlignRight)
            return box.width() - width;
        if (alignment & Qt::AlignHCenter)
            return (box.width() - width) / 2;
        return qreal(0);
    };
    const qreal width = line.naturalTextWidth();
    const qreal top = (alignment & Qt::AlignVCenter) ? (box.height() - height) / 2 : 0;
    if (!box.contains(QRectF(box.x() + leftOf(width), box.y() + top, width, height)))
        painter.setClipRect(box, Qt::IntersectClip);
    const qreal drawnLeft = leftOf(line.horizontalAdvance());
    line.draw(&painter, QPointF(box.x() + drawnLeft, box.y() + top));
    painter.restore();
}

} // namespace quorindale
