/*
 * Keeps a label's size in step with its caption by asking the text measure the window set.
 */
#include "model/label.h"

#include "model/outside.h"

namespace quorindale::element {

void Label::setCaption(std::u16string caption)
{
    caption_ = std::move(caption);
    if (autoSize)
        fitToCaption();
}

void Label::fitToCaption()
{
    if (measure == nullptr)
        return;
    const float wrapWidth = wordWrap ? width : 0.0f;
    const SizeTwips size = measure->measureText(font, caption_, wrapWidth);
    // A right-aligned label keeps its right edge: left 100, width 300 and a measured width of 200
    // move left to 200, still ending at 400.
    if (alignment == Alignment::Right && !wordWrap)
        left += width - size.width;
    if (!wordWrap)
        width = size.width;
    height = size.height;
}

} // namespace quorindale::element
