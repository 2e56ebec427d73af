/*
 * Plays the toolkit text box's part for headless tests, one character at a time. Each character is
 * offered to admitWordBoxKey, and an admitted one is applied at the caret to a copy of the box's
 * text. wordBoxEdited then hands the game the edited text and the new caret. typeIntoFocused sends
 * text here or to typeText, depending on which box has the focus.
 */
#include "tests/support/word_box_typing.h"

#include "app/input.h"
#include "window/form1.h"
#include "window/letters.h"

#include <algorithm>
#include <string>

namespace quorindale {

void typeIntoWordBox(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode, bool shift)
{
    // A text box that is disabled, unfocused or unreachable gets no keys, so nothing is typed at
    // all.
    if (!form.enabled || form.focused() != &form.Text2 || !isReachable(form.Text2))
        return;
    for (char16_t typed : text) {
        const std::optional<char16_t> admitted = admitWordBoxKey(form, typed, nativeScanCode, shift);
        if (!admitted)
            continue;
        std::u16string edited = form.Text2.text();
        // selStart is clamped to the text's length, so a caret beyond the end inserts at the end.
        int caret = std::min(form.Text2.selStart, static_cast<int>(edited.size()));
        if (*admitted == u'\b') {
            // A backspace with the caret at the start has nothing to delete and is dropped.
            if (caret == 0)
                continue;
            edited.erase(static_cast<std::size_t>(caret - 1), 1);
            --caret;
        } else {
            // A maxLength of zero or less means no limit. A full box drops the character, but
            // backspaces later in the same text still apply.
            if (form.Text2.maxLength > 0 && static_cast<int>(edited.size()) >= form.Text2.maxLength)
                continue;
            edited.insert(edited.begin() + caret, *admitted);
            ++caret;
        }
        // Each character is reported before the next is admitted, so the game's view of the box is
        // current for every key.
        wordBoxEdited(form, std::move(edited), caret);
    }
}

void typeIntoFocused(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode, bool shift)
{
    if (form.focused() == &form.Text2)
        typeIntoWordBox(form, text, nativeScanCode, shift);
    else
        typeText(form, text, nativeScanCode, shift);
}

} // namespace quorindale
