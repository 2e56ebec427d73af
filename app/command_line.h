#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace quorindale {

// What the program prints instead of starting the game when asked for its
// help or its version; nothing for any other command line, which is left to
// the toolkit (say -platform) and otherwise ignored.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv);

// Writes the answer out whole; whether it got there (a full device, a closed
// output and the like fail, with a line on stderr), as the exit status must
// tell.
bool printAnswer(std::FILE* out, const std::string& answer);

} // namespace quorindale
