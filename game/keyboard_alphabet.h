#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quorindale {

inline constexpr int keyCount = 34;

// The letters of the on-screen keys by index: three rows laid out like the
// Persian keyboard, index 0 at the right end of the top row.
inline constexpr std::array<char16_t, keyCount> keyboardAlphabet{
    u'چ', u'ج', u'ح', u'خ', u'ه', u'ع', u'غ', u'ف', u'ق', u'ث', u'ص', u'ض', // row 1
    u'گ', u'ک', u'م', u'ن', u'ت', u'آ', u'ا', u'ل', u'ب', u'ي', u'س', u'ش', // row 2
    u'پ', u'و', u'ئ', u'د', u'ذ', u'ر', u'ژ', u'ز', u'ط', u'ظ',             // row 3
};

} // namespace quorindale
