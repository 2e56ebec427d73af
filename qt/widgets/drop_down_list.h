#pragma once

#include <QComboBox>

class QPainter;
class QStyleOptionComboBox;

namespace quorindale {

// A choose-only drop-down list whose opened list reads in the box's
// direction. The opened list is a window of its own, and the style's
// menu-like items ignore the reading direction; plain list items follow it.
// The list is made on first opening only, as making it costs a good part of
// start-up.
class DropDownList : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;

protected:
    // The opened list left without a choice (Escape, a click outside) still
    // has the choice it went over selected; a screen reader reads the closed
    // list's value from there, so once the list hides, the selection goes
    // back to the list's own choice.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The style draws no mark of its own on a focused choose-only list; the
    // list wears the game's focus mark, as its painted controls do.
    void paintEvent(QPaintEvent* event) override;

private:
    void paintChoice(QPainter& painter, const QStyleOptionComboBox& option, const QRect& field) const;

    bool listReady_ = false;
};

} // namespace quorindale
