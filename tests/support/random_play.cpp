#include "tests/support/random_play.h"

#include "app/input.h"
#include "tests/support/word_box_typing.h"
#include "window/state.h"
#include "data/categories.h"
#include "window/letters.h"
#include "game/play_mode.h"
#include "model/value_types.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace quorindale {
namespace {

using Move = RandomPlay::Move;

constexpr std::u16string_view wonCaption = u"موفق شديد";
constexpr std::u16string_view lostCaption = u"متاسفيم";
constexpr std::u16string_view twoPlayerHeading = u"بازيکن 2 ، واژه ي زير را حدس بزنيد";
constexpr std::u16string_view onePlayerHeadingTail = u" زير را حدس بزنيد";
constexpr std::u16string_view notGuessedYet = u"هنوز اين کلمه را حدس نزده ايد";

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        // Controls and lone surrogates would garble the report; their code
        // points are printed beside the text anyway.
        const bool unreadable = c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF);
        const auto u = unreadable ? 0xFFFDu : static_cast<std::uint32_t>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string codePoints(std::u16string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t c : text) {
        if (!out.empty())
            out += ' ';
        out += "U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(c >> shift) & 0xF];
    }
    return out;
}

std::string quoted(std::u16string_view text)
{
    return "\"" + utf8(text) + "\" (" + codePoints(text) + ")";
}

std::string str(long value)
{
    return std::to_string(value);
}

std::string keyName(std::size_t key)
{
    return "key " + std::to_string(key) + " " + quoted(std::u16string(1, keyboardAlphabet[key]));
}

// The key that carries a letter, or -1. Looked up for every position of the
// word after every event, so it is a table.
int keyOf(char16_t letter)
{
    static const auto table = [] {
        std::array<std::int8_t, 0x700> keys{};
        keys.fill(-1);
        for (std::size_t i = 0; i < keyCount; ++i)
            keys[keyboardAlphabet[i]] = static_cast<std::int8_t>(i);
        return keys;
    }();
    return letter < table.size() ? table[letter] : -1;
}

// The decimal text of a draw-order entry, read strictly: digits only, no
// leading zero; -1 for anything else.
int strictDecimal(std::u16string_view text)
{
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == u'0'))
        return -1;
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

void absolutePoint(const element::Element& element, float& x, float& y)
{
    for (const element::Panel* panel = element.container; panel != nullptr; panel = panel->container) {
        x += panel->left;
        y += panel->top;
    }
}

// A click that lands on something with no handler of its own (or on the bare
// board, which only takes the focus back) changes nothing in the game.
bool harmless(const Form1& form, const element::Element* hit)
{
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
    for (int p = 1; p <= 15; ++p)
        count += form.letterLabel(p).visible ? 1 : 0;
    return count;
}

// The price of a hint, by the length of the word.
int priceFor(std::size_t length)
{
    return length <= 3 ? 5 : length <= 5 ? 3 : 2;
}

const char* moveName(Move move)
{
    switch (move) {
    case Move::Key: return "key";
    case Move::Letter: return "letter";
    case Move::FoldedLetter: return "folded letter";
    case Move::OddCharacter: return "odd character";
    case Move::Paste: return "paste";
    case Move::LatinKey: return "Latin key";
    case Move::Hint: return "hint";
    case Move::NextByClick: return "next word (click)";
    case Move::NextByArrow: return "next word (arrow)";
    case Move::Back: return "back";
    case Move::Escape: return "Esc";
    case Move::OtherKey: return "other key";
    case Move::TwoPlayers: return "two players";
    case Move::OnePlayer: return "one player";
    case Move::Category: return "category";
    case Move::WordBox: return "word box";
    case Move::EraseWordBox: return "erase word box";
    case Move::Clipboard: return "clipboard";
    case Move::StartByEnter: return "start (Enter)";
    case Move::StartByClick: return "start (click)";
    case Move::Ticks: return "ticks";
    case Move::Focus: return "focus";
    case Move::BoardClick: return "board click";
    case Move::RandomClick: return "random click";
    case Move::Count: break;
    }
    return "?";
}

} // namespace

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
    return static_cast<int>((next() >> 11) % static_cast<std::uint64_t>(n));
}

