#pragma once

#include "qt/widgets/native_widgets.h"
#include "window/form1.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorindale {

class PanelWidget;
class QtPlatform;

// The game's window on screen. It draws the elements of Form1 as they are
// and turns the player's mouse and keys, and what the desktop does to the
// window, into the game's own input calls (app/input.h); the platform tells
// it when the elements may have changed. What any of it means is the game's
// business, not the window's.
class FormView : public QWidget {
    Q_OBJECT

public:
    FormView(Form1& form, QtPlatform& platform);
    ~FormView() override;

    // Brings every widget, the focus and the window state up to date with
    // the elements and schedules a repaint. The platform calls it once input
    // has been handled, after timer ticks and in pumps.
    void refresh();
    // Shows the window for the first time, normal or minimised as the
    // elements say.
    void showAsDescribed();

    // The widget that stands for a panel or a windowed element, if any.
    PanelWidget* panelWidget(const element::Panel& panel) const;
    QWidget* widgetOf(const element::Element& element) const { return widgets_.widgetOf(element); }

    // Mouse input from the panels, in logical pixels of the client area.
    void pointerPressed(const QPointF& position, Qt::MouseButton button);
    void pointerReleased(const QPointF& position, Qt::MouseButton button);
    void pointerMoved(const QPointF& position);
    QString toolTipAt(const QPointF& position);
    // A panel has put a frame on screen.
    void framePainted();
    // Work that can wait until the window's first frame is on screen.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_.push_back(std::move(work)); }
    // The keyboard's focus mark on a panel, in the panel's logical pixels.
    std::optional<QRectF> focusMarkOn(const element::Panel& panel) const;

signals:
    // The window has caught up with the elements; a frame is yet to come.
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void presentWhenDue();
    void catchUp();
    void syncFocus();
    void syncWindowState();
    void syncPointer();
    bool keyPressed(QWidget& receiver, QKeyEvent& key);
    void focusChanged(QWidget* now);
    void refuseLargerState(Qt::WindowState state);
    element::Element* elementAtClient(const QPointF& position) const;

    Form1& form_;
    QtPlatform& platform_;
    std::vector<PanelWidget*> panels_; // bottom first
    NativeWidgets widgets_;
    element::Element* pressed_ = nullptr;
    QPointF pointer_;
    bool pointerInside_ = false;
    bool handShown_ = false;
    bool syncing_ = false;
    bool activated_ = false;
    bool iconPending_ = true;
    bool frameHeld_ = false; // a frame asked for while drawing was suspended
    std::vector<std::function<void()>> afterFirstFrame_;
    QTimer frameTimer_;        // brings the next frame when it is due
    QElapsedTimer frameClock_;
    qint64 frameDue_ = 0;      // on frameClock_, in nanoseconds
    WindowState appliedState_ = WindowState::Normal;
};

} // namespace quorindale
