/*
 * Shows the form as a Qt window. Window-level panels become PanelWidgets, and the text boxes,
 * combo boxes and command buttons inside them become real widgets, made the first time each is
 * shown. The form's elements hold the state: refresh() pushes it into every widget under the
 * syncing_ flag. Widget signals, keys and pointer events write back to the form through the app's
 * input functions and then call refresh(). An application-wide event filter sends key presses to
 * keyPressed first and swallows all player input while the form is disabled.
 */
#include "qt/form_view.h"

#include "app/input.h"
#include "qt/drop_down_list.h"
#include "qt/element_font.h"
#include "qt/key_codes.h"
#include "qt/panel_widget.h"
#include "qt/picture_painter.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt/word_box_filter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <utility>

namespace quorindale {
namespace {

using namespace element;

// Element coordinates are in twips, 15 to a pixel, so 4500 twips make 300 px.
constexpr qreal twips = 15.0;
constexpr int iconDelayMs = 100;

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    // AlignAbsolute keeps Left and Right meaning the screen's sides even in a right-to-left box.
    case Alignment::Left: return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    // Reached only for a value outside the enumeration.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QPalette withBase(QPalette palette, Color color, QPalette::ColorRole role)
{
    palette.setColor(role, QColor(color.red, color.green, color.blue));
    return palette;
}

// Shown by a window-level panel's widget only while every container between
// the element and that panel is visible too.
bool shownInPanel(const Element& element)
{
    // The loop stops at the element that has no container, so the window-level panel's own
    // visibility is not checked here; refresh checks it separately.
    for (const Element* e = &element; e != nullptr && e->container != nullptr; e = e->container) {
        if (!e->visible)
            return false;
    }
    return true;
}

// A widget takes the window's font unless its element has another: setting
// an equal font is not free, a drop-down list builds its whole pop-up for it.
void setFontIfOwn(QWidget& widget, const Font& font)
{
    const QFont own = qtFont(font);
    if (widget.font() != own)
        widget.setFont(own);
}

const QCursor& handCursor()
{
    // Built on first use and shared by every later call.
    static const QCursor cursor = handPointer();
    return cursor;
}

// These are the events a disabled window swallows; paint, focus and window events still pass.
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
      form_(form), platform_(platform)
{
    setWindowTitle(toQString(form.caption));
    // Client size goes from twips to pixels. For example, 6000 × 4500 twips give 400 × 300 px.
    setFixedSize(static_cast<int>(std::lround(form.clientWidth / twips)),
                 static_cast<int>(std::lround(form.clientHeight / twips)));
    setFont(qtFont(form.font));

    // Created from the bottom of the stack up, so that each panel's widget
    // lies above the ones beneath it.
    for (auto element = form.stacking.rbegin(); element != form.stacking.rend(); ++element) {
        if ((*element)->kind() != Kind::Panel)
            continue; // the rest of the window level lies outside the client area
        // panels_ keeps these bottom first, which is the order refresh syncs them in.
        auto* panel = new PanelWidget(*this, static_cast<Panel&>(**element));
        panels_.push_back(panel);
        // Records every windowed element inside the panel, at any depth, with no widget yet.
        collectWindowed(*panel, panel->panel(), QPointF(0, 0));
    }

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // Watches events for every widget of the application; eventFilter lets those of other windows
    // pass.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    platform_.attachWindow(this, [this] { refresh(); }, [this] { return form_.enabled; });
    refresh();
}

FormView::~FormView()
{
    // Detaches, so the platform keeps no callback into a destroyed view.
    platform_.attachWindow(nullptr, {});
}

void FormView::collectWindowed(PanelWidget& host, const Panel& panel, QPointF offset)
{
    // Walked in reverse like the window's stacking, so later entries in windowed_ lie above
    // earlier ones.
    for (auto child = panel.children.rbegin(); child != panel.children.rend(); ++child) {
        Element& element = **child;
        switch (element.kind()) {
        case Kind::TextBox:
        case Kind::ComboBox:
        case Kind::CommandButton:
            // The widget stays null until the element first shows.
            windowed_.push_back({&element, nullptr, &host, offset});
            break;
        case Kind::Panel: {
            const auto& inner = static_cast<const Panel&>(element);
            // A nested panel gets no widget of its own. Its children go to the same host, offset
            // by the inner panel's corner in twips.
            collectWindowed(host, inner, offset + QPointF(inner.left, inner.top));
            break;
        }
        default:
            break;
        }
    }
}

// A widget is made when its element first shows: the word box and the
// display check are seen by few players, and every widget costs start-up time.
QWidget* FormView::createWidget(const Windowed& windowed)
{
    Element& element = *windowed.element;
    PanelWidget& host = *windowed.host;
    switch (element.kind()) {
    case Kind::TextBox: {
        auto& box = static_cast<TextBox&>(element);
        auto* edit = new QLineEdit(&host);
        setFontIfOwn(*edit, box.font);
        edit->setAlignment(qtAlignment(box.alignment));
        edit->setLayoutDirection(box.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        edit->setPalette(withBase(edit->palette(), box.backColor, QPalette::Base));
        // Only the word box (Text2) gets the filter and writes its edits and cursor moves back
        // into its element.
        if (&box == &form_.Text2) {
            new WordBoxFilter(form_, *edit);
            connect(edit, &QLineEdit::textEdited, this, [this] { wordBoxEdited(); });
            connect(edit, &QLineEdit::cursorPositionChanged, this, [this, &box](int, int now) {
                // Cursor moves made by syncWindowed during a refresh are not written back.
                if (!syncing_)
                    box.selStart = now;
            });
        }
        return edit;
    }
    case Kind::ComboBox: {
        auto& list = static_cast<ComboBox&>(element);
        auto* combo = new DropDownList(&host);
        setFontIfOwn(*combo, list.font);
        combo->setLayoutDirection(list.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The player's choice goes into the element and nowhere else.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, &list](int index) {
            // Index changes caused by syncWindowed's clear, addItems or setCurrentIndex are
            // ignored.
            if (syncing_)
                return;
            list.listIndex = index;
            refresh();
        });
        return combo;
    }
    case Kind::CommandButton: {
        auto& button = static_cast<CommandButton&>(element);
        auto* push = new QPushButton(&host);
        setFontIfOwn(*push, button.font);
        push->setPalette(withBase(push->palette(), button.backColor, QPalette::Button));
        // Buttons never take keyboard focus, so focus stays where the form puts it.
        push->setFocusPolicy(Qt::NoFocus);
        connect(push, &QPushButton::clicked, this, [this, &button] {
            clickElement(form_, button);
            refresh();
        });
        return push;
    }
    default:
        return nullptr;
    }
}

PanelWidget* FormView::panelWidget(const Panel& panel) const
{
    for (PanelWidget* widget : panels_) {
        if (&widget->panel() == &panel)
            return widget;
    }
    return nullptr;
}

QWidget* FormView::widgetOf(const Element& element) const
{
    for (const Windowed& windowed : windowed_) {
        if (windowed.element == &element)
            return windowed.widget;
    }
    return nullptr;
}

Element* FormView::elementOf(const QWidget* widget) const
{
    for (const Windowed& windowed : windowed_) {
        if (windowed.widget != nullptr && windowed.widget == widget)
            return windowed.element;
    }
    return nullptr;
}

void FormView::refresh()
{
    // Guards against re-entry from the signals that setText, setCurrentIndex and similar calls
    // emit while syncing.
    if (syncing_)
        return;
    syncing_ = true;
    for (PanelWidget* panel : panels_)
        panel->sync();
    for (Windowed& windowed : windowed_) {
        if (windowed.widget == nullptr) {
            // Skipped until its window-level panel and every container on the way are visible, so
            // a hidden element costs no widget.
            if (!windowed.host->panel().visible || !shownInPanel(*windowed.element))
                continue;
            windowed.widget = createWidget(windowed);
            // Widgets made later must still stack as their elements do.
            for (const Windowed& other : windowed_) {
                // Raising each existing widget of the host in windowed_ order, bottom first,
                // leaves the stack in element order with the new widget in its place.
                if (other.host == windowed.host && other.widget != nullptr)
                    other.widget->raise();
            }
        }
        syncWindowed(windowed);
    }
    syncFocus();
    syncWindowState();
    syncing_ = false;
    // The pointer follows the element now under the mouse, which this refresh may have changed.
    syncPointer();
}

void FormView::syncWindowed(Windowed& windowed)
{
    const Element& element = *windowed.element;
    QWidget& widget = *windowed.widget;
    // The nested-panel offset plus the element's corner, divided by 15, then shifted by the host's
    // origin in pixels. For example, (300, 150) + (1200, 600) twips give (100, 50) px before the
    // origin.
    const QPointF corner = (windowed.offset + QPointF(element.left, element.top)) / twips + windowed.host->origin();
    const QRect geometry(QPoint(static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y()))),
                         QSize(static_cast<int>(std::lround(element.width / twips)),
                               static_cast<int>(std::lround(element.height / twips))));
    // Each setter runs only on a real change, so a refresh with nothing new emits no signals and
    // makes no widget redo work.
    if (widget.geometry() != geometry)
        widget.setGeometry(geometry);
    if (widget.isEnabled() != element.enabled)
        widget.setEnabled(element.enabled);

