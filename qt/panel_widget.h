#pragma once

#include <QWidget>

#include <cstddef>

namespace quorindale {

class FormView;
namespace element {
class Panel;
}

// One of the window's picture panels. It paints what the elements say and
// passes the mouse on to the window, which decides what was hit; the
// panels' widgets stack in the window as the panels do, so a higher panel
// covers the widgets of a lower one.
class PanelWidget : public QWidget {
public:
    PanelWidget(FormView& view, const element::Panel& panel);

    const element::Panel& panel() const { return panel_; }
    // Follows the element's position, size and visibility, and repaints
    // when anything the panel shows has changed.
    void sync();
    // Where the element's top left corner lies inside this widget, which
    // sits on whole pixels.
    QPointF origin() const { return origin_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointF clientPosition(const QPointF& position) const;

    FormView& view_;
    const element::Panel& panel_;
    QPointF origin_;
    std::size_t signature_ = 0; // of what was last asked to be painted
};

} // namespace quorindale
