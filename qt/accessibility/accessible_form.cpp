#include "qt/accessibility/accessible_form.h"

#include "app/board_narrator.h"
#include "qt/accessibility/accessible_element.h"
#include "qt/accessibility/accessible_text_box.h"
#include "qt/accessibility/secret_text_events.h"
#include "qt/widgets/form_view.h"
#include "qt/widgets/panel_widget.h"
#include "qt/widgets/text_box_widget.h"
#include "qt/qt_text.h"
#include "window/form1.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QEvent>
#include <QMetaObject>

#include <algorithm>
#include <unordered_map>

namespace quorindale {
namespace {

// The tree of each window that is alive, found by the window.
std::unordered_map<const QWidget*, AccessibleForm*>& liveForms()
{
    static std::unordered_map<const QWidget*, AccessibleForm*> forms;
    return forms;
}

// What a reader can reach is only what is seen. A reader keeps the states
// it first read of an object, and Qt 6.4's bridge tells it later only
// whether the object is showing, never that it became visible: an object
// first read while hidden would stay invisible to the reader for good, and
// its flat review would skip it (the board after a review of the setup
// screen, the word read before its first box was dealt in). So a hidden
// item, panel or widget is nobody's child until it is seen.

bool seenWidget(const QAccessibleInterface* child)
{
    const auto* widget = child != nullptr ? qobject_cast<const QWidget*>(child->object()) : nullptr;
    if (widget == nullptr)
        return child != nullptr;
    if (const auto* panel = dynamic_cast<const PanelWidget*>(widget)) {
        const AccessibleForm* owner = AccessibleForm::of(panel->parentWidget());
        return owner != nullptr && panelSeen(owner->form(), panel->panel());
    }
    return widget->isVisible();
}

// The toolkit's children of a widget that are seen, in the toolkit's order.
std::vector<QAccessibleInterface*> seenWidgets(const QAccessibleWidget& parent)
{
    std::vector<QAccessibleInterface*> seen;
    for (int index = 0; index < parent.QAccessibleWidget::childCount(); ++index) {
        QAccessibleInterface* child = parent.QAccessibleWidget::child(index);
        if (seenWidget(child))
            seen.push_back(child);
    }
    return seen;
}

int indexIn(const std::vector<QAccessibleInterface*>& children, const QAccessibleInterface* child)
{
    const auto at = std::find(children.begin(), children.end(), child);
    return at == children.end() ? -1 : static_cast<int>(at - children.begin());
}

// A window-level panel: its painted items first, then the toolkit's widgets
// that lie on it; of both, those seen.
class AccessiblePanel : public QAccessibleWidget {
public:
    explicit AccessiblePanel(PanelWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && owner() != nullptr)
            return toQString(accessiblePanelName(owner()->form(), panel().panel()));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (owner() != nullptr && !panelSeen(owner()->form(), panel().panel()))
            state.invisible = state.offscreen = true; // covered by the panel above it
        return state;
    }

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> all = children();
        return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override { return indexIn(children(), child); }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The toolkit's widgets lie above the painted items.
        if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y))
            return widget;
        for (QAccessibleInterface* item : children()) {
            if (!item->state().invisible && item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }

private:
    PanelWidget& panel() const { return *static_cast<PanelWidget*>(widget()); }
    AccessibleForm* owner() const { return AccessibleForm::of(panel().parentWidget()); }
    std::vector<QAccessibleInterface*> children() const
    {
        std::vector<QAccessibleInterface*> all;
        if (AccessibleForm* form = owner()) {
            for (std::size_t index : form->itemsOn(panel().panel())) {
                if (accessibleItem(form->form(), index).shown)
                    all.push_back(form->item(index));
            }
        }
        const std::vector<QAccessibleInterface*> widgets = seenWidgets(*this);
        all.insert(all.end(), widgets.begin(), widgets.end());
        return all;
    }
};

