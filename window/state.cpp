/*
 * Each question is answered by one element's visible flag. boardShowing combines three of them:
 * Picture1 counts as showing only while neither Piclan nor Picture3 is visible.
 */
#include "window/state.h"

#include "window/form1.h"

namespace quorindale {

bool twoPlayerMode(const Form1& form)
{
    return form.Label40.visible;
}

bool gameInProgress(const Form1& form)
{
    return form.Lblnoghte.visible;
}

bool dealInRunning(const Form1& form)
{
    return form.Image12.visible;
}

bool setupScreenShowing(const Form1& form)
{
    return form.Picture3.visible;
}

bool displayCheckShowing(const Form1& form)
{
    return form.Piclan.visible;
}

bool boardShowing(const Form1& form)
{
    return form.Picture1.visible && !displayCheckShowing(form) && !setupScreenShowing(form);
}

} // namespace quorindale
