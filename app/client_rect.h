#pragma once

#include "model/element.h"
#include "model/panel.h"

#include <algorithm>

namespace quorindale {

// A box in the window's client area, in twips.
struct ClientRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const ClientRect&, const ClientRect&) = default;
};

// Where an element lies in the client area, whatever panels hold it.
inline ClientRect clientRect(const element::Element& element)
{
    ClientRect rect{element.left, element.top, element.width, element.height};
    for (const element::Panel* panel = element.container; panel != nullptr; panel = panel->container) {
        rect.left += panel->left;
        rect.top += panel->top;
    }
    return rect;
}

// The smallest box holding both; an empty box adds nothing.
inline ClientRect united(const ClientRect& a, const ClientRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

} // namespace quorindale
