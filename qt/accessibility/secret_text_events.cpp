/*
 * Installs an accessibility update handler that rewrites the text events of a masked TextBoxWidget
 * so they carry the box's shown text, then hands each event to the handler found at installation
 * or, if there was none, to the platform's own path. sayInSecretBox marks one event by its address
 * so that it passes unmasked while it is dispatched.
 */
#include "qt/accessibility/secret_text_events.h"

#include "qt/widgets/text_box_widget.h"

#include <QAccessible>

namespace quorindale {
namespace {

QAccessible::UpdateHandler next = nullptr; // null: the platform's own
// Compared by address only. It is set just for the span of one updateAccessibility call and
// cleared after it.
const QAccessibleEvent* said = nullptr;     // the one event let through unmasked

void pass(QAccessibleEvent* event);

void maskSecrets(QAccessibleEvent* event)
{
    auto* box = qobject_cast<TextBoxWidget*>(event->object());
    // Unmasked boxes, objects that are not text boxes, and the event sayInSecretBox marks all go
    // on untouched.
    if (box == nullptr || box->echoMode() == QLineEdit::Normal || event == said) {
        pass(event);
        return;
    }
    const auto masked = [box](const QString& text) { return box->shownText(text); };
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent safe(box, inserted->changePosition(), masked(inserted->textInserted()));
        pass(&safe);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent safe(box, removed->changePosition(), masked(removed->textRemoved()));
        pass(&safe);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent safe(box, updated->changePosition(), masked(updated->textRemoved()),
                                        masked(updated->textInserted()));
        pass(&safe);
        return;
    }
    case QAccessible::ValueChanged: {
        // Built from the box's current text, not from the event, so the whole value is replaced by
        // its masked form.
        QAccessibleValueChangeEvent safe(box, masked(box->text()));
        pass(&safe);
        return;
    }
    default:
        pass(event);
        return;
    }
}

void pass(QAccessibleEvent* event)
{
    if (next != nullptr) {
        next(event);
        return;
    }
    // The platform takes the events only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    // Reinstalled straight after the platform's dispatch, so later events are masked again.
    QAccessible::installUpdateHandler(maskSecrets);
}

} // namespace

void sayInSecretBox(QLineEdit& box, const QString& text)
{
    QAccessibleTextInsertEvent event(&box, box.cursorPosition(), text);
    said = &event;
    QAccessible::updateAccessibility(&event);
    said = nullptr;
}

void maskSecretTextEvents()
{
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(maskSecrets);
    // Keeps a second call from making maskSecrets its own next handler, which would make pass call
    // maskSecrets without end.
    if (before != maskSecrets)
        next = before;
}

} // namespace quorindale
