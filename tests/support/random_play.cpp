/*
 * Drives the game with a seeded pseudo-random player. choose weighs the moves that fit the current
 * screen, perform carries one out through clicks, typing and key presses on the Form1, and playOne
 * wraps a single event, sometimes adding input that the platform's pumps deliver inside it or that
 * runs from a queue right after it. Before a top-level move, MoveChecks notes what that move must
 * do; after the event the game rules are checked first, then that expectation, and the first break
 * comes back as text. The tally counts sessions, events, games, wins and other outcomes, and a
 * ring of recent notes gives a failure its context. When the program ends through an Esc inside a
 * pump, a new session starts with a fresh Game seeded from the same stream.
 */
#include "tests/support/random_play.h"

#include "app/input.h"
#include "data/categories.h"
#include "model/value_types.h"
#include "tests/support/report_text.h"
#include "tests/support/word_box_typing.h"
#include "window/letters.h"
#include "window/state.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace quorindale {
namespace {

// The caller passes a point relative to the element's container; adding the left and top of each
// enclosing panel, out to the outermost one, gives its position in the window.
void absolutePoint(const element::Element& element, float& x, float& y)
{
    for (const element::Panel* panel = element.container; panel != nullptr; panel = panel->container) {
        x += panel->left;
        y += panel->top;
    }
}

} // namespace

// The seed fixes the whole run, because both the Game's own seed and every later choice come from
// this one stream. newSession increments the session count, and the assignment afterwards pins it
// at 1 for the first session.
RandomPlay::RandomPlay(std::uint64_t seed) : state_(seed)
{
    newSession();
    tally_.sessions = 1;
}

// splitmix64: small, fast, and the same on every standard library, so a
// seed replays the same run wherever the tests are built.
std::uint64_t RandomPlay::next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomPlay::below(int n)
{
    // Drops the low 11 bits and takes the rest modulo n, so below(6) gives 0 to 5. n must be
    // positive, since zero would divide by zero.
    return static_cast<int>((next() >> 11) % static_cast<std::uint64_t>(n));
}

void RandomPlay::newSession()
{
    // The new Game is seeded from the stream, so a replay rebuilds the same sequence of games.
    // form_ and platform_ point into it and stay valid until the next newSession replaces game_.
    game_ = std::make_unique<Game>(static_cast<unsigned>(next()));
    form_ = &game_->form;
    platform_ = &game_->platform;
    ++tally_.sessions;
    // Rules, the pump budget, the nesting depth and the tick flag all belonged to the old game and
    // start over with the new one.
    rules_ = GameRules();
    pumpBudget_ = 0;
    depth_ = 0;
    insideTick_ = false;
}

void RandomPlay::note(std::string description)
{
    std::string line;
    // A top-level note carries the event's number. playOne increments events before any note, so
    // the first event reads "#0". A nested note is indented two spaces per level of depth instead.
    if (depth_ == 0)
        line.append("#").append(str(tally_.events - 1)).append(" ");
    else
        line = std::string(static_cast<std::size_t>(2 * depth_), ' ') + "in a pump: ";
    line += description;
    // recent_ is a fixed ring: recentNext_ only grows, and its remainder by the ring's size picks
    // the slot, so once the ring is full the oldest line is overwritten.
    recent_[recentNext_ % recent_.size()] = std::move(line);
    ++recentNext_;
}

std::string RandomPlay::recentEvents() const
{
    std::string out;
    const std::size_t size = recent_.size();
    const std::size_t first = recentNext_ > size ? recentNext_ - size : 0;
    for (std::size_t i = first; i < recentNext_; ++i)
        out += "  " + recent_[i % size] + "\n";
    return out;
}

