/*
 * Predicts and then checks the effect of one player move. expect or expectClick runs before the
 * move: it records the state the move could change and decides whether the move reaches the game
 * and whether it is quiet. broken runs after the move and compares the window with that record,
 * returning the first mismatch, or nothing. The two calls share only the stored expectation, so
 * each move needs its own expect before its broken. A move that does not reach the game is held to
 * changing nothing only when it is quiet.
 */
#include "tests/support/move_checks.h"

#include "game/play_mode.h"
#include "tests/support/game_rules.h"
#include "tests/support/report_text.h"
#include "window/letters.h"
#include "window/state.h"

#include <algorithm>

namespace quorindale {
namespace {

// A click that lands on something with no handler of its own (or on the bare
// board, which only takes the focus back) changes nothing in the game.
bool harmless(const Form1& form, const element::Element* hit)
{
    // Element kinds other than the four listed are never harmless, so a click on them is not held
    // to changing nothing.
    if (hit == nullptr || hit == &form.Picture1)
        return true;
    switch (hit->kind()) {
    case element::Kind::Panel:
        return !static_cast<const element::Panel*>(hit)->onClick;
    case element::Kind::Label:
        return !static_cast<const element::Label*>(hit)->onClick;
    case element::Kind::Image:
        return !static_cast<const element::Image*>(hit)->onClick;
    case element::Kind::Shape:
        return true;
    default:
        return false;
    }
}

int visibleLetters(Form1& form)
{
    int count = 0;
    // Counts every visible slot across all fifteen positions, blanks included.
    for (int p = 1; p <= 15; ++p)
        count += form.letterLabel(p).visible ? 1 : 0;
    return count;
}

} // namespace

void MoveChecks::expectClick(Form1& form, const FakePlatform& platform, Move move, element::Element& target,
                             element::Element* hit, int key)
{
    // A click reaches the game only when the window is enabled and the element hit is the target
    // itself.
    const bool reaches = form.enabled && hit == &target;
    expect(form, platform, move, reaches, key);
    // This replaces the default set by expect. A disabled window is always quiet, while a click
    // that misses its target is quiet only when it lands on something harmless; a miss that hits
    // another handler goes unchecked.
    expected_.quiet = !form.enabled || (!reaches && harmless(form, hit));
}

void MoveChecks::expect(Form1& f, const FakePlatform& platform, Move move, bool reaches, int key)
{
    Expectation& e = expected_;
    // Resetting the whole expectation keeps values from the previous move, such as trimmedWord,
    // out of this one.
    e = Expectation{};
    e.move = move;
    e.reaches = reaches;
    e.quiet = !reaches; // a key or a typed text that does not reach the game goes nowhere else
    e.key = key;
    // Key state is recorded only for a key move; a negative key leaves fill, blue and keyEnabled
    // at their defaults.
    if (key >= 0) {
        const auto k = static_cast<std::size_t>(key);
        e.fill = f.Sh[k].fillStyle;
        e.blue = f.Label[k].foreColor == element::blue;
        e.keyEnabled = f.La[k].enabled;
    }
    e.inProgress = f.Lblnoghte.visible;
    e.nearlySolved = f.nearlySolved == True16;
    e.twoPlayers = f.Image26.left == twoPlayerMarkerLeft;
    e.mistakes = f.mistakeCount;
    e.shown = visibleLetters(f);
    e.drawCursor = f.drawCursor;
    e.orderSize = static_cast<int>(f.List2.items.size());
    e.setupShown = f.Picture3.visible;
    e.messages = platform.messages.size();

    // The hint's letter is revealed when it reaches the typed-letter path and
    // every letter it may pick is carried by a key.
    e.revealAssured = !f.Picture3.visible && !f.Image12.visible;
    // Only the first fifteen characters are looked at. A hidden letter that no key carries clears
    // the assurance.
    for (std::size_t i = 0; i < f.secretWord.size() && i < 15; ++i) {
        const char16_t c = f.secretWord[i];
        if (c != u' ' && !f.letterLabel(static_cast<int>(i) + 1).visible && keyOf(c) < 0)
            e.revealAssured = false;
    }

    if ((move == Move::StartByEnter || move == Move::StartByClick) && e.twoPlayers) {
        // The start command trims blanks in two steps, and each step that
        // changes the box raises its Change, which empties a box equal to the
        // clipboard (or any box, when the clipboard cannot be read).
        const std::optional<std::u16string>& clipboard = platform.clipboard;
        std::u16string text = f.Text2.text();
        auto assign = [&](std::u16string next) {
            if (next == text)
                return;
            text = std::move(next);
            if (!clipboard || *clipboard == text)
                text.clear();
        };
        // Leading blanks go first and trailing ones second, each as a separate change. "  ab "
        // becomes "ab " and then "ab", and a clipboard holding "ab" would empty the box at the
        // second step. An all-blank box trims to empty at the first step.
        assign(text.substr(std::min(text.find_first_not_of(u' '), text.size())));
        const std::size_t last = text.find_last_not_of(u' ');
        assign(last == std::u16string::npos ? std::u16string() : text.substr(0, last + 1));
        e.trimmedWord = text;
    }
}

std::optional<std::string> MoveChecks::broken(Form1& f, const FakePlatform& p) const
{
    const Expectation& e = expected_;
    const int shown = visibleLetters(f);
    const std::string what = moveName(e.move);

    switch (e.move) {
    case Move::Key:
    case Move::Letter: {
        const auto k = static_cast<std::size_t>(e.key);
        const std::string key = keyName(k);
        const int fill = f.Sh[k].fillStyle;
        const bool blue = f.Label[k].foreColor == element::blue;
        // A guess that reached a game must leave the key disabled, marked right if its letter
        // occurs and wrong otherwise.
        if (e.reaches && e.inProgress) {
            const bool occurs = f.secretWord.find(keyboardAlphabet[k]) != std::u16string::npos;
            const bool wasUnplayed = e.fill == element::fillTransparent && !e.blue;
            if (occurs ? !(blue && fill == element::fillTransparent) : !(!blue && fill == element::fillUpwardDiagonal))
                return what + " guessed " + key + " but the key is not marked " + (occurs ? "right" : "wrong");
            if (f.La[k].enabled)
                return what + " guessed " + key + " but the key is still enabled";
            // Only a first guess of an absent letter costs a life; replaying a key, or guessing a
            // letter in the word, costs nothing.
            const int cost = wasUnplayed && !occurs ? 1 : 0;
            if (f.mistakeCount != e.mistakes + cost)
                return what + " guessed " + key + ": mistakeCount went from " + str(e.mistakes) + " to " +
                       str(f.mistakeCount) + ", not by " + str(cost);
            if (occurs && wasUnplayed && shown <= e.shown)
                return what + " guessed " + key + " rightly but revealed nothing";
        } else if (e.quiet) {
            if (fill != e.fill || blue != e.blue || f.La[k].enabled != e.keyEnabled || f.mistakeCount != e.mistakes)
                return what + " could not reach " + key + " but changed it or the mistakes";
        }
        break;
    }
    case Move::Hint: {
        const int price = priceFor(f.secretWord.size());
        // The check applies hintAffordable to the mistakes recorded before the move. For a
        // five-letter word the price is 3, so a hint is allowed while lifeCount minus the mistakes
        // minus 3 is at least 2.
        const bool allowed = e.reaches && e.inProgress && !e.nearlySolved && hintAffordable(e.mistakes, f.secretWord.size());
        if (allowed) {
            if (f.mistakeCount != e.mistakes + price)
                return "a hint allowed at " + str(e.mistakes) + " mistakes left mistakeCount at " +
                       str(f.mistakeCount) + ", not " + str(e.mistakes + price);
            if (e.revealAssured && shown <= e.shown)
                return "a hint was paid for but revealed nothing";
        } else if (e.reaches || e.quiet) {
            if (f.mistakeCount != e.mistakes || shown != e.shown)
                return "a hint that was not allowed changed the mistakes or the letters shown";
        }
        break;
    }
    case Move::NextByClick:
    case Move::NextByArrow:
        if (e.reaches) {
            // The mode is read after the move. In two-player mode the setup must return; during a
            // game only one message may be added; after a game a new deal must start.
            if (f.Label40.visible) {
                if (!f.Picture3.visible)
                    return what + " in two-player mode did not return to the setup screen";
            } else if (e.inProgress) {
                if (p.messages.size() != e.messages + 1 || !f.Lblnoghte.visible || f.mistakeCount != e.mistakes ||
                    f.drawCursor != e.drawCursor)
                    return what + " during a game did not just say that the word is not guessed yet";
            } else {
                // The cursor advances by one and wraps to 1 when it was 0 or at the end of the
                // order: with 5 entries, 2 goes to 3 and 5 goes to 1.
                const int cursor = (e.drawCursor == 0 || e.drawCursor >= e.orderSize) ? 1 : e.drawCursor + 1;
                if (!f.Lblnoghte.visible || !f.Timer1.isEnabled() || f.mistakeCount != 0 || !boardShowing(f))
                    return what + " after a game did not deal a new one";
                if (f.drawCursor != cursor)
                    return what + " moved drawCursor from " + str(e.drawCursor) + " to " + str(f.drawCursor) +
                           ", not to " + str(cursor);
            }
        } else if (e.quiet) {
            if (p.messages.size() != e.messages || f.drawCursor != e.drawCursor || f.Picture3.visible != e.setupShown)
                return what + " could not reach the next-word button but did something";
        }
        break;
    case Move::Back:
    case Move::Escape:
        if (e.reaches) {
            if (!f.Picture3.visible || f.dealFinished != True16 || f.defaultButton != &f.Command1)
                return what + " from the board did not return to the setup screen ready to start";
            if (f.Text2.visible && f.focused() != &f.Text2)
                return what + " in two-player mode left the focus off the word box";
        } else if (e.quiet && f.Picture3.visible != e.setupShown) {
            return what + " could not reach the back button but changed the screen";
        }
        break;
    case Move::StartByEnter:
    case Move::StartByClick: {
        const bool begun = boardShowing(f) && f.Lblnoghte.visible && f.Timer1.isEnabled() && f.mistakeCount == 0;
        if (e.reaches) {
            const std::u16string& word = e.trimmedWord;
            // A valid word has at least two characters and they are not all the same: "a" and "aa"
            // are refused, while "ab" starts a game.
            const bool valid = word.size() >= 2 && word.find_first_not_of(word.front()) != std::u16string::npos;
            if (!e.twoPlayers) {
                if (!begun || f.drawCursor != 1)
                    return what + " in one-player mode did not deal the first word of a fresh draw order";
            } else if (valid) {
                if (!begun || f.secretWord != word || f.drawCursor != 0)
                    return what + " with the word " + quotedText(word) + " did not start a two-player game with it";
            } else {
                // A refused word leaves the setup showing, with the trimmed text in the box and
                // drawCursor at 0.
                if (!f.Picture3.visible || f.drawCursor != 0 || f.Text2.text() != word)
                    return what + " with the word box " + quotedText(f.Text2.text()) + " should have refused, leaving " +
                           quotedText(word);
            }
            // After a click, or after any start that begins a game, Command1 must no longer be the
            // default button.
            if ((e.move == Move::StartByClick || begun) && f.defaultButton == &f.Command1)
                return what + " left Command1 the default button";
        } else if (e.quiet && (f.Picture3.visible != e.setupShown || f.drawCursor != e.drawCursor)) {
            return what + " could not reach the start command but did something";
        }
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

} // namespace quorindale
