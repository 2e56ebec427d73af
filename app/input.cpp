#include "app/input.h"
#include "app/board_narrator.h"
#include "app/keyboard_focus.h"
#include "app/typed_input.h"
#include "platform/platform.h"
#include "setup/code_page_1256.h"
#include "setup/word_box.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/state.h"

#include <algorithm>

namespace quorindale {
namespace {

using namespace element;

// Whatever an input changed reaches the screen once it has been handled,
// however the handling ended; a screen that came up meanwhile gets the focus.
class WindowChangeNotice {
public:
    explicit WindowChangeNotice(Form1& form) : form_(form), screen_(screenShowing(form)) {}
    WindowChangeNotice(const WindowChangeNotice&) = delete;
    WindowChangeNotice& operator=(const WindowChangeNotice&) = delete;
    ~WindowChangeNotice()
    {
        focusArrivingScreen(form_, screen_);
        form_.platform.windowChanged();
    }

private:
    Form1& form_;
    const Panel* screen_;
};

bool isPainted(const Element& element)
{
    switch (element.kind()) {
    case Kind::Label:
    case Kind::Image:
    case Kind::Shape:
    case Kind::Panel:
        return true;
    default:
        return false; // windowed widgets take their own clicks; lines and timers take none
    }
}

Element* hitInPanel(Panel& panel, float x, float y)
{
    for (Element* child : panel.children) {
        if (!child->visible || !isPainted(*child) || !child->contains(x, y))
            continue;
        if (child->kind() == Kind::Panel) {
            auto& inner = static_cast<Panel&>(*child);
            if (Element* hit = hitInPanel(inner, x - inner.left, y - inner.top))
                return hit;
        }
        if (child->enabled)
            return child;
    }
    return nullptr;
}

} // namespace

bool isReachable(const Element& element)
{
    for (const Element* e = &element; e != nullptr; e = e->container) {
        if (!e->visible || !e->enabled)
            return false;
    }
    return true;
}

Element* elementAt(Form1& form, float x, float y)
{
    for (Element* element : form.stacking) {
        if (element->kind() != Kind::Panel || !element->visible || !element->contains(x, y))
            continue;
        auto& panel = static_cast<Panel&>(*element);
        if (Element* hit = hitInPanel(panel, x - panel.left, y - panel.top))
            return hit;
        return panel.enabled ? &panel : nullptr; // a panel covers what lies beneath it
    }
    return nullptr;
}

namespace {

void runClick(Element& element)
{
    switch (element.kind()) {
    case Kind::Label:
        if (auto& label = static_cast<Label&>(element); label.onClick)
            label.onClick();
        break;
    case Kind::Image:
        if (auto& image = static_cast<Image&>(element); image.onClick)
            image.onClick();
        break;
    case Kind::Panel:
        if (auto& panel = static_cast<Panel&>(element); panel.onClick)
            panel.onClick();
        break;
    case Kind::CommandButton:
        if (auto& button = static_cast<CommandButton&>(element); button.onClick)
            button.onClick();
        break;
    default:
        break;
    }
}

} // namespace

void clickElement(Form1& form, Element& element)
{
    const WindowChangeNotice notice(form);
    if (!form.enabled || !isReachable(element))
        return;
    runClick(element);
}

namespace {

// Enter and Esc click the default and cancel buttons wherever they lie, even
// outside the visible client area; only their own enabled state counts.
void clickButtonByKey(CommandButton* button)
{
    if (button != nullptr && button->enabled && button->onClick)
        button->onClick();
}

} // namespace

void pressKey(Form1& form, std::int16_t keyCode, std::int16_t shift)
{
    const WindowChangeNotice notice(form);
    if (!form.enabled)
        return;
    if (form.onKeyDown)
        form.onKeyDown(keyCode, shift);
    if (keyCode == keyReturn) {
        clickButtonByKey(form.defaultButton);
    } else if (keyCode == keyEscape) {
        clickButtonByKey(form.cancelButton);
    } else if (keyCode == keyTab && (shift & ~1) == 0) {
        moveKeyboardFocus(form, (shift & 1) != 0);
    } else if (keyCode == keySpace && shift == 0) {
        if (Element* control = focusedPaintedControl(form))
            runClick(*control);
    } else if ((keyCode == keyLeft || keyCode == keyUp || keyCode == keyRight || keyCode == keyDown) && shift == 0) {
        moveAmongModes(form);
    } else if (keyCode == keyBoardStatus && shift == 0) {
        if (BoardNarrator* narrator = BoardNarrator::of(form); narrator != nullptr && boardShowing(form))
            narrator->tellStatus();
    }
}

void typeText(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode, bool shift)
{
    const WindowChangeNotice notice(form);
    if (!form.enabled || text.empty() || form.focused() != &form.Text1)
        return;
    typeIntoText1(form, text, nativeScanCode, shift);
}

std::optional<char16_t> admitWordBoxKey(Form1& form, char16_t typed)
{
    const char16_t folded = foldLetter(typed);
    const std::optional<std::uint8_t> code = codePage1256Code(folded);
    if (!code)
        return std::nullopt;
    std::uint16_t keyCode = *code;
    if (form.Text2.onKeyPress)
        form.Text2.onKeyPress(keyCode);
    if (keyCode == 0)
        return std::nullopt;
    return folded;
}

namespace {

// How an edit turned one text into another: `removed` characters at `start`
// gave way to `inserted` characters of the new text.
struct Edit {
    std::size_t start;
    std::size_t removed;
    std::size_t inserted;
};

// The caret stands after what went in, so what follows it was there before.
Edit editBetween(std::u16string_view before, std::u16string_view after, int caret)
{
    const std::size_t afterCaret = after.size() - std::min(static_cast<std::size_t>(std::max(caret, 0)), after.size());
    std::size_t kept = 0; // at the end
    while (kept < before.size() && kept < afterCaret &&
           before[before.size() - 1 - kept] == after[after.size() - 1 - kept])
        ++kept;
    std::size_t start = 0;
    while (start < before.size() - kept && start < after.size() - kept && before[start] == after[start])
        ++start;
    return {start, before.size() - kept - start, after.size() - kept - start};
}

} // namespace

void wordBoxEdited(Form1& form, std::u16string text, int caret, WordSource source)
{
    const WindowChangeNotice notice(form);
    TextBox& box = form.Text2;
    const Edit edit = editBetween(box.text(), text, caret);
    std::u16string word = box.text();
    word.erase(edit.start, edit.removed);
    // Whatever made the edit (a key, an input method, a paste, the middle
    // button), its characters go through the rules of a typed key, and the
    // whole edit is one change: the box's Change judges what the player put
    // in, not a part of it.
    const WordBoxInsertion inserted = insertIntoWordBox(
        word, edit.start, std::u16string_view(text).substr(edit.start, edit.inserted), box.maxLength);
    box.selStart = static_cast<int>(inserted.caret);
    box.setText(inserted.text);
    wordPasted(form, source);
}

void focusMovedTo(Form1& form, Element* element)
{
    const WindowChangeNotice notice(form);
    form.setFocus(element);
}

void chooseListItem(Form1& form, ComboBox& list, int index)
{
    const WindowChangeNotice notice(form);
    if (form.enabled && isReachable(list))
        list.listIndex = index;
}

void moveCaret(Form1&, TextBox& box, int caret)
{
    box.selStart = std::clamp(caret, 0, static_cast<int>(box.text().size()));
}

void loadWindow(Form1& form)
{
    const WindowChangeNotice notice(form);
    if (form.onLoad)
        form.onLoad();
}

void activateWindow(Form1& form)
{
    const WindowChangeNotice notice(form);
    if (form.onActivate)
        form.onActivate();
    focusArrivingScreen(form, nullptr); // the first screen arrives with the window
}

void windowShown(Form1& form, bool shown)
{
    form.visible = shown;
}

void windowStateChanged(Form1& form, WindowState state)
{
    form.windowState = state;
}

bool closeWindow(Form1& form)
{
    if (!form.enabled)
        return false;
    if (form.onUnload)
        form.onUnload();
    return true;
}

} // namespace quorindale
