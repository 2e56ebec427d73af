#pragma once

#include <QClipboard>
#include <QObject>

#include <optional>
#include <string>

namespace quorindale {

// The text of the clipboard and of the primary selection, read at most once
// after each change the desktop announces. Reading asks the program that
// owns the text and waits for its answer; a program that never answers
// then holds the window up once, not on every key.
class ClipboardCache : public QObject {
public:
    explicit ClipboardCache(QClipboard& clipboard);

    // nullopt for the selection where the desktop has none.
    std::optional<std::u16string> text(QClipboard::Mode mode);

private:
    struct Copy {
        bool stale = true;
        std::u16string text;
    };
    Copy& copyOf(QClipboard::Mode mode) { return mode == QClipboard::Selection ? selection_ : clipboard_; }

    QClipboard& source_;
    Copy clipboard_;
    Copy selection_;
};

} // namespace quorindale
