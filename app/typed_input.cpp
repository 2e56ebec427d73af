/*
 * Turns text typed into the board's hidden box Text1 into game actions. typeIntoText1 folds the
 * text, or maps a Latin-layout key by its position, and sets Text1. That raises text1Change, which
 * maps the text to a key index, clears the box, and then asks for the hint or evaluates the
 * letter. Keys that change nothing are explained by the narrator instead.
 */
#include "app/typed_input.h"

#include "app/board_narrator.h"
#include "app/key_codes.h"
#include "app/latin_keys.h"
#include "app/navigation.h"
#include "app/typed_text_fold.h"
#include "game/guess.h"
#include "game/hint.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/state.h"

#include <algorithm>

namespace quorindale {

std::optional<int> typedKey(std::u16string_view text)
{
    // "0" is tested before the length check; any other text must be one character of
    // keyboardAlphabet, and its index is the key, so the third entry gives 2.
    if (text == u"0")
        return hintKey;
    if (text.size() != 1)
        return std::nullopt;
    const auto found = std::find(keyboardAlphabet.begin(), keyboardAlphabet.end(), text.front());
    if (found == keyboardAlphabet.end())
        return std::nullopt;
    return static_cast<int>(found - keyboardAlphabet.begin());
}

namespace {

// A key on the board that changes nothing a player sees is told why to the
// player who hears the board; true when it was such a key.
bool toldWhyNothing(Form1& form, std::optional<int> key)
{
    BoardNarrator* narrator = BoardNarrator::of(form);
    // There is nothing to tell without a key, without a narrator, or away from the board.
    if (!key || narrator == nullptr || !boardShowing(form))
        return false;
    if (dealInRunning(form)) {
        narrator->tellDealInUnderWay();
        return true;
    }
    if (*key == hintKey) {
        if (hintRefusal(form) == HintRefusal::None)
            return false;
        narrator->tellHintRefused();
        return true;
    }
    // A disabled La entry marks a letter already tried; La and Label are indexed by the same key
    // through at().
    if (gameInProgress(form) && !gameDecided(form) && !form.La.at(static_cast<std::size_t>(*key)).enabled) {
        narrator->tellLetterTriedAgain(form.Label.at(static_cast<std::size_t>(*key)).caption());
        return true;
    }
    return false;
}

} // namespace

void text1Change(Form1& form)
{
    const std::u16string typed = form.Text1.text();
    // A key the narrator explains is cleared before any game rule sees it.
    if (!typed.empty() && toldWhyNothing(form, typedKey(typed))) {
        form.Text1.setText(u"");
        return;
    }
    if (setupScreenShowing(form) || dealInRunning(form) || !gameInProgress(form)) {
        form.Text1.setText(u"");
        return;
    }
    form.Text1.setText(u""); // raises this Change once more, with nothing in the box
    // The key is read from the copy taken before the box was cleared.
    const std::optional<int> key = typedKey(typed);
    if (!key)
        return;
    if (*key == hintKey) {
        if (form.Label44.enabled && boardShowing(form))
            hintRequest(form);
        return;
    }
    keyEvaluation(form, *key);
    form.Text1.setText(u"");
}

void formKeyDown(Form1& form, std::int16_t keyCode, std::int16_t)
{
    if (keyCode != keyRight)
        return;
    // Only the right arrow does anything, and only while Label46 is enabled on the board; shift is
    // ignored.
    if (form.Label46.enabled && boardShowing(form))
        nextWord(form);
}

void text1LostFocus(Form1& form)
{
    if (boardShowing(form))
        form.setFocus(&form.Text1);
}

void typeIntoText1(Form1& form, std::u16string_view text, std::uint32_t nativeScanCode, bool shift)
{
    std::u16string typed = foldTypedText(text);
    // The unfolded text decides whether it came from a Latin layout; if its scan code gives no
    // game key, the folded text is kept.
    if (isLatinTypedText(text)) {
        if (const std::optional<char16_t> letter = persianLetterForKey(nativeScanCode, shift))
            typed = std::u16string(1, *letter);
    }
    form.Text1.setText(std::move(typed));
}

} // namespace quorindale
