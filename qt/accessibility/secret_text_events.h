#pragma once

namespace quorindale {

// A text box that masks what is typed (the two-player word box) tells the
// screen reader of its edits with the masking characters in place of the
// letters. The toolkit's own events carry the clear text, which a screen
// reader speaks: the second player would hear the word. Installed once a
// window has an accessibility tree; events of any other object pass as they
// are, to whatever handled them before.
void maskSecretTextEvents();

} // namespace quorindale
