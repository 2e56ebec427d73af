/*
 * Models a straight line between two end points in one colour, painted rather than windowed.
 */
#pragma once

#include "model/element.h"

namespace quorindale::element {

class Line : public Element {
public:
    explicit Line(std::string name) : Element(std::move(name), Kind::Line) {}

    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    Color color = black;
};

} // namespace quorindale::element
