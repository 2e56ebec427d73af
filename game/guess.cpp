#include "game/guess.h"

#include "platform/platform.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/state.h"
#include "window/texts.h"

namespace quorindale {
namespace {

// Switches the keys off one at a time, so the player sees the keyboard go
// dark. Input runs in between; false when it started a new game, which the
// rest of the old game's ending must not touch.
bool switchOffKeys(Form1& form)
{
    for (std::size_t i = 0; i < keyCount; ++i) {
        form.La[i].enabled = false;
        form.platform.pumpEvents();
    }
    return !dealInRunning(form);
}

int visibleLetterLabels(Form1& form)
{
    int count = 0;
    for (int p = 1; p <= 15; ++p)
        count += form.letterLabel(p).visible;
    return count;
}

} // namespace

bool gameDecided(Form1& form)
{
    return form.mistakeCount >= lifeCount || visibleLetterLabels(form) == static_cast<int>(form.secretWord.size());
}

int positionOf(std::u16string_view word, std::u16string_view letter, int start)
{
    if (start < 1 || static_cast<std::size_t>(start) > word.size())
        return 0;
    const std::size_t found = word.find(letter, static_cast<std::size_t>(start - 1));
    return found == std::u16string_view::npos ? 0 : static_cast<int>(found) + 1;
}

void keyEvaluation(Form1& form, int key)
{
    // While the keys go dark after a win or a loss, a key not yet switched
    // off can still be clicked or typed; the game is decided by then, so a
    // late guess must neither cost a life nor turn a win into a loss.
    if (gameDecided(form))
        return;
    const auto k = static_cast<std::size_t>(key);
    const std::u16string letter = form.Label.at(k).caption();
    const int p = positionOf(form.secretWord, letter, 1);
    if (p == 0) {
        if (form.Sh[k].fillStyle == element::fillTransparent) {
            // The loss, if this mistake costs the last life, runs before the key is hatched.
            mistake(form);
            if (dealInRunning(form))
                return; // the key now belongs to a game begun during the loss
            form.Sh[k].fillStyle = element::fillUpwardDiagonal;
        }
    } else if (form.Sh[k].fillStyle == element::fillTransparent) {
        form.Label[k].foreColor = element::blue;
        form.hitPosition = toByte(p);
        ok(form);
        if (dealInRunning(form))
            return;
    }
    form.La[k].enabled = false;
}

void ok(Form1& form)
{
    form.scanPosition = form.hitPosition;
    bid(form);
    const int first = form.scanPosition;
    if (first < 1 || first > 15)
        return;
    const std::u16string letter = form.letterLabel(first).caption();
    int p = 0;
    do {
        if (dealInRunning(form))
            return; // a win's pumps began a new word: the old letter is not searched for in it
        p = positionOf(form.secretWord, letter, form.scanPosition + 1);
        form.scanPosition = toByte(p);
        bid(form);
    } while (p != 0);
}

void bid(Form1& form)
{
    if (form.scanPosition >= 1 && form.scanPosition <= 15)
        form.letterLabel(form.scanPosition).visible = true;
    const int count = visibleLetterLabels(form);
    const int length = static_cast<int>(form.secretWord.size());
    if (length == count + 1 || length == count + 2)
        form.nearlySolved = True16;
    if (length == count) {
        if (!switchOffKeys(form))
            return;
        form.Lblnoghte.visible = false;
        form.Labeltop.setCaption(std::u16string(texts::wonHeading));
    }
}

void mistake(Form1& form)
{
    if (form.mistakeCount < lifeCount)
        form.life(form.mistakeCount + 1).picture = form.Image11.picture;
    form.mistakeCount = toByte(form.mistakeCount + 1);
    if (form.mistakeCount == lifeCount) {
        for (int p = 1; p <= 15; ++p)
            form.letterLabel(p).visible = true;
        if (!switchOffKeys(form))
            return;
        form.Lblnoghte.visible = false;
        form.Labeltop.setCaption(std::u16string(texts::lostHeading));
    }
}

} // namespace quorindale
