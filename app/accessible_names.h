#pragma once

#include "app/client_rect.h"

#include <cstddef>
#include <string>

namespace quorindale {

class Form1;
namespace element {
class Element;
class Panel;
} // namespace element

// What each thing a player reads or uses on the window is, told the way a
// screen reader wants it: a role, a Persian name, a state and a place. The
// painted elements have no voice of their own; the view hands these on.

// A status is read, and takes the focus where nothing pressable has it.
enum class AccessibleRole { Label, Button, RadioButton, Link, Status };

struct AccessibleItem {
    const element::Panel* screen = nullptr; // the window-level panel it lies on
    element::Element* press = nullptr;      // clicked by pressing it; null when it is only read
    AccessibleRole role = AccessibleRole::Label;
    std::u16string name;
    std::u16string description;
    ClientRect rect;
    bool shown = false;   // on the screen the player sees now
    bool enabled = false; // can be pressed now
    bool checked = false; // the chosen one of the two modes
    bool focused = false; // the keyboard focus is on it (a status: the screen reader's focus)

    friend bool operator==(const AccessibleItem&, const AccessibleItem&) = default;
};

// The items always come in the same order, screen by screen and each screen
// in reading order, so an index names one item for as long as the window
// lives; only what is said about it changes.
std::size_t accessibleItemCount();
AccessibleItem accessibleItem(Form1& form, std::size_t index);

// A window-level panel: its name, and whether the player sees it now (the
// board lies under the setup screen without being hidden).
std::u16string accessiblePanelName(const Form1& form, const element::Panel& panel);
bool panelSeen(const Form1& form, const element::Panel& panel);

// The name of an element the toolkit draws itself (the category list and
// the word box), empty for the rest.
std::u16string accessibleWidgetName(const Form1& form, const element::Element& element);

} // namespace quorindale
