#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorindale {

class Form1;

// A character meeting the word box's key filter as a typed key would:
// folded onto the keys' letter, taken to its code page 1256 code (nothing
// outside the code page goes in) and filtered against the box's text. The
// character that goes in (backspace is U+0008), or nullopt.
std::optional<char16_t> filterWordBoxCharacter(std::u16string_view boxText, char16_t typed);

// Text put into the word box in one edit (a paste, a drop, the middle
// button, an input method's commit): each character goes through the key
// filter against the text as the edit has built it so far, a backspace among
// them deletes nothing, and what does not fit in `maxLength` (0: no limit)
// is left out. The new text and the caret after what went in.
struct WordBoxInsertion {
    std::u16string text;
    std::size_t caret;
};
WordBoxInsertion insertIntoWordBox(std::u16string_view text, std::size_t at, std::u16string_view arriving,
                                   int maxLength);

// KeyPress of the two-player word box: `code` is the typed character's code
// page 1256 code; it is set to 0 when the key is refused.
void wordKeyPress(Form1& form, std::uint16_t& code);
// Where the text of an edit of the word box came from: typed keys and an
// input method's commit, a paste of the clipboard (the paste keys, the
// context menu), or the primary selection (the middle button,
// Ctrl+Shift+Insert).
enum class WordSource { Keys, Clipboard, Selection };

// Change of the word box: a text equal to the clipboard, as the box would
// take it, is thrown away, and Enter starts the game again.
void wordChange(Form1& form);
// After the box's Change, an edit that pasted the primary selection is
// judged against that selection too, by the clipboard's rule. Nothing else
// is: what another program selected never throws away typed letters.
void wordPasted(Form1& form, WordSource source);
// The window became active: mask the word box and, in two-player mode, put
// the caret in it.
void formActivate(Form1& form);
// The right half of the start button.
void wordSuggestionLink(Form1& form);

} // namespace quorindale
