/*
 * Builds the word box's context menu as a fresh QMenu each time it is called, labelling every
 * entry in QLineEdit's translation context. Undo, Redo, Cut, Paste and Delete appear only when the
 * box is editable. Each entry's enabled state is taken from the box when the menu is built.
 */
#include "qt/widgets/word_box_menu.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace quorindale {
namespace {

// A tab followed by the native shortcut text puts the shortcut in the menu's key column;
// UnknownKey adds none, as for Delete. The menu is the connection's context, so the connection
// ends with the menu.
QAction* addEntry(QMenu& menu, const QString& text, QKeySequence::StandardKey key, bool enabled,
                  std::function<void()> run)
{
    QString label = text;
    if (key != QKeySequence::UnknownKey)
        label += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action = menu.addAction(label);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, &menu, std::move(run));
    return action;
}

} // namespace

QMenu* wordBoxMenu(QLineEdit& box, bool clipboardHasText, std::function<void()> paste)
{
    // Parented to the box, the menu cannot outlive it even if it is never closed.
    auto* menu = new QMenu(&box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !box.isReadOnly();
    // A masked word is never copied out.
    const bool shown = box.echoMode() == QLineEdit::Normal;
    if (editable) {
        addEntry(*menu, QLineEdit::tr("&Undo"), QKeySequence::Undo, box.isUndoAvailable(), [&box] { box.undo(); });
        addEntry(*menu, QLineEdit::tr("&Redo"), QKeySequence::Redo, box.isRedoAvailable(), [&box] { box.redo(); });
        menu->addSeparator();
        addEntry(*menu, QLineEdit::tr("Cu&t"), QKeySequence::Cut, shown && box.hasSelectedText(), [&box] { box.cut(); });
    }
    addEntry(*menu, QLineEdit::tr("&Copy"), QKeySequence::Copy, shown && box.hasSelectedText(), [&box] { box.copy(); });
    if (editable) {
        addEntry(*menu, QLineEdit::tr("&Paste"), QKeySequence::Paste, clipboardHasText, std::move(paste));
        addEntry(*menu, QLineEdit::tr("Delete"), QKeySequence::UnknownKey, box.hasSelectedText(), [&box] { box.del(); });
    }
    menu->addSeparator();
    // Select All is enabled only for non-empty text that is not already wholly selected.
    addEntry(*menu, QLineEdit::tr("Select All"), QKeySequence::SelectAll,
             !box.text().isEmpty() && box.selectedText() != box.text(), [&box] { box.selectAll(); });
    return menu;
}

} // namespace quorindale
