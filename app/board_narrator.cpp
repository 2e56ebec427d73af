/*
 * Turns the painted board into spoken news. readWord and livesHeld read the letter boxes and life
 * images. Each BoardNarrator registers itself for its window in a static map. follow() takes a
 * Seen snapshot, compares it with the previous one in newsSince, and stores any resulting sentence
 * while bumping a telling counter. The tell* methods call follow() first, so their sentence
 * replaces whatever the snapshot produced; tellOnSetup also records a SetupMoment, and that news
 * stands only while the box text, focus and mode still match it.
 */
#include "app/board_narrator.h"

#include "app/spoken_text.h"
#include "game/hint.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/state.h"
#include "window/texts.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorindale {
namespace {

using namespace element;

// The separator goes in only once text is non-empty, so empty leading parts add none; an empty
// list gives an empty string.
std::u16string joined(const std::vector<std::u16string>& parts)
{
    std::u16string text;
    for (const std::u16string& part : parts) {
        if (!text.empty())
            text += texts::wordSeparator;
        text += part;
    }
    return text;
}

// The narrator of each window that has one, found by the window.
std::unordered_map<const Form1*, BoardNarrator*>& narrators()
{
    // A function-local static, so the map exists before the first narrator registers, whatever the
    // order of static construction.
    static std::unordered_map<const Form1*, BoardNarrator*> all;
    return all;
}

} // namespace

WordReading readWord(Form1& form)
{
    WordReading reading;
    std::vector<std::u16string> parts;
    // A space is pushed before it is known whether any later box has been dealt in; dealt and
    // wholeDealt mark the end of the last visible box. For "ab cd" with only a and b dealt, parts
    // are a, b, space, and the resize cuts them back to 2.
    std::size_t dealt = 0; // parts up to the last box dealt in
    std::u16string whole;
    std::size_t wholeDealt = 0;
    for (int p = 1; p <= 15; ++p) {
        const Shape& box = form.letterBox(p);
        const Label& label = form.letterLabel(p);
        // A space caption is checked before box visibility: it has no box of its own and reads as
        // a gap between words.
        if (label.caption() == u" ") {
            parts.emplace_back(texts::spaceBetweenWords);
            whole += u' ';
            continue;
        }
        if (!box.visible)
            continue;
        reading.rect = united(reading.rect, clientRect(box));
        ++reading.boxes;
        // A dealt-in box with a hidden label is an unguessed letter. It is spoken as the
        // hidden-letter word, counted in hidden, and left out of whole.
        if (label.visible) {
            parts.emplace_back(label.caption());
            whole += label.caption();
        } else {
            parts.emplace_back(texts::hiddenLetter);
            ++reading.hidden;
        }
        dealt = parts.size();
        wholeDealt = whole.size();
    }
    parts.resize(dealt);
    whole.resize(wholeDealt);
    if (!parts.empty())
        reading.text = filled(texts::wordName, {joined(parts)});
    reading.whole = std::move(whole);
    return reading;
}

int livesHeld(Form1& form)
{
    int held = 0;
    for (int life = 1; life <= lifeCount; ++life)
        held += form.life(life).picture == form.Image23.picture;
    return held;
}

BoardNarrator::BoardNarrator(Form1& form, NewsDelivery delivery) : form_(form), delivery_(delivery)
{
    // Registering overwrites any earlier narrator for the same window, so of() finds the newest.
    narrators()[&form] = this;
}

BoardNarrator::~BoardNarrator()
{
    // The entry is erased only if it still points here, so destroying a narrator that was replaced
    // leaves the newer one registered.
    if (const auto found = narrators().find(&form_); found != narrators().end() && found->second == this)
        narrators().erase(found);
}

BoardNarrator* BoardNarrator::of(const Form1& form)
{
    const auto found = narrators().find(&form);
    return found != narrators().end() ? found->second : nullptr;
}

BoardNarrator::Seen BoardNarrator::look() const
{
    Seen now;
    now.board = boardShowing(form_);
    now.dealing = dealInRunning(form_);
    now.playing = gameInProgress(form_);
    now.heading = form_.Labeltop.caption();
    now.word = readWord(form_);
    now.lives = livesHeld(form_);
    for (std::size_t i = 0; i < keyCount; ++i) {
        // A hatched key is a miss and a blue label is a hit. used keeps keyboard order, and
        // usedInWord runs parallel to it.
        const bool missed = form_.Sh[i].fillStyle == fillUpwardDiagonal;
        const bool hit = form_.Label[i].foreColor == blue;
        if (missed || hit) {
            now.used.push_back(form_.Label[i].caption());
            now.usedInWord.push_back(hit);
        }
    }
    return now;
}

