#pragma once

#include "app/client_rect.h"

#include <vector>

namespace quorindale {

class Form1;
namespace element {
class Element;
class Panel;
} // namespace element

// The keyboard's way around the setup screen and the display check: Tab and
// Shift+Tab move the focus through their controls, Space presses the painted
// one the focus is on. On the board the keys are typed, so it has no order.

// The controls of the screen showing now that can take the focus, in reading
// order: right to left, top to bottom.
std::vector<element::Element*> focusOrder(Form1& form);

// Tab (or Shift+Tab, `backwards`): the next control in the order, round at
// the ends; from outside the order, the first (or last) one.
void moveKeyboardFocus(Form1& form, bool backwards);

// The painted control the focus is on, when it can be pressed now: it wears
// the focus mark. The toolkit's own widgets draw their focus themselves.
element::Element* focusedPaintedControl(Form1& form);

// The window-level panel the player sees now: the display check, the setup
// screen or the board.
const element::Panel* screenShowing(const Form1& form);

// When another screen has come up, the focus goes onto it, so that a player
// who does not see it is told where they are: on the display check to its
// first answer, on the setup screen to the start button, unless it is on a
// control of that screen already (the word box, in two-player mode). The
// board's own focus is the letter box.
void focusArrivingScreen(Form1& form, const element::Panel* before);

// An arrow key moves between the two modes, as in any group of radio
// buttons, and chooses the one it reaches (with two, every arrow reaches the
// other). False when the focus is not on a mode.
bool moveAmongModes(Form1& form);

// Where a control lies for the player: the start button's own part is its
// left half, as the right half is the suggestion link.
ClientRect controlRect(Form1& form, const element::Element& control);

} // namespace quorindale
