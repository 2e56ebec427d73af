#include "game/begin.h"

#include "board/sort.h"
#include "game/draw_order.h"
#include "platform/platform.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/state.h"
#include "window/texts.h"

namespace quorindale {

void begin(Form1& form)
{
    form.Label44.enabled = false;
    form.Label46.enabled = false;
    // A deal-in left for the setup screen may still have its last tick to
    // come; running it in the pumps below would hand the keys over while the
    // new row is being dealt. The timer starts again for the new row.
    form.Timer1.setEnabled(false);
    form.enabled = false;
    for (int p = 1; p <= 15; ++p)
        form.letterBox(p).visible = false;
    for (int p = 1; p <= 15; ++p)
        form.letterLabel(p).visible = false;
    for (int life = 1; life <= lifeCount; ++life)
        form.life(life).picture = form.Image23.picture;
    for (std::size_t i = 0; i < keyCount; ++i) {
        form.Sh[i].fillStyle = element::fillTransparent;
        form.Label[i].foreColor = element::black;
        form.La[i].enabled = false;
        form.platform.pumpEvents();
    }

    const bool twoPlayers = twoPlayerMode(form);
    if (twoPlayers) {
        form.secretWord = form.Text2.text();
    } else {
        form.categoryIndex = toByte(form.Combo1.listIndex);
        drawNextWord(form);
    }
    form.dealFinished = False16;
    form.mistakeCount = 0;
    sort(form);

    form.Labeltop.setCaption(twoPlayers ? std::u16string(texts::twoPlayerHeading)
                                        : form.Combo1.text() + std::u16string(texts::onePlayerHeadingAfterCategory));
    form.Lblnoghte.left = form.Labeltop.left - 110;
    form.Lblnoghte.visible = true;
    form.Picture3.visible = false;
    form.Image12.visible = true;
    form.Timer1.setEnabled(true);
    form.nearlySolved = False16;
    form.enabled = true;
    if (!setupScreenShowing(form))
        form.setFocus(&form.Text1);
}

} // namespace quorindale