void BoardNarrator::tell(std::u16string news)
{
    // tellings_ rises even when the text is identical. Any setup moment is dropped, so plain news
    // is never taken for setup news.
    news_ = std::move(news);
    ++tellings_;
    setupNews_.reset();
}

BoardNarrator::SetupMoment BoardNarrator::setupMoment() const
{
    return {form_.Text2.text(), form_.focused(), twoPlayerMode(form_)};
}

void BoardNarrator::tellOnSetup(std::u16string news)
{
    tell(std::move(news));
    // The moment is recorded after tell(), because tell() clears it.
    setupNews_ = setupMoment();
}

bool BoardNarrator::setupNewsStands() const
{
    // The news stands only while the setup screen shows without the display check, and the box
    // text, focus and mode are the same as when it was told.
    return setupNews_ && setupScreenShowing(form_) && !displayCheckShowing(form_) && *setupNews_ == setupMoment();
}

void BoardNarrator::follow()
{
    Seen now = look();
    // The letters tried, in the order they were: a new word starts afresh.
    std::erase_if(tried_, [&](const std::u16string& letter) {
        return std::find(now.used.begin(), now.used.end(), letter) == now.used.end();
    });
    for (const std::u16string& letter : now.used) {
        if (std::find(tried_.begin(), tried_.end(), letter) == tried_.end())
            tried_.push_back(letter);
    }
    // The category list tells its new choice as it changes, for the closed
    // list has no voice of its own.
    const int category = form_.Combo1.listIndex;
    // std::exchange records the index on every call, so a change made while the list lacks the
    // focus is absorbed silently and not told later.
    if (std::exchange(categorySeen_, category) != category && form_.focused() == &form_.Combo1 &&
        setupScreenShowing(form_) && !displayCheckShowing(form_))
        tellOnSetup(form_.Combo1.text());
    // A fresh deal-in clears endTold_, so the next game's end can be told.
    if (now.dealing)
        endTold_ = false;
    if (std::u16string news = newsSince(seen_, now); !news.empty()) {
        // The end told while the keys are still to go dark is not told again.
        endTold_ = endTold_ || (now.playing && !now.dealing && (now.lives == 0 || now.word.hidden == 0));
        tell(std::move(news));
    }
    seen_ = std::move(now);
}

std::u16string BoardNarrator::newsSince(const Seen& before, const Seen& now) const
{
    if (!now.board)
        return {};
    // "Dealing in" is told only when the deal-in starts or the board appears in the middle of it;
    // later ticks return nothing.
    if (now.dealing)
        return before.dealing && before.board ? std::u16string() : std::u16string(texts::dealingIn);
    if (before.playing && !now.playing)
        return endTold_ ? std::u16string() : filled(texts::gameOver, {now.heading, now.word.whole});
    if (!now.playing)
        return {};
    // The first playing snapshot after the board appears or the deal-in ends announces the
    // heading, the box count and the lives.
    if (!before.board || before.dealing)
        return filled(texts::dealtIn, {now.heading, decimal(now.word.boxes), decimal(now.lives)});
    // The last letter or the last life decides the game: the end is told at
    // once, in the words the heading will have once the keys have gone dark.
    if (now.lives == 0)
        return endTold_ ? std::u16string() : filled(texts::gameOver, {std::u16string(texts::lostHeading), form_.secretWord});
    if (now.word.hidden == 0)
        return endTold_ ? std::u16string() : filled(texts::gameOver, {std::u16string(texts::wonHeading), now.word.whole});
    std::vector<std::u16string> fresh;
    bool inWord = false;
    // Letters in now.used but not in before.used are fresh, and inWord keeps the flag of the last
    // one. Only exactly one fresh letter makes news; none or several say nothing.
    for (std::size_t i = 0; i < now.used.size(); ++i) {
        if (std::find(before.used.begin(), before.used.end(), now.used[i]) == before.used.end()) {
            fresh.push_back(now.used[i]);
            inWord = now.usedInWord[i];
        }
    }
    if (fresh.size() != 1)
        return {};
    const std::u16string& letter = fresh.front();
    // A letter in the word that cost lives is read as the hint: lives going from 6 to 4 gives a
    // cost of 2.
    if (inWord && now.lives < before.lives)
        return filled(texts::hintRevealed, {letter, decimal(before.lives - now.lives), now.word.text, decimal(now.lives)});
    return filled(inWord ? texts::guessInWord : texts::guessNotInWord, {letter, now.word.text, decimal(now.lives)});
}

