#pragma once

#include "model/element.h"

#include <QFont>
#include <QString>

namespace quorindale {

// The QFont that draws and measures an element's text. Sizes are points at
// 96 dots per inch turned into logical pixels, so the layout in twips holds on
// any screen. Where Tahoma is missing, Noto Sans Arabic stands in, or Noto
// Sans for a text in Latin letters alone.
QFont qtFont(const element::Font& font, const QString& text = QString());

// The window was laid out for Tahoma, whose lines are much shorter than those
// of the stand-in, so the line height is Tahoma's whichever font draws the
// glyphs, in logical pixels.
qreal designLineHeight(const element::Font& font);

} // namespace quorindale
