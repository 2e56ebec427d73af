#include "qt/widgets/drop_down_list.h"

#include "qt/painting/panel_painter.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace quorindale {

void DropDownList::showPopup()
{
    if (!listReady_) {
        listReady_ = true;
        setItemDelegate(new QStyledItemDelegate(this));
        view()->window()->setLayoutDirection(layoutDirection());
    }
    QComboBox::showPopup();
}

void DropDownList::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Clear of the text, which the style sets against the field's edge, and
    // inside the frame.
    const QRect mark = field.adjusted(-2, -2, 2, 2) & rect().adjusted(2, 2, -2, -2);
    QPainter painter(this);
    paintFocusMark(painter, QRectF(mark));
}

} // namespace quorindale
