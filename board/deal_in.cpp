#include "board/deal_in.h"

#include "platform/platform.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/state.h"

namespace quorindale {
namespace {

bool unplayed(const Form1& form, std::size_t key)
{
    return form.Sh[key].fillStyle == element::fillTransparent && form.Label[key].foreColor == element::black;
}

void endDealIn(Form1& form)
{
    Platform& platform = form.platform;
    platform.suspendDrawing();
    form.Image12.visible = false;
    form.Timer1.setEnabled(false);
    for (std::size_t i = 0; i < keyCount; ++i) {
        // A letter typed in one of the pumps below plays its key before the
        // loop reaches it; that key stays off.
        form.La[i].enabled = unplayed(form, i);
        platform.pumpEvents();
        if (dealInRunning(form))
            return; // a new game started in the pump and deals its own row
    }
    form.Label44.enabled = true;
    form.Label46.enabled = true;
}

void sweep(Form1& form)
{
    Platform& platform = form.platform;
    const int n = static_cast<int>(form.secretWord.size());
    form.Image12.left = form.Image12.left - 20;
    if (form.Image12.left < form.S1.left)
        form.S1.visible = true;
    for (int k = 2; k <= 15; ++k) {
        if (k > 2 && n <= k - 1)
            continue; // the word has no position k
        if (form.Image12.left < form.letterBox(k).left && form.letterLabel(k).caption() != u" ") {
            platform.suspendDrawing();
            form.letterBox(k).visible = true;
            if (n == k)
                form.dealFinished = True16;
        }
    }
}

} // namespace

void dealInTick(Form1& form)
{
    if (form.dealFinished == True16)
        endDealIn(form);
    else
        sweep(form);
    form.platform.resumeDrawing();
}

} // namespace quorindale
