/*
 * Tests the draw order. rdperfect fills List2 with one decimal entry for each word of the chosen
 * category in List1, and drawCursor walks that list to pick secret words. The tests check that a
 * rebuild holds each index once and reseeds the platform's generator on every draw, rejected draws
 * included. A run of next-word clicks must cover the whole list before the order is shuffled
 * again. Starting from the setup screen or changing the category also reshuffles, and next word
 * stays in the chosen category.
 */
#include "app/input.h"
#include "game/draw_order.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quorindale {
namespace {

// Collects the distinct numbers the entries hold; any duplicate makes the set smaller than the
// list.
std::set<int> values(const std::vector<std::u16string>& order)
{
    std::set<int> seen;
    for (const auto& entry : order)
        seen.insert(entryValue(entry));
    return seen;
}

TEST(DrawOrder, RebuildHoldsEveryPositionOnceAsPlainDecimalText)
{
    for (int category : {0, 3, 8}) {
        Game game(static_cast<unsigned>(category) + 7);
        game.form.categoryIndex = static_cast<Byte>(category);
        rdperfect(game.form);
        const auto& order = game.form.List2.items;
        const std::size_t n = game.form.List1[static_cast<std::size_t>(category)].items.size();
        ASSERT_EQ(order.size(), n);
        EXPECT_EQ(values(order).size(), n);
        // n distinct values whose largest is n - 1 means every index from 0 up is present.
        EXPECT_EQ(*values(order).rbegin(), static_cast<int>(n) - 1);
        for (const auto& entry : order) {
            // Each char16_t digit narrows to one char; comparing with to_string rejects padding
            // such as " 7" or "07".
            const std::string digits(entry.begin(), entry.end());
            EXPECT_EQ(digits, std::to_string(entryValue(entry))) << "no blanks or leading zeros";
        }
    }
}

TEST(DrawOrder, EveryDrawIsReseededIncludingRejectedOnes)
{
    Game game;
    game.form.categoryIndex = 0;
    // 0 twice: the second draw is rejected and must be re-seeded as well.
    const double zero = 0.0;
    // Both scripted draws are 0, so the first entry is index 0 and the repeated 0 must be rejected
    // and drawn again.
    game.platform.scriptedRandom = {zero, zero};
    // Counting from here keeps only the reseeds made by this one rebuild.
    const int before = game.platform.reseedCount;
    rdperfect(game.form);
    const int draws = game.platform.reseedCount - before;
    EXPECT_GT(draws, 63) << "rejections happen and each is re-seeded";
    EXPECT_EQ(game.form.List2.items.front(), u"0");
}

TEST(DrawOrder, NextWordRunShowsEveryJobOnceThenRebuilds)
{
    Game game(3);
    game.startOnePlayer(8, 0);
    std::multiset<std::u16string> played{game.form.secretWord};
    std::set<std::u16string> distinct{game.form.secretWord};
    const auto firstOrder = game.form.List2.items;
    // The start drew one word, so 224 more clicks bring the cursor to 225, the whole list, with
    // every word distinct.
    for (int i = 0; i < 224; ++i) {
        game.dealIn();
        game.form.Lblnoghte.visible = false; // as if the word were solved
        clickElement(game.form, game.form.Label46);
        played.insert(game.form.secretWord);
        distinct.insert(game.form.secretWord);
        ASSERT_EQ(game.form.List2.items, firstOrder) << "no rebuild within the run";
    }
    EXPECT_EQ(game.form.drawCursor, 225);
    EXPECT_EQ(distinct.size(), 225u);
    // One click more wraps: the order is shuffled again and the cursor restarts at 1.
    game.dealIn();
    game.form.Lblnoghte.visible = false;
    clickElement(game.form, game.form.Label46);
    EXPECT_EQ(game.form.drawCursor, 1);
    EXPECT_NE(game.form.List2.items, firstOrder) << "the 226th game shuffles anew";
}

TEST(DrawOrder, TheDuplicatedAnimalComesTwiceInOneRun)
{
    Game game(5);
    game.startOnePlayer(2, 32);
    // Category 2 lists this word twice, so over the start and 90 further games it must come up
    // exactly twice.
    int zebras = game.form.secretWord == u"گورخر";
    for (int i = 0; i < 90; ++i) {
        game.dealIn();
        game.form.Lblnoghte.visible = false;
        clickElement(game.form, game.form.Label46);
        zebras += game.form.secretWord == u"گورخر";
    }
    EXPECT_EQ(zebras, 2);
}

TEST(DrawOrder, EveryStartFromTheSetupScreenShufflesAgain)
{
    Game game(9);
    game.startOnePlayer(5, 0);
    const auto first = game.form.List2.items;
    game.dealIn();
    // Image2 goes back to the setup screen; starting again rebuilds the order even in the same
    // category.
    clickElement(game.form, game.form.Image2);
    game.startOnePlayer(5, 91);
    EXPECT_NE(game.form.List2.items, first);
    EXPECT_EQ(game.form.secretWord, u"عراق");
    EXPECT_EQ(game.form.drawCursor, 1);
}

TEST(DrawOrder, ChangingTheCategoryDrawsFromTheNewOneAtOnceAndNextWordStaysThere)
{
    Game game;
    game.startOnePlayer(0, 0);
    game.dealIn();
    clickElement(game.form, game.form.Image2);
    // The new category's word is drawn at once, and the following next word still comes from
    // List1[4].
    game.startOnePlayer(4, 7);
    EXPECT_EQ(game.form.secretWord, u"سراوان");
    game.dealIn();
    game.form.Lblnoghte.visible = false;
    clickElement(game.form, game.form.Label46);
    const auto& cities = game.form.List1[4].items;
    EXPECT_NE(std::find(cities.begin(), cities.end(), game.form.secretWord), cities.end());
    EXPECT_EQ(game.form.categoryIndex, 4);
}

} // namespace
} // namespace quorindale
