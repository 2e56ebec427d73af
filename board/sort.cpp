/*
 * Lays out the row: box 1 sits right of the window's middle by a length-dependent offset, each
 * later box stands 390 twips left of the one before, and the labels take secretWord's characters
 * and are centred in their boxes.
 */
#include "board/sort.h"

#include "window/form1.h"

#include <algorithm>
#include <array>

namespace quorindale {

float firstBoxOffset(int length)
{
    // Chosen by eye for each length; they follow no single formula.
    constexpr std::array<float, 13> offsets{0, 200, 390, 590, 790, 1000, 1180, 1370, 1580, 1760, 1970, 2180, 2370};
    // Lengths 2..14 read the table, so length 5 gives 790; any other length gives 2565.
    if (length >= 2 && length <= 14)
        return offsets[static_cast<std::size_t>(length - 2)];
    return 2565;
}

void sort(Form1& form)
{
    const int n = static_cast<int>(form.secretWord.size());
    // Only fifteen boxes exist, so a longer word places just its first fifteen characters.
    const int placed = std::min(n, 15);

    form.letterBox(1).left = form.Width / 2 - 50 + firstBoxOffset(n);
    for (int k = 2; k <= placed; ++k)
        form.letterBox(k).left = form.letterBox(k - 1).left - 390;

    form.Image12.left = form.S1.width + form.S1.left;

    for (int p = 1; p <= 15; ++p)
        form.letterLabel(p).setCaption(u"");
    for (int p = 1; p <= placed; ++p)
        form.letterLabel(p).setCaption(std::u16string(1, form.secretWord[static_cast<std::size_t>(p - 1)]));

    for (int p = 1; p <= 15; ++p) {
        // Blank positions are shown at once and are never guessed.
        if (form.letterLabel(p).caption() == u" ")
            form.letterLabel(p).visible = true;
    }

    for (int p = 1; p <= 15; ++p) {
        element::Label& label = form.letterLabel(p);
        const element::Shape& box = form.letterBox(p);
        label.left = box.left + box.width / 2 - label.width / 2;
        label.top = box.top + box.height / 2 - label.height / 2;
    }
}

} // namespace quorindale
