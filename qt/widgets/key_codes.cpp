/*
 * Turns a Qt key event into what the game's window reads: a Windows key code, a bit mask of held
 * modifiers, and the text the key types. The three functions read only their arguments and share
 * no state, so they may be called in any order.
 */
#include "qt/widgets/key_codes.h"

#include <QKeyEvent>

namespace quorindale {

std::int16_t windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Digits are checked for the number pad first, so pad 7 gives 0x60 + 7 = 0x67 while the
    // top-row 7 keeps its Qt code.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // The number pad has codes of its own.
        if (modifiers.testFlag(Qt::KeypadModifier))
            return static_cast<std::int16_t>(0x60 + (qtKey - Qt::Key_0));
        return static_cast<std::int16_t>(qtKey); // the same as the digit's character
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::int16_t>(qtKey); // the same as the capital letter
    // F3 gives 0x70 + (F3 - F1) = 0x72.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::int16_t>(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    // Backtab shares Tab's code; the Shift held with it reaches KeyDown only through shiftState.
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

std::int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up, so Ctrl+Alt gives 2 + 4 = 6; Meta sets no bit.
    std::int16_t state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= 1;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= 2;
    if (modifiers.testFlag(Qt::AltModifier))
        state |= 4;
    return state;
}

QString typedText(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    // This test comes before the Ctrl branch, so Ctrl+Alt+A types nothing rather than a control
    // character.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int qtKey = key.key();
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl+C gives C - A + 1 = 3.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return QString(QChar(static_cast<char16_t>(qtKey - Qt::Key_A + 1)));
        switch (qtKey) {
        case Qt::Key_BracketLeft: return QStringLiteral("\x1b");
        case Qt::Key_Backslash: return QStringLiteral("\x1c");
        case Qt::Key_BracketRight: return QStringLiteral("\x1d");
        case Qt::Key_Backspace: return QStringLiteral("\x7f");
        default: return {};
        }
    }
    // Reached only without Ctrl, which has already given Ctrl+Backspace 127.
    if (qtKey == Qt::Key_Backspace)
        return QStringLiteral("\b");
    return key.text();
}

} // namespace quorindale