// The window: its focus may be on a painted item; its children are the
// panels seen.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(FormView* view) : QAccessibleWidget(view, QAccessible::Window) {}

    QAccessibleInterface* focusChild() const override
    {
        if (AccessibleForm* owner = AccessibleForm::of(widget())) {
            if (QAccessibleInterface* item = owner->focusedItem())
                return item;
        }
        return QAccessibleWidget::focusChild();
    }

    int childCount() const override { return static_cast<int>(seenWidgets(*this).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> all = seenWidgets(*this);
        return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override { return indexIn(seenWidgets(*this), child); }
};

// The window and its panels have these interfaces from the start, whether
// their tree is there yet or not: Qt 6.8 asks for the window's while it is
// first shown, before the tree, and keeps the interface it got.
QAccessibleInterface* makeInterface(const QString&, QObject* object)
{
    if (auto* panel = qobject_cast<PanelWidget*>(object))
        return new AccessiblePanel(panel);
    if (auto* view = qobject_cast<FormView*>(object))
        return new AccessibleWindow(view);
    if (auto* box = qobject_cast<TextBoxWidget*>(object))
        return makeAccessibleTextBox(box);
    return nullptr;
}

// A change of several states as changes of one state each.
std::vector<QAccessible::State> separately(const QAccessible::State& changed)
{
    std::vector<QAccessible::State> each;
    const auto add = [&each](auto set) {
        QAccessible::State one;
        set(one);
        each.push_back(one);
    };
    if (changed.invisible)
        add([](QAccessible::State& s) { s.invisible = true; });
    if (changed.offscreen)
        add([](QAccessible::State& s) { s.offscreen = true; });
    if (changed.disabled)
        add([](QAccessible::State& s) { s.disabled = true; });
    if (changed.focused)
        add([](QAccessible::State& s) { s.focused = true; });
    if (changed.checked)
        add([](QAccessible::State& s) { s.checked = true; });
    return each;
}

QAccessible::State changedStates(const QAccessible::State& before, const QAccessible::State& after)
{
    QAccessible::State changed;
    changed.invisible = before.invisible != after.invisible;
    changed.offscreen = before.offscreen != after.offscreen;
    changed.disabled = before.disabled != after.disabled;
    changed.focused = before.focused != after.focused;
    changed.checked = before.checked != after.checked;
    return changed;
}

// Qt 6.8 hands a screen reader news that belongs to no object's name or
// state: the announcement. Before it, the only news a reader reliably
// speaks is the object the focus comes to.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr NewsDelivery delivery = NewsDelivery::Announcement;
void sendAnnouncement(QAccessibleInterface* from, const QString& news)
{
    QAccessibleAnnouncementEvent event(from, news);
    QAccessible::updateAccessibility(&event);
}
#else
constexpr NewsDelivery delivery = NewsDelivery::FocusMove;
void sendAnnouncement(QAccessibleInterface*, const QString&) {}
#endif

} // namespace

const NewsDelivery AccessibleForm::newsDelivery = delivery;

void AccessibleForm::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

