#include "app/accessible_names.h"

#include "app/board_narrator.h"
#include "app/input.h"
#include "app/keyboard_focus.h"
#include "app/spoken_text.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/state.h"
#include "window/texts.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace quorindale {
namespace {

using namespace element;

bool visibleWithContainers(const Element& element)
{
    for (const Element* e = &element; e != nullptr; e = e->container) {
        if (!e->visible)
            return false;
    }
    return true;
}

const Panel& screenOf(const Element& element)
{
    const Element* outer = &element;
    while (outer->container != nullptr)
        outer = outer->container;
    return static_cast<const Panel&>(*outer);
}

// Something the player only reads.
AccessibleItem readable(Form1& form, const Element& element, std::u16string name)
{
    AccessibleItem item;
    item.screen = &screenOf(element);
    item.name = std::move(name);
    item.rect = clientRect(element);
    item.shown = panelSeen(form, *item.screen) && visibleWithContainers(element);
    return item;
}

// Something the player presses.
AccessibleItem control(Form1& form, Element& element, AccessibleRole role, std::u16string name)
{
    AccessibleItem item = readable(form, element, std::move(name));
    item.press = &element;
    item.role = role;
    item.rect = controlRect(form, element);
    item.enabled = item.shown && form.enabled && isReachable(element);
    item.focused = item.shown && form.focused() == &element;
    return item;
}

AccessibleItem word(Form1& form)
{
    const WordReading reading = readWord(form);
    AccessibleItem item = readable(form, form.Picture1, reading.text);
    item.rect = reading.rect;
    // Read while the boxes are still being dealt in, the word would give a
    // count that is not yet the word's: it is there once they all are.
    item.shown = item.shown && !reading.rect.empty() && !dealInRunning(form);
    if (reading.hidden > 0)
        item.name += filled(texts::wordHiddenCount, {decimal(reading.hidden)});
    return item;
}

AccessibleItem lives(Form1& form)
{
    ClientRect rect;
    for (int life = 1; life <= lifeCount; ++life) {
        if (const Image& image = form.life(life); image.visible)
            rect = united(rect, clientRect(image));
    }
    AccessibleItem item =
        readable(form, form.Picture1, filled(texts::livesLeft, {decimal(livesHeld(form)), decimal(lifeCount)}));
    item.rect = rect;
    item.shown = item.shown && !rect.empty();
    return item;
}

// Where the focus rests while a word is played: the letter box that typed
// letters pass through has no face, so the board's news is told from here.
// Announced, the news leaves the focus where it is. Without announcements
// a screen reader speaks what the focus comes to, and Orca 43 drops a name
// change that comes over Qt 6.4's bridge (it arrives as an object, not as
// text); so the status is then a pair of twins on the same spot, and each
// piece of news moves the focus to the other twin, which carries it. Only
// the one with the focus is shown; an announcing board has no second twin.
AccessibleItem boardStatus(Form1& form, unsigned twin)
{
    const BoardNarrator* narrator = BoardNarrator::of(form);
    const bool twins = narrator == nullptr || narrator->delivery() == NewsDelivery::FocusMove;
    if (!twins && twin == 1)
        return {};
    const unsigned told = narrator != nullptr ? narrator->tellings() : 0;
    AccessibleItem item = readable(form, form.Picture1, {});
    item.role = AccessibleRole::Status;
    item.shown = item.shown && (!twins || told % 2 == twin);
    // The twin without the focus has no place on screen either: a reader
    // that finds two objects alike in role, name and place takes them for
    // one, and would not tell the move.
    if (item.shown)
        item.rect = clientRect(form.Labeltop);
    item.focused = item.shown && form.focused() == &form.Text1;
    // Announced news is not the status's name as well: a reader speaks the
    // new name of what has the focus, and would tell the news twice.
    if (twins && narrator != nullptr && !narrator->news().empty())
        item.name = narrator->news();
    else
        item.name = texts::boardStatusName;
    return item;
}

// News told on the setup screen (why a start was refused, the category
// chosen, how many letters the word box holds) has no face there either.
// Announced, it comes from the control that has the keyboard's focus.
// Otherwise it is told as the board's is, by a pair of twin statuses over
// that control, which take the reader's focus in turn; they are gone as
// soon as the player types, moves or leaves.
AccessibleItem setupStatus(Form1& form, unsigned twin)
{
    const BoardNarrator* narrator = BoardNarrator::of(form);
    const bool stands = narrator != nullptr && narrator->setupNewsStands() &&
                        narrator->delivery() == NewsDelivery::FocusMove;
    AccessibleItem item = readable(form, form.Picture3, {});
    item.role = AccessibleRole::Status;
    // With the focus in the word box the box itself says the news
    // (qt/accessibility): a reader keeps its key echo quiet only there.
    item.shown = item.shown && stands && narrator->tellings() % 2 == twin && form.focused() != &form.Text2;
    item.rect = item.shown && form.focused() != nullptr ? clientRect(*form.focused()) : ClientRect{};
    item.focused = item.shown;
    item.name = stands ? narrator->news() : std::u16string(texts::boardStatusName);
    return item;
}

// The notice after "no" stands alone on the display check until the page
// opens: the focus, which was on the button it replaces, goes to it.
AccessibleItem helpNotice(Form1& form)
{
    AccessibleItem item = readable(form, form.Image54, std::u16string(texts::helpNoticeName));
    item.role = AccessibleRole::Status;
    item.focused = item.shown;
    return item;
}

AccessibleItem key(Form1& form, std::size_t i)
{
    AccessibleItem item = control(form, form.La[i], AccessibleRole::Button, form.Label[i].caption());
    if (form.Sh[i].fillStyle == fillUpwardDiagonal)
        item.description = texts::letterNotInWord;
    else if (form.Label[i].foreColor == blue)
        item.description = texts::letterInWord;
    return item;
}

using Describe = std::function<AccessibleItem(Form1&)>;

const std::vector<Describe>& describers()
{
    static const std::vector<Describe> all = [] {
        using R = AccessibleRole;
        std::vector<Describe> list{
            // The board.
            [](Form1& f) { return readable(f, f.Labeltop, f.Labeltop.caption()); },
            word,
            lives,
            [](Form1& f) { return control(f, f.Label46, R::Button, std::u16string(texts::nextWordTip)); },
            [](Form1& f) { return control(f, f.Label44, R::Button, std::u16string(texts::hintTip)); },
            [](Form1& f) { return control(f, f.Image2, R::Button, std::u16string(texts::backName)); },
            [](Form1& f) { return boardStatus(f, 0); },
            [](Form1& f) { return boardStatus(f, 1); },
        };
        // The keyboard, row by row from the right.
        for (std::size_t i = 0; i < keyCount; ++i)
            list.push_back([i](Form1& f) { return key(f, i); });
        list.insert(list.end(), {
            // The setup screen.
            [](Form1& f) {
                AccessibleItem item = control(f, f.Image13, R::RadioButton, std::u16string(texts::twoPlayerName));
                item.checked = twoPlayerMode(f);
                return item;
            },
            [](Form1& f) {
                AccessibleItem item = control(f, f.Image14, R::RadioButton, std::u16string(texts::onePlayerName));
                item.checked = !twoPlayerMode(f);
                return item;
            },
            [](Form1& f) { return readable(f, f.Label40, f.Label40.caption()); },
            [](Form1& f) { return readable(f, f.Label37, f.Label37.caption()); },
            [](Form1& f) { return control(f, f.Label35, R::Link, std::u16string(texts::suggestWordName)); },
            [](Form1& f) { return control(f, f.image15, R::Button, std::u16string(texts::startGameName)); },
            [](Form1& f) { return control(f, f.Label48, R::Link, f.Label48.caption()); },
            [](Form1& f) { return setupStatus(f, 0); },
            [](Form1& f) { return setupStatus(f, 1); },
            // The display check.
            [](Form1& f) { return readable(f, f.Image53, std::u16string(texts::displayQuestionName)); },
            [](Form1& f) { return readable(f, f.Label45, f.Label45.caption()); },
            [](Form1& f) { return control(f, f.Image51, R::Button, std::u16string(texts::yesName)); },
            [](Form1& f) { return control(f, f.Image52, R::Button, std::u16string(texts::noName)); },
            helpNotice,
        });
        return list;
    }();
    return all;
}

} // namespace

