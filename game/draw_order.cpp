/*
 * Keeps a shuffled order of word positions for the current category: rdperfect fills List2 with
 * decimal texts of 0..n-1, redrawing until an unused position comes up, and drawNextWord copies
 * the word at the cursor's entry into secretWord and advances drawCursor.
 */
#include "game/draw_order.h"

#include "platform/platform.h"
#include "window/form1.h"

#include <cmath>
#include <string>

namespace quorindale {
namespace {

std::u16string decimalText(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

int entryValue(std::u16string_view entry)
{
    int value = 0;
    for (char16_t c : entry) {
        if (c < u'0' || c > u'9')
            break;
        // Digits accumulate until the first other character, so "12a" reads as 12.
        value = value * 10 + (c - u'0');
    }
    return value;
}

void rdperfect(Form1& form)
{
    Platform& platform = form.platform;
    auto& order = form.List2.items;
    const int n = static_cast<int>(form.List1.at(form.categoryIndex).items.size());
    order.clear();
    for (int k = 0; k < n; ++k) {
        bool duplicate = true;
        int r = 0;
        while (duplicate) {
            duplicate = false;
            platform.reseedFromClock();
            // The draw is scaled by n and floored: with n = 10, a draw of 0.37 gives position 3.
            r = static_cast<int>(std::floor(platform.nextRandom() * n));
            form.scanPosition = toByte(r);
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (entryValue(order[i]) == r) {
                    duplicate = true;
                    break;
                }
                platform.pumpEvents();
            }
            platform.pumpEvents();
        }
        order.push_back(decimalText(r));
        platform.pumpEvents();
    }
}

void drawNextWord(Form1& form)
{
    // A cursor of 0, as startCommand sets it, rebuilds the order, so a start never continues an
    // old one.
    if (form.drawCursor >= form.List2.items.size() || form.drawCursor == 0) {
        form.drawCursor = 0;
        rdperfect(form);
    }
    const int v = entryValue(form.List2.items.at(form.drawCursor));
    const auto& words = form.List1.at(form.categoryIndex).items;
    // The whole list is scanned, as the catalogue may hold a word twice.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (static_cast<int>(i) == v)
            form.secretWord = words[i];
    }
    form.drawCursor = toByte(form.drawCursor + 1);
}

} // namespace quorindale
