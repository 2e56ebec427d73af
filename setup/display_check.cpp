/*
 * Handlers of the setup screen's display check, each acting directly on the form's controls and
 * its platform services. A yes answer is stored, so the check is not asked again. A no answer
 * swaps the pictures for the notice and starts Timer2.
 */
#include "setup/display_check.h"

#include "platform/platform.h"
#include "window/form1.h"
#include "window/settings.h"
#include "window/state.h"
#include "window/web_site.h"

namespace quorindale {

void yesAnswer(Form1& form)
{
    // Hiding Piclan and disabling Command3 ends the check, and Enter goes to Command1 again.
    form.platform.saveSetting(settingsApplication, settingsSection, settingDisplayConfirmed, u"1");
    form.Piclan.visible = false;
    form.Command3.enabled = false;
    form.defaultButton = &form.Command1;
}

void command3Click(Form1& form)
{
    if (displayCheckShowing(form))
        yesAnswer(form);
}

void noAnswer(Form1& form)
{
    form.Image52.visible = false;
    form.Image51.visible = false;
    form.Image54.visible = true;
    form.Timer2.setEnabled(true);
}

void openHelpPage(Form1& form)
{
    form.platform.openPage(webPage(helpPagePath));
    // The program ends right after the help page is asked for.
    form.platform.endProgram();
}

void homePageLink(Form1& form)
{
    form.platform.openPage(webSite);
}

} // namespace quorindale
