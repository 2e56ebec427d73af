#include "tests/support/printers.h"

#include "tests/support/report_text.h"

namespace quorindale {
namespace {

// Up to this length the code points follow the text; a longer text is a
// sentence, read by its words.
constexpr std::size_t codePointsUpTo = 12;

} // namespace

void printText(std::u16string_view text, std::ostream* os)
{
    *os << '"' << utf8(text) << '"';
    if (!text.empty() && text.size() <= codePointsUpTo)
        *os << " (" << codePoints(text) << ')';
}

void printLetter(char16_t letter, std::ostream* os)
{
    *os << '\'' << utf8(std::u16string_view(&letter, 1)) << "' (" << codePoints(std::u16string_view(&letter, 1)) << ')';
}

} // namespace quorindale
