#include "app/keyboard_focus.h"

#include "app/input.h"
#include "window/form1.h"
#include "window/state.h"

#include <algorithm>

namespace quorindale {

std::vector<element::Element*> focusOrder(Form1& form)
{
    std::vector<element::Element*> order;
    if (displayCheckShowing(form))
        order = {&form.Image51, &form.Image52};
    else if (setupScreenShowing(form))
        order = {&form.Combo1, &form.Image13, &form.Image14, &form.Text2, &form.Label35, &form.image15, &form.Label48};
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
    if (focused == nullptr || (focused->windowed && focused->kind() != element::Kind::Panel))
        return nullptr; // a widget of the toolkit's own, which presses itself
    const std::vector<element::Element*> order = focusOrder(form);
    return std::find(order.begin(), order.end(), focused) != order.end() ? focused : nullptr;
}

ClientRect controlRect(Form1& form, const element::Element& control)
{
    ClientRect rect = clientRect(control);
    if (&control == &form.image15)
        rect.width = form.Label35.left;
    return rect;
}

} // namespace quorindale
