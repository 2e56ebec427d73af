/*
 * Folds typed text one character at a time, keeping its length: both typed zeros become the hint
 * digit, anything else goes through foldLetter.
 */
#include "app/typed_text_fold.h"

#include "window/letters.h"

#include <algorithm>

namespace quorindale {

char16_t foldTypedCharacter(char16_t c)
{
    if (c == u'\u06F0' || c == u'\u0660')
        return u'0';
    return foldLetter(c);
}

std::u16string foldTypedText(std::u16string_view text)
{
    std::u16string folded(text.size(), u'\0');
    std::ranges::transform(text, folded.begin(), foldTypedCharacter);
    return folded;
}

} // namespace quorindale
