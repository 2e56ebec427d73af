#include "app/command_line.h"

#include "window/texts.h"
#include "window/version.h"

#include <string_view>

namespace quorindale {

std::optional<std::string> commandLineAnswer(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return std::string(texts::commandLineHelp);
        if (argument == "--version")
            return "Quorindale " + std::string(gameVersion) + "\n";
    }
    return std::nullopt;
}

} // namespace quorindale
