#pragma once

#include "model/element.h"

#include <vector>

namespace quorindale::element {

// A hidden list of texts.
class ListBox : public Element {
public:
    explicit ListBox(std::string name) : Element(std::move(name), Kind::ListBox) { windowed = true; }

    std::vector<std::u16string> items;
};

} // namespace quorindale::element
