/*
 * Handles the command line before the window starts. The first -h, --help or --version argument,
 * scanning left to right, yields text to print. printAnswer reports whether all of that text
 * reached the output, for use as the exit status.
 */
#include "app/command_line.h"

#include "window/texts.h"
#include "window/version.h"

#include <cerrno>
#include <cstring>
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

bool printAnswer(std::FILE* out, const std::string& answer)
{
    // errno is cleared first, so a failure that sets no errno is reported as EIO instead of a
    // stale code.
    errno = 0;
    const bool written = std::fwrite(answer.data(), 1, answer.size(), out) == answer.size() &&
                         std::fflush(out) == 0 && std::ferror(out) == 0;
    if (!written)
        std::fprintf(stderr, "quorindale: the answer could not be written: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
    return written;
}

} // namespace quorindale