void RandomPlay::newSession()
{
    game_ = std::make_unique<Game>(static_cast<unsigned>(next()));
    form_ = &game_->form;
    platform_ = &game_->platform;
    ++tally_.sessions;
    reseedsChecked_ = -1;
    messagesChecked_ = 0;
    pumpBudget_ = 0;
    depth_ = 0;
    insideTick_ = false;
}

void RandomPlay::note(std::string description)
{
    std::string line;
    if (depth_ == 0)
        line = "#" + str(tally_.events - 1) + " ";
    else
        line = std::string(static_cast<std::size_t>(2 * depth_), ' ') + "in a pump: ";
    line += description;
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

RandomPlay::Move RandomPlay::choose(bool nested)
{
    Form1& f = form();
    const bool board = boardShowing(f);
    const bool setup = f.Picture3.visible;
    const bool dealing = f.Timer1.isEnabled();
    const bool inProgress = f.Lblnoghte.visible;
    const bool keysLive = std::any_of(f.La.begin(), f.La.end(), [](const auto& key) { return key.enabled; });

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
    w(Move::Ticks) = dealing ? (board ? 40 : 10) : 1;

    if (board) {
        w(Move::BoardClick) += 1;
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
        if (f.Label40.visible) {
            w(Move::WordBox) += 12;
            w(Move::EraseWordBox) += 3;
        }
    }
    if (nested) {
        // Inside a pump the player may press Esc anywhere, even where it ends
        // the program; a tick never runs inside a tick of the same timer.
        w(Move::Escape) += 2;
        w(Move::Ticks) = (dealing && !insideTick_) ? 6 : 0;
    } else if (!board) {
        w(Move::Escape) = 0;
        marathon_ = false;
    }
    if (marathon_ && board) {
        // Next word after next word, until the draw order runs out.
        w(Move::Back) = 0;
        w(Move::Escape) = 0;
        w(Move::RandomClick) = 0;
    }

    int total = 0;
    for (int x : weight)
        total += x;
    int r = below(total);
    for (std::size_t i = 0; i < weight.size(); ++i) {
        if (r < weight[i])
            return static_cast<Move>(i);
        r -= weight[i];
    }
    return Move::Ticks;
}

int RandomPlay::pickKey()
{
    Form1& f = form();
    if (static_cast<double>(below(1000)) < skill_ * 1000.0) {
        // A key the word still needs, as a player who knows the word would pick.
        std::array<int, 15> wanted{};
        int count = 0;
        for (char16_t c : f.secretWord) {
            const int key = keyOf(c);
            if (key < 0 || count == static_cast<int>(wanted.size()))
                continue;
            const auto k = static_cast<std::size_t>(key);
            if (f.Sh[k].fillStyle == element::fillTransparent && f.Label[k].foreColor == element::black)
                wanted[static_cast<std::size_t>(count++)] = key;
        }
        if (count > 0)
            return wanted[static_cast<std::size_t>(below(count))];
    }
    return below(keyCount);
}

void RandomPlay::tickOnce()
{
    if (insideTick_)
        return;
    insideTick_ = true;
    ++tally_.ticks;
    game_->tick(form().Timer1);
    insideTick_ = false;
}

// A click lands on a point of the window, and whatever lies on top there
// takes it, just as the view routes the mouse.
element::Element* RandomPlay::hitOn(element::Element& element, float fx, float fy)
{
    float x = element.left + element.width * fx;
    float y = element.top + element.height * fy;
    absolutePoint(element, x, y);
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
    switch (below(8)) {
    case 0: {
        const auto& list = f.List1[static_cast<std::size_t>(below(categoryCount))].items;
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
        if (!nested)
            expectClick(move, area, 0.5f, key);
        clickOn(area);
        break;
    }
    case Move::Letter: {
        const int key = pickKey();
        const std::u16string letter(1, keyboardAlphabet[static_cast<std::size_t>(key)]);
        note("type " + quoted(letter));
        if (!nested)
            expect(move, f.enabled && f.focused() == &f.Text1 && !f.Picture3.visible && !f.Image12.visible, key);
        type(letter);
        break;
    }
    case Move::FoldedLetter: {
        static constexpr std::array<std::u16string_view, 5> forms{u"\u06CC", u"\u0643", u"\u06F0", u"\u0660", u"0"};
        const std::u16string_view text = forms[static_cast<std::size_t>(below(static_cast<int>(forms.size())))];
        note("type " + quoted(text));
        type(text);
        break;
    }
    case Move::OddCharacter: {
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
        note("paste " + quoted(text));
        type(text);
        break;
    }
    case Move::LatinKey: {
        static constexpr std::u16string_view latin =
            u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789[];',./\\`-=";
        const std::u16string text(1, latin[static_cast<std::size_t>(below(static_cast<int>(latin.size())))]);
        const auto scanCode = static_cast<std::uint32_t>(10 + below(52));
        const bool shift = oneIn(3);
        note("type " + quoted(text) + " on scan code " + str(scanCode) + (shift ? " with shift" : ""));
        type(text, scanCode, shift);
        break;
    }
    case Move::Hint: {
        note("click the hint Label44");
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
        const int pumps = p.pumpCount;
        if (move == Move::NextByClick) {
            note("click next word Label46");
            if (!nested)
                expectClick(move, f.Label46);
            clickOn(f.Label46);
        } else {
            const auto shift = static_cast<std::int16_t>(below(8));
            note("press right arrow, shift " + str(shift));
            if (!nested)
                expect(move, f.enabled && f.Label46.enabled && boardShowing(f));
            pressKey(f, keyRight, shift);
        }
        if (!nested && p.pumpCount >= pumps + keyCount) {
            ++tally_.games;
            if (expected_.reaches && expected_.drawCursor >= expected_.orderSize) {
                ++tally_.drawOrdersUsedUp;
                marathon_ = false;
            }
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
        if (f.enabled && isReachable(f.Text2))
            focusMovedTo(f, &f.Text2);
        const std::u16string word = randomWord();
        note("type into the word box " + quoted(word));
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
        switch (below(8)) {
        case 0:
            note("clipboard unreadable");
            p.clipboard = std::nullopt;
            break;
        case 1:
        case 2:
            note("copy the word box's text " + quoted(f.Text2.text()));
            p.clipboard = f.Text2.text();
            break;
        case 3:
        case 4: {
            std::u16string word = randomWord();
            note("copy " + quoted(word));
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
        if (insideTick_ || !f.Timer1.isEnabled()) {
            note("no tick: Timer1 is stopped or inside its own tick");
            break;
        }
        note(str(count) + " ticks of Timer1");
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
        if (element::Element* hit = elementAt(f, 170, 2470))
            clickElement(f, *hit);
        break;
    }
    case Move::RandomClick: {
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
    static constexpr std::array<int, 5> odds{1, 2, 16, 256, 4096};
    pumpBudget_ = 1 + below(4);
    pumpOdds_ = odds[static_cast<std::size_t>(below(static_cast<int>(odds.size())))];
    platform().onEveryPump = [this] { onPump(); };
}

void RandomPlay::onPump()
{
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
    for (int round = 0; round < 4 && !p.pendingInput.empty(); ++round) {
        std::deque<std::function<void()>> waiting;
        waiting.swap(p.pendingInput);
        for (auto& input : waiting) {
            if (p.endCount > 0)
                break;
            input();
        }
    }
    p.pendingInput.clear();
}

void RandomPlay::expectClick(Move move, element::Element& target, float fx, int key)
{
    element::Element* hit = hitOn(target, fx);
    const bool reaches = form().enabled && hit == &target;
    expect(move, reaches, key);
    expected_.quiet = !form().enabled || (!reaches && harmless(form(), hit));
}

void RandomPlay::expect(Move move, bool reaches, int key)
{
    Form1& f = form();
    Expectation& e = expected_;
    e = Expectation{};
    e.move = move;
    e.reaches = reaches;
    e.quiet = !reaches; // a key or a typed text that does not reach the game goes nowhere else
    e.key = key;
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
    e.messages = platform().messages.size();

    // The hint's letter is revealed when it reaches the typed-letter path and
    // every letter it may pick is carried by a key.
    e.revealAssured = !f.Picture3.visible && !f.Image12.visible;
    for (std::size_t i = 0; i < f.secretWord.size() && i < 15; ++i) {
        const char16_t c = f.secretWord[i];
        if (c != u' ' && !f.letterLabel(static_cast<int>(i) + 1).visible && keyOf(c) < 0)
            e.revealAssured = false;
    }

    if ((move == Move::StartByEnter || move == Move::StartByClick) && e.twoPlayers) {
        // The start command trims blanks in two steps, and each step that
        // changes the box raises its Change, which empties a box equal to the
        // clipboard (or any box, when the clipboard cannot be read).
        const std::optional<std::u16string>& clipboard = platform().clipboard;
        std::u16string text = f.Text2.text();
        auto assign = [&](std::u16string next) {
            if (next == text)
                return;
            text = std::move(next);
            if (!clipboard || *clipboard == text)
                text.clear();
        };
        assign(text.substr(std::min(text.find_first_not_of(u' '), text.size())));
        const std::size_t last = text.find_last_not_of(u' ');
        assign(last == std::u16string::npos ? std::u16string() : text.substr(0, last + 1));
        e.trimmedWord = text;
    }
}

std::optional<std::string> RandomPlay::brokenExpectation()
{
    const Expectation& e = expected_;
    if (e.move == Move::Count || tally_.nestedEvents != nestedBefore_)
        return std::nullopt;
    ++tally_.judged;
    Form1& f = form();
    FakePlatform& p = platform();
    const int shown = visibleLetters(f);
    const std::string what = moveName(e.move);

    switch (e.move) {
    case Move::Key:
    case Move::Letter: {
        const auto k = static_cast<std::size_t>(e.key);
        const std::string key = keyName(k);
        const int fill = f.Sh[k].fillStyle;
        const bool blue = f.Label[k].foreColor == element::blue;
        if (e.reaches && e.inProgress) {
            const bool occurs = f.secretWord.find(keyboardAlphabet[k]) != std::u16string::npos;
            const bool wasUnplayed = e.fill == element::fillTransparent && !e.blue;
            if (occurs ? !(blue && fill == element::fillTransparent) : !(!blue && fill == element::fillUpwardDiagonal))
                return what + " guessed " + key + " but the key is not marked " + (occurs ? "right" : "wrong");
            if (f.La[k].enabled)
                return what + " guessed " + key + " but the key is still enabled";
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
        const bool allowed = e.reaches && e.inProgress && !e.nearlySolved && e.mistakes <= 4 && e.mistakes + price <= 6;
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
            if (f.Label40.visible) {
                if (!f.Picture3.visible)
                    return what + " in two-player mode did not return to the setup screen";
            } else if (e.inProgress) {
                if (p.messages.size() != e.messages + 1 || !f.Lblnoghte.visible || f.mistakeCount != e.mistakes ||
                    f.drawCursor != e.drawCursor)
                    return what + " during a game did not just say that the word is not guessed yet";
            } else {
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
            const bool valid = word.size() >= 2 && word.find_first_not_of(word.front()) != std::u16string::npos;
            if (!e.twoPlayers) {
                if (!begun || f.drawCursor != 1)
                    return what + " in one-player mode did not deal the first word of a fresh draw order";
            } else if (valid) {
                if (!begun || f.secretWord != word || f.drawCursor != 0)
                    return what + " with the word " + quoted(word) + " did not start a two-player game with it";
            } else {
                if (!f.Picture3.visible || f.drawCursor != 0 || f.Text2.text() != word)
                    return what + " with the word box " + quoted(f.Text2.text()) + " should have refused, leaving " +
                           quoted(word);
            }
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

std::optional<std::string> RandomPlay::playOne()
{
    ++tally_.events;
    expected_.move = Move::Count;
    nestedBefore_ = tally_.nestedEvents;
    const bool wasInProgress = form().Lblnoghte.visible;
    std::optional<std::string> broken;
    Move move = Move::Count;
    try {
        if (oneIn(4))
            armPump();
        if (oneIn(10)) {
            // Input that arrives while this event runs: the first pump inside
            // it delivers it, or else the main loop right after.
            for (int i = 1 + below(3); i > 0; --i) {
                const Move queued = choose(true);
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
            const int count = oneIn(2) ? 1 + below(20) : 20 + below(300);
            note(str(count) + " ticks of Timer1");
            // A stopped timer does not tick, so the burst ends with the deal-in.
            for (int tick = 1; tick <= count && !broken && form().Timer1.isEnabled(); ++tick) {
                tickOnce();
                runQueuedInput();
                if (platform().endCount > 0)
                    break;
                if (auto rule = brokenRule())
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
    if (wasInProgress && !form().Lblnoghte.visible) {
        if (form().Labeltop.caption() == wonCaption)
            ++tally_.wins;
        else if (form().Labeltop.caption() == lostCaption)
            ++tally_.losses;
    }
    if (auto rule = brokenRule())
        return rule;
    return brokenExpectation();
}

std::optional<std::string> RandomPlay::brokenRule()
{
    Form1& f = form();
    FakePlatform& p = platform();

    if (!f.enabled)
        return "the window is left disabled";
    if (p.drawingSuspended)
        return "drawing of the window is left suspended";
    if (!f.Text1.text().empty())
        return "Text1 holds " + quoted(f.Text1.text()) + " between events";
    if (f.Label44.enabled != f.Label46.enabled)
        return "the hint Label44 and the next-word Label46 differ in being enabled";
    if (f.dealFinished != True16 && f.dealFinished != False16)
        return "dealFinished holds " + str(f.dealFinished);
    if (f.nearlySolved != True16 && f.nearlySolved != False16)
        return "nearlySolved holds " + str(f.nearlySolved);
    if (boardShowing(f)) {
        if (f.focused() != &f.Text1)
            return "the board shows but the focus is on " +
                   (f.focused() != nullptr ? f.focused()->name() : std::string("nothing"));
        if (f.defaultButton == &f.Command1)
            return "the board shows and Enter would run the start command";
    }
    // The play mode is a handful of setup elements that always change together.
    const bool twoPlayerMode = f.Label40.visible;
    if (f.Text2.visible != twoPlayerMode || f.Label1.visible != twoPlayerMode || f.Combo1.enabled == twoPlayerMode ||
        f.Image26.left != (twoPlayerMode ? twoPlayerMarkerLeft : onePlayerMarkerLeft) ||
        f.image15.top != (twoPlayerMode ? 2130.0f : 1100.0f))
        return std::string("the setup elements disagree about the play mode (") +
               (twoPlayerMode ? "two players" : "one player") + ")";
    for (; messagesChecked_ < p.messages.size(); ++messagesChecked_) {
        if (p.messages[messagesChecked_].text != notGuessedYet)
            return "an unexpected message: " + quoted(p.messages[messagesChecked_].text);
    }

    // The draw order.
    const auto& order = f.List2.items;
    if (f.categoryIndex >= categoryCount)
        return "categoryIndex is " + str(f.categoryIndex);
    const auto& words = f.List1[f.categoryIndex].items;
    if (f.drawCursor > order.size())
        return "drawCursor " + str(f.drawCursor) + " lies past the " + str(static_cast<long>(order.size())) +
               " entries of List2";
    if (!order.empty() && order.size() != words.size())
        return "List2 holds " + str(static_cast<long>(order.size())) + " entries for category " + str(f.categoryIndex) +
               " of " + str(static_cast<long>(words.size())) + " words";
    if (p.reseedCount != reseedsChecked_) {
        // Rebuilt at most when the generator was used; checked only then.
        reseedsChecked_ = p.reseedCount;
        std::vector<bool> seen(order.size(), false);
        for (const auto& entry : order) {
            const int value = strictDecimal(entry);
            if (value < 0 || value >= static_cast<int>(order.size()) || seen[static_cast<std::size_t>(value)])
                return "List2 is no permutation: entry " + quoted(entry) + " is out of range or repeated";
            seen[static_cast<std::size_t>(value)] = true;
        }
    }

    const std::u16string& word = f.secretWord;
    if (word.empty()) {
        if (f.Lblnoghte.visible)
            return "a game is in progress without a word";
        return std::nullopt;
    }
    // Before the first game the pencil stands where the window description
    // put it; from then on it shows exactly while the deal-in runs.
    if (f.Timer1.isEnabled() != f.Image12.visible)
        return std::string("Timer1 is ") + (f.Timer1.isEnabled() ? "running" : "stopped") +
               " but the pencil Image12 is " + (f.Image12.visible ? "shown" : "hidden");
    const int n = static_cast<int>(word.size());
    if (n < 2 || n > 15 || word.front() == u' ' || word.back() == u' ')
        return "the word " + quoted(word) + " has a length or blanks no game allows";

    // Letter slots.
    int shownLabels = 0;
    bool letterShown = false;
    bool hiddenBoxBefore = false;
    for (int pos = 1; pos <= 15; ++pos) {
        const element::Label& label = f.letterLabel(pos);
        const element::Shape& box = f.letterBox(pos);
        const bool inWord = pos <= n;
        const char16_t c = inWord ? word[static_cast<std::size_t>(pos - 1)] : u'\0';
        const std::u16string& caption = label.caption();
        if (inWord ? (caption.size() != 1 || caption[0] != c) : !caption.empty())
            return "letter label " + str(pos) + " holds " + quoted(caption) + " for the word " + quoted(word);
        if (inWord && c == u' ' && !label.visible)
            return "the blank at position " + str(pos) + " of " + quoted(word) + " is hidden";
        if (label.visible) {
            ++shownLabels;
            if (inWord && c != u' ')
                letterShown = true;
        }
        if (box.visible) {
            if (!inWord || c == u' ')
                return "letter box " + str(pos) + " shows, though " + quoted(word) + " has " +
                       (inWord ? "a blank there" : "no such position");
            if (hiddenBoxBefore)
                return "letter box " + str(pos) + " of " + quoted(word) + " shows while an earlier box is hidden";
        } else if (inWord && c != u' ') {
            hiddenBoxBefore = true;
        }
    }

    // Lives: the first mistakeCount of them are crossed out.
    const int lost = std::min<int>(f.mistakeCount, 8);
    for (int life = 1; life <= 8; ++life) {
        const Picture expected = life <= lost ? f.Image11.picture : f.Image23.picture;
        if (f.life(life).picture != expected)
            return "life " + str(life) + " does not match mistakeCount " + str(f.mistakeCount);
    }

    // Keys, in any state of the game.
    for (std::size_t i = 0; i < keyCount; ++i) {
        const int fill = f.Sh[i].fillStyle;
        const element::Color colour = f.Label[i].foreColor;
        if (fill != element::fillTransparent && fill != element::fillUpwardDiagonal)
            return "key " + str(static_cast<long>(i)) + " has fill style " + str(fill);
        if (colour != element::black && colour != element::blue)
            return "key " + str(static_cast<long>(i)) + " has a letter neither black nor blue";
        if (fill == element::fillUpwardDiagonal && colour == element::blue)
            return "key " + str(static_cast<long>(i)) + " is both hatched and blue";
    }

    // While the boxes are dealt in, the game has not yet begun to be played:
    // nothing can be guessed, asked or lost before the keys come on.
    if (f.Timer1.isEnabled()) {
        if (!f.Lblnoghte.visible)
            return "the boxes of " + quoted(word) + " are dealt in but no game is in progress (heading " +
                   quoted(f.Labeltop.caption()) + ")";
        if (f.mistakeCount != 0)
            return str(f.mistakeCount) + " mistakes while the boxes are still dealt in";
        if (letterShown)
            return "a letter of " + quoted(word) + " shows while the boxes are still dealt in";
        if (f.Label44.enabled)
            return "the hint and next-word labels are enabled while the boxes are still dealt in";
        for (std::size_t i = 0; i < keyCount; ++i) {
            const bool hatched = f.Sh[i].fillStyle != element::fillTransparent;
            const bool right = f.Label[i].foreColor != element::black;
            if (f.La[i].enabled || hatched || right)
                return keyName(i) + (f.La[i].enabled ? " is enabled" : " is played") +
                       " while the boxes are still dealt in";
        }
    }

    if (!f.Lblnoghte.visible)
        return std::nullopt;

    // A game in progress.
    if (f.mistakeCount >= 8)
        return "a game is still in progress after " + str(f.mistakeCount) + " mistakes";
    if (f.Labeltop.caption() == wonCaption || f.Labeltop.caption() == lostCaption)
        return "the heading declares the end of a game still in progress";
    const std::u16string_view heading = f.Labeltop.caption();
    const std::u16string_view category = categoryCaptions[f.categoryIndex];
    const bool twoPlayers = heading == twoPlayerHeading;
    if (!twoPlayers && (heading.size() != category.size() + onePlayerHeadingTail.size() ||
                        !heading.starts_with(category) || !heading.ends_with(onePlayerHeadingTail)))
        return "the heading " + quoted(heading) + " belongs to no game of category " + str(f.categoryIndex);
    if (shownLabels == n)
        return "every position of " + quoted(word) + " is revealed but the game goes on";
    const int hidden = n - shownLabels;
    if (f.nearlySolved == True16 && hidden > 2)
        return "nearlySolved is set with " + str(hidden) + " positions hidden";
    if (f.nearlySolved == False16 && letterShown && hidden <= 2)
        return "nearlySolved is clear with only " + str(hidden) + " positions hidden";

    // Positions of each key's letter in the word, and the positions shown.
    std::array<std::uint16_t, keyCount> positions{};
    std::uint16_t shown = 0;
    for (int pos = 1; pos <= n; ++pos) {
        const char16_t c = word[static_cast<std::size_t>(pos - 1)];
        const bool visible = f.letterLabel(pos).visible;
        if (visible)
            shown = static_cast<std::uint16_t>(shown | (1u << pos));
        const int key = keyOf(c);
        if (key >= 0)
            positions[static_cast<std::size_t>(key)] |= static_cast<std::uint16_t>(1u << pos);
        else if (c != u' ' && visible)
            return "position " + str(pos) + " shows " + quoted(std::u16string(1, c)) + ", which no key carries";
    }

    // Every life lost in this game went to a wrong key or to the price of a
    // hint, and every hint of this word costs the same.
    int hatchedKeys = 0;
    for (const auto& frame : f.Sh)
        hatchedKeys += frame.fillStyle == element::fillUpwardDiagonal ? 1 : 0;
    const int hintLives = f.mistakeCount - hatchedKeys;
    if (hintLives < 0 || hintLives > 6 || hintLives % priceFor(word.size()) != 0)
        return str(f.mistakeCount) + " mistakes with " + str(hatchedKeys) +
               " keys hatched: the rest is no number of hints at " + str(priceFor(word.size())) + " lives";

    const bool dealing = f.Timer1.isEnabled();
    for (std::size_t i = 0; i < keyCount; ++i) {
        const bool hatched = f.Sh[i].fillStyle == element::fillUpwardDiagonal;
        const bool right = f.Label[i].foreColor == element::blue;
        const bool occurs = positions[i] != 0;
        const std::uint16_t revealed = positions[i] & shown;
        auto key = [i] { return keyName(i); };
        if (hatched && occurs)
            return key() + " is hatched, though its letter is in " + quoted(word);
        if (right && !occurs)
            return key() + " is blue, though its letter is not in " + quoted(word);
        if (right && revealed != positions[i])
            return key() + " is blue but its letter is not shown everywhere in " + quoted(word);
        if (!right && revealed != 0)
            return key() + " is not blue but its letter shows in " + quoted(word);
        // Once the keys are on, a key is unplayed exactly while it can be clicked.
        const bool unplayed = !hatched && !right;
        if (!dealing && f.La[i].enabled != unplayed)
            return key() + (unplayed ? " is unplayed but disabled" : " is played but still enabled");
    }
    if (!dealing && !f.Label44.enabled)
        return "the hint and next-word labels are disabled during the game";

    // The word is the one the heading promises.
    if (boardShowing(f)) {
        if (twoPlayers) {
            if (word != f.Text2.text())
                return "the two-player word " + quoted(word) + " differs from the word box " + quoted(f.Text2.text());
        } else {
            if (f.drawCursor == 0)
                return "a one-player game is on the board with drawCursor 0";
            const int v = strictDecimal(order[f.drawCursor - 1u]);
            if (v < 0 || v >= static_cast<int>(words.size()) || words[static_cast<std::size_t>(v)] != word)
                return "the word " + quoted(word) + " is not entry " + quoted(order[f.drawCursor - 1u]) +
                       " of category " + str(f.categoryIndex);
        }
    }
    return std::nullopt;
}

} // namespace quorindale
