#include "qt/widgets/word_box_filter.h"

#include "app/input.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace quorindale {
namespace {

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

} // namespace

WordBoxFilter::WordBoxFilter(Form1& form, QLineEdit& box) : QObject(&box), form_(form), box_(box)
{
    box.installEventFilter(this);
}

bool WordBoxFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &box_)
        return false;
    if (event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::InputMethod)
        return filterCommit(static_cast<QInputMethodEvent&>(*event));
    return false;
}

bool WordBoxFilter::filterKey(QKeyEvent& key)
{
    if (key.key() != Qt::Key_Backspace && (key.text().isEmpty() || movesOrDeletes(key.key())))
        return false;
    // Backspace is a character to the game (code 8), whatever text the
    // platform gives it.
    const QString typed = key.key() == Qt::Key_Backspace ? QString(QChar(u'\b')) : key.text();
    if (typed.size() == 1) {
        const std::optional<char16_t> admitted = admitWordBoxKey(form_, typed.front().unicode());
        if (!admitted)
            return true;
        if (*admitted == typed.front().unicode())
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
    if (input.commitString().isEmpty())
        return false;
    QString kept;
    for (const QChar character : input.commitString()) {
        if (const std::optional<char16_t> admitted = admitWordBoxKey(form_, character.unicode());
            admitted && *admitted != u'\b')
            kept.append(QChar(*admitted));
    }
    input.setCommitString(kept, input.replacementStart(), input.replacementLength());
    return false;
}

} // namespace quorindale