// The window's own focus events come when it takes the focus or is
// activated; the item the focus is on is told after them.
class AccessibleForm::FocusWatch : public QObject {
    Q_OBJECT

public:
    explicit FocusWatch(AccessibleForm& owner) : owner_(owner) { owner.view_.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::WindowActivate) {
            owner_.focusTold_ = noItem;
            QMetaObject::invokeMethod(this, [this] { owner_.view_.refresh(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    AccessibleForm& owner_;
};

AccessibleForm::AccessibleForm(Form1& form, FormView& view)
    : form_(form), view_(view), ids_(accessibleItemCount(), 0), narrator_(std::make_unique<BoardNarrator>(form, delivery)),
      focusWatch_(std::make_unique<FocusWatch>(*this))
{
    maskSecretTextEvents();
    liveForms()[&view_] = this;
    // Qt 6.8 may have made the window's and the panels' interfaces as their
    // widgets were made, before the factory was installed: they are made
    // anew, by it.
    std::vector<QObject*> made{&view_};
    for (QObject* child : view_.children()) {
        if (qobject_cast<PanelWidget*>(child) != nullptr)
            made.push_back(child);
    }
    for (QObject* object : made) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
        if (interface != nullptr && dynamic_cast<AccessibleWindow*>(interface) == nullptr &&
            dynamic_cast<AccessiblePanel*>(interface) == nullptr)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
    }
}

AccessibleForm::~AccessibleForm()
{
    focusWatch_.reset();
    liveForms().erase(&view_);
    for (QAccessible::Id id : ids_) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

AccessibleForm* AccessibleForm::of(const QWidget* view)
{
    const auto found = liveForms().find(view);
    return found != liveForms().end() ? found->second : nullptr;
}

const std::vector<std::size_t>& AccessibleForm::itemsOn(const element::Panel& panel) const
{
    static const std::vector<std::size_t> none;
    startWatching();
    if (itemsOnPanel_.empty()) { // sorted out when first asked, not at start-up
        for (std::size_t index = 0; index < ids_.size(); ++index)
            itemsOnPanel_[accessibleItem(form_, index).screen].push_back(index);
    }
    const auto found = itemsOnPanel_.find(&panel);
    return found != itemsOnPanel_.end() ? found->second : none;
}

QAccessibleInterface* AccessibleForm::item(std::size_t index)
{
    startWatching();
    QAccessible::Id& id = ids_.at(index);
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new AccessibleElement(*this, index));
    return QAccessible::accessibleInterface(id);
}

int AccessibleForm::indexOf(const QAccessibleInterface* interface) const
{
    for (std::size_t index = 0; index < ids_.size(); ++index) {
        if (ids_[index] != 0 && QAccessible::accessibleInterface(ids_[index]) == interface)
            return static_cast<int>(index);
    }
    return -1;
}

QAccessibleInterface* AccessibleForm::focusedItem()
{
    for (std::size_t index = 0; index < ids_.size(); ++index) {
        if (accessibleItem(form_, index).focused)
            return item(index);
    }
    return nullptr;
}

// What the reader first saw is what later changes are told against.
void AccessibleForm::startWatching() const
{
    if (lookedAt_)
        return;
    lookedAt_ = true;
    seen_ = snapshot();
    lastShown_ = seen_;
}

std::vector<AccessibleItem> AccessibleForm::snapshot() const
{
    std::vector<AccessibleItem> items;
    items.reserve(ids_.size());
    for (std::size_t index = 0; index < ids_.size(); ++index)
        items.push_back(accessibleItem(form_, index));
    return items;
}

void AccessibleForm::refresh()
{
    if (!lookedAt_ && !QAccessible::isActive())
        return;
    narrator_->follow();
    sayNewsInWordBox();
    announceScreens();
    announceNews();
    std::vector<AccessibleItem> now = snapshot();
    const bool comparable = seen_.size() == now.size();
    std::size_t focused = noItem;
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (now[index].focused)
            focused = index;
    }
    // The focus is told once for each place it comes to, and again when the
    // window has taken the focus back, which the reader hears as the window's.
    // It is told first, with what changed about where it comes to: a reader
    // works through the events in turn, and the news is what a player waits
    // for, not the keys going dark.
    const bool focusMoved = focused != focusTold_ && focused != noItem;
    if (focusMoved) {
        if (comparable && !(seen_[focused] == now[focused]))
            announce(focused, seen_[focused], now[focused]);
        QAccessibleEvent event(item(focused), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    if (comparable) {
        for (std::size_t index = 0; index < now.size(); ++index) {
            const AccessibleItem& before = seen_[index];
            if (!(before == now[index]) && !(focusMoved && index == focused))
                announce(index, before, now[index]);
        }
    }
    if (focused == noItem && focusTold_ != noItem && seen_[focusTold_].role == AccessibleRole::Status &&
               seen_[focusTold_].screen == &form_.Picture3) {
        // The news on the setup screen is over: the reader's focus goes back
        // to the widget that kept the keyboard's.
        if (QWidget* widget = QApplication::focusWidget(); widget != nullptr && widget != &view_) {
            QAccessibleEvent event(widget, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
    focusTold_ = focused;
    if (lastShown_.size() != now.size())
        lastShown_ = now;
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (now[index].shown)
            lastShown_[index] = now[index];
    }
    seen_ = std::move(now);
}

// Without announcements, news on the setup screen while the focus is in the
// two-player word box is said by the box (the twin statuses stand aside
// then).
void AccessibleForm::sayNewsInWordBox()
{
    const unsigned tellings = narrator_->tellings();
    if (std::exchange(tellingsSaid_, tellings) == tellings || delivery != NewsDelivery::FocusMove ||
        !narrator_->setupNewsStands() || form_.focused() != &form_.Text2)
        return;
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box != nullptr && box->echoMode() != QLineEdit::Normal)
        sayInSecretBox(*box, toQString(narrator_->news()));
}

// A screen that another covers is gone for the screen reader, and one that
// comes out from under another has appeared, as if it were shown.
void AccessibleForm::announceScreens()
{
    for (const element::Panel* screen : {&form_.Piclan, &form_.Picture3, &form_.Picture1, &form_.Picture6}) {
        const bool seen = panelSeen(form_, *screen);
        const auto [at, first] = screensSeen_.try_emplace(screen, seen);
        if (first || at->second == seen)
            continue;
        at->second = seen;
        if (PanelWidget* widget = view_.panelWidget(*screen)) {
            QAccessibleEvent event(widget, seen ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// Each telling once, also news told in the same words as the last: from
// the board's status, which has the focus during play, and on the setup
// screen from whatever has the keyboard's focus there, which keeps it.
void AccessibleForm::announceNews()
{
    if (narrator_->tellings() == newsTold_)
        return;
    newsTold_ = narrator_->tellings();
    if (delivery != NewsDelivery::Announcement)
        return;
    QAccessibleInterface* from = focusedItem();
    if (from == nullptr && narrator_->setupNewsStands()) {
        QWidget* widget = QApplication::focusWidget();
        from = QAccessible::queryAccessibleInterface(widget != nullptr ? widget : &view_);
    }
    if (from != nullptr)
        sendAnnouncement(from, toQString(narrator_->news()));
}

void AccessibleForm::announce(std::size_t index, const AccessibleItem& before, const AccessibleItem& after)
{
    // What is not seen is not told about (a reader would read it hidden and
    // keep it so); what comes into sight or goes out of it is told so.
    if (!before.shown && !after.shown)
        return;
    QAccessibleInterface* interface = item(index);
    if (before.shown != after.shown) {
        QAccessibleEvent event(interface, after.shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
        if (!after.shown)
            return;
    }
    // A reader keeps what it was last told of an item (Orca 48 keeps its
    // name, description and states), and nothing is told while the item is
    // hidden: coming back into sight, it is told what changed since it was
    // last seen (the lives and the word of the last game, the keys it left).
    const AccessibleItem& told = before.shown ? before : lastShown_[index];
    announceChanges(interface, told, after);
}

void AccessibleForm::announceChanges(QAccessibleInterface* interface, const AccessibleItem& before,
                                     const AccessibleItem& after)
{
    if (before.name != after.name) {
        QAccessibleEvent event(interface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (before.description != after.description) {
        QAccessibleEvent event(interface, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    // One event for each state that changed: Qt's bridge passes on only the
    // first it knows of an event (a mode chosen by an arrow is checked and
    // focused at once).
    const QAccessible::State changed = changedStates(accessibleState(before), accessibleState(after));
    for (QAccessible::State one : separately(changed)) {
        QAccessibleStateChangeEvent event(interface, one);
        QAccessible::updateAccessibility(&event);
    }
    if (!(before.rect == after.rect)) {
        QAccessibleEvent event(interface, QAccessible::LocationChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace quorindale

#include "accessible_form.moc"
