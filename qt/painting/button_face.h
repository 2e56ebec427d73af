#pragma once

#include <QColor>

namespace quorindale::buttonFace {

// Every button of the game looks like the same kind of button: the faces
// painted with their words and the hint and next-word faces share these.
inline const QColor top{0xFF, 0xFF, 0xFF};
inline const QColor bottom{0xE1, 0xE9, 0xF4};
inline const QColor border{0x93, 0xA4, 0xBD};
inline const QColor arrow{0x35, 0x67, 0xB8};
constexpr qreal radius = 5.0;
// The bright line under the top edge that lifts a face off the paper.
constexpr qreal shineOpacity = 0.9;

} // namespace quorindale::buttonFace
