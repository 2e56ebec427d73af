#pragma once

#include "setup/word_box.h"

#include <QClipboard>
#include <QObject>

class QKeyEvent;
class QInputMethodEvent;
class QLineEdit;

namespace quorindale {

class ClipboardCache;
class Form1;

// Sits on the two-player word box and asks the game about every typed
// character before the box takes it: refused characters never reach the
// box, and a character the game folds goes in as the folded one. Keys that
// move the caret or delete carry no character and pass untouched.
// The box's pastes (the paste keys, the context menu, the middle button) take
// their text from the game's copy of the clipboard, which never keeps the
// window waiting long on the program that owns it; the box accepts no drops.
// The box reports each edit (textEdited) while the filter still knows where
// its text came from: `editSource` tells, for the game's guard.
class WordBoxFilter : public QObject {
    Q_OBJECT

public:
    WordBoxFilter(Form1& form, QLineEdit& box, ClipboardCache* clipboard);

    // A paste's source while it goes into the box; typed keys otherwise.
    WordSource editSource() const { return pasting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(QKeyEvent& key);
    bool filterCommit(QInputMethodEvent& input);
    void paste(QClipboard::Mode mode);
    void showMenu(const QPoint& at);

    Form1& form_;
    QLineEdit& box_;
    ClipboardCache* clipboard_; // null where there is no clipboard
    WordSource pasting_ = WordSource::Keys;
};

} // namespace quorindale
