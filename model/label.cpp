#include "model/label.h"

#include "platform/platform.h"

namespace quorindale::element {

void Label::setCaption(std::u16string caption)
{
    caption_ = std::move(caption);
    if (autoSize)
        fitToCaption();
}

void Label::fitToCaption()
{
    if (platform == nullptr)
        return;
    const float wrapWidth = wordWrap ? width : 0.0f;
    const SizeTwips size = platform->measureText(font, caption_, wrapWidth);
    if (alignment == Alignment::Right && !wordWrap)
        left += width - size.width;
    if (!wordWrap)
        width = size.width;
    height = size.height;
}

} // namespace quorindale::element
