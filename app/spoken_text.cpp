/*
 * Builds spoken strings: decimal widens the ASCII digits of std::to_string, and filled replaces
 * the placeholders in order.
 */
#include "app/spoken_text.h"

namespace quorindale {

std::u16string decimal(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string filled(std::u16string_view pattern, std::initializer_list<std::u16string> values)
{
    std::u16string text(pattern);
    char16_t mark = u'1';
    for (const std::u16string& value : values) {
        const std::u16string placeholder{u'%', mark++};
        // Only the first occurrence of each placeholder is replaced; if a placeholder is missing,
        // its value is dropped.
        if (const std::size_t at = text.find(placeholder); at != std::u16string::npos)
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace quorindale
