#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

namespace quorindale {

// The Windows key code of a Qt key, which the window's KeyDown reads; 0 for
// keys without one. Letters of a non-Latin layout arrive as their Unicode
// character and also get 0: the window reacts to arrow, Enter and Esc keys only.
std::int16_t windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift state as KeyDown sees it: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers);

} // namespace quorindale
