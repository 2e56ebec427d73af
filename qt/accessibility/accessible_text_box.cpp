/*
 * Gives the game's text box an accessibility interface whose every text answer is drawn from what
 * the box shows, so a masked box reads as its masking characters. The widget side comes from
 * QAccessibleWidget, interface_cast hands out the same object as its text interface, and each
 * query reads the TextBoxWidget live through box(). Unmasked boxes let Qt's default boundary
 * walking run over text(); masked ones are answered by maskSpan and nothing, which know only
 * single characters and the whole text.
 */
#include "qt/accessibility/accessible_text_box.h"

#include "qt/widgets/text_box_widget.h"

#include <QAccessibleWidget>

namespace quorindale {
namespace {

// Read only: the box's edits come from keys, through the game's filters,
// never from a screen reader's own editing.
class AccessibleTextBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTextBox(TextBoxWidget* box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        // Objects connected to these signals are reported to readers as controlled by the box,
        // through QAccessibleWidget's relations.
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Without this branch the widget interface offers no text interface, and a reader sees
        // only the box's name and value.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is the shown text, masks and all; name, description and the rest come from the
        // widget.
        if (t == QAccessible::Value)
            return box().shownText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        // editable stays set even for a read-only box; passwordEdit uses the same test as
        // masked().
        state.readOnly = box().isReadOnly();
        state.passwordEdit = box().echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text interface, on what the box shows.
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = box().shownText();
        // Negative or reversed ranges give an empty string; an end past the text is cut by mid,
        // e.g. shown "abc" with 1..10 gives "bc".
        if (startOffset < 0 || startOffset > endOffset)
            return QString();
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box().shownText().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        // Offsets go through caretIfAsked first, so -2 means the caret everywhere below.
        offset = caretIfAsked(offset);
        // Masked, before offset 3 lies only the character 2..3; words, lines and other boundaries
        // give nothing.
        if (!masked())
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        // The masks are one word, one line: only a character lies before another.
        return boundary == QAccessible::CharBoundary ? maskSpan(offset - 1, offset, start, end) : nothing(start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        offset = caretIfAsked(offset);
        if (!masked())
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        // After offset 3 comes the character 4..5, since the one at 3..4 is what textAtOffset
        // reports.
        return boundary == QAccessible::CharBoundary ? maskSpan(offset + 1, offset + 2, start, end) : nothing(start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        offset = caretIfAsked(offset);
        if (!masked())
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        if (boundary == QAccessible::CharBoundary)
            return maskSpan(offset, offset + 1, start, end);
        // Any wider boundary inside 0..count gives the whole text, e.g. five masks at offset 2
        // give 0..5.
        return offset >= 0 && offset <= characterCount() ? maskSpan(0, characterCount(), start, end) : nothing(start, end);
    }
    int cursorPosition() const override { return box().cursorPosition(); }
    void setCursorPosition(int position) override { box().setCursorPosition(position); }
    int selectionCount() const override { return box().hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // Only selection 0 exists; any other index, or no selection, leaves both bounds at 0.
        if (index != 0 || !box().hasSelectedText())
            return;
        *start = box().selectionStart();
        *end = box().selectionEnd();
    }
    // The box holds one selection, so adding replaces it.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            box().deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The box takes a start and a length, hence end - start.
        if (index == 0)
            box().setSelection(start, end - start);
    }
    QRect characterRect(int offset) const override
    {
        const QRect area = box().characterArea(offset);
        // Areas are box-local; an empty one gives an empty rect, others are moved to screen
        // coordinates.
        return area.isEmpty() ? QRect() : QRect(box().mapToGlobal(area.topLeft()), area.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return box().cursorPositionAt(box().mapFromGlobal(point)); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Placing the caret at the end and then at the start leaves the caret at the start of the
        // span.
        box().setCursorPosition(endIndex);
        box().setCursorPosition(startIndex);
    }
    // No attributes, in one run over the whole text: a reader that goes
    // through the runs would drop characters between runs of no length.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    // widget() is the TextBoxWidget given to the constructor, so the cast holds.
    TextBoxWidget& box() const { return *static_cast<TextBoxWidget*>(widget()); }
    // Qt's own reading by words and sentences never ends on a text of
    // masks alone, which has none: a masked box is read here.
    bool masked() const { return box().echoMode() != QLineEdit::Normal; }
    QString maskSpan(int from, int to, int* start, int* end) const
    {
        // Empty or out-of-range spans, e.g. -1..0 before offset 0, give nothing.
        if (from < 0 || to > characterCount() || from >= to)
            return nothing(start, end);
        *start = from;
        *end = to;
        return box().shownText().mid(from, to - from);
    }
    static QString nothing(int* start, int* end)
    {
        *start = *end = -1;
        return QString();
    }
    // -2 asks about the caret's place.
    int caretIfAsked(int offset) const { return offset == -2 ? box().cursorPosition() : offset; }
};

} // namespace

QAccessibleInterface* makeAccessibleTextBox(TextBoxWidget* box)
{
    // The interface keeps no copy of the text: each answer reads the box when asked.
    return new AccessibleTextBox(box);
}

} // namespace quorindale
