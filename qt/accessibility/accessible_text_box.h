#pragma once

class QAccessibleInterface;

namespace quorindale {

class TextBoxWidget;

// A text box as a screen reader reads it: its text is what the box shows,
// so a masked box (the two-player word box) reads as its masking
// characters, one for each letter, and never as the letters. The toolkit's
// own interface gives a masked box no text at all, and a reader then says
// the box is blank and cannot tell how many letters it holds.
QAccessibleInterface* makeAccessibleTextBox(TextBoxWidget* box);

} // namespace quorindale
