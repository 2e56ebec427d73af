#include "app/navigation.h"

#include "app/form1.h"
#include "app/screens.h"
#include "game/begin.h"
#include "platform/platform.h"

namespace quorindale {

void backToSetup(Form1& form)
{
    form.dealFinished = True16; // a deal-in still running ends at its next tick
    form.Label37.visible = false;
    form.image15.visible = true;
    form.Picture3.visible = true;
    if (form.Text2.visible) {
        form.Text2.selStart = static_cast<int>(form.Text2.text().size());
        form.setFocus(&form.Text2);
    }
    form.defaultButton = &form.Command1;
}

void nextWord(Form1& form)
{
    if (form.Label40.visible) {
        form.Label37.visible = false;
        form.image15.visible = true;
        backToSetup(form);
    } else if (form.Lblnoghte.visible) {
        form.platform.messageBox(u"هنوز اين کلمه را حدس نزده ايد", u"Request", MessageIcon::Information);
    } else {
        form.enabled = false;
        form.categoryIndex = toByte(form.Combo1.listIndex);
        begin(form);
    }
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
    if (!form.Picture3.visible)
        form.setFocus(&form.Text1);
}

} // namespace quorindale
