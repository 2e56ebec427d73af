#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorindale {

// A whole number in the digits the game's texts write it with.
std::u16string decimal(int value);

// The pattern with "%1", "%2", ... replaced by the values in turn; the
// Persian texts of window/texts.h leave their numbers and words to these.
std::u16string filled(std::u16string_view pattern, std::initializer_list<std::u16string> values);

} // namespace quorindale
