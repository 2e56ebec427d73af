#include "setup/code_page_1256.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quorindale {

namespace {

// Codes 0x80..0xFF; the lower half is ASCII and maps to itself.
constexpr std::array<char16_t, 128> upperHalf = {
    // 0x80
    u'\u20AC', u'\u067E', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0679', u'\u2039', u'\u0152', u'\u0686', u'\u0698', u'\u0688',
    // 0x90
    u'\u06AF', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u06A9', u'\u2122', u'\u0691', u'\u203A', u'\u0153', u'\u200C', u'\u200D', u'\u06BA',
    // 0xA0
    u'\u00A0', u'\u060C', u'\u00A2', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u06BE', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u00AF',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u00B9', u'\u061B', u'\u00BB', u'\u00BC', u'\u00BD', u'\u00BE', u'\u061F',
    // 0xC0
    u'\u06C1', u'\u0621', u'\u0622', u'\u0623', u'\u0624', u'\u0625', u'\u0626', u'\u0627',
    u'\u0628', u'\u0629', u'\u062A', u'\u062B', u'\u062C', u'\u062D', u'\u062E', u'\u062F',
    // 0xD0
    u'\u0630', u'\u0631', u'\u0632', u'\u0633', u'\u0634', u'\u0635', u'\u0636', u'\u00D7',
    u'\u0637', u'\u0638', u'\u0639', u'\u063A', u'\u0640', u'\u0641', u'\u0642', u'\u0643',
    // 0xE0
    u'\u00E0', u'\u0644', u'\u00E2', u'\u0645', u'\u0646', u'\u0647', u'\u0648', u'\u00E7',
    u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB', u'\u0649', u'\u064A', u'\u00EE', u'\u00EF',
    // 0xF0
    u'\u064B', u'\u064C', u'\u064D', u'\u064E', u'\u00F4', u'\u064F', u'\u0650', u'\u00F7',
    u'\u0651', u'\u00F9', u'\u0652', u'\u00FB', u'\u00FC', u'\u200E', u'\u200F', u'\u06D2',
};

struct CodeOfCharacter {
    char16_t character;
    std::uint8_t code;
};

// Every typed character of the word box is looked up here, so the reverse
// direction is a binary search over a table sorted at compile time.
constexpr auto upperHalfByCharacter = [] {
    std::array<CodeOfCharacter, upperHalf.size()> table{};
    for (std::size_t i = 0; i < upperHalf.size(); ++i)
        table[i] = {upperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
    std::ranges::sort(table, {}, &CodeOfCharacter::character);
    return table;
}();

// The search relies on these: no character has two codes, and none of the
// upper half hides behind the ASCII identity.
static_assert(std::ranges::adjacent_find(upperHalfByCharacter, {}, &CodeOfCharacter::character)
              == upperHalfByCharacter.end());
static_assert(upperHalfByCharacter.front().character >= 0x80);

} // namespace

char16_t codePage1256Character(std::uint8_t code)
{
    if (code < 0x80)
        return code;
    return upperHalf[code - 0x80];
}

std::optional<std::uint8_t> codePage1256Code(char16_t c)
{
    if (c < 0x80)
        return static_cast<std::uint8_t>(c);
    const auto found = std::ranges::lower_bound(upperHalfByCharacter, c, {},
                                                &CodeOfCharacter::character);
    if (found == upperHalfByCharacter.end() || found->character != c)
        return std::nullopt;
    return found->code;
}

} // namespace quorindale
