#include "app/input.h"
#include "app/screens.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

// The loops that switch the keys on and off let pending input run between
// keys. These tests queue input so that it arrives exactly there.

TEST(Reentrancy, ALetterTypedWhileTheWinSwitchesKeysOffCostsNothing)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    for (int i = 0; i < 7; ++i)
        game.clickKey(u"چجحخعغف"[i]);
    for (char16_t letter : {u'س', u'ل', u'ا'})
        game.clickKey(letter);
    // A wrong letter typed (and a key clicked) right after the winning one.
    game.platform.pendingInput.push_back([&] { game.type(u"ژ"); });
    game.platform.pendingInput.push_back([&] { game.clickKey(u'ظ'); });
    game.clickKey(u'م');
    EXPECT_EQ(game.form.mistakeCount, 7);
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    EXPECT_EQ(game.form.Sh[30].fillStyle, element::fillTransparent);
    EXPECT_EQ(game.form.Text1.text(), u"");
    for (const auto& key : game.form.La)
        EXPECT_FALSE(key.enabled);
}

TEST(Reentrancy, ARightLetterTypedDuringTheLossRevealsNothingMore)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    for (int i = 0; i < 7; ++i)
        game.clickKey(u"چجحخعغف"[i]);
    game.platform.pendingInput.push_back([&] { game.type(u"س"); });
    game.clickKey(u'ق');
    EXPECT_EQ(game.form.Labeltop.caption(), u"متاسفيم");
    EXPECT_EQ(game.form.Label[22].foreColor, element::black);
    EXPECT_EQ(game.form.mistakeCount, 8);
}

TEST(Reentrancy, AKeyClickedWhileTheDealEndsIsPlayedAtOnce)
{
    Game game;
    game.startTwoPlayer(u"اب");
    for (int i = 0; i < 40; ++i)
        game.tick(game.form.Timer1);
    // Key 0 is switched on first; the click arrives at the pump after it.
    game.platform.pendingInput.push_back([&] { game.clickKey(u'چ'); });
    game.tick(game.form.Timer1);
    EXPECT_EQ(game.form.mistakeCount, 1);
    EXPECT_FALSE(game.form.La[0].enabled);
    EXPECT_TRUE(game.form.La[1].enabled);
    EXPECT_TRUE(game.form.Label44.enabled);
}

TEST(Reentrancy, EscDuringTheDealShowsTheSetupScreenAndTheNextTickEndsTheDeal)
{
    Game game;
    game.startOnePlayer(6, 85);
    for (int i = 0; i < 100; ++i)
        game.tick(game.form.Timer1);
    game.platform.pendingInput.push_back([&] { pressKey(game.form, keyEscape, 0); });
    game.form.platform.pumpEvents();
    EXPECT_TRUE(game.form.Picture3.visible);
    EXPECT_TRUE(game.form.Timer1.isEnabled());
    game.tick(game.form.Timer1);
    EXPECT_FALSE(game.form.Timer1.isEnabled());
    EXPECT_FALSE(game.form.Image12.visible);
    EXPECT_TRUE(game.form.Label46.enabled);
    EXPECT_EQ(game.platform.endCount, 0);
    // A fresh start from the setup screen deals the new row from its start.
    game.startOnePlayer(6, 0);
    ASSERT_EQ(game.form.secretWord, u"تسويه حساب");
    EXPECT_EQ(game.dealIn(), (405 + 390 * 9) / 20 + 2);
}

} // namespace
} // namespace quorindale
