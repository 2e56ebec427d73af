#include "window/form1.h"

#include "data/categories.h"
#include "window/lives.h"
#include "window/window_description.h"

#include <string>

namespace quorindale {
namespace {

// The design names its eight lives Image3..Image10; the names after those
// are taken, so any life beyond them is named by its number.
std::string lifeName(int life)
{
    return life <= 8 ? "Image" + std::to_string(life + 2) : "Life(" + std::to_string(life) + ")";
}

} // namespace

Form1::Form1(Platform& platform) : platform(platform)
{
    for (int category = 0; category < categoryCount; ++category)
        List1.emplace_back("List1(" + std::to_string(category) + ")");
    for (int life = 1; life <= lifeCount; ++life)
        lives_.emplace_back(lifeName(life));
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
