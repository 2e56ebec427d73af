/*
 * Places a widget over one picture panel, paints it from the panel's elements and hands mouse and
 * tool-tip events to the form view in view coordinates. sync() snaps the panel's rectangle to
 * whole pixels, keeps the fractional remainder in origin_, and asks for a repaint only when a
 * signature of the panel's look and focus mark changes; paintEvent paints at that offset and then
 * tells the view the frame is done.
 */
#include "qt/panel_widget.h"

#include "model/units.h"

#include "model/panel.h"
#include "qt/form_view.h"
#include "qt/panel_painter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <optional>

namespace quorindale {

PanelWidget::PanelWidget(FormView& view, const element::Panel& panel)
    : QWidget(&view), view_(view), panel_(panel)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    sync();
}

void PanelWidget::sync()
{
    const QRectF area(panel_.left / twipsPerPixel, panel_.top / twipsPerPixel, panel_.width / twipsPerPixel, panel_.height / twipsPerPixel);
    // Example: an area from x 10.4 to 30.2 gives corner 10, origin 0.4 and width ceil(30.2) - 10 =
    // 21, so the widget covers every partly touched pixel.
    const QPoint corner(static_cast<int>(std::floor(area.left())), static_cast<int>(std::floor(area.top())));
    origin_ = area.topLeft() - corner;
    const QSize size(static_cast<int>(std::ceil(area.right())) - corner.x(),
                     static_cast<int>(std::ceil(area.bottom())) - corner.y());
    if (geometry() != QRect(corner, size))
        setGeometry(QRect(corner, size));
    // isVisibleTo the parent compares the widget's own flag, whatever the parent's state.
    if (isVisibleTo(parentWidget()) != panel_.visible)
        setVisible(panel_.visible);
    // Repainting a panel repaints the widgets on it too, so an unchanged
    // panel is left alone.
    const std::optional<QRectF> mark = view_.focusMarkOn(panel_);
    // Folding the focus mark in makes moving, adding or removing it repaint even when no element
    // changed.
    const std::size_t signature = paintSignature(panel_) ^ (mark ? qHashMulti(1, mark->x(), mark->y(), mark->width(), mark->height()) : 0);
    if (signature != signature_) {
        signature_ = signature;
        update();
    }
}

void PanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(origin_);
    paintPanel(painter, panel_);
    if (const std::optional<QRectF> mark = view_.focusMarkOn(panel_))
        paintFocusMark(painter, *mark);
    painter.end();
    view_.framePainted();
}

QPointF PanelWidget::clientPosition(const QPointF& position) const
{
    return mapTo(&view_, position);
}

void PanelWidget::mousePressEvent(QMouseEvent* event)
{
    view_.pointerPressed(clientPosition(event->position()), event->button());
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no click of its own.
    view_.pointerPressed(clientPosition(event->position()), Qt::NoButton);
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    view_.pointerReleased(clientPosition(event->position()), event->button());
}

void PanelWidget::mouseMoveEvent(QMouseEvent* event)
{
    view_.pointerMoved(clientPosition(event->position()));
}

bool PanelWidget::event(QEvent* event)
{
    // An empty tip hides any tip still showing; returning true either way keeps QWidget's own
    // tool-tip handling from running.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = view_.toolTipAt(clientPosition(help->pos()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace quorindale
