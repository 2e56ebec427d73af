/*
 * Exposes one painted item of the window to Qt's accessibility, with no widget or QObject of its
 * own. Every query fetches the item afresh by its index through accessibleItem on the owner's
 * form, so its name, role, state and position follow the elements at the moment they are asked
 * for. Its parent is the interface of the panel widget for the item's screen. A press is handed
 * back to the game as a click, queued on the view.
 */
#include "qt/accessibility/accessible_element.h"

#include "app/accessible_names.h"
#include "app/input.h"
#include "model/units.h"
#include "qt/accessibility/accessible_form.h"
#include "qt/widgets/form_view.h"
#include "qt/widgets/panel_widget.h"
#include "qt/qt_text.h"

#include <QMetaObject>
#include <QWindow>

#include <cmath>

namespace quorindale {

// Maps each item role to Qt's; the return after the switch covers a value outside the enum.
QAccessible::Role accessibleRole(const AccessibleItem& item)
{
    switch (item.role) {
    case AccessibleRole::Label: return QAccessible::StaticText;
    case AccessibleRole::Button: return QAccessible::PushButton;
    case AccessibleRole::RadioButton: return QAccessible::RadioButton;
    case AccessibleRole::Link: return QAccessible::Link;
    case AccessibleRole::Status: return QAccessible::StatusBar;
    }
    return QAccessible::StaticText;
}

QAccessible::State accessibleState(const AccessibleItem& item)
{
    QAccessible::State state;
    state.invisible = !item.shown;
    state.offscreen = !item.shown;
    // A pressable item can take focus and be disabled; a status item can take focus only while it
    // is shown.
    if (item.press != nullptr) {
        state.focusable = true;
        state.focused = item.focused;
        state.disabled = !item.enabled;
    } else if (item.role == AccessibleRole::Status) {
        state.focusable = item.shown;
        state.focused = item.focused;
    }
    if (item.role == AccessibleRole::RadioButton) {
        state.checkable = true;
        state.checked = item.checked;
    }
    if (item.role == AccessibleRole::Link)
        state.linked = true;
    return state;
}

// The item reports the native window of the form view it is drawn in.
QWindow* AccessibleElement::window() const
{
    return owner_.view().windowHandle();
}

QAccessibleInterface* AccessibleElement::parent() const
{
    const AccessibleItem item = accessibleItem(owner_.form(), index_);
    if (item.screen == nullptr)
        return nullptr; // not in the tree at all
    return QAccessible::queryAccessibleInterface(owner_.view().panelWidget(*item.screen));
}

QString AccessibleElement::text(QAccessible::Text t) const
{
    const AccessibleItem item = accessibleItem(owner_.form(), index_);
    switch (t) {
    case QAccessible::Name: return toQString(item.name);
    case QAccessible::Description: return toQString(item.description);
    default: return {};
    }
}

QRect AccessibleElement::rect() const
{
    const ClientRect area = accessibleItem(owner_.form(), index_).rect;
    // Twips become whole pixels by rounding: 1500 twips over 15 gives 100 pixels, and 22 twips
    // gives 1.
    const auto pixels = [](float twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); };
    // Qt wants screen coordinates, so the corner is mapped from the view's own.
    const QPoint corner = owner_.view().mapToGlobal(QPoint(pixels(area.left), pixels(area.top)));
    return QRect(corner, QSize(pixels(area.width), pixels(area.height)));
}

QAccessible::Role AccessibleElement::role() const
{
    return accessibleRole(accessibleItem(owner_.form(), index_));
}

QAccessible::State AccessibleElement::state() const
{
    return accessibleState(accessibleItem(owner_.form(), index_));
}

void* AccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered, and it is this object's own second base.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleElement::actionNames() const
{
    const AccessibleItem item = accessibleItem(owner_.form(), index_);
    // An item that cannot be pressed, or is disabled, lists no actions.
    if (item.press == nullptr || !item.enabled)
        return {};
    return {pressAction()};
}

void AccessibleElement::doAction(const QString& actionName)
{
    if (actionName != pressAction())
        return;
    // The item is fetched again here, so a press on an item that has lost its press target does
    // nothing.
    element::Element* press = accessibleItem(owner_.form(), index_).press;
    if (press == nullptr)
        return;
    // Pressed as a click is, once the caller has its answer: the game may
    // pump events or show a message box, which must not run inside the
    // screen reader's call.
    Form1* form = &owner_.form();
    QMetaObject::invokeMethod(&owner_.view(), [form, press] { clickElement(*form, *press); }, Qt::QueuedConnection);
}

} // namespace quorindale
