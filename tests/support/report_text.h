#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorindale {

// Text for the report of a failure: a broken rule names the letters and
// words involved both as they read and by their code points, since the
// window's Persian text and its look-alikes cannot be told apart by eye.

std::string utf8(std::u16string_view text);
std::string codePoints(std::u16string_view text);
// "text" (U+.... U+....)
std::string quotedText(std::u16string_view text);
// key 3 "letter" (U+....)
std::string keyName(std::size_t key);
std::string str(long value);

} // namespace quorindale
