#pragma once

#include "model/element.h"

namespace quorindale::element {

enum class ShapeType { RoundedRectangle, RoundedSquare };

// Fill styles as the keys use them.
inline constexpr int fillTransparent = 1;
inline constexpr int fillUpwardDiagonal = 4;

class Shape : public Element {
public:
    explicit Shape(std::string name) : Element(std::move(name), Kind::Shape) {}

    ShapeType shape = ShapeType::RoundedSquare;
    int fillStyle = fillTransparent;
    Color fillColor = black;
    Color borderColor = black;
    Color backColor = white;
    bool backOpaque = false; // a transparent back shows only the outline
};

} // namespace quorindale::element