Move RandomPlay::choose(bool nested)
{
    Form1& f = form();
    const bool board = boardShowing(f);
    const bool setup = f.Picture3.visible;
    const bool dealing = f.Timer1.isEnabled();
    const bool inProgress = f.Lblnoghte.visible;
    // The keyboard counts as live when at least one key in La is enabled.
    const bool keysLive = std::any_of(f.La.begin(), f.La.end(), [](const auto& key) { return key.enabled; });

    // One weight per move, indexed by the enum's value; a move left at zero cannot be drawn.
    std::array<int, static_cast<std::size_t>(Move::Count)> weight{};
    auto w = [&weight](Move move) -> int& { return weight[static_cast<std::size_t>(move)]; };

    // Whatever the screen, the player may do something pointless.
    w(Move::Key) = 2;
    w(Move::Letter) = 2;
    w(Move::FoldedLetter) = 2;
    w(Move::OddCharacter) = 1;
    w(Move::Paste) = 1;
    w(Move::LatinKey) = 2;
    w(Move::OtherKey) = 1;
    w(Move::Focus) = 1;
    w(Move::RandomClick) = 2;
    // While Timer1 runs on the board, ticks weigh 40 against the rest, so a deal is usually played
    // through; with the timer stopped, a tick burst stays rare but possible.
    w(Move::Ticks) = dealing ? (board ? 40 : 10) : 1;

    if (board) {
        w(Move::BoardClick) += 1;
        // Three board cases: in progress with live keys, the player mostly clicks keys and types
        // letters; not in progress, the player mostly goes on to the next word or leaves; in
        // progress with every key disabled, each of these controls gets only one.
        if (inProgress && keysLive) {
            w(Move::Key) += 30;
            w(Move::Letter) += 20;
            w(Move::LatinKey) += 4;
            w(Move::FoldedLetter) += 3;
            w(Move::Hint) += 5;
            w(Move::NextByClick) += 2;
            w(Move::NextByArrow) += 2;
            w(Move::Back) += 1;
            w(Move::Escape) += 1;
        } else if (!inProgress) {
            w(Move::NextByClick) += 12;
            w(Move::NextByArrow) += 8;
            w(Move::Back) += 4;
            w(Move::Escape) += 4;
            w(Move::Hint) += 1;
        } else {
            w(Move::NextByClick) += 1;
            w(Move::NextByArrow) += 1;
            w(Move::Back) += 1;
            w(Move::Escape) += 1;
            w(Move::Hint) += 1;
        }
    }
    if (setup) {
        w(Move::TwoPlayers) += 3;
        w(Move::OnePlayer) += 3;
        w(Move::Category) += 12;
        w(Move::StartByEnter) += 8;
        w(Move::StartByClick) += 8;
        w(Move::Clipboard) += 1;
        // The word box moves only gain weight while Label40 is visible.
        if (f.Label40.visible) {
            w(Move::WordBox) += 12;
            w(Move::EraseWordBox) += 3;
        }
    }
    if (nested) {
        // Inside a pump the player may press Esc anywhere, even where it ends
        // the program; a tick never runs inside a tick of the same timer.
        w(Move::Escape) += 2;
        // Ticks are barred inside a tick, because tickOnce would return without ticking anyway.
        w(Move::Ticks) = (dealing && !insideTick_) ? 6 : 0;
    } else if (!board) {
        // Off the board at top level, Esc is barred, because playOne reports any end of the
        // program on a move of the player as a failure. Leaving the board also ends a marathon.
        w(Move::Escape) = 0;
        marathon_ = false;
    }
    // In a marathon the moves that could leave the board or click it away are barred, so next word
    // follows next word until the draw order runs out.
    if (marathon_ && board) {
        // Next word after next word, until the draw order runs out.
        w(Move::Back) = 0;
        w(Move::Escape) = 0;
        w(Move::RandomClick) = 0;
    }

    int total = 0;
    for (int x : weight)
        total += x;
    // Roulette pick over the running sum of weights. With weights 2, 2, 2 and r = 3, the first
    // move's span is skipped (3 - 2 = 1) and the second is chosen, since 1 < 2.
    int r = below(total);
    for (std::size_t i = 0; i < weight.size(); ++i) {
        if (r < weight[i])
            return static_cast<Move>(i);
        r -= weight[i];
    }
    // Key always weighs at least 2, so total is positive and the loop returns first; this line
    // only gives every path a value.
    return Move::Ticks;
}

