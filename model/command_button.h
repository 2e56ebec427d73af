/*
 * Models a push button that a native widget draws, since its constructor sets windowed, with a
 * light grey back colour by default.
 */
#pragma once

#include "model/element.h"

#include <functional>

namespace quorindale::element {

class CommandButton : public Element {
public:
    explicit CommandButton(std::string name) : Element(std::move(name), Kind::CommandButton) { windowed = true; }

    std::u16string caption;
    Color backColor{240, 240, 240};
    Font font;
    std::function<void()> onClick;
};

} // namespace quorindale::element
