#include "window/form1.h"

#include "window/window_description.h"

namespace quorindale {

Form1::Form1(Platform& platform) : platform(platform)
{
    describeWindow(*this);
}

void Form1::setFocus(element::Element* element)
{
    if (element == focused_)
        return;
    element::Element* losing = focused_;
    focused_ = element;
    if (losing != nullptr && losing->kind() == element::Kind::TextBox) {
        auto& box = static_cast<element::TextBox&>(*losing);
        if (box.onLostFocus)
            box.onLostFocus();
    }
}

} // namespace quorindale
