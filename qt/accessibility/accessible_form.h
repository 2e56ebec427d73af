#pragma once

#include "app/accessible_names.h"

#include <QAccessible>

class QWidget;

#include <map>
#include <memory>
#include <vector>

namespace quorindale {

class BoardNarrator;
enum class NewsDelivery;
class Form1;
class FormView;
namespace element {
class Panel;
}

// The window's accessibility tree. The panels' widgets stand in it with the
// painted items of app/accessible_names.h as their children, ahead of the
// toolkit's own widgets; each item has one interface for as long as the
// window lives. When the view catches up with the elements, what a player
// would have seen change is told to the screen reader as events.
class AccessibleForm {
public:
    AccessibleForm(Form1& form, FormView& view);
    ~AccessibleForm();
    AccessibleForm(const AccessibleForm&) = delete;
    AccessibleForm& operator=(const AccessibleForm&) = delete;

    // How the board's news reaches the screen reader with the Qt this is
    // built with.
    static const NewsDelivery newsDelivery;

    // Lets the toolkit ask this tree about the window and its panels.
    static void installFactory();
    // The tree of a window that is alive, found by the window's address
    // alone, so that it is safe to ask while the window is being destroyed.
    static AccessibleForm* of(const QWidget* view);

    Form1& form() const { return form_; }
    FormView& view() const { return view_; }

    // The painted items on a window-level panel, in reading order.
    const std::vector<std::size_t>& itemsOn(const element::Panel& panel) const;
    QAccessibleInterface* item(std::size_t index);
    // The item an interface stands for, or -1.
    int indexOf(const QAccessibleInterface* interface) const;
    QAccessibleInterface* focusedItem();

    // Raises the events for every change since the last call, once someone
    // has read the tree (or a screen reader is known to listen): until then
    // nobody hears them, and a sighted player's game pays nothing for them.
    void refresh();

private:
    void startWatching() const;
    std::vector<AccessibleItem> snapshot() const;
    void announce(std::size_t index, const AccessibleItem& before, const AccessibleItem& after);
    void announceChanges(QAccessibleInterface* interface, const AccessibleItem& before, const AccessibleItem& after);
    void announceScreens();
    void sayNewsInWordBox();
    void announceNews();

    Form1& form_;
    FormView& view_;
    mutable std::map<const element::Panel*, std::vector<std::size_t>> itemsOnPanel_;
    std::vector<QAccessible::Id> ids_; // 0 until the item is first asked for
    mutable std::vector<AccessibleItem> seen_;
    mutable std::vector<AccessibleItem> lastShown_; // each item as it was when last seen
    mutable bool lookedAt_ = false;
    std::unique_ptr<BoardNarrator> narrator_; // held apart, so that its header is read only where it is used
    unsigned newsTold_ = 0; // the narrator's tellings announced so far
    std::map<const element::Panel*, bool> screensSeen_;
    static constexpr std::size_t noItem = static_cast<std::size_t>(-1);
    std::size_t focusTold_ = noItem; // the item last told to have the focus
    unsigned tellingsSaid_ = 0;       // the narrator's news up to here has been seen
    class FocusWatch;
    std::unique_ptr<FocusWatch> focusWatch_;
};

} // namespace quorindale
