#pragma once

class QLineEdit;
class QString;

namespace quorindale {

// A text box that masks what is typed (the two-player word box) tells the
// screen reader of its edits with the masking characters in place of the
// letters. The toolkit's own events carry the clear text, which a screen
// reader speaks: the second player would hear the word. Installed once a
// window has an accessibility tree; events of any other object pass as they
// are, to whatever handled them before.
void maskSecretTextEvents();

// Has the screen reader say a text in a masked box that has the focus, as
// the box's own words: a reader speaks what a password box says it took in,
// and its focus (with the key echo it keeps quiet there) stays on the box.
// The box's text does not change.
void sayInSecretBox(QLineEdit& box, const QString& text);

} // namespace quorindale
