/*
 * Handles the start command: in two-player mode the word box is trimmed of blanks and the word is
 * checked before begin runs; in one-player mode image15 is hidden and Label37 shown first. After a
 * start the command button stops being the default.
 */
#include "game/start_command.h"

#include "game/begin.h"
#include "window/form1.h"
#include "window/state.h"

#include <algorithm>

namespace quorindale {
namespace {

void stopBeingDefault(Form1& form)
{
    if (form.defaultButton == &form.Command1)
        form.defaultButton = nullptr;
}

// Only the blank U+0020 is trimmed; each assignment raises the word box's
// Change at once.
void trimWordBox(Form1& form)
{
    std::u16string word = form.Text2.text();
    // find_first_not_of gives npos for an all-blank text; min caps it at the size, so everything
    // is erased.
    word.erase(0, std::min(word.find_first_not_of(u' '), word.size()));
    form.Text2.setText(word);
    word = form.Text2.text();
    const std::size_t last = word.find_last_not_of(u' ');
    word.erase(last == std::u16string::npos ? 0 : last + 1);
    form.Text2.setText(word);
}

} // namespace

void startCommand(Form1& form)
{
    form.drawCursor = 0; // every start from here shuffles the category anew
    if (twoPlayerMode(form)) {
        trimWordBox(form);
        const std::u16string& word = form.Text2.text();
        form.Text2.selStart = static_cast<int>(word.size());
        if (word.size() < 2)
            return;
        // A word made of one repeated character is refused as well.
        if (std::all_of(word.begin(), word.end(), [&](char16_t c) { return c == word.front(); }))
            return;
        begin(form);
        stopBeingDefault(form);
        return;
    }
    form.image15.visible = false;
    form.Label37.visible = true;
    begin(form);
    stopBeingDefault(form);
}

void startButton(Form1& form)
{
    startCommand(form);
    stopBeingDefault(form);
}

} // namespace quorindale
