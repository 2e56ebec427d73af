#pragma once

#include "qt/services/selection_reader.h"
#include "qt/services/wayland_selection_reader.h"

#include <QClipboard>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorindale {

// The text of the clipboard and of the primary selection, kept in a copy
// that is read anew after each change the desktop announces. The reading is
// done off the window's thread (SelectionReader on X11,
// WaylandSelectionReader on Wayland), so the program that owns the text may
// answer late or never: the window goes on with the copy it has. Text the
// game itself put there is read at once.
class ClipboardCache : public QObject {
    Q_OBJECT

public:
    explicit ClipboardCache(QClipboard& clipboard);
    ~ClipboardCache() override;

    // The copy as it is; never waits. nullopt for the selection where the
    // desktop has none.
    std::optional<std::u16string> text(QClipboard::Mode mode);
    // What a paste puts in: a read under way is waited for, but no longer
    // than `pastePatience`; an owner that has not answered by then gives
    // nothing to paste.
    std::optional<std::u16string> textToPaste(QClipboard::Mode mode);

    static constexpr std::chrono::milliseconds pastePatience{50};

private:
    struct Copy {
        std::u16string text;
        bool reading = false; // a change was announced and its text is not read yet
        std::unique_ptr<SelectionReader> reader; // X11
        std::unique_ptr<WaylandSelectionReader> waylandReader; // Wayland, which reads on its own
        bool readOffThread() const { return reader || waylandReader; }
    };
    Copy& copyOf(QClipboard::Mode mode) { return mode == QClipboard::Selection ? selection_ : clipboard_; }
    bool ownedHere(QClipboard::Mode mode) const;
    void changed(QClipboard::Mode mode);

    QClipboard& source_;
    std::mutex mutex_; // the copies, which the readers fill from their threads
    std::condition_variable answered_;
    Copy clipboard_;
    Copy selection_;
};

} // namespace quorindale
