/*
 * Models an element that the window paints rather than a native widget, showing one picture and
 * holding a click handler.
 */
#pragma once

#include "model/element.h"
#include "model/picture.h"

#include <functional>

namespace quorindale::element {

class Image : public Element {
public:
    explicit Image(std::string name) : Element(std::move(name), Kind::Image) {}

    Picture picture = Picture::None;
    std::function<void()> onClick;
};

} // namespace quorindale::element
