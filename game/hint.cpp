#include "game/hint.h"

#include "game/guess.h"
#include "platform/platform.h"
#include "window/form1.h"
#include "window/lives.h"
#include "window/state.h"

namespace quorindale {
namespace {

// A hint is given only while the player can pay for it and still hold this
// many lives, so a hint never loses the word.
constexpr int livesAHintLeaves = 2;

// A game is in progress, the word is not nearly solved (a reveal has left
// more than two positions hidden), and the player can pay.
bool hintAllowed(Form1& form, int price)
{
    const int livesLeft = lifeCount - form.mistakeCount;
    return livesLeft - price >= livesAHintLeaves && form.nearlySolved == False16 && gameInProgress(form);
}

} // namespace

int hintPrice(int length)
{
    if (length <= 3)
        return 5;
    if (length <= 5)
        return 3;
    return 2;
}

void hintRequest(Form1& form)
{
    const int n = static_cast<int>(form.secretWord.size());
    const int price = hintPrice(n);
    if (!hintAllowed(form, price))
        return;

    // While a game is in progress some letter is still hidden, so this ends.
    for (;;) {
        form.platform.reseedFromClock();
        const int r = static_cast<int>(form.platform.nextRandom() * n) + 1;
        if (r < 1 || r > 15)
            continue;
        const element::Label& label = form.letterLabel(r);
        if (!label.visible && label.caption() != u" ") {
            form.Text1.setText(label.caption()); // evaluated at once, like a typed letter
            break;
        }
    }

    if (dealInRunning(form))
        return; // the letter won, and a new game began before the price was due: it owes nothing
    for (int i = 0; i < price; ++i)
        mistake(form);
}

} // namespace quorindale
