/*
 * Checks the hint, asked for by clicking Label44. It reveals a hidden letter at every one of its
 * positions and charges lives by the word's length. It is refused when it would leave too few
 * lives, once the word is nearly solved, or after the game is over. The expected price and whether
 * a hint is allowed come from priceFor and hintAffordable in the shared rules header. Random draws
 * are fed in through the fake platform's scriptedRandom and counted through reseedCount.
 */
#include "app/input.h"
#include "game/hint.h"
#include "tests/support/game.h"
#include "tests/support/game_rules.h"
#include "tests/support/report_text.h"
#include "window/lives.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorindale {
namespace {

// Counts the LifeLost pictures over lives 1 to lifeCount, so it can be checked against the
// mistakes charged.
int lostLives(Form1& form)
{
    int lost = 0;
    for (int life = 1; life <= lifeCount; ++life)
        lost += form.life(life).picture == Picture::LifeLost;
    return lost;
}

// The price by length and the lives a hint must leave are the rule of
// tests/support/game_rules.h; the cases are words of each price.
class HintPrice : public testing::TestWithParam<std::u16string> {};

TEST_P(HintPrice, CostsByLengthAndIsRefusedWhenItWouldLeaveTooFewLives)
{
    const std::u16string& word = GetParam();
    const int price = priceFor(word.size());
    // Each mistake count from 0 to lifeCount-1 gets a fresh game, so an earlier hint cannot change
    // a later check.
    for (int mistakes = 0; mistakes < lifeCount; ++mistakes) {
        SCOPED_TRACE(testing::Message() << mistakes << " mistakes before the hint, price " << price);
        Game game;
        game.startTwoPlayer(word);
        game.dealIn();
        game.missLetters(mistakes);
        const std::string shownBefore = game.visiblePositions();
        clickElement(game.form, game.form.Label44);
        const bool given = hintAffordable(mistakes, word.size());
        EXPECT_EQ(game.form.mistakeCount, mistakes + (given ? price : 0));
        // A given hint must change the visible positions, and a refused one must leave them
        // unchanged.
        EXPECT_EQ(game.visiblePositions() != shownBefore, given);
        // Every mistake crosses exactly one life picture, whether it came from a wrong letter or
        // from the hint's price.
        EXPECT_EQ(lostLives(game.form), game.form.mistakeCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, HintPrice,
                         testing::Values(u"سلم", u"اب", u"سلام", u"پرستو", u"بيمارستان", u"آينه هاي رو برو"),
                         [](const testing::TestParamInfo<std::u16string>& info) {
                             // Cases are named by length, with WithBlanks added for words that
                             // contain a blank. Every length in the list is different, so the
                             // names never collide.
                             return "Length" + std::to_string(info.param.size()) +
                                    (info.param.find(u' ') != std::u16string::npos ? "WithBlanks" : "");
                         });

TEST(Hint, RevealsAHiddenLetterEverywhereAndNeverABlank)
{
    Game game;
    game.startTwoPlayer(u"کرم خاکي");
    game.dealIn();
    game.clickKey(u'ر');
    // Draws that land on a shown letter (2) or the blank (4) are drawn again.
    game.platform.scriptedRandom = {1.0 / 8 + 0.01, 3.0 / 8 + 0.01, 0.01};
    const int reseeds = game.platform.reseedCount;
    clickElement(game.form, game.form.Label44);
    // Each draw reseeds once, so three draws were used. The third lands on ک at position 1, which
    // reveals position 7 as well.
    EXPECT_EQ(game.platform.reseedCount - reseeds, 3);
    EXPECT_EQ(game.visiblePositions(), "1,2,4,7,");
    // Index 13 is ک in the on-screen key order.
    EXPECT_EQ(game.form.Label[13].foreColor, element::blue);
    EXPECT_FALSE(game.form.La[13].enabled);
    // Here the eight-character word is charged a price of 2.
    EXPECT_EQ(game.form.mistakeCount, 2);
}

TEST(Hint, IsRefusedOnceTheWordIsNearlySolved)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    game.clickKey(u'س');
    game.clickKey(u'ل');
    // After س and ل, two of the four letters in سلام are hidden, which already counts as nearly
    // solved.
    ASSERT_EQ(game.form.nearlySolved, True16);
    clickElement(game.form, game.form.Label44);
    EXPECT_EQ(game.form.mistakeCount, 0);
}

TEST(Hint, ALetterThatCompletesTheWordWinsBeforeThePriceIsCharged)
{
    Game game;
    game.startTwoPlayer(u"بابا");
    game.dealIn();
    game.clickKey(u'ب');
    game.form.nearlySolved = False16; // two hidden positions, the same letter: one hint wins
    std::vector<int> mistakesAtWin;
    // Records mistakeCount on each pump during the hint click. 68 zeros prove that every key was
    // switched off before any charge.
    game.platform.onEveryPump = [&] { mistakesAtWin.push_back(game.form.mistakeCount); };
    clickElement(game.form, game.form.Label44);
    game.platform.onEveryPump = nullptr;
    // The win runs twice (the reveal's last search finds nothing and counts
    // again), each time switching the 34 keys off one by one.
    EXPECT_EQ(mistakesAtWin, std::vector<int>(68, 0)) << "the keys went off before any life was charged";
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    // A four-letter word is charged 3, and each point crosses one life.
    EXPECT_EQ(game.form.mistakeCount, 3) << "the price is still charged afterwards";
    EXPECT_EQ(lostLives(game.form), 3);
}

TEST(Hint, ALetterNoKeyCarriesIsStillPaidFor)
{
    Game game;
    game.startTwoPlayer(u"ساعة");
    game.dealIn();
    // The draw 0.99 picks the last position, the ة, which no key carries.
    game.platform.scriptedRandom = {0.99};
    clickElement(game.form, game.form.Label44);
    // No position becomes visible, yet all 3 points of the price are charged.
    EXPECT_EQ(game.visiblePositions(), "");
    EXPECT_EQ(game.form.mistakeCount, 3);
}

TEST(Hint, NothingAfterTheGameIsOver)
{
    Game game;
    game.startTwoPlayer(u"اب");
    game.dealIn();
    game.clickKey(u'ا');
    game.clickKey(u'ب');
    ASSERT_FALSE(game.form.Lblnoghte.visible);
    EXPECT_TRUE(game.form.Label44.enabled);
    // Clearing the flag leaves the game's end as the only reason left to refuse the hint.
    game.form.nearlySolved = False16;
    clickElement(game.form, game.form.Label44);
    // Typing 0 asks for the hint from the keyboard, and that is refused too.
    game.type(u"0");
    EXPECT_EQ(game.form.mistakeCount, 0);
}

TEST(Hint, PricesByLength)
{
    // Every word length the row holds, from 2 to 15, must match the shared price rule.
    for (int n = 2; n <= 15; ++n)
        EXPECT_EQ(hintPrice(n), priceFor(static_cast<std::size_t>(n))) << n;
}

} // namespace
} // namespace quorindale
