/*
 * Builds a Tab order for the screen showing now and uses it to move the focus, to find the painted
 * control that Space presses, to put the focus on a screen that has just come up, and to switch
 * modes with the arrow keys. Each function rebuilds the order from the current visibility and
 * enabled state, so none of them keeps state between calls. focusArrivingScreen compares the
 * screen showing now with the screen from before the input, so the caller must capture that
 * earlier screen first.
 */
#include "app/keyboard_focus.h"

#include "app/input.h"
#include "window/form1.h"
#include "window/state.h"

#include <algorithm>

namespace quorindale {

std::vector<element::Element*> focusOrder(Form1& form)
{
    std::vector<element::Element*> order;
    // The display check is tested first, so its order wins if both checks are true; the board gets
    // an empty order.
    if (displayCheckShowing(form))
        order = {&form.Image51, &form.Image52};
    else if (setupScreenShowing(form))
        order = {&form.Combo1, &form.Image13, &form.Image14, &form.Text2, &form.Label35, &form.image15, &form.Label48};
    // Hidden or disabled controls, or controls inside a hidden or disabled container, are dropped,
    // so Tab skips them and the order can end up empty.
    std::erase_if(order, [](const element::Element* control) { return !isReachable(*control); });
    return order;
}

void moveKeyboardFocus(Form1& form, bool backwards)
{
    const std::vector<element::Element*> order = focusOrder(form);
    if (order.empty())
        return;
    const auto at = std::find(order.begin(), order.end(), form.focused());
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t next = 0;
    if (at == order.end())
        next = backwards ? count - 1 : 0;
    else
        next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    form.setFocus(order[static_cast<std::size_t>(next)]);
}

element::Element* focusedPaintedControl(Form1& form)
{
    element::Element* focused = form.focused();
    // A panel counts as painted even when it is windowed.
    if (focused == nullptr || (focused->windowed && focused->kind() != element::Kind::Panel))
        return nullptr; // a widget of the toolkit's own, which presses itself
    const std::vector<element::Element*> order = focusOrder(form);
    // Focus on a control outside the current order, such as one on another screen or one that
    // can't be reached now, gives null.
    return std::find(order.begin(), order.end(), focused) != order.end() ? focused : nullptr;
}

const element::Panel* screenShowing(const Form1& form)
{
    if (displayCheckShowing(form))
        return &form.Piclan;
    if (setupScreenShowing(form))
        return &form.Picture3;
    return &form.Picture1;
}

void focusArrivingScreen(Form1& form, const element::Panel* before)
{
    const element::Panel* now = screenShowing(form);
    // Nothing moves if the screen did not change, if the board is what arrived, or while the
    // window is hidden.
    if (now == before || now == &form.Picture1 || !form.visible)
        return;
    const std::vector<element::Element*> order = focusOrder(form);
    // Focus already on one of this screen's controls stays where it is.
    if (order.empty() || std::find(order.begin(), order.end(), form.focused()) != order.end())
        return;
    const bool start = now == &form.Picture3 && isReachable(form.image15);
    form.setFocus(start ? &form.image15 : order.front());
}

bool moveAmongModes(Form1& form)
{
    element::Element* focused = focusedPaintedControl(form);
    element::Element* other = nullptr;
    if (focused == &form.Image13)
        other = &form.Image14;
    else if (focused == &form.Image14)
        other = &form.Image13;
    // other stays null when the focus is not on either mode.
    if (other == nullptr || !isReachable(*other))
        return false;
    pressWithin(form, *other);
    form.setFocus(other);
    return true;
}

ClientRect controlRect(Form1& form, const element::Element& control)
{
    ClientRect rect = clientRect(control);
    // image15's width is taken from Label35's left coordinate.
    if (&control == &form.image15)
        rect.width = form.Label35.left;
    return rect;
}

} // namespace quorindale
