/*
 * Drives a bound window on the fake platform as a player would, through clicks, typed text and key
 * presses, and advances timers by hand instead of by a clock. The constructor zeroes the setting
 * write count after its own save, so a test sees only the writes the game makes. The key helpers
 * map a letter to its position in the keyboard alphabet and click that key's area. The miss
 * helpers choose their letters from the current state of the keys and the secret word.
 */
#include "tests/support/game.h"
#include "tests/support/word_box_typing.h"

#include "app/input.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/settings.h"

#include <algorithm>
#include <stdexcept>

namespace quorindale {

Game::Game(unsigned seed) : platform(seed)
{
    platform.saveSetting(settingsApplication, settingsSection, settingDisplayConfirmed, u"1");
    platform.settingWrites = 0;
    loadWindow(form);
    form.visible = true;
    activateWindow(form);
}

void Game::startOnePlayer(int category, int position)
{
    // A visible Label40 means the setup is in two-player mode, so Image14 is clicked first before
    // the category is chosen.
    if (form.Label40.visible)
        clickElement(form, form.Image14);
    form.Combo1.listIndex = category;
    const auto n = static_cast<double>(form.List1.at(static_cast<std::size_t>(category)).items.size());
    // Scripts the middle of the position's slot. With 10 words, position 3 gives (3 + 0.5) / 10 =
    // 0.35, which lies inside [0.3, 0.4).
    platform.scriptedRandom.push_back((position + 0.5) / n);
    clickElement(form, form.image15);
}

void Game::startTwoPlayer(std::u16string_view word)
{
    clickElement(form, form.Image13);
    form.setFocus(&form.Text2);
    form.Text2.setText(u"");
    type(word);
    pressKey(form, keyReturn, 0);
}

int Game::dealIn()
{
    int ticks = 0;
    while (form.Timer1.isEnabled()) {
        if (++ticks > 1000)
            throw std::runtime_error("the deal-in does not end");
        tick(form.Timer1);
    }
    return ticks;
}

void Game::tick(element::Timer& timer)
{
    if (timer.isEnabled() && timer.onTick)
        timer.onTick();
}

int Game::keyIndex(char16_t letter) const
{
    const auto found = std::find(keyboardAlphabet.begin(), keyboardAlphabet.end(), letter);
    if (found == keyboardAlphabet.end())
        throw std::invalid_argument("no key carries this letter");
    return static_cast<int>(found - keyboardAlphabet.begin());
}

element::Label& Game::keyArea(char16_t letter)
{
    return form.La.at(static_cast<std::size_t>(keyIndex(letter)));
}

void Game::clickKey(char16_t letter)
{
    clickElement(form, keyArea(letter));
}

std::u16string lettersNotIn(std::u16string_view word, int count, std::u16string_view avoid)
{
    std::u16string letters;
    // Stops as soon as count letters are found, so the letters follow keyboard order; a count of
    // zero or less yields an empty string.
    for (std::size_t k = 0; k < keyCount && static_cast<int>(letters.size()) < count; ++k) {
        const char16_t letter = keyboardAlphabet[k];
        if (word.find(letter) == word.npos && avoid.find(letter) == avoid.npos)
            letters += letter;
    }
    if (static_cast<int>(letters.size()) < count)
        throw std::logic_error("the keyboard has too few letters outside the word");
    return letters;
}

std::u16string Game::missLetters(int count, std::u16string_view spare)
{
    std::u16string avoid(spare);
    for (std::size_t k = 0; k < keyCount; ++k) {
        // A key counts as played once its frame is no longer transparent or its letter is no
        // longer black. Such keys are avoided, so each click lands on a key that still costs a
        // life.
        if (form.Sh[k].fillStyle != element::fillTransparent || form.Label[k].foreColor != element::black)
            avoid += keyboardAlphabet[k]; // played already
    }
    const std::u16string missed = lettersNotIn(form.secretWord, count, avoid);
    for (const char16_t letter : missed)
        clickKey(letter);
    return missed;
}

std::u16string Game::loseWord(std::u16string_view spare)
{
    // The misses still needed are lifeCount minus the mistakes so far: if lifeCount were 8 and 3
    // mistakes were made, five letters would be clicked.
    return missLetters(lifeCount - form.mistakeCount, spare);
}

void Game::type(std::u16string_view text)
{
    typeIntoFocused(form, text);
}

std::string Game::visiblePositions()
{
    std::string positions;
    for (int p = 1; p <= 15; ++p) {
        if (form.letterLabel(p).visible)
            positions += std::to_string(p) + ",";
    }
    return positions;
}

} // namespace quorindale
