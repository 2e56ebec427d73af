#pragma once

#include <array>

namespace quorindale {

inline constexpr int keyCount = 34;

// The letters of the on-screen keys by index: three rows laid out like the
// Persian keyboard, index 0 at the right end of the top row. Ye is ARABIC
// YEH U+064A and kaf is KEHEH U+06A9 here, in the word lists and in every
// comparison.
inline constexpr std::array<char16_t, keyCount> keyboardAlphabet{
    u'چ', u'ج', u'ح', u'خ', u'ه', u'ع', u'غ', u'ف', u'ق', u'ث', u'ص', u'ض', // row 1
    u'گ', u'ک', u'م', u'ن', u'ت', u'آ', u'ا', u'ل', u'ب', u'ي', u'س', u'ش', // row 2
    u'پ', u'و', u'ئ', u'د', u'ذ', u'ر', u'ژ', u'ز', u'ط', u'ظ',             // row 3
};

// Folds the letters a standard Persian layout types onto the ones the keys
// carry: FARSI YEH U+06CC becomes ARABIC YEH U+064A and ARABIC KAF U+0643
// becomes KEHEH U+06A9. Every other character is unchanged.
constexpr char16_t foldLetter(char16_t c)
{
    switch (c) {
    case u'\u06CC':
        return u'\u064A';
    case u'\u0643':
        return u'\u06A9';
    default:
        return c;
    }
}

} // namespace quorindale
