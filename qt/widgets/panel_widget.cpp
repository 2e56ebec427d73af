#include "qt/widgets/panel_widget.h"

#include "model/units.h"

#include "model/panel.h"
#include "qt/widgets/form_view.h"
#include "qt/painting/panel_painter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <optional>
#include <utility>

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
    const QPoint corner(static_cast<int>(std::floor(area.left())), static_cast<int>(std::floor(area.top())));
    origin_ = area.topLeft() - corner;
    const QSize size(static_cast<int>(std::ceil(area.right())) - corner.x(),
                     static_cast<int>(std::ceil(area.bottom())) - corner.y());
    if (geometry() != QRect(corner, size))
        setGeometry(QRect(corner, size));
    if (isVisibleTo(parentWidget()) != panel_.visible)
        setVisible(panel_.visible);

    // A hidden panel is painted whole when it shows again, so nothing of it
    // is followed meanwhile: its captions are not even laid out.
    if (!panel_.visible) {
        painted_ = false;
        drawn_.clear();
        mark_.reset();
        pending_ = QRegion();
        return;
    }
    // Nor is a panel that no frame has shown yet, such as one that another
    // covers at start: laying out its captions would load fonts early. The
    // toolkit paints it whole when it first comes into view.
    if (!painted_) {
        pending_ = QRegion();
        return;
    }

    // Only the parts whose elements changed are painted again: an element's
    // old place and its new one. Repainting a part also repaints the widgets
    // on it, so an unchanged panel is left alone.
    const auto onWidget = [this](const QRectF& area) { return area.translated(origin_).toAlignedRect(); };
    // The keyboard's focus mark lies over the elements; where it was and
    // where it is now are painted again when it moves.
    const std::optional<QRectF> mark = view_.focusMarkOn(panel_);
    if (mark != mark_) {
        if (mark_)
            pending_ += onWidget(mark_->adjusted(-1, -1, 1, 1));
        if (mark)
            pending_ += onWidget(mark->adjusted(-1, -1, 1, 1));
        mark_ = mark;
    }
    const PanelSurface surface = surfaceOf(panel_);
    if (!followFootprints(panel_, origin_, drawn_, pending_) || surface != surface_)
        pending_ = rect();
    surface_ = surface;
}

bool PanelWidget::present()
{
    if (pending_.isEmpty())
        return false;
    update(pending_);
    pending_ = QRegion();
    return true;
}

void PanelWidget::paintEvent(QPaintEvent* event)
{
    if (!painted_) {
        // From the first frame on, changes are followed from what it shows.
        painted_ = true;
        surface_ = surfaceOf(panel_);
        mark_ = view_.focusMarkOn(panel_);
        QRegion everything;
        drawn_.clear();
        followFootprints(panel_, origin_, drawn_, everything);
    }
    QPainter painter(this);
    painter.translate(origin_);
    paintPanel(painter, panel_, QRectF(event->rect()).translated(-origin_));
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
