#pragma once

#include <span>
#include <string_view>

namespace quorindale {

// The words of one category, in catalogue order. The lists are compiled into
// the executable from data/words/N.txt, so nothing is read at run time.
std::span<const std::u16string_view> wordList(int category);

} // namespace quorindale