    switch (element.kind()) {
    case Kind::TextBox: {
        const auto& box = static_cast<const TextBox&>(element);
        auto& edit = static_cast<QLineEdit&>(widget);
        const QString text = toQString(box.text());
        if (edit.text() != text)
            edit.setText(text);
        if (edit.cursorPosition() != box.selStart)
            edit.setCursorPosition(box.selStart);
        if (edit.isReadOnly() != box.locked)
            edit.setReadOnly(box.locked);
        // A maxLength of 0 or less means no limit, which here is 32767, QLineEdit's default
        // maximum.
        const int maxLength = box.maxLength > 0 ? box.maxLength : 32767;
        if (edit.maxLength() != maxLength)
            edit.setMaxLength(maxLength);
        // Compared with the last character applied, stored in Windowed, rather than with the
        // widget, so the style sheet is touched only when the character changes.
        if (windowed.passwordChar != box.passwordChar) {
            windowed.passwordChar = box.passwordChar;
            if (box.passwordChar == 0) {
                edit.setStyleSheet(QString());
                edit.setEchoMode(QLineEdit::Normal);
            } else {
                // The style sheet takes the character as its numeric code.
                edit.setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(int(box.passwordChar)));
                edit.setEchoMode(QLineEdit::Password);
            }
        }
        break;
    }
    case Kind::ComboBox: {
        const auto& list = static_cast<const ComboBox&>(element);
        auto& combo = static_cast<QComboBox&>(widget);
        // Items are compared one by one, and the list is rebuilt only if they differ.
        bool same = combo.count() == static_cast<int>(list.items.size());
        for (int i = 0; same && i < combo.count(); ++i)
            same = combo.itemText(i) == toQString(list.items[static_cast<std::size_t>(i)]);
        if (!same) {
            QStringList items;
            for (const std::u16string& item : list.items)
                items << toQString(item);
            if (combo.count() > 0)
                combo.clear();
            combo.addItems(items);
        }
        // Set after the items, so the index refers to the new list.
        if (combo.currentIndex() != list.listIndex)
            combo.setCurrentIndex(list.listIndex);
        break;
    }
    case Kind::CommandButton: {
        const auto& button = static_cast<const CommandButton&>(element);
        const QString caption = toQString(button.caption);
        if (static_cast<QPushButton&>(widget).text() != caption)
            static_cast<QPushButton&>(widget).setText(caption);
        break;
    }
    default:
        break;
    }

    const bool shown = shownInPanel(element);
    // isVisibleTo the host keeps a hidden or minimised window from making every widget look
    // hidden.
    if (widget.isVisibleTo(windowed.host) != shown)
        widget.setVisible(shown);
}

