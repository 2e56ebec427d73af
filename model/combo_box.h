/*
 * Models a drop-down list of texts that a native widget draws, since the constructor sets
 * windowed.
 */
#pragma once

#include "model/element.h"

#include <vector>

namespace quorindale::element {

// A choose-only drop-down list.
class ComboBox : public Element {
public:
    explicit ComboBox(std::string name) : Element(std::move(name), Kind::ComboBox) { windowed = true; }

    std::vector<std::u16string> items;
    int listIndex = -1;
    bool rightToLeft = false;
    Font font;

    std::u16string text() const
    {
        // Any index outside the items, including the starting -1, reads as no text.
        return listIndex >= 0 && listIndex < static_cast<int>(items.size()) ? items[listIndex] : std::u16string();
    }
};

} // namespace quorindale::element