int RandomPlay::pickKey()
{
    Form1& f = form();
    // skill_ is the chance of picking a key the word still needs: at 0.6, draws 0 to 599 out of
    // 1000 look for one.
    if (static_cast<double>(below(1000)) < skill_ * 1000.0) {
        // A key the word still needs, as a player who knows the word would pick.
        std::array<int, 15> wanted{};
        int count = 0;
        for (char16_t c : f.secretWord) {
            const int key = keyOf(c);
            // Letters without a key, where keyOf is negative, are skipped, and at most 15 entries
            // are kept.
            if (key < 0 || count == static_cast<int>(wanted.size()))
                continue;
            const auto k = static_cast<std::size_t>(key);
            // A key counts once per occurrence, so a needed letter that appears twice in the word
            // is twice as likely to be picked.
            if (f.Sh[k].fillStyle == element::fillTransparent && f.Label[k].foreColor == element::black)
                wanted[static_cast<std::size_t>(count++)] = key;
        }
        if (count > 0)
            return wanted[static_cast<std::size_t>(below(count))];
    }
    // Reached on an unskilled draw or when no key is wanted; each of the keyCount keys is then
    // equally likely.
    return below(keyCount);
}

void RandomPlay::tickOnce()
{
    // A tick whose pumps deliver a Ticks move would otherwise run the timer inside its own tick.
    if (insideTick_)
        return;
    insideTick_ = true;
    ++tally_.ticks;
    // If the tick throws, insideTick_ stays set until playOne clears it after the catch.
    game_->tick(form().Timer1);
    insideTick_ = false;
}

// A click lands on a point of the window, and whatever lies on top there
// takes it, just as the view routes the mouse.
element::Element* RandomPlay::hitOn(element::Element& element, float fx, float fy)
{
    // fx and fy are fractions of the element's size, so 0.5, 0.5 aims at its centre; absolutePoint
    // then turns that point into window coordinates.
    float x = element.left + element.width * fx;
    float y = element.top + element.height * fy;
    absolutePoint(element, x, y);
    // The result may be another element lying on top, or null; clickOn clicks only when something
    // is there.
    return elementAt(form(), x, y);
}

void RandomPlay::clickOn(element::Element& element, float fx, float fy)
{
    if (element::Element* hit = hitOn(element, fx, fy))
        clickElement(form(), *hit);
}

void RandomPlay::type(std::u16string_view text, std::uint32_t scanCode, bool shift)
{
    typeIntoFocused(form(), text, scanCode, shift);
}

std::u16string RandomPlay::randomWord()
{
    Form1& f = form();
    std::u16string word;
    // One in eight draws returns a word from a random category's list, one in eight a single
    // letter repeated one to four times, one in eight two to five letters with one leading and two
    // trailing spaces, and the other five in eight the mix built below.
    switch (below(8)) {
    case 0: {
        const auto& list = f.List1[static_cast<std::size_t>(below(categoryCount))].items;
        // Each category list must be non-empty here, since below(0) would divide by zero.
        return list[static_cast<std::size_t>(below(static_cast<int>(list.size())))];
    }
    case 1:
        return std::u16string(static_cast<std::size_t>(1 + below(4)), randomLetter());
    case 2:
        word = u" ";
        for (int i = 2 + below(4); i > 0; --i)
            word += randomLetter();
        return word + u"  ";
    default:
        break;
    }
    static constexpr std::u16string_view otherLetters = u"\u0621\u0623\u0624\u0625\u0649\u064B";
    static constexpr std::u16string_view latin = u"aZ7-";
    for (int i = 1 + below(16); i > 0; --i) {
        const int r = below(100);
        if (r < 70)
            word += randomLetter();
        else if (r < 80)
            word += u' ';
        else if (r < 85)
            word += u'\u0629'; // teh marbuta: accepted by the box, carried by no key
        else if (r < 89)
            word += otherLetters[static_cast<std::size_t>(below(static_cast<int>(otherLetters.size())))];
        else if (r < 92)
            word += below(2) == 0 ? u'\u06CC' : u'\u0643';
        else if (r < 95)
            word += latin[static_cast<std::size_t>(below(static_cast<int>(latin.size())))];
        else if (r < 97)
            word += u'\b';
        else
            word += static_cast<char16_t>(below(0x10000));
    }
    return word;
}

