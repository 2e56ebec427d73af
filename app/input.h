#pragma once

#include "app/key_codes.h"
#include "setup/word_box.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorindale {

class Form1;
enum class WindowState;
namespace element {
class ComboBox;
class Element;
class TextBox;
} // namespace element

// The one way in for everything the player and the desktop do to the window.
// The view and the tests use these alone, so both follow the same rules: a
// disabled window takes no input, a click reaches the topmost visible,
// enabled element, and once an input is handled the platform hears that the
// window changed, so the screen follows the elements.

// The painted element under a point of the client area (twips), or null.
element::Element* elementAt(Form1& form, float x, float y);

// Whether the element and every container above it are visible and enabled.
bool isReachable(const element::Element& element);

// A mouse click on an element (ignored when it cannot take input).
void clickElement(Form1& form, element::Element& element);

// A key press: the window sees it first (key preview), then Enter and Esc go
// to the default and cancel buttons, Tab and Shift+Tab move the focus on the
// setup screen and the display check, Space presses the painted control
// the focus is on, an arrow moves between the two modes (app/keyboard_focus.h),
// and F2 on the board has the board's status told again (app/board_narrator.h).
void pressKey(Form1& form, std::int16_t keyCode, std::int16_t shift);

// Text typed on the keyboard while the board's letter box has the focus.
// `nativeScanCode` is the physical key (0 when unknown), used when a Latin
// layout is active.
void typeText(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode = 0, bool shift = false);

// The toolkit moved the keyboard focus to an element (or to none).
void focusMovedTo(Form1& form, element::Element* element);

// The player chose an entry of a drop-down list.
void chooseListItem(Form1& form, element::ComboBox& list, int index);

// The caret of a text box moved.
void moveCaret(Form1& form, element::TextBox& box, int caret);

// The two-player word box is edited by the toolkit's own text box: it first
// asks whether a typed character may go in (and which character: some are
// folded), then reports the edited text with its caret. Whatever the edit put
// in goes through the same rules again, character by character, so the word
// holds only what typed keys could have put there; the edit is then one
// change of the box, whatever its source.
// `source` says where the edit's text came from, which decides what the
// box's guard compares the word with.
std::optional<char16_t> admitWordBoxKey(Form1& form, char16_t typed);
void wordBoxEdited(Form1& form, std::u16string text, int caret, WordSource source = WordSource::Keys);

// The life of the window: loaded before it first shows, activated, shown or
// hidden, minimised or restored by the desktop, and asked to close, which a
// disabled window refuses (false).
void loadWindow(Form1& form);
void activateWindow(Form1& form);
void windowShown(Form1& form, bool shown);
void windowStateChanged(Form1& form, WindowState state);
bool closeWindow(Form1& form);

} // namespace quorindale
