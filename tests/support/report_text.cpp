/*
 * Turns UTF-16 text into text for failure reports. utf8 encodes each code unit alone, and
 * codePoints lists each unit as four hex digits. quotedText joins the two, so look-alike letters
 * can be told apart, and keyName does the same for one key's letter.
 */
#include "tests/support/report_text.h"

#include "window/letters.h"

#include <cstdint>

namespace quorindale {

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        // Controls and lone surrogates would garble the report; their code
        // points are printed beside the text anyway.
        const bool unreadable = c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF);
        // U+FFFD takes the three-byte branch. Each half of a surrogate pair is replaced on its
        // own, so one astral character prints as two replacement marks, while codePoints still
        // shows both halves.
        const auto u = unreadable ? 0xFFFDu : static_cast<std::uint32_t>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            // Two-byte form, for units from 0x80 to 0x7FF. For example, 0x0627 gives 0xC0|0x18 =
            // 0xD8, then 0x80|0x27 = 0xA7.
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string codePoints(std::u16string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t c : text) {
        if (!out.empty())
            out += ' ';
        out += "U+";
        // Each unit gets four nibbles, highest first, zero padded. For example, 0x0622 yields
        // shifts 12, 8, 4 and 0, giving "0622".
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(c >> shift) & 0xF];
    }
    return out;
}

std::string quotedText(std::u16string_view text)
{
    std::string out(1, '"');
    out += utf8(text);
    out += "\" (";
    out += codePoints(text);
    out += ')';
    return out;
}

std::string str(long value)
{
    return std::to_string(value);
}

std::string keyName(std::size_t key)
{
    // key must be below keyboardAlphabet's size, because it indexes the array with no check here.
    return "key " + std::to_string(key) + " " + quotedText(std::u16string(1, keyboardAlphabet[key]));
}

} // namespace quorindale
