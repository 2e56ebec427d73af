/*
 * Checks the invariants that a window must satisfy between events, and returns a sentence naming
 * the first one broken, or nothing. The checks go from general to specific: window, focus and
 * play-mode state first, then the draw order, then the slots, lives and keys of the current word,
 * and last the rules that hold only while a game is in progress. A GameRules keeps two cursors
 * across calls. brokenGameRule uses a fresh instance, whose reseed cursor of -1 differs from any
 * count starting at zero, so the permutation is checked there.
 */
#include "tests/support/game_rules.h"

#include "data/categories.h"
#include "game/play_mode.h"
#include "tests/support/report_text.h"
#include "window/letters.h"
#include "window/state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorindale {
namespace {

constexpr std::u16string_view twoPlayerHeading = u"بازيکن 2 ، واژه ي زير را حدس بزنيد";
constexpr std::u16string_view onePlayerHeadingTail = u" زير را حدس بزنيد";
// This is the only message box text the rules accept; any other message is reported.
constexpr std::u16string_view notGuessedYet = u"هنوز اين کلمه را حدس نزده ايد";

// The decimal text of a draw-order entry, read strictly: digits only, no
// leading zero; -1 for anything else.
int strictDecimal(std::u16string_view text)
{
    // Rejects empty text, text longer than three characters and a leading zero other than "0"
    // itself. "07" and "1000" give -1, while "0" and "42" are read.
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

} // namespace

// Looked up for every position of the word after every event, so it is a
// table.
int keyOf(char16_t letter)
{
    static const auto table = [] {
        // The table is indexed directly by UTF-16 code unit. Characters at or above 0x700, and
        // characters no key carries, map to -1; the table is built once, at the first call.
        std::array<std::int8_t, 0x700> keys{};
        keys.fill(-1);
        for (std::size_t i = 0; i < keyCount; ++i)
            keys[keyboardAlphabet[i]] = static_cast<std::int8_t>(i);
        return keys;
    }();
    return letter < table.size() ? table[letter] : -1;
}

int priceFor(std::size_t length)
{
    // Three characters or fewer cost 5 lives, four or five cost 3, and longer words cost 2. Blanks
    // count, since this is the string length.
    return length <= 3 ? 5 : length <= 5 ? 3 : 2;
}

std::optional<std::string> brokenGameRule(Form1& form, const FakePlatform& platform)
{
    return GameRules().broken(form, platform);
}

std::optional<std::string> GameRules::broken(Form1& f, const FakePlatform& p)
{
    if (!f.enabled)
        return "the window is left disabled";
    if (p.drawingSuspended)
        return "drawing of the window is left suspended";
    if (!f.Text1.text().empty())
        return "Text1 holds " + quotedText(f.Text1.text()) + " between events";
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
    // The visibility of Label40 is taken as the mode, and every other setup element is compared
    // with it. Positions are compared exactly, so any offset breaks the rule.
    if (f.Text2.visible != twoPlayerMode || f.Label1.visible != twoPlayerMode || f.Combo1.enabled == twoPlayerMode ||
        f.Image26.left != (twoPlayerMode ? twoPlayerMarkerLeft : onePlayerMarkerLeft) ||
        f.image15.top != (twoPlayerMode ? 2130.0f : 1100.0f))
        return std::string("the setup elements disagree about the play mode (") +
               (twoPlayerMode ? "two players" : "one player") + ")";
    // Messages passed on an earlier call are not examined again.
    for (; messagesChecked_ < p.messages.size(); ++messagesChecked_) {
        if (p.messages[messagesChecked_].text != notGuessedYet)
            return "an unexpected message: " + quotedText(p.messages[messagesChecked_].text);
    }

    // The draw order.
    const auto& order = f.List2.items;
    if (f.categoryIndex >= categoryCount)
        return "categoryIndex is " + str(f.categoryIndex);
    const auto& words = f.List1[f.categoryIndex].items;
    if (f.drawCursor > order.size())
        return "drawCursor " + str(f.drawCursor) + " lies past the " + str(static_cast<long>(order.size())) +
               " entries of List2";
    // An empty order is allowed; otherwise it must hold one entry per word of the current
    // category.
    if (!order.empty() && order.size() != words.size())
        return "List2 holds " + str(static_cast<long>(order.size())) + " entries for category " + str(f.categoryIndex) +
               " of " + str(static_cast<long>(words.size())) + " words";
    if (p.reseedCount != reseedsChecked_) {
        // Rebuilt at most when the generator was used; checked only then.
        reseedsChecked_ = p.reseedCount;
        // Each entry must be a strict decimal below the order's size and must appear once. With 3
        // entries, "2","0","1" passes and "2","2","1" fails on the repeat.
        std::vector<bool> seen(order.size(), false);
        for (const auto& entry : order) {
            const int value = strictDecimal(entry);
            if (value < 0 || value >= static_cast<int>(order.size()) || seen[static_cast<std::size_t>(value)])
                return "List2 is no permutation: entry " + quotedText(entry) + " is out of range or repeated";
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
    // Blanks inside the word are allowed; only the ends must not be blanks.
    if (n < 2 || n > 15 || word.front() == u' ' || word.back() == u' ')
        return "the word " + quotedText(word) + " has a length or blanks no game allows";

    // Letter slots.
    int shownLabels = 0;
    bool letterShown = false;
    bool hiddenBoxBefore = false;
    // Walks all fifteen slots. A slot in the word must caption exactly its character, and a slot
    // past the end must be empty. A blank must show and have no box. The boxes of letters must
    // show as a prefix: a five-letter word with boxes 1, 2 and 4 shown and box 3 hidden is
    // refused.
    for (int pos = 1; pos <= 15; ++pos) {
        const element::Label& label = f.letterLabel(pos);
        const element::Shape& box = f.letterBox(pos);
        const bool inWord = pos <= n;
        const char16_t c = inWord ? word[static_cast<std::size_t>(pos - 1)] : u'\0';
        const std::u16string& caption = label.caption();
        if (inWord ? (caption.size() != 1 || caption[0] != c) : !caption.empty())
            return "letter label " + str(pos) + " holds " + quotedText(caption) + " for the word " + quotedText(word);
        if (inWord && c == u' ' && !label.visible)
            return "the blank at position " + str(pos) + " of " + quotedText(word) + " is hidden";
        if (label.visible) {
            ++shownLabels;
            if (inWord && c != u' ')
                letterShown = true;
        }
        if (box.visible) {
            if (!inWord || c == u' ')
                return "letter box " + str(pos) + " shows, though " + quotedText(word) + " has " +
                       (inWord ? "a blank there" : "no such position");
            if (hiddenBoxBefore)
                return "letter box " + str(pos) + " of " + quotedText(word) + " shows while an earlier box is hidden";
        } else if (inWord && c != u' ') {
            hiddenBoxBefore = true;
        }
    }

    // Lives: the first mistakeCount of them are crossed out.
    const int lost = std::min<int>(f.mistakeCount, lifeCount);
    // mistakeCount is clamped to lifeCount, so extra mistakes never reach past the last life. A
    // lost life must show Image11's picture and a remaining life Image23's.
    for (int life = 1; life <= lifeCount; ++life) {
        const Picture expected = life <= lost ? f.Image11.picture : f.Image23.picture;
        if (f.life(life).picture != expected)
            return "life " + str(life) + " does not match mistakeCount " + str(f.mistakeCount);
    }

    // Keys, in any state of the game.
    for (std::size_t i = 0; i < keyCount; ++i) {
        const int fill = f.Sh[i].fillStyle;
        const element::Color colour = f.Label[i].foreColor;
        // A key may be transparent and black, hatched and black, or transparent and blue; a key
        // both hatched and blue is refused.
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
            return "the boxes of " + quotedText(word) + " are dealt in but no game is in progress (heading " +
                   quotedText(f.Labeltop.caption()) + ")";
        if (f.mistakeCount != 0)
            return str(f.mistakeCount) + " mistakes while the boxes are still dealt in";
        if (letterShown)
            return "a letter of " + quotedText(word) + " shows while the boxes are still dealt in";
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

    // Without a game in progress nothing more is checked.
    if (!f.Lblnoghte.visible)
        return std::nullopt;

    // A game in progress.
    if (f.mistakeCount >= lifeCount)
        return "a game is still in progress after " + str(f.mistakeCount) + " mistakes";
    if (f.Labeltop.caption() == wonCaption || f.Labeltop.caption() == lostCaption)
        return "the heading declares the end of a game still in progress";
    const std::u16string_view heading = f.Labeltop.caption();
    const std::u16string_view category = categoryCaptions[f.categoryIndex];
    const bool twoPlayers = heading == twoPlayerHeading;
    // A one-player heading must be the category caption followed directly by the fixed tail.
    // Length, prefix and suffix are checked together, so nothing can stand between the two.
    if (!twoPlayers && (heading.size() != category.size() + onePlayerHeadingTail.size() ||
                        !heading.starts_with(category) || !heading.ends_with(onePlayerHeadingTail)))
        return "the heading " + quotedText(heading) + " belongs to no game of category " + str(f.categoryIndex);
    // shownLabels counts blanks too, which always show, so it equals n only when every letter is
    // revealed.
    if (shownLabels == n)
        return "every position of " + quotedText(word) + " is revealed but the game goes on";
    const int hidden = n - shownLabels;
    // nearlySolved must be set exactly when at most two positions are hidden, except that it may
    // stay clear while no letter has shown yet. A word of 6 with 4 positions shown, one of them a
    // letter, must have it set.
    if (f.nearlySolved == True16 && hidden > 2)
        return "nearlySolved is set with " + str(hidden) + " positions hidden";
    if (f.nearlySolved == False16 && letterShown && hidden <= 2)
        return "nearlySolved is clear with only " + str(hidden) + " positions hidden";

    // Positions of each key's letter in the word, and the positions shown.
    std::array<std::uint16_t, keyCount> positions{};
    // Bit p stands for position p, leaving bit 0 unused so that fifteen positions fit in 16 bits.
    // A letter at positions 2 and 5 gives the mask 0b100100.
    std::uint16_t shown = 0;
    for (int pos = 1; pos <= n; ++pos) {
        const char16_t c = word[static_cast<std::size_t>(pos - 1)];
        const bool visible = f.letterLabel(pos).visible;
        if (visible)
            shown = static_cast<std::uint16_t>(shown | (1u << pos));
        // A character that no key carries must stay hidden, unless it is a blank.
        const int key = keyOf(c);
        if (key >= 0)
            positions[static_cast<std::size_t>(key)] |= static_cast<std::uint16_t>(1u << pos);
        else if (c != u' ' && visible)
            return "position " + str(pos) + " shows " + quotedText(std::u16string(1, c)) + ", which no key carries";
    }

    // Every life lost in this game went to a wrong key or to the price of a
    // hint, and every hint of this word costs the same.
    int hatchedKeys = 0;
    for (const auto& frame : f.Sh)
        hatchedKeys += frame.fillStyle == element::fillUpwardDiagonal ? 1 : 0;
    // Mistakes not explained by hatched keys must be a whole number of hints and must stay within
    // lifeCount minus livesAfterAHint. For a four-letter word the price is 3: 7 mistakes with 1
    // hatched key leave 6, which is two hints, while 7 mistakes with 2 hatched keys leave 5, which
    // is refused.
    const int hintLives = f.mistakeCount - hatchedKeys;
    if (hintLives < 0 || hintLives > lifeCount - livesAfterAHint || hintLives % priceFor(word.size()) != 0)
        return str(f.mistakeCount) + " mistakes with " + str(hatchedKeys) +
               " keys hatched: the rest is no number of hints at " + str(priceFor(word.size())) + " lives";

    const bool dealing = f.Timer1.isEnabled();
    for (std::size_t i = 0; i < keyCount; ++i) {
        const bool hatched = f.Sh[i].fillStyle == element::fillUpwardDiagonal;
        const bool right = f.Label[i].foreColor == element::blue;
        // A hatched key's letter must be absent from the word, and a blue key's letter must be
        // present and shown at every one of its positions. A key that is not blue must have its
        // letter shown nowhere. Comparing the masks catches a letter revealed at only some of its
        // positions.
        const bool occurs = positions[i] != 0;
        const std::uint16_t revealed = positions[i] & shown;
        auto key = [i] { return keyName(i); };
        if (hatched && occurs)
            return key() + " is hatched, though its letter is in " + quotedText(word);
        if (right && !occurs)
            return key() + " is blue, though its letter is not in " + quotedText(word);
        if (right && revealed != positions[i])
            return key() + " is blue but its letter is not shown everywhere in " + quotedText(word);
        if (!right && revealed != 0)
            return key() + " is not blue but its letter shows in " + quotedText(word);
        // Once the keys are on, a key is unplayed exactly while it can be clicked.
        const bool unplayed = !hatched && !right;
        if (!dealing && f.La[i].enabled != unplayed)
            return key() + (unplayed ? " is unplayed but disabled" : " is played but still enabled");
    }
    if (!dealing && !f.Label44.enabled)
        return "the hint and next-word labels are disabled during the game";

    // The word is the one the heading promises.
    if (boardShowing(f)) {
        // In two-player mode the word must equal the word box exactly. In one-player mode it must
        // be the word that the entry just before drawCursor names: drawCursor 3 reads order[2] as
        // an index into the category's words.
        if (twoPlayers) {
            if (word != f.Text2.text())
                return "the two-player word " + quotedText(word) + " differs from the word box " + quotedText(f.Text2.text());
        } else {
            if (f.drawCursor == 0)
                return "a one-player game is on the board with drawCursor 0";
            const int v = strictDecimal(order[f.drawCursor - 1u]);
            if (v < 0 || v >= static_cast<int>(words.size()) || words[static_cast<std::size_t>(v)] != word)
                return "the word " + quotedText(word) + " is not entry " + quotedText(order[f.drawCursor - 1u]) +
                       " of category " + str(f.categoryIndex);
        }
    }
    return std::nullopt;
}

} // namespace quorindale
