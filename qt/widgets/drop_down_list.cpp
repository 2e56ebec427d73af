#include "qt/widgets/drop_down_list.h"

#include "qt/painting/panel_painter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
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
