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

} // namespace

int hintPrice(int length)
{
    if (length <= 3)
        return 5;
    if (length <= 5)
        return 3;
    return 2;
}

HintRefusal hintRefusal(const Form1& form)
{
    if (!gameInProgress(form))
        return HintRefusal::GameOver;
    if (form.nearlySolved != False16)
        return HintRefusal::NearlySolved;
    const int price = hintPrice(static_cast<int>(form.secretWord.size()));
    if (lifeCount - form.mistakeCount - price < livesAHintLeaves)
        return HintRefusal::TooFewLives;
    return HintRefusal::None;
}

void hintRequest(Form1& form)
{
    if (hintRefusal(form) != HintRefusal::None)
        return;
    const int n = static_cast<int>(form.secretWord.size());
    const int price = hintPrice(n);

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
