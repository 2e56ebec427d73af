#include "tests/site/game_pages.h"

#include "app/input.h"
#include "app/key_codes.h"
#include "tests/support/bound_form.h"
#include "tests/support/fake_platform.h"

namespace quorindale {
namespace {

// A window after start-up with the display check still up, as on a first run.
struct FirstRun {
    FirstRun()
    {
        loadWindow(form);
        form.visible = true;
        activateWindow(form);
    }
    FakePlatform platform;
    BoundForm form{platform};
};

} // namespace

std::vector<std::u16string> addressesTheGameOpens()
{
    std::vector<std::u16string> addresses;
    const auto collect = [&](FirstRun& run) {
        addresses.insert(addresses.end(), run.platform.openedPages.begin(), run.platform.openedPages.end());
    };

    {
        FirstRun run;
        pressKey(run.form, keyReturn, 0); // yes, Persian shows correctly
        clickElement(run.form, run.form.Label48);
        clickElement(run.form, run.form.Label35);
        collect(run);
    }
    {
        FirstRun run;
        clickElement(run.form, run.form.Image52); // no: the help page opens after a wait
        if (run.form.Timer2.isEnabled())
            run.form.Timer2.onTick();
        collect(run);
    }
    return addresses;
}

} // namespace quorindale
