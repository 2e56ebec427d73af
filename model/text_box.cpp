/*
 * Replaces a text box's text and pulls the caret back to the new end if it now lies past it.
 */
#include "model/text_box.h"

namespace quorindale::element {

void TextBox::setText(std::u16string text)
{
    // An equal text returns here, so onChange never runs for it.
    if (text == text_)
        return;
    text_ = std::move(text);
    if (selStart > static_cast<int>(text_.size()))
        selStart = static_cast<int>(text_.size());
    if (onChange)
        onChange();
}

} // namespace quorindale::element
