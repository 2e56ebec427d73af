#include "qt/widgets/drop_down_list.h"

#include <QAbstractItemView>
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

} // namespace quorindale
