#pragma once

#include <optional>
#include <string>

namespace quorindale {

// What the program prints instead of starting the game when asked for its
// help or its version; nothing for any other command line, which is left to
// the toolkit (say -platform) and otherwise ignored.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv);

} // namespace quorindale
