/*
 * Stands between the word box and its events: the filter is installed on the box, and each handler
 * returns true to swallow an event or false to let the box process it. Typed keys and input-method
 * commits are put to admitWordBoxKey one character at a time. Pastes are cut down by
 * insertIntoWordBox against the box's text and maxLength before they go in, and pasting_ names
 * their source only while that insert runs.
 */
#include "qt/widgets/word_box_filter.h"

#include "app/input.h"
#include "qt/qt_text.h"
#include "qt/services/clipboard_cache.h"
#include "qt/widgets/key_codes.h"
#include "qt/widgets/word_box_menu.h"
#include "setup/word_box.h"
#include "window/form1.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace quorindale {
namespace {

// Checked only after typedText has yielded something, so these keys reach the box as they are even
// when the event carries text.
bool movesOrDeletes(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// Ctrl+Shift+Insert pastes the primary selection on X11, as the toolkit's
// text boxes do there; the other paste keys paste the clipboard.
QClipboard::Mode pasteModeOf(const QKeyEvent& key)
{
    // Where the platform has no selection, Ctrl+Shift+Insert falls back to the clipboard, so the
    // key still pastes.
    const bool selection = key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

// The filter is parented to the box and dies with it. Drops are turned off here and the drag
// events are also swallowed in eventFilter.
WordBoxFilter::WordBoxFilter(Form1& form, QLineEdit& box, ClipboardCache* clipboard)
    : QObject(&box), form_(form), box_(box), clipboard_(clipboard)
{
    box.setAcceptDrops(false);
    box.installEventFilter(this);
}

bool WordBoxFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object pass through untouched.
    if (watched != &box_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod:
        return filterCommit(static_cast<QInputMethodEvent&>(*event));
    // Every middle-button release is swallowed, so the box's own middle-button paste never runs.
    // Deselecting first makes the selection go in at the caret rather than replace selected text.
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (mouse.button() != Qt::MiddleButton)
            return false;
        // The press put the caret where the button is.
        if (QGuiApplication::clipboard()->supportsSelection() && !box_.isReadOnly()) {
            box_.deselect();
            paste(QClipboard::Selection);
        }
        return true;
    }
    // The box's default menu never opens; this one pastes through the cache.
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent&>(*event).globalPos());
        return true;
    // Ignoring the event and returning true refuses the drag without the box ever seeing it.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool WordBoxFilter::filterKey(QKeyEvent& key)
{
    const QString typed = typedText(key);
    // With nothing typed, the paste keys are handled here, and a key with no text at all, such as
    // an arrow, still reaches the box.
    if (typed.isEmpty()) {
        if (key.matches(QKeySequence::Paste)) {
            paste(pasteModeOf(key));
            return true;
        }
        // A shortcut's text is no typed letter.
        return !key.text().isEmpty();
    }
    if (movesOrDeletes(key.key()))
        return false;
    // One character: refused means swallowed, and a backspace answer deletes through the box. If
    // the answer differs from the typed character, the answer is inserted and the key is
    // swallowed.
    if (typed.size() == 1) {
        const std::optional<char16_t> admitted = admitWordBoxKey(form_, typed.front().unicode());
        if (!admitted)
            return true;
        if (*admitted == u'\b') {
            box_.backspace();
            return true;
        }
        // Only an unchanged character whose key text matches is left for the box to insert itself.
        if (*admitted == typed.front().unicode() && typed == key.text())
            return false;
        box_.insert(QString(QChar(*admitted)));
        return true;
    }
    // Several characters from one key: each is asked about on its own.
    QString kept;
    for (const QChar character : typed) {
        if (const std::optional<char16_t> admitted = admitWordBoxKey(form_, character.unicode());
            admitted && *admitted != u'\b')
            kept.append(QChar(*admitted));
    }
    if (!kept.isEmpty())
        box_.insert(kept);
    return true;
}

bool WordBoxFilter::filterCommit(QInputMethodEvent& input)
{
    // An empty commit, such as a pre-edit update, passes untouched.
    if (input.commitString().isEmpty())
        return false;
    QString kept;
    for (const QChar character : input.commitString()) {
        if (const std::optional<char16_t> admitted = admitWordBoxKey(form_, character.unicode());
            admitted && *admitted != u'\b')
            kept.append(QChar(*admitted));
    }
    // The event still reaches the box, with the refused characters removed and the same
    // replacement range.
    input.setCommitString(kept, input.replacementStart(), input.replacementLength());
    return false;
}

// The whole text goes in as one edit, which the game takes apart.
void WordBoxFilter::paste(QClipboard::Mode mode)
{
    if (box_.isReadOnly() || clipboard_ == nullptr)
        return;
    const std::optional<std::u16string> text = clipboard_->textToPaste(mode);
    if (!text || text->empty())
        return;
    // Only what the box keeps of the text goes in, so that a huge one costs
    // the box no more than a word; the game filters it once more.
    std::u16string word = toU16(box_.text());
    std::size_t caret = static_cast<std::size_t>(box_.cursorPosition());
    // With a selection, it is cut from the copy first, so maxLength counts only the text that
    // remains. For example, "abcd" with "bc" selected gives "ad" and caret 1.
    if (box_.hasSelectedText()) {
        caret = static_cast<std::size_t>(box_.selectionStart());
        word.erase(caret, static_cast<std::size_t>(box_.selectedText().size()));
    }
    // If three characters are admitted there, kept.caret is 4, and the substring from 1 of length
    // 3 is exactly what went in; box_.insert then replaces the selection with it.
    const WordBoxInsertion kept = insertIntoWordBox(word, caret, *text, form_.Text2.maxLength);
    // Anything that reads editSource during the insert sees the paste's source. At all other times
    // it is Keys.
    pasting_ = mode == QClipboard::Selection ? WordSource::Selection : WordSource::Clipboard;
    box_.insert(toQString(kept.text.substr(caret, kept.caret - caret)));
    pasting_ = WordSource::Keys;
}

void WordBoxFilter::showMenu(const QPoint& at)
{
    // Paste is enabled only by the cached clipboard text, so with no cache it stays disabled. The
    // menu's Paste always takes the clipboard, never the selection.
    const std::optional<std::u16string> clipboard =
        clipboard_ != nullptr ? clipboard_->text(QClipboard::Clipboard) : std::nullopt;
    const bool clipboardHasText = clipboard && !clipboard->empty();
    QMenu* menu = wordBoxMenu(box_, clipboardHasText, [this] { paste(QClipboard::Clipboard); });
    // popup does not block, and the menu deletes itself once closed.
    menu->popup(at);
}

} // namespace quorindale