void FormView::syncFocus()
{
    // An open drop-down list holds the keyboard until it closes.
    if (QApplication::activePopupWidget() != nullptr)
        return;
    QWidget* target = this; // stands for the letter box and for no focus at all
    if (const Element* focused = form_.focused()) {
        QWidget* widget = widgetOf(*focused);
        // If the focused element's widget is missing, hidden or disabled, focus stays on the
        // window.
        if (widget != nullptr && widget->isVisibleTo(this) && widget->isEnabled())
            target = widget;
    }
    if (focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void FormView::syncWindowState()
{
    // While the window is hidden, the state is only recorded; showAsDescribed applies it when the
    // window is shown.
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
    // Recorded first, so the refresh inside it does not also call showMinimized or showNormal.
    appliedState_ = form_.windowState;
    refresh();
    if (form_.windowState == WindowState::Minimized) {
        showMinimized();
    } else {
        show();
        activateWindow();
    }
}

void FormView::focusChanged(QWidget* now)
{
    // Focus moves that syncFocus itself causes are ignored.
    if (syncing_ || now == nullptr)
        return;
    Element* element = elementOf(now);
    // A widget that is not in windowed_, such as the window itself, changes nothing in the form.
    if (element == nullptr || element == form_.focused())
        return;
    focusMovedTo(form_, element);
    refresh();
}

void FormView::wordBoxEdited()
{
    if (syncing_)
        return;
    // Reached only from the word box's textEdited signal, so the widget exists.
    auto* edit = static_cast<QLineEdit*>(widgetOf(form_.Text2));
    quorindale::wordBoxEdited(form_, toU16(edit->text()), edit->cursorPosition());
    refresh();
}

Element* FormView::elementAtClient(const QPointF& position) const
{
    // Pixels back to twips for the form's hit test.
    return elementAt(form_, static_cast<float>(position.x() * twips), static_cast<float>(position.y() * twips));
}

void FormView::pointerPressed(const QPointF& position, Qt::MouseButton button)
{
    // Only a left press is remembered; any other press clears it.
    pressed_ = button == Qt::LeftButton ? elementAtClient(position) : nullptr;
}

void FormView::pointerReleased(const QPointF& position, Qt::MouseButton button)
{
    Element* pressed = std::exchange(pressed_, nullptr);
    // A click needs the release over the same element as the press. pressed_ is cleared either
    // way.
    if (button != Qt::LeftButton || pressed == nullptr || elementAtClient(position) != pressed)
        return;
    clickElement(form_, *pressed);
    refresh();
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
    // Outside the window no element counts, so the normal cursor returns.
    const Element* element = pointerInside_ ? elementAtClient(pointer_) : nullptr;
    const bool hand = element != nullptr && element->pointer == Pointer::Hand;
    // handShown_ keeps the same cursor from being set again on every move.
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
    // icon comes a moment later rather than at the next turn of the loop.
    if (!iconPending_)
        return;
    // Only the first painted frame schedules the icon; later frames return above.
    iconPending_ = false;
    // Bound to this as its context, so the timer does nothing if the view is gone by then.
    QTimer::singleShot(iconDelayMs, this, [this] { setWindowIcon(applicationIcon()); });
}

QString FormView::toolTipAt(const QPointF& position)
{
    const Element* element = elementAtClient(position);
    return element != nullptr ? toQString(element->toolTip) : QString();
}

bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    // Events that are not player input, and objects that are not widgets, pass untouched.
    if (!isPlayerInput(event->type()) || !watched->isWidgetType())
        return false;
    auto& widget = static_cast<QWidget&>(*watched);
    // Input for any other top-level window passes untouched.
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
    // Qt delivers a key to the focus widget first, then to each parent that ignores it; only the
    // first delivery is handled here.
    if (&receiver != first)
        return false;
    const std::int16_t code = windowsKeyCode(key.key(), key.modifiers());
    const std::int16_t shift = shiftState(key.modifiers());
    // A code of 0 means the key has no key code, so the form gets no key press, though its text
    // may still be typed.
    if (code != 0)
        pressKey(form_, code, shift);
    // Return and Escape are swallowed, so the widget does not act on them as well.
    bool consumed = code == keyReturn || code == keyEscape;
    // Only the letter box Text1 takes typed text through typeText; the word box edits itself.
    if (!consumed && form_.focused() == &form_.Text1 && !key.text().isEmpty()) {
        typeText(form_, toU16(key.text()), key.nativeScanCode(), (shift & 1) != 0);
        consumed = true;
    }
    refresh();
    return consumed;
}

bool FormView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // onActivate runs only on the first activation, after Qt has handled the event.
        if (!activated_) {
            activated_ = true;
            const bool result = QWidget::event(event);
            if (form_.onActivate)
                form_.onActivate();
            refresh();
            return result;
        }
        break;
    case QEvent::WindowStateChange:
        // State changes made during a refresh are already recorded. Otherwise the player's
        // minimise or restore is written into the form.
        if (!syncing_) {
            form_.windowState = isMinimized() ? WindowState::Minimized : WindowState::Normal;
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
    // Spontaneous show and hide events come from the window system, as when minimising. Only the
    // program's own show and hide change the form's visible flag.
    if (!event->spontaneous())
        form_.visible = true;
    QWidget::showEvent(event);
}

void FormView::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        form_.visible = false;
    QWidget::hideEvent(event);
}

void FormView::closeEvent(QCloseEvent* event)
{
    // A disabled window cannot be closed, as it takes no input.
    if (!form_.enabled) {
        event->ignore();
        return;
    }
    // onUnload runs before the close is accepted.
    if (form_.onUnload)
        form_.onUnload();
    event->accept();
}

} // namespace quorindale
