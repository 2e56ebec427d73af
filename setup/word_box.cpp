#include "setup/word_box.h"

#include "platform/platform.h"
#include "setup/word_key_filter.h"
#include "window/form1.h"
#include "window/web_site.h"

namespace quorindale {

void wordKeyPress(Form1& form, std::uint16_t& code)
{
    code = wordKeyFilter(form.Text2.text(), code);
}

void wordChange(Form1& form)
{
    // The second player must not see the word by pasting it from the
    // clipboard, nor with the middle button from the primary selection, so a
    // text equal to either is thrown away; an unreadable clipboard is treated
    // the same.
    const std::optional<std::u16string> clipboard = form.platform.clipboardText();
    const std::optional<std::u16string> selection = form.platform.selectionText();
    if (!clipboard || *clipboard == form.Text2.text() || selection == form.Text2.text())
        form.Text2.setText(u"");
    form.defaultButton = &form.Command1;
}

void formActivate(Form1& form)
{
    form.Text2.passwordChar = u'\u2022';
    if (!form.Combo1.enabled)
        form.setFocus(&form.Text2);
}

void wordSuggestionLink(Form1& form)
{
    form.platform.openPage(webPage(wordOfferPagePath));
}

} // namespace quorindale
