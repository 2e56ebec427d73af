#pragma once

#include <QObject>

class QKeyEvent;
class QInputMethodEvent;
class QLineEdit;

namespace quorindale {

class Form1;

// Sits on the two-player word box and asks the game about every typed
// character before the box takes it: refused characters never reach the
// box, and a character the game folds goes in as the folded one. Keys that
// move the caret or delete carry no character and pass untouched.
class WordBoxFilter : public QObject {
public:
    WordBoxFilter(Form1& form, QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(QKeyEvent& key);
    bool filterCommit(QInputMethodEvent& input);

    Form1& form_;
    QLineEdit& box_;
};

} // namespace quorindale
