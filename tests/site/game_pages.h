#pragma once

#include <string>
#include <vector>

namespace quorindale {

// Every web address the game opens, found by doing what a player does on a
// headless window: the home page link, the display check's no answer and the
// start button's word-suggestion half.
std::vector<std::u16string> addressesTheGameOpens();

} // namespace quorindale
