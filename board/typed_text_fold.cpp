/*
 * Folds typed characters one by one through a fixed switch, keeping the text's length; characters
 * outside the four listed pass through unchanged.
 */
#include "board/typed_text_fold.h"

#include <algorithm>

namespace quorindale {

char16_t foldTypedCharacter(char16_t c)
{
    switch (c) {
    case u'\u06CC':
        return u'\u064A';
    case u'\u0643':
        return u'\u06A9';
    case u'\u06F0':
    case u'\u0660':
        return u'0';
    default:
        return c;
    }
}

std::u16string foldTypedText(std::u16string_view text)
{
    std::u16string folded(text.size(), u'\0');
    std::ranges::transform(text, folded.begin(), foldTypedCharacter);
    return folded;
}

} // namespace quorindale