void RandomPlay::perform(Move move, bool nested)
{
    Form1& f = form();
    FakePlatform& p = platform();
    switch (move) {
    case Move::Key: {
        const int key = pickKey();
        element::Label& area = f.La[static_cast<std::size_t>(key)];
        note("click " + keyName(static_cast<std::size_t>(key)));
        // Only a top-level move is judged; input inside a pump may do anything the rules allow, so
        // it sets no expectation.
        if (!nested)
            expectClick(move, area, 0.5f, key);
        // The click goes through hitOn, so whatever covers the key's centre takes it.
        clickOn(area);
        break;
    }
    case Move::Letter: {
        const int key = pickKey();
        const std::u16string letter(1, keyboardAlphabet[static_cast<std::size_t>(key)]);
        note("type " + quotedText(letter));
        if (!nested)
            expect(move, f.enabled && f.focused() == &f.Text1 && !f.Picture3.visible && !f.Image12.visible, key);
        type(letter);
        break;
    }
    case Move::FoldedLetter: {
        static constexpr std::array<std::u16string_view, 5> forms{u"\u06CC", u"\u0643", u"\u06F0", u"\u0660", u"0"};
        const std::u16string_view text = forms[static_cast<std::size_t>(below(static_cast<int>(forms.size())))];
        note("type " + quotedText(text));
        type(text);
        break;
    }
    case Move::OddCharacter: {
        // A quarter of the time this is a control character below 0x20; otherwise it is any 16-bit
        // code unit, lone surrogate halves included.
        const auto c = static_cast<char16_t>(oneIn(4) ? below(0x20) : below(0x10000));
        const std::u16string text(1, c);
        note("type " + codePoints(text));
        type(text);
        break;
    }
    case Move::Paste: {
        std::u16string text;
        for (int i = 2 + below(5); i > 0; --i) {
            switch (below(4)) {
            case 0: text += u'0'; break;
            case 1: text += static_cast<char16_t>(below(0x10000)); break;
            default: text += randomLetter(); break;
            }
        }
        note("paste " + quotedText(text));
        type(text);
        break;
    }
    case Move::LatinKey: {
        static constexpr std::u16string_view latin =
            u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789[];',./\\`-=";
        const std::u16string text(1, latin[static_cast<std::size_t>(below(static_cast<int>(latin.size())))]);
        // The scan code, from 10 to 61, is drawn apart from the character, so the text and the key
        // said to produce it need not agree.
        const auto scanCode = static_cast<std::uint32_t>(10 + below(52));
        const bool shift = oneIn(3);
        note("type " + quotedText(text) + " on scan code " + str(scanCode) + (shift ? " with shift" : ""));
        type(text, scanCode, shift);
        break;
    }
    case Move::Hint: {
        note("click the hint Label44");
        // The hint counts as paid when the mistake count rose by at least two across the click;
        // only a top-level hint is counted.
        const int before = f.mistakeCount;
        if (!nested)
            expectClick(move, f.Label44);
        clickOn(f.Label44);
        if (!nested && f.mistakeCount >= before + 2)
            ++tally_.hintsPaid;
        break;
    }
    case Move::NextByClick:
    case Move::NextByArrow: {
        // Pump count before the move; a rise of at least keyCount during it is counted below as a
        // new game.
        const int pumps = p.pumpCount;
        if (move == Move::NextByClick) {
            note("click next word Label46");
            if (!nested)
                expectClick(move, f.Label46);
            clickOn(f.Label46);
        } else {
            // Shift state is drawn from 0 to 7.
            const auto shift = static_cast<std::int16_t>(below(8));
            note("press right arrow, shift " + str(shift));
            if (!nested)
                expect(move, f.enabled && f.Label46.enabled && boardShowing(f));
            pressKey(f, keyRight, shift);
        }
        if (!nested && p.pumpCount >= pumps + keyCount) {
            ++tally_.games;
            // A game that began while the draw order stood at its end used it up, which also ends
            // any marathon.
            if (checks_.drawOrderWasAtItsEnd()) {
                ++tally_.drawOrdersUsedUp;
                marathon_ = false;
            }
            // Each new game draws a fresh skill from four levels for pickKey.
            skill_ = std::array{0.05, 0.3, 0.6, 0.9}[static_cast<std::size_t>(below(4))];
        }
        break;
    }
    case Move::Back:
        note("click back Image2");
        if (!nested)
            expectClick(move, f.Image2);
        clickOn(f.Image2);
        break;
    case Move::Escape:
        note("press Esc");
        if (!nested)
            expect(move, f.enabled && boardShowing(f));
        pressKey(f, keyEscape, 0);
        break;
    case Move::OtherKey: {
        static constexpr std::array<std::int16_t, 10> codes{37, 38, 40, 9, 8, 46, 65, 48, 112, 32};
        const std::int16_t code = codes[static_cast<std::size_t>(below(static_cast<int>(codes.size())))];
        const auto shift = static_cast<std::int16_t>(below(8));
        note("press key code " + str(code) + ", shift " + str(shift));
        pressKey(f, code, shift);
        break;
    }
    case Move::TwoPlayers:
        note("click two players Image13");
        clickOn(f.Image13);
        break;
    case Move::OnePlayer:
        note("click one player Image14");
        clickOn(f.Image14);
        break;
    case Move::Category: {
        // The drop-down list takes a choice only while the player can reach it.
        if (!f.enabled || !isReachable(f.Combo1)) {
            note("category list out of reach");
            break;
        }
        const int index = below(categoryCount);
        note("choose category " + str(index));
        f.Combo1.listIndex = index;
        break;
    }
    case Move::WordBox: {
        // The word box takes the focus only when it is reachable; otherwise the typing goes to
        // whatever already holds the focus.
        if (f.enabled && isReachable(f.Text2))
            focusMovedTo(f, &f.Text2);
        const std::u16string word = randomWord();
        note("type into the word box " + quotedText(word));
        for (char16_t c : word)
            type(std::u16string_view(&c, 1));
        break;
    }
    case Move::EraseWordBox: {
        if (f.enabled && isReachable(f.Text2))
            focusMovedTo(f, &f.Text2);
        const int count = 1 + below(16);
        note("press backspace " + str(count) + " times");
        for (int i = 0; i < count; ++i)
            type(u"\b");
        break;
    }
    case Move::Clipboard:
        // One in eight makes the clipboard unreadable, two copy the word box's text, two copy a
        // random word, and the remaining three leave it empty.
        switch (below(8)) {
        case 0:
            note("clipboard unreadable");
            p.clipboard = std::nullopt;
            break;
        case 1:
        case 2:
            note("copy the word box's text " + quotedText(f.Text2.text()));
            p.clipboard = f.Text2.text();
            break;
        case 3:
        case 4: {
            std::u16string word = randomWord();
            note("copy " + quotedText(word));
            p.clipboard = std::move(word);
            break;
        }
        default:
            note("clipboard emptied");
            p.clipboard = std::u16string();
            break;
        }
        break;
    case Move::StartByEnter:
    case Move::StartByClick: {
        const int pumps = p.pumpCount;
        if (move == Move::StartByEnter) {
            note("press Enter");
            if (!nested)
                expect(move, f.enabled && f.defaultButton == &f.Command1 && f.Command1.enabled);
            pressKey(f, keyReturn, 0);
        } else {
            // fx runs from 0.05 to 0.446, keeping the click within the left half of image15.
            const float fx = 0.05f + 0.4f * static_cast<float>(below(100)) / 100.0f;
            note("click the left half of the start button image15");
            if (!nested)
                expectClick(move, f.image15, fx);
            clickOn(f.image15, fx, 0.5f);
        }
        if (!nested && p.pumpCount >= pumps + keyCount) {
            ++tally_.games;
            skill_ = std::array{0.05, 0.3, 0.6, 0.9}[static_cast<std::size_t>(below(4))];
            // Now and then the player stays on the board through a whole
            // short category, so that its draw order runs out and is rebuilt.
            if (!f.Label40.visible && f.List1[f.categoryIndex].items.size() <= 63 && oneIn(40))
                marathon_ = true;
        }
        break;
    }
    case Move::Ticks: {
        const int count = 1 + below(40);
        // count is drawn before this check, so the random stream advances alike whether or not the
        // timer ticks.
        if (insideTick_ || !f.Timer1.isEnabled()) {
            note("no tick: Timer1 is stopped or inside its own tick");
            break;
        }
        note(str(count) + " ticks of Timer1");
        // The burst stops early once the timer switches itself off.
        for (int i = 0; i < count && f.Timer1.isEnabled(); ++i)
            tickOnce();
        break;
    }
    case Move::Focus: {
        // Tab and the mouse move the focus among the boxes the player can reach.
        std::vector<element::Element*> targets{&f.Text1, nullptr};
        if (isReachable(f.Text2))
            targets.push_back(&f.Text2);
        if (isReachable(f.Combo1))
            targets.push_back(&f.Combo1);
        element::Element* target = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
        note("the focus moves to " + (target != nullptr ? target->name() : std::string("nothing")));
        focusMovedTo(f, target);
        break;
    }
    case Move::BoardClick: {
        // A bare spot of the board, left of the keyboard, below the lives.
        note("click the bare board");
        // A fixed window point; whatever lies on top of it there takes the click, if anything
        // does.
        if (element::Element* hit = elementAt(f, 170, 2470))
            clickElement(f, *hit);
        break;
    }
    case Move::RandomClick: {
        // clientWidth and clientHeight must be at least 1 for below to work.
        const auto x = static_cast<float>(below(static_cast<int>(f.clientWidth)));
        const auto y = static_cast<float>(below(static_cast<int>(f.clientHeight)));
        element::Element* hit = elementAt(f, x, y);
        note("click at " + str(static_cast<long>(x)) + "," + str(static_cast<long>(y)) + " on " +
             (hit != nullptr ? hit->name() : std::string("nothing")));
        if (hit != nullptr)
            clickElement(f, *hit);
        break;
    }
    case Move::Count:
        break;
    }
}