std::size_t accessibleItemCount()
{
    return describers().size();
}

AccessibleItem accessibleItem(Form1& form, std::size_t index)
{
    return describers().at(index)(form);
}

std::u16string accessiblePanelName(const Form1& form, const Panel& panel)
{
    if (&panel == &form.Picture1)
        return std::u16string(texts::boardName);
    if (&panel == &form.Picture6)
        return std::u16string(texts::keyboardName);
    if (&panel == &form.Picture3)
        return std::u16string(texts::setupName);
    if (&panel == &form.Piclan)
        return std::u16string(texts::displayCheckName);
    return {};
}

bool panelSeen(const Form1& form, const Panel& panel)
{
    if (!panel.visible)
        return false;
    if (&panel == &form.Piclan)
        return displayCheckShowing(form);
    if (&panel == &form.Picture3)
        return setupScreenShowing(form) && !displayCheckShowing(form);
    return boardShowing(form);
}

std::u16string accessibleWidgetName(const Form1& form, const Element& element)
{
    if (&element == &form.Combo1)
        return std::u16string(texts::categoryName);
    if (&element == &form.Text2) {
        std::u16string prompt(texts::wordPrompt);
        while (!prompt.empty() && prompt.back() == u' ')
            prompt.pop_back();
        return prompt;
    }
    return {};
}

} // namespace quorindale
