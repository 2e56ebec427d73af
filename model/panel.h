#pragma once

#include "model/element.h"
#include "model/picture.h"

#include <functional>
#include <vector>

namespace quorindale::element {

// A picture panel: a container that shows a picture from its own top-left
// corner and holds child elements, topmost first.
class Panel : public Element {
public:
    explicit Panel(std::string name) : Element(std::move(name), Kind::Panel) { windowed = true; }

    Picture picture = Picture::None;
    bool autoSize = false;
    std::vector<Element*> children; // stacking order, topmost first
    std::function<void()> onClick;

    void adopt(Element& child)
    {
        child.container = this;
        children.push_back(&child);
    }
};

} // namespace quorindale::element
