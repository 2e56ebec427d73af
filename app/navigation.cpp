/*
 * Carries out the back, next-word, Esc and board-click actions by switching the setup screen's
 * visibility, the focus and the default button, or by starting a new deal through begin.
 */
#include "app/navigation.h"

#include "game/begin.h"
#include "platform/platform.h"
#include "window/form1.h"
#include "window/state.h"
#include "window/texts.h"

namespace quorindale {

void backToSetup(Form1& form)
{
    form.dealFinished = True16; // a deal-in still running ends at its next tick
    form.Label37.visible = false;
    form.image15.visible = true;
    form.Picture3.visible = true;
    if (twoPlayerMode(form)) {
        // The caret goes to the end of the word, so typing carries on after it.
        form.Text2.selStart = static_cast<int>(form.Text2.text().size());
        form.setFocus(&form.Text2);
    }
    form.defaultButton = &form.Command1;
}

void nextWord(Form1& form)
{
    if (twoPlayerMode(form)) {
        form.Label37.visible = false;
        form.image15.visible = true;
        backToSetup(form);
    } else if (gameInProgress(form)) {
        form.platform.messageBox(texts::notGuessedYet, texts::notGuessedYetTitle, MessageIcon::Information);
    } else {
        // The window stays disabled while begin deals the new word.
        form.enabled = false;
        form.categoryIndex = toByte(form.Combo1.listIndex);
        begin(form);
    }
    // Every branch ends here, so the window is always enabled again.
    form.enabled = true;
}

void escape(Form1& form)
{
    if (boardShowing(form))
        backToSetup(form);
    else
        form.platform.endProgram();
}

void boardClick(Form1& form)
{
    if (!setupScreenShowing(form))
        form.setFocus(&form.Text1);
}

} // namespace quorindale
