#include "app/board_narrator.h"

#include "app/spoken_text.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/state.h"
#include "window/texts.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace quorindale {
namespace {

using namespace element;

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

std::vector<BoardNarrator*>& narrators()
{
    static std::vector<BoardNarrator*> all;
    return all;
}

} // namespace

WordReading readWord(Form1& form)
{
    WordReading reading;
    std::vector<std::u16string> parts;
    std::size_t dealt = 0; // parts up to the last box dealt in
    std::u16string whole;
    std::size_t wholeDealt = 0;
    for (int p = 1; p <= 15; ++p) {
        const Shape& box = form.letterBox(p);
        const Label& label = form.letterLabel(p);
        if (label.caption() == u" ") {
            parts.emplace_back(texts::spaceBetweenWords);
            whole += u' ';
            continue;
        }
        if (!box.visible)
            continue;
        reading.rect = united(reading.rect, clientRect(box));
        ++reading.boxes;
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
    for (int life = 1; life <= 8; ++life)
        held += form.life(life).picture == form.Image23.picture;
    return held;
}

BoardNarrator::BoardNarrator(Form1& form, NewsDelivery delivery) : form_(form), delivery_(delivery)
{
    narrators().push_back(this);
}

BoardNarrator::~BoardNarrator()
{
    std::erase(narrators(), this);
}

BoardNarrator* BoardNarrator::of(const Form1& form)
{
    for (BoardNarrator* narrator : narrators()) {
        if (&narrator->form_ == &form)
            return narrator;
    }
    return nullptr;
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
    news_ = std::move(news);
    ++tellings_;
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
    if (std::u16string news = newsSince(seen_, now); !news.empty())
        tell(std::move(news));
    seen_ = std::move(now);
}

std::u16string BoardNarrator::newsSince(const Seen& before, const Seen& now) const
{
    if (!now.board)
        return {};
    if (now.dealing)
        return before.dealing && before.board ? std::u16string() : std::u16string(texts::dealingIn);
    if (before.playing && !now.playing)
        return filled(texts::gameOver, {now.heading, now.word.whole});
    if (!now.playing)
        return {};
    if (!before.board || before.dealing)
        return filled(texts::dealtIn, {now.heading, decimal(now.word.boxes), decimal(now.lives)});
    // The last letter or the last life: the keys go dark, and the end of the
    // game is what is told next.
    if (now.word.hidden == 0 || now.lives == 0)
        return {};
    std::vector<std::u16string> fresh;
    bool inWord = false;
    for (std::size_t i = 0; i < now.used.size(); ++i) {
        if (std::find(before.used.begin(), before.used.end(), now.used[i]) == before.used.end()) {
            fresh.push_back(now.used[i]);
            inWord = now.usedInWord[i];
        }
    }
    if (fresh.size() != 1)
        return {};
    const std::u16string& letter = fresh.front();
    if (inWord && now.lives < before.lives)
        return filled(texts::hintRevealed, {letter, decimal(before.lives - now.lives), now.word.text, decimal(now.lives)});
    return filled(inWord ? texts::guessInWord : texts::guessNotInWord, {letter, now.word.text, decimal(now.lives)});
}

void BoardNarrator::tellStatus()
{
    follow();
    if (!seen_.board)
        return;
    std::u16string status = filled(texts::statusSummary, {seen_.heading, seen_.word.text, decimal(seen_.lives)});
    status += tried_.empty() ? std::u16string(texts::nothingTriedYet) : filled(texts::lettersTried, {joined(tried_)});
    tell(std::move(status));
}

} // namespace quorindale
