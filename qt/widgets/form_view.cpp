#include "qt/widgets/form_view.h"

#include "model/units.h"

#include "app/input.h"
#include "app/keyboard_focus.h"
#include "qt/widgets/drop_down_list.h"
#include "qt/painting/element_font.h"
#include "qt/painting/frame_rate.h"
#include "qt/widgets/key_codes.h"
#include "qt/widgets/panel_widget.h"
#include "qt/painting/picture_painter.h"
#include "qt/services/qt_platform.h"
#include "qt/services/wayland_toplevel.h"
#include "qt/qt_text.h"
#include "qt/widgets/word_box_filter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorindale {
namespace {

using namespace element;

constexpr int iconDelayMs = 100;

const QCursor& handCursor()
{
    static const QCursor cursor = handPointer();
    return cursor;
}

bool isPlayerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

FormView::FormView(Form1& form, QtPlatform& platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form_(form), platform_(platform), widgets_(
          form, [this] { return syncing_; }, [&platform] { return platform.clipboard(); })
{
    setWindowTitle(toQString(form.caption));
    setFixedSize(static_cast<int>(std::lround(form.clientWidth / twipsPerPixel)),
                 static_cast<int>(std::lround(form.clientHeight / twipsPerPixel)));
    setFont(qtFont(form.font));

    // Created from the bottom of the stack up, so that each panel's widget
    // lies above the ones beneath it.
    for (auto element = form.stacking.rbegin(); element != form.stacking.rend(); ++element) {
        if ((*element)->kind() != Kind::Panel)
            continue; // the rest of the window level lies outside the client area
        auto* panel = new PanelWidget(*this, static_cast<Panel&>(**element));
        panels_.push_back(panel);
        widgets_.collect(*panel, panel->panel());
    }

    // Only X11 lets a window place itself; a Wayland compositor places
    // windows as it sees fit and ignores a position.
    if (const QScreen* screen = this->screen(); screen != nullptr && QGuiApplication::platformName() == QLatin1String("xcb"))
        move(screen->availableGeometry().center() - rect().center());

    frameClock_.start();
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { presentWhenDue(); });

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    platform_.attachWindow(this, [this] { refresh(); }, [this] { return form_.enabled; });
    refresh();
}

FormView::~FormView()
{
    platform_.attachWindow(nullptr, {});
}

PanelWidget* FormView::panelWidget(const Panel& panel) const
{
    for (PanelWidget* widget : panels_) {
        if (&widget->panel() == &panel)
            return widget;
    }
    return nullptr;
}

void FormView::refresh()
{
    if (syncing_)
        return;
    syncing_ = true;
    for (PanelWidget* panel : panels_)
        panel->sync();
    widgets_.sync();
    syncFocus();
    syncWindowState();
    syncing_ = false;
    syncPointer();
    emit refreshed();
    presentWhenDue();
}

// However often the elements change, the window puts out at most one frame
// for each the screen shows; what changed meanwhile goes out together. The
// frames keep the screen's steps, each due a frame after the one before, and
// one may go out an eighth of a frame early: the timers' wakes, which come at
// the screen's steps too, are a little late or early by turns, and a frame
// held back for that would cost a wake of its own. While drawing is
// suspended nothing goes out: resuming refreshes the window.
void FormView::presentWhenDue()
{
    if (platform_.drawingSuspended())
        return;
    const auto frameNs = static_cast<qint64>(std::llround(screenFrameMs(this) * 1e6));
    const qint64 now = frameClock_.nsecsElapsed();
    const qint64 earliest = frameDue_ - frameNs / 8;
    if (now < earliest) {
        if (!frameTimer_.isActive())
            frameTimer_.start(static_cast<int>((earliest - now + 999'999) / 1'000'000));
        return;
    }
    bool presented = false;
    for (PanelWidget* panel : panels_)
        presented = panel->present() || presented;
    if (presented)
        frameDue_ = std::max(frameDue_, now) + frameNs;
    if (frameHeld_) {
        frameHeld_ = false;
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

// A frame is going out: the panels add what changed since they last put
// out a frame (they have followed every change, as the platform refreshes
// the window after each), and the frame paced for later is this one.
void FormView::catchUp()
{
    bool presented = false;
    for (PanelWidget* panel : panels_)
        presented = panel->present() || presented;
    if (presented) {
        const auto frameNs = static_cast<qint64>(std::llround(screenFrameMs(this) * 1e6));
        frameDue_ = std::max(frameDue_, frameClock_.nsecsElapsed()) + frameNs;
    }
    frameTimer_.stop();
}

void FormView::syncFocus()
{
    // An open drop-down list holds the keyboard until it closes.
    if (QApplication::activePopupWidget() != nullptr)
        return;
    QWidget* target = this; // stands for the letter box and for no focus at all
    if (const Element* focused = form_.focused()) {
        QWidget* widget = widgetOf(*focused);
        if (widget != nullptr && widget->isVisibleTo(this) && widget->isEnabled())
            target = widget;
    }
    if (focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void FormView::syncWindowState()
{
    if (form_.windowState == appliedState_)
        return;
    appliedState_ = form_.windowState;
    if (!isVisible())
        return;
    if (form_.windowState == WindowState::Minimized)
        showMinimized();
    else
        showNormal();
}

void FormView::showAsDescribed()
{
    appliedState_ = form_.windowState;
    refresh();
    if (form_.windowState == WindowState::Minimized) {
        showMinimized();
    } else {
        show();
        activateWindow();
    }
    if (QWindow* window = windowHandle()) {
        hintWholeWindowSize(*window);
        connect(window, &QWindow::windowStateChanged, this, &FormView::refuseLargerState, Qt::UniqueConnection);
    }
}

void FormView::refuseLargerState(Qt::WindowState state)
{
    // The window has one size. Qt's own title bar (Wayland without the
    // compositor's decorations) offers maximising anyway, and the window
    // system may ask for it too: the window goes back to normal at once.
    if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
        return;
    withdrawLargerState(*windowHandle(), state);
    QMetaObject::invokeMethod(this, [this] {
        constexpr Qt::WindowStates larger = Qt::WindowMaximized | Qt::WindowFullScreen;
        // The window is put back as well as the widget: a state set on the
        // window alone may reach the widget only after this runs (Qt 6.8),
        // and the widget, still normal, would then change nothing.
        if (QWindow* window = windowHandle(); window != nullptr && (window->windowStates() & larger))
            window->setWindowStates(window->windowStates() & ~larger);
        setWindowState(windowState() & ~larger);
        resize(minimumSize());
    }, Qt::QueuedConnection);
}

void FormView::focusChanged(QWidget* now)
{
    if (syncing_ || now == nullptr)
        return;
    Element* element = widgets_.elementOf(now);
    if (element == nullptr || element == form_.focused())
        return;
    focusMovedTo(form_, element);
}

Element* FormView::elementAtClient(const QPointF& position) const
{
    return elementAt(form_, static_cast<float>(position.x() * twipsPerPixel), static_cast<float>(position.y() * twipsPerPixel));
}

void FormView::pointerPressed(const QPointF& position, Qt::MouseButton button)
{
    pressed_ = button == Qt::LeftButton ? elementAtClient(position) : nullptr;
}

void FormView::pointerReleased(const QPointF& position, Qt::MouseButton button)
{
    Element* pressed = std::exchange(pressed_, nullptr);
    if (button != Qt::LeftButton || pressed == nullptr || elementAtClient(position) != pressed)
        return;
    clickElement(form_, *pressed);
}

void FormView::pointerMoved(const QPointF& position)
{
    pointer_ = position;
    pointerInside_ = true;
    syncPointer();
}

void FormView::leaveEvent(QEvent* event)
{
    pointerInside_ = false;
    QWidget::leaveEvent(event);
}

// The pointer follows the element under it, also when the element changes
// while the mouse stands still.
void FormView::syncPointer()
{
    const Element* element = pointerInside_ ? elementAtClient(pointer_) : nullptr;
    const bool hand = element != nullptr && element->pointer == Pointer::Hand;
    if (hand == handShown_)
        return;
    handShown_ = hand;
    if (hand)
        setCursor(handCursor());
    else
        unsetCursor();
}

void FormView::framePainted()
{
    // The icon is drawn from its picture at several sizes. The first frame
    // goes out to the screen only when the event loop next waits, so the
    // icon and the rest that can wait come a moment later rather than at the
    // next turn of the loop.
    if (!iconPending_)
        return;
    iconPending_ = false;
    QTimer::singleShot(iconDelayMs, this, [this] {
        setWindowIcon(applicationIcon());
        // A title bar Qt draws itself shows the icon only with a new frame.
        if (QWindow* window = windowHandle(); window != nullptr && drawsOwnFrame(*window)) {
            if (QWidget* corner = childAt(0, 0))
                corner->update(QRect(corner->mapFrom(this, QPoint(0, 0)), QSize(1, 1)));
        }
        for (const std::function<void()>& work : std::exchange(afterFirstFrame_, {}))
            work();
    });
}

std::optional<QRectF> FormView::focusMarkOn(const Panel& panel) const
{
    const Element* control = focusedPaintedControl(form_);
    if (control == nullptr)
        return std::nullopt;
    const Element* outer = control;
    while (outer->container != nullptr)
        outer = outer->container;
    if (outer != &panel)
        return std::nullopt;
    const ClientRect mark = controlRect(form_, *control);
    return QRectF((mark.left - panel.left) / twipsPerPixel, (mark.top - panel.top) / twipsPerPixel,
                  mark.width / twipsPerPixel, mark.height / twipsPerPixel);
}

QString FormView::toolTipAt(const QPointF& position)
{
    const Element* element = elementAtClient(position);
    return element != nullptr ? toQString(element->toolTip) : QString();
}

bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    if (!isPlayerInput(event->type()) || !watched->isWidgetType())
        return false;
    auto& widget = static_cast<QWidget&>(*watched);
    if (widget.window() != this)
        return false;
    if (!form_.enabled)
        return true; // a disabled window takes no input at all
    if (event->type() == QEvent::KeyPress)
        return keyPressed(widget, static_cast<QKeyEvent&>(*event));
    return false;
}

// The window sees every key before the focused widget does.
bool FormView::keyPressed(QWidget& receiver, QKeyEvent& key)
{
    // A key the focused widget leaves alone travels on up to the window;
    // it is the window's business only once, where it started.
    QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
    if (&receiver != first)
        return false;
    const std::int16_t code = windowsKeyCode(key.key(), key.modifiers());
    const std::int16_t shift = shiftState(key.modifiers());
    if (code != 0)
        pressKey(form_, code, shift);
    // Tab belongs to the game's own focus order, not to the toolkit's.
    bool consumed = code == keyReturn || code == keyEscape || code == keyTab;
    if (!consumed && form_.focused() == &form_.Text1 && !key.text().isEmpty()) {
        // Alt+Q is a shortcut on any layout, not a guess of the letter on Q.
        if (const QString typed = typedText(key); !typed.isEmpty())
            typeText(form_, toU16(typed), key.nativeScanCode(), (shift & 1) != 0);
        consumed = true;
    }
    return consumed;
}

bool FormView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!activated_) {
            activated_ = true;
            const bool result = QWidget::event(event);
            quorindale::activateWindow(form_);
            return result;
        }
        break;
    case QEvent::UpdateRequest:
        // Qt paints the parts asked for when this comes, which may be a tick
        // or more after they were asked for. Everything that changed since
        // is painted in the same frame, so that a frame never shows a box
        // half dealt; while drawing is suspended the frame waits.
        if (platform_.drawingSuspended()) {
            frameHeld_ = true;
            return true;
        }
        catchUp();
        break;
    case QEvent::LanguageChange:
        // Qt's translation comes after the first frame. The game's own texts
        // never change language, and the toolkit looks its texts up when it
        // shows them, so nothing needs the whole window painted again.
        return true;
    case QEvent::Resize:
        // The window has one size. Qt 6.8 on Wayland takes any size the
        // compositor offers, even outside the window's smallest and largest,
        // and paints a frame at it right after this event. A compositor
        // that sizes a floating window by its frames (sway, after full
        // screen is taken back) would then offer that size again and again:
        // the one size is set back before that frame is painted.
        if (size() != minimumSize() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            resize(minimumSize());
        break;
    case QEvent::WindowStateChange:
        if (!syncing_) {
            windowStateChanged(form_, isMinimized() ? WindowState::Minimized : WindowState::Normal);
            appliedState_ = form_.windowState;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormView::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        windowShown(form_, true);
    QWidget::showEvent(event);
}

void FormView::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        windowShown(form_, false);
    QWidget::hideEvent(event);
}

void FormView::closeEvent(QCloseEvent* event)
{
    // A disabled window cannot be closed, as it takes no input.
    if (closeWindow(form_))
        event->accept();
    else
        event->ignore();
}

} // namespace quorindale