void RandomPlay::armPump()
{
    // Odds of 1 let every pump deliver; at 4096 a pump delivers only one time in 4096.
    static constexpr std::array<int, 5> odds{1, 2, 16, 256, 4096};
    // One to four nested events may arrive during this event.
    pumpBudget_ = 1 + below(4);
    pumpOdds_ = odds[static_cast<std::size_t>(below(static_cast<int>(odds.size())))];
    // The hook captures this; playOne clears it after every event, so it never outlives the event
    // it was armed for.
    platform().onEveryPump = [this] { onPump(); };
}

void RandomPlay::onPump()
{
    // No nested input once the budget is spent or the program has ended.
    if (pumpBudget_ <= 0 || platform().endCount > 0)
        return;
    // A disabled window takes no input, so with the timer off nothing at all
    // can arrive; begin and the draw order pump thousands of times like that.
    if (!form().enabled && !form().Timer1.isEnabled())
        return;
    if (pumpOdds_ > 1 && !oneIn(pumpOdds_))
        return;
    --pumpBudget_;
    ++tally_.nestedEvents;
    ++depth_;
    perform(choose(true), true);
    --depth_;
}

void RandomPlay::runQueuedInput()
{
    // What the pumps did not take, the main loop delivers afterwards.
    FakePlatform& p = platform();
    // Delivered input may queue more, so each of up to four rounds swaps out the current queue and
    // runs it; whatever is still queued after the fourth round is dropped.
    for (int round = 0; round < 4 && !p.pendingInput.empty(); ++round) {
        std::deque<std::function<void()>> waiting;
        waiting.swap(p.pendingInput);
        for (auto& input : waiting) {
            // Input that follows an end of the program is not delivered.
            if (p.endCount > 0)
                break;
            input();
        }
    }
    p.pendingInput.clear();
}

