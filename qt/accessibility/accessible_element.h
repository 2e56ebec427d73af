#pragma once

#include <QAccessibleInterface>

#include <cstddef>

namespace quorindale {

class AccessibleForm;
struct AccessibleItem;

// One painted thing a player reads or presses (app/accessible_names.h), as
// the toolkit's accessibility asks for it. It has no widget of its own: what
// it says is read from the elements at the moment it is asked.
class AccessibleElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleElement(AccessibleForm& owner, std::size_t index) : owner_(owner), index_(index) {}

    std::size_t index() const { return index_; }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    AccessibleForm& owner_;
    std::size_t index_;
};

// What the toolkit's accessibility says of an item's facts.
QAccessible::Role accessibleRole(const AccessibleItem& item);
QAccessible::State accessibleState(const AccessibleItem& item);

} // namespace quorindale
