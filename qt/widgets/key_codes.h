#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdint>

class QKeyEvent;

namespace quorindale {

// The Windows key code of a Qt key, which the window's KeyDown reads; 0 for
// keys without one. Letters of a non-Latin layout arrive as their Unicode
// character and also get 0: the window reacts to arrow, Enter and Esc keys only.
std::int16_t windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift state as KeyDown sees it: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers);

// What a key types into the game's text boxes. A key with Alt, Super or
// Meta held types nothing: it is a shortcut, whatever text the layout gives
// it. With Ctrl held a key types its control character, whatever the layout
// (Ctrl+V is 22, Ctrl+H a backspace, Ctrl+Backspace 127), or nothing. Other
// keys type their text, and Backspace always its own character.
QString typedText(const QKeyEvent& key);

} // namespace quorindale