void RandomPlay::expectClick(Move move, element::Element& target, float fx, int key)
{
    // The expectation receives the element the click will actually land on, which may differ from
    // the target.
    checks_.expectClick(form(), platform(), move, target, hitOn(target, fx), key);
}

void RandomPlay::expect(Move move, bool reaches, int key)
{
    checks_.expect(form(), platform(), move, reaches, key);
}

std::optional<std::string> RandomPlay::brokenExpectation()
{
    // Judged only when a top-level move set an expectation and no nested event ran during it,
    // since nested input may have changed anything.
    if (!checks_.expecting() || tally_.nestedEvents != nestedBefore_)
        return std::nullopt;
    ++tally_.judged;
    return checks_.broken(form(), platform());
}

std::optional<std::string> RandomPlay::playOne()
{
    ++tally_.events;
    // Clearing the old expectation and recording the nested count lets brokenExpectation tell
    // whether this event ran alone.
    checks_.forget();
    nestedBefore_ = tally_.nestedEvents;
    const bool wasInProgress = form().Lblnoghte.visible;
    std::optional<std::string> broken;
    Move move = Move::Count;
    try {
        // One event in four arms the pumps, and one in ten queues one to three more moves.
        if (oneIn(4))
            armPump();
        if (oneIn(10)) {
            // Input that arrives while this event runs: the first pump inside
            // it delivers it, or else the main loop right after.
            for (int i = 1 + below(3); i > 0; --i) {
                const Move queued = choose(true);
                // The queued move runs later as nested input, one level deeper, and is counted as
                // a nested event.
                platform().pendingInput.push_back([this, queued] {
                    ++tally_.nestedEvents;
                    ++depth_;
                    note(std::string("queued ") + moveName(queued) + ":");
                    perform(queued, true);
                    --depth_;
                });
            }
        }
        move = choose(false);
        if (move == Move::Ticks) {
            // Half the bursts run 1 to 20 ticks, the other half 20 to 319.
            const int count = oneIn(2) ? 1 + below(20) : 20 + below(300);
            note(str(count) + " ticks of Timer1");
            // A stopped timer does not tick, so the burst ends with the deal-in.
            for (int tick = 1; tick <= count && !broken && form().Timer1.isEnabled(); ++tick) {
                tickOnce();
                runQueuedInput();
                if (platform().endCount > 0)
                    break;
                // The rules are checked after every tick, so a failure names the tick that broke
                // them.
                if (auto rule = rules_.broken(form(), platform()))
                    broken = "after tick " + str(tick) + " of " + str(count) + ": " + *rule;
            }
        } else {
            perform(move, false);
            runQueuedInput();
        }
    } catch (const ByteOverflow& e) {
        broken = std::string("a byte overflowed: ") + e.what();
    } catch (const std::exception& e) {
        broken = std::string("an exception escaped: ") + e.what();
    } catch (...) {
        broken = "an unknown exception escaped";
    }
    // Hook, queue, budget, depth and tick flag are cleared even after an exception, so nothing
    // from this event leaks into the next one.
    platform().onEveryPump = nullptr;
    platform().pendingInput.clear();
    pumpBudget_ = 0;
    depth_ = 0;
    insideTick_ = false;
    if (broken)
        return broken;

    if (platform().endCount > 0) {
        // Only Esc inside a pump may reach the setup screen's Esc, which ends
        // the program; the player's own Esc is pressed on the board alone.
        if (tally_.nestedEvents == nestedBefore_)
            return std::string("the program ended on a move of the player: ") + moveName(move);
        note("the program ended; a new session starts");
        newSession();
        return std::nullopt;
    }
    // A game that was in progress and has now ended counts as a win or a loss by the caption of
    // Labeltop; any other caption counts as neither.
    if (wasInProgress && !form().Lblnoghte.visible) {
        if (form().Labeltop.caption() == wonCaption)
            ++tally_.wins;
        else if (form().Labeltop.caption() == lostCaption)
            ++tally_.losses;
    }
    // The rules are checked before the move's expectation, so a broken rule is the failure
    // reported.
    if (auto rule = rules_.broken(form(), platform()))
        return rule;
    return brokenExpectation();
}

} // namespace quorindale
