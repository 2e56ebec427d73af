/*
 * Drives the deal that follows a game start one Timer1 tick at a time through the Game harness. It
 * records the tick on which each letter box first shows and the tick on which the timer stops.
 * While the timer runs, the letter keys and Label44 and Label46 stay disabled. When it stops,
 * Image12 is hidden, every key and both labels are enabled, and boxes past the word's length stay
 * hidden. Further tests follow drawing suspension and pumps inside the ending tick, the ticks
 * before the first box, and leaving the board mid-deal.
 */
#include "app/input.h"
#include "window/screens.h"
#include "tests/support/game.h"
#include "tests/support/report_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorindale {
namespace {

// The tick on which each box first appears, and the tick that ends the deal.
struct DealCase {
    std::u16string word;
    std::vector<int> shownOnTick; // by position; 0 = never (a blank)
    int endingTick;
};

// Lets gtest print a failing case as its word in UTF-8 with its tick list, not as raw units.
void PrintTo(const DealCase& c, std::ostream* os)
{
    *os << '"' << utf8(c.word) << "\": boxes shown on ticks";
    for (int tick : c.shownOnTick)
        *os << ' ' << tick;
    *os << ", the deal ends on tick " << c.endingTick;
}

class DealIn : public testing::TestWithParam<DealCase> {};

TEST_P(DealIn, BoxesAppearAsThePencilPassesThemAndTheNextTickHandsOverTheKeys)
{
    const DealCase& c = GetParam();
    Game game;
    game.startTwoPlayer(c.word);
    const int n = static_cast<int>(c.word.size());
    // Zero means not yet seen; letterBox positions are 1-based while this vector is 0-based.
    std::vector<int> firstShown(static_cast<std::size_t>(n), 0);
    int tick = 0;
    // The ending tick is the one that switches the timer off, so the count stops there.
    while (game.form.Timer1.isEnabled()) {
        ++tick;
        ASSERT_FALSE(game.form.La[0].enabled);
        ASSERT_FALSE(game.form.Label44.enabled || game.form.Label46.enabled);
        game.tick(game.form.Timer1);
        ASSERT_FALSE(game.platform.drawingSuspended) << "every tick resumes drawing";
        for (int p = 1; p <= n; ++p) {
            if (game.form.letterBox(p).visible && firstShown[static_cast<std::size_t>(p - 1)] == 0)
                firstShown[static_cast<std::size_t>(p - 1)] = tick;
        }
        // Stops a deal that never ends; the longest case ends on tick 295.
        ASSERT_LT(tick, 400);
    }
    EXPECT_EQ(firstShown, c.shownOnTick);
    EXPECT_EQ(tick, c.endingTick);
    EXPECT_FALSE(game.form.Image12.visible);
    for (const auto& key : game.form.La)
        EXPECT_TRUE(key.enabled);
    EXPECT_TRUE(game.form.Label44.enabled && game.form.Label46.enabled);
    for (int p = n + 1; p <= 15; ++p)
        EXPECT_FALSE(game.form.letterBox(p).visible);
}

// Boxes come 19 or 20 ticks apart from tick 21, and the deal ends one tick after the last box. A
// blank still uses a step: in the 15-letter word, position 6 shows on tick 118, two steps after
// position 4 on tick 79.
INSTANTIATE_TEST_SUITE_P(
    Words, DealIn,
    testing::Values(DealCase{u"اب", {21, 40}, 41}, DealCase{u"کرم خاکي", {21, 40, 60, 0, 99, 118, 138, 157}, 158},
                    DealCase{u"آينه هاي رو برو",
                             {21, 40, 60, 79, 0, 118, 138, 157, 0, 196, 216, 0, 255, 274, 294},
                             295}),
    [](const testing::TestParamInfo<DealCase>& info) {
        // Names each instance by word length, plus WithBlanks when the word holds a space, for
        // example Length8WithBlanks.
        return "Length" + std::to_string(info.param.word.size()) +
               (info.param.word.find(u' ') != std::u16string::npos ? "WithBlanks" : "");
    });

TEST(DealIn, TheEndingTickEnablesKeysOneByOneWithAPumpAfterEach)
{
    Game game;
    game.startTwoPlayer(u"اب");
    // The two-letter word's last box shows on tick 40, so the next tick is the ending one.
    for (int i = 0; i < 40; ++i)
        game.tick(game.form.Timer1);
    ASSERT_EQ(game.form.dealFinished, True16);
    std::vector<int> enabledAtPump;
    // Runs at each pump inside the ending tick and records how many keys are enabled at that
    // moment.
    game.platform.onEveryPump = [&] {
        int enabled = 0;
        for (const auto& key : game.form.La)
            enabled += key.enabled;
        enabledAtPump.push_back(enabled);
        EXPECT_TRUE(game.platform.drawingSuspended) << "drawing stays suspended through the whole tick";
        EXPECT_FALSE(game.form.Label44.enabled);
    };
    game.tick(game.form.Timer1);
    // Expects 1, 2, ..., 34: one pump after each key is enabled.
    std::vector<int> expected;
    for (int i = 1; i <= 34; ++i)
        expected.push_back(i);
    EXPECT_EQ(enabledAtPump, expected);
    EXPECT_FALSE(game.platform.drawingSuspended);
}

TEST(DealIn, BeforeThePencilReachesABoxATickOnlyMovesIt)
{
    Game game;
    game.startTwoPlayer(u"اب");
    const float start = game.form.Image12.left;
    // The counters are zeroed so only the twenty ticks below are counted.
    game.platform.suspendCount = game.platform.resumeCount = 0;
    for (int i = 0; i < 20; ++i)
        game.tick(game.form.Timer1);
    // Twenty ticks move the pencil 400 to the left in all, and no box shows yet because the first
    // one appears on tick 21.
    EXPECT_FLOAT_EQ(game.form.Image12.left, start - 400);
    EXPECT_FALSE(game.form.S1.visible);
    EXPECT_EQ(game.platform.suspendCount, 0);
    EXPECT_EQ(game.platform.resumeCount, 20);
}

TEST(DealIn, LeavingTheBoardEndsTheDealOnTheNextTickBehindTheSetupScreen)
{
    Game game;
    game.startOnePlayer(8, 0);
    for (int i = 0; i < 30; ++i)
        game.tick(game.form.Timer1);
    // Escape shows the setup screen at once, but the deal carries on until the next tick.
    pressKey(game.form, keyEscape, 0);
    EXPECT_TRUE(game.form.Picture3.visible);
    EXPECT_EQ(game.platform.endCount, 0);
    game.tick(game.form.Timer1);
    EXPECT_FALSE(game.form.Timer1.isEnabled());
    EXPECT_FALSE(game.form.Image12.visible);
    EXPECT_TRUE(game.form.La[33].enabled && game.form.Label44.enabled && game.form.Label46.enabled);
    EXPECT_TRUE(game.form.S1.visible);
    EXPECT_FALSE(game.form.S3.visible) << "boxes not yet reached stay hidden";
}

} // namespace
} // namespace quorindale