void BoardNarrator::tellStatus()
{
    follow();
    // Off the board, a status is given only for the two-player word box while it has the focus:
    // its letter count, never its letters.
    if (!seen_.board) {
        if (setupScreenShowing(form_) && twoPlayerMode(form_) && form_.focused() == &form_.Text2) {
            // size() counts UTF-16 code units.
            const std::size_t letters = form_.Text2.text().size();
            tellOnSetup(letters == 0 ? std::u16string(texts::wordBoxEmpty)
                                     : filled(texts::wordBoxCount, {decimal(static_cast<int>(letters))}));
        }
        return;
    }
    if (seen_.dealing) {
        tell(filled(texts::dealInStatus, {seen_.heading, decimal(seen_.lives)}));
        return;
    }
    std::u16string status = filled(texts::statusSummary, {seen_.heading, seen_.word.text, decimal(seen_.lives)});
    status += tried_.empty() ? std::u16string(texts::nothingTriedYet) : filled(texts::lettersTried, {joined(tried_)});
    if (seen_.playing) {
        // Free letters are the keys not yet used: keyCount minus the size of used.
        status += filled(texts::lettersFree, {decimal(static_cast<int>(keyCount - seen_.used.size()))});
        const std::u16string price = decimal(hintPrice(static_cast<int>(form_.secretWord.size())));
        status += filled(hintRefusal(form_) == HintRefusal::None ? texts::hintAvailable : texts::hintUnavailable, {price});
        // Spaces separate the answer's words, so two spaces mean three words; with no spaces
        // nothing is added.
        const auto spaces = std::count(form_.secretWord.begin(), form_.secretWord.end(), u' ');
        if (spaces > 0)
            status += filled(texts::answerWords, {decimal(static_cast<int>(spaces) + 1)});
    } else {
        status += twoPlayerMode(form_) ? texts::backToSetupKey : texts::nextWordKey;
    }
    tell(std::move(status));
}

void BoardNarrator::tellLetterTriedAgain(const std::u16string& letter)
{
    follow();
    tell(filled(texts::letterTriedAgain, {letter}));
}

void BoardNarrator::tellHintRefused()
{
    follow();
    // With no refusal nothing is told, and whatever follow() produced stays the news.
    switch (hintRefusal(form_)) {
    case HintRefusal::GameOver: tell(std::u16string(texts::hintRefusedOver)); break;
    case HintRefusal::NearlySolved: tell(std::u16string(texts::hintRefusedNearlySolved)); break;
    case HintRefusal::TooFewLives: {
        const int price = hintPrice(static_cast<int>(form_.secretWord.size()));
        tell(filled(texts::hintRefusedLives, {decimal(price), decimal(seen_.lives)}));
        break;
    }
    case HintRefusal::None: break;
    }
}

void BoardNarrator::tellDealInUnderWay()
{
    follow();
    tell(std::u16string(texts::keyDuringDealIn));
}

void BoardNarrator::tellStartRefused()
{
    follow();
    const std::u16string& word = form_.Text2.text();
    // The reason is read from the box: empty, fewer than 2 code units, or otherwise repeated.
    if (word.empty())
        tellOnSetup(std::u16string(texts::startRefusedEmpty));
    else if (word.size() < 2)
        tellOnSetup(std::u16string(texts::startRefusedShort));
    else
        tellOnSetup(std::u16string(texts::startRefusedRepeated));
}

void tellIfStartRefused(Form1& form)
{
    BoardNarrator* narrator = BoardNarrator::of(form);
    // If the two-player setup screen is still up after a start, the start did not happen, and only
    // then is the reason told; with no narrator nothing is told.
    if (narrator != nullptr && twoPlayerMode(form) && setupScreenShowing(form))
        narrator->tellStartRefused();
}

} // namespace quorindale
