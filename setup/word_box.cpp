#include "setup/word_box.h"

#include "platform/platform.h"
#include "setup/code_page_1256.h"
#include "setup/word_key_filter.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/web_site.h"

#include <algorithm>

namespace quorindale {

std::optional<char16_t> filterWordBoxCharacter(std::u16string_view boxText, char16_t typed)
{
    const std::optional<std::uint8_t> code = codePage1256Code(foldLetter(typed));
    if (!code)
        return std::nullopt;
    const std::uint16_t kept = wordKeyFilter(boxText, *code);
    if (kept == 0)
        return std::nullopt;
    return codePage1256Character(static_cast<std::uint8_t>(kept));
}

WordBoxInsertion insertIntoWordBox(std::u16string_view text, std::size_t at, std::u16string_view arriving,
                                   int maxLength)
{
    WordBoxInsertion result{std::u16string(text), std::min(at, text.size())};
    for (const char16_t typed : arriving) {
        if (maxLength > 0 && result.text.size() >= static_cast<std::size_t>(maxLength))
            break;
        const std::optional<char16_t> admitted = filterWordBoxCharacter(result.text, typed);
        // Only the Backspace key deletes: a backspace among arriving text is none.
        if (!admitted || *admitted == u'\b')
            continue;
        result.text.insert(result.caret++, 1, *admitted);
    }
    return result;
}

void wordKeyPress(Form1& form, std::uint16_t& code)
{
    code = wordKeyFilter(form.Text2.text(), code);
}

namespace {

// A source's text as a paste of it would leave it in the empty box, folded
// and filtered; nullopt when it cannot be read.
std::optional<std::u16string> asPasted(const Form1& form, const std::optional<std::u16string>& source)
{
    if (!source)
        return std::nullopt;
    return insertIntoWordBox(u"", 0, *source, form.Text2.maxLength).text;
}

} // namespace

void wordChange(Form1& form)
{
    // The word must not come whole from the clipboard, so a text equal to it
    // is thrown away, typed letter by letter or not; an unreadable clipboard
    // is treated the same.
    const std::optional<std::u16string> clipboard = asPasted(form, form.platform.clipboardText());
    if (!clipboard || *clipboard == form.Text2.text())
        form.Text2.setText(u"");
    form.defaultButton = &form.Command1;
}

void wordPasted(Form1& form, WordSource source)
{
    if (source != WordSource::Selection || form.Text2.text().empty())
        return;
    if (asPasted(form, form.platform.selectionText()) == form.Text2.text())
        form.Text2.setText(u"");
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
