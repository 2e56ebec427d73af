#include "qt/services/clipboard_cache.h"

#include "qt/qt_text.h"

namespace quorindale {

ClipboardCache::ClipboardCache(QClipboard& clipboard) : source_(clipboard)
{
    connect(&clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) { copyOf(mode).stale = true; });
}

std::optional<std::u16string> ClipboardCache::text(QClipboard::Mode mode)
{
    if (mode == QClipboard::Selection && !source_.supportsSelection())
        return std::nullopt;
    Copy& copy = copyOf(mode);
    if (copy.stale) {
        copy.text = toU16(source_.text(mode));
        copy.stale = false;
    }
    return copy.text;
}

} // namespace quorindale
