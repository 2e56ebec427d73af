/*
 * On X11, a SelectionReader for each mode reads when changed asks it to. On Wayland, a
 * WaylandSelectionReader marks its copy as reading by itself and then fills it. Either reader's
 * answer sets the text and clears reading under mutex_, then wakes waiters on answered_. With no
 * reader, a change only marks the copy, and the next text call refills it from QClipboard.
 */
#include "qt/services/clipboard_cache.h"

#include "qt/qt_text.h"

#include <QGuiApplication>

namespace quorindale {

// Each reader's callbacks hold a reference to a member Copy, so the copies must outlive the
// readers.
ClipboardCache::ClipboardCache(QClipboard& clipboard) : source_(clipboard)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            Copy& copy = copyOf(mode);
            copy.reader = std::make_unique<SelectionReader>(
                display, mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD",
                [this, &copy](std::u16string text) {
                    {
                        const std::lock_guard lock(mutex_);
                        copy.text = std::move(text);
                        copy.reading = false;
                    }
                    answered_.notify_all();
                });
        }
    }
    // On Wayland the reader learns of each new selection itself, on its own
    // device, and the toolkit is never asked for another program's text.
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        Copy& copy = copyOf(mode);
        // Where make gives no reader, the copy keeps to the X11 reader or to the toolkit.
        copy.waylandReader = WaylandSelectionReader::make(
            mode == QClipboard::Selection ? WaylandSelectionReader::Selection::Primary
                                          : WaylandSelectionReader::Selection::Clipboard,
            [this, &copy] {
                const std::lock_guard lock(mutex_);
                copy.reading = true;
            },
            [this, &copy](std::u16string text) {
                {
                    const std::lock_guard lock(mutex_);
                    copy.text = std::move(text);
                    copy.reading = false;
                }
                answered_.notify_all();
            });
    }
    connect(&clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) { changed(mode); });
    // Marks the copies stale at once, so the first read fetches the current text rather than
    // returning the empty one.
    changed(QClipboard::Clipboard);
    if (clipboard.supportsSelection())
        changed(QClipboard::Selection);
}

ClipboardCache::~ClipboardCache()
{
    // The readers stop before the copies they fill go.
    clipboard_.reader.reset();
    selection_.reader.reset();
    clipboard_.waylandReader.reset();
    selection_.waylandReader.reset();
}

void ClipboardCache::changed(QClipboard::Mode mode)
{
    // Other modes, such as the find buffer, are ignored.
    if (mode != QClipboard::Clipboard && mode != QClipboard::Selection)
        return;
    Copy& copy = copyOf(mode);
    // A Wayland reader sets reading itself, so the toolkit's announcement is not needed.
    if (copy.waylandReader)
        return;
    const std::lock_guard lock(mutex_);
    // Without a reader this only marks the copy stale for text to refill.
    copy.reading = true;
    if (copy.reader)
        copy.reader->request();
}

bool ClipboardCache::ownedHere(QClipboard::Mode mode) const
{
    return mode == QClipboard::Selection ? source_.ownsSelection() : source_.ownsClipboard();
}

std::optional<std::u16string> ClipboardCache::text(QClipboard::Mode mode)
{
    if (mode == QClipboard::Selection && !source_.supportsSelection())
        return std::nullopt;
    Copy& copy = copyOf(mode);
    if (!copy.readOffThread() || ownedHere(mode)) {
        // Where nothing reads for the window, or the text is the game's own,
        // asking the toolkit costs no wait on another program.
        const std::lock_guard lock(mutex_);
        // The game's own text under a reader is taken from the toolkit without touching the copy,
        // whose flag belongs to the reader.
        if (copy.readOffThread()) // the reader's copy is left to it
            return toU16(source_.text(mode));
        // Without a reader, the toolkit is asked once per announced change, and later calls reuse
        // the copy.
        if (copy.reading) {
            copy.text = toU16(source_.text(mode));
            copy.reading = false;
        }
        return copy.text;
    }
    // Another program's text: the last text read, which may be the previous one while a read is
    // under way.
    const std::lock_guard lock(mutex_);
    return copy.text;
}

std::optional<std::u16string> ClipboardCache::textToPaste(QClipboard::Mode mode)
{
    if (mode == QClipboard::Selection && !source_.supportsSelection())
        return std::nullopt;
    Copy& copy = copyOf(mode);
    if (!copy.readOffThread() || ownedHere(mode))
        return text(mode);
    std::unique_lock lock(mutex_);
    // False only if reading is still set after pastePatience; the empty string, unlike nullopt,
    // pastes nothing.
    if (!answered_.wait_for(lock, pastePatience, [&copy] { return !copy.reading; }))
        return std::u16string();
    return copy.text;
}

} // namespace quorindale
