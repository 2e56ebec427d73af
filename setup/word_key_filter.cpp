#include "setup/word_key_filter.h"

namespace quorindale {

namespace {

constexpr std::uint16_t backspaceCode = 8;
constexpr std::uint16_t blankCode = 32;

// The Persian letters the code page keeps outside its Arabic block, the
// Arabic block itself with a few Latin and sign characters woven into it, and
// nothing else: no digits, no Latin letters, no control characters.
bool isKeptCode(std::uint16_t code)
{
    switch (code) {
    case backspaceCode:
    case blankCode:
    case 129: // peh
    case 141: // tcheh
    case 142: // jeh
    case 144: // gaf
    case 152: // keheh
        return true;
    case 191: // Arabic question mark
        return false;
    default:
        return code >= 185 && code <= 237;
    }
}

} // namespace

std::uint16_t wordKeyFilter(std::u16string_view boxText, std::uint16_t code)
{
    // Keeps a blank from starting the word or doubling the one that ends it.
    // Only the end of the text is looked at, wherever the caret is, so a blank
    // inserted elsewhere, even next to an inner blank, still goes in.
    if (code == blankCode && boxText.empty())
        return 0;
    if (code == blankCode && boxText.back() == u' ')
        return 0;
    return isKeptCode(code) ? code : 0;
}

} // namespace quorindale
