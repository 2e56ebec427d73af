#pragma once

#include "model/element.h"

namespace quorindale::element {

enum class ShapeType { RoundedRectangle, RoundedSquare };

// Fill styles, by the numbers the window description gives them. The keys
// use transparent (unplayed) and upward diagonal (guessed wrong).
inline constexpr int fillSolid = 0;
inline constexpr int fillTransparent = 1;
inline constexpr int fillHorizontalLines = 2;
inline constexpr int fillVerticalLines = 3;
inline constexpr int fillUpwardDiagonal = 4;
inline constexpr int fillDownwardDiagonal = 5;
inline constexpr int fillCross = 6;
inline constexpr int fillDiagonalCross = 7;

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
