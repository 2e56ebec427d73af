#pragma once

#include <QLineEdit>

namespace quorindale {

// A text box of the window. It is a class of its own so that a screen
// reader can be given an interface for it alone, and it tells where it
// draws each character of what it shows.
class TextBoxWidget : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // What the box shows in place of its text: the text itself, or one
    // masking character for each character of it.
    QString shownText() const;
    QString shownText(const QString& text) const;
    // Where the character at `offset` of the shown text is drawn, in the
    // box's own coordinates; empty for an offset outside the text.
    QRect characterArea(int offset) const;
};

} // namespace quorindale
