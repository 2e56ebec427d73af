#pragma once

#include "qt/painting/panel_painter.h"

#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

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
    Q_OBJECT

public:
    PanelWidget(FormView& view, const element::Panel& panel);

    const element::Panel& panel() const { return panel_; }
    // Follows the element's position, size and visibility, and notes which
    // parts of the panel show something else now than when last painted.
    void sync();
    // Has the parts noted since the last frame repainted; false when there
    // are none.
    bool present();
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
    bool painted_ = false; // since it last showed
    PanelSurface surface_;
    std::vector<Footprint> drawn_; // as last asked to be painted
    std::optional<QRectF> mark_; // the focus mark as last asked to be painted
    QRegion pending_;
};

} // namespace quorindale
