#pragma once

#include <functional>

class QLineEdit;
class QMenu;

namespace quorindale {

// The word box's context menu: the toolkit's own entries for a text box, in
// its words, but with Paste enabled by the clipboard text the game already
// has and running `paste`, so that opening the menu never asks the program
// that owns the clipboard. The menu deletes itself when closed.
QMenu* wordBoxMenu(QLineEdit& box, bool clipboardHasText, std::function<void()> paste);

} // namespace quorindale
