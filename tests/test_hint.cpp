#include "app/input.h"
#include "game/hint.h"
#include "tests/support/game.h"
#include "tests/support/report_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorindale {
namespace {

int lostLives(Form1& form)
{
    int lost = 0;
    for (int life = 1; life <= 8; ++life)
        lost += form.life(life).picture == Picture::LifeLost;
    return lost;
}

struct HintCase {
    std::u16string word;
    int price;
    int allowedUpTo; // the most mistakes with which a hint is still given
};

void PrintTo(const HintCase& c, std::ostream* os)
{
    *os << '"' << utf8(c.word) << "\": costs " << c.price << ", given with up to " << c.allowedUpTo << " mistakes";
}

class HintPrice : public testing::TestWithParam<HintCase> {};

TEST_P(HintPrice, CostsByLengthAndIsRefusedWhenItWouldLeaveTooFewLives)
{
    const HintCase& c = GetParam();
    for (int mistakes = 0; mistakes <= 7; ++mistakes) {
        Game game;
        game.startTwoPlayer(c.word);
        game.dealIn();
        for (int i = 0; i < mistakes; ++i)
            game.clickKey(u"چجحخعغفق"[i]);
        const std::string shownBefore = game.visiblePositions();
        clickElement(game.form, game.form.Label44);
        const bool given = mistakes <= c.allowedUpTo;
        EXPECT_EQ(game.form.mistakeCount, mistakes + (given ? c.price : 0)) << mistakes;
        EXPECT_EQ(game.visiblePositions() != shownBefore, given) << mistakes;
        EXPECT_EQ(lostLives(game.form), game.form.mistakeCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, HintPrice,
                         testing::Values(HintCase{u"سلم", 5, 1}, HintCase{u"اب", 5, 1}, HintCase{u"سلام", 3, 3},
                                         HintCase{u"پرستو", 3, 3}, HintCase{u"بيمارستان", 2, 4},
                                         HintCase{u"آينه هاي رو برو", 2, 4}),
                         [](const testing::TestParamInfo<HintCase>& info) {
                             return "Length" + std::to_string(info.param.word.size()) +
                                    (info.param.word.find(u' ') != std::u16string::npos ? "WithBlanks" : "");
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
    EXPECT_EQ(game.platform.reseedCount - reseeds, 3);
    EXPECT_EQ(game.visiblePositions(), "1,2,4,7,");
    EXPECT_EQ(game.form.Label[13].foreColor, element::blue);
    EXPECT_FALSE(game.form.La[13].enabled);
    EXPECT_EQ(game.form.mistakeCount, 2);
}

TEST(Hint, IsRefusedOnceTheWordIsNearlySolved)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    game.clickKey(u'س');
    game.clickKey(u'ل');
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
    game.platform.onEveryPump = [&] { mistakesAtWin.push_back(game.form.mistakeCount); };
    clickElement(game.form, game.form.Label44);
    game.platform.onEveryPump = nullptr;
    // The win runs twice (the reveal's last search finds nothing and counts
    // again), each time switching the 34 keys off one by one.
    EXPECT_EQ(mistakesAtWin, std::vector<int>(68, 0)) << "the keys went off before any life was charged";
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    EXPECT_EQ(game.form.mistakeCount, 3) << "the price is still charged afterwards";
    EXPECT_EQ(lostLives(game.form), 3);
}

TEST(Hint, ALetterNoKeyCarriesIsStillPaidFor)
{
    Game game;
    game.startTwoPlayer(u"ساعة");
    game.dealIn();
    game.platform.scriptedRandom = {0.99};
    clickElement(game.form, game.form.Label44);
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
    game.form.nearlySolved = False16;
    clickElement(game.form, game.form.Label44);
    game.type(u"0");
    EXPECT_EQ(game.form.mistakeCount, 0);
}

TEST(Hint, PricesByLength)
{
    for (int n = 2; n <= 15; ++n)
        EXPECT_EQ(hintPrice(n), n <= 3 ? 5 : n <= 5 ? 3 : 2) << n;
}

} // namespace
} // namespace quorindale
