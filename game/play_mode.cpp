/*
 * Switches the setup screen between one- and two-player play by moving the mode marker and start
 * button, enabling or disabling the category box, and showing or hiding the word box and its
 * labels.
 */
#include "game/play_mode.h"

#include "window/form1.h"
#include "window/state.h"
#include "window/window_description.h"

namespace quorindale {

void selectTwoPlayerMode(Form1& form)
{
    if (twoPlayerMode(form))
        return; // already two-player: the start button must not move down twice
    form.Combo1.enabled = false;
    form.Image26.left = twoPlayerMarkerLeft;
    form.image15.top += 1030;
    form.Text2.visible = true;
    placePromptColon(form);
    form.Label40.visible = true;
    form.Label1.visible = true;
    if (form.visible)
        form.setFocus(&form.Text2);
}

void selectOnePlayerMode(Form1& form)
{
    form.Text2.visible = false;
    form.Label40.visible = false;
    form.Label1.visible = false;
    form.Image26.left = onePlayerMarkerLeft;
    form.Combo1.enabled = true;
    // Set outright, so repeated calls cannot make it drift.
    form.image15.top = 1100;
}

} // namespace quorindale
