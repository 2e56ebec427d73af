/*
 * Puts a Game at the points where the window's own loops pump events, and queues player input on
 * the fake platform so that the input runs inside that pump. After each such event the test checks
 * the full set of rules through brokenGameRule, and then the one outcome it names. pendingInput
 * entries wait for a pump, and onEveryPump runs on every pump until it is set back to nullptr. The
 * cases cover a win, a loss, the end of the deal, Esc, a fresh start and a hint that wins the
 * game.
 */
#include "app/input.h"
#include "window/screens.h"
#include "tests/support/game.h"
#include "tests/support/game_rules.h"
#include "window/lives.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

// The loops that switch the keys on and off let pending input run between
// keys. These tests queue input so that it arrives exactly there, and after
// each such event the window must still keep every rule of the game, not
// only show the outcome the test names.

testing::AssertionResult keepsTheRules(Game& game)
{
    // Turns brokenGameRule into a gtest assertion, so that EXPECT_TRUE prints the text of the
    // broken rule; an empty result means no rule is broken.
    if (const auto broken = brokenGameRule(game.form, game.platform))
        return testing::AssertionFailure() << *broken;
    return testing::AssertionSuccess();
}

TEST(Reentrancy, ALetterTypedWhileTheWinSwitchesKeysOffCostsNothing)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    // lifeCount - 1 misses leave one life, so a queued wrong letter that still counted would push
    // mistakeCount past lifeCount - 1.
    game.missLetters(lifeCount - 1, u"ژظ");
    for (char16_t letter : {u'س', u'ل', u'ا'})
        game.clickKey(letter);
    // A wrong letter typed (and a key clicked) right after the winning one.
    game.platform.pendingInput.push_back([&] { game.type(u"ژ"); });
    game.platform.pendingInput.push_back([&] { game.clickKey(u'ظ'); });
    // The last missing letter wins the game, and both queued events run inside the pumps that
    // follow; the checks show neither was counted, the letter box is empty and every key stays
    // off.
    game.clickKey(u'م');
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_EQ(game.form.mistakeCount, lifeCount - 1);
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    EXPECT_EQ(game.form.Sh[static_cast<std::size_t>(game.keyIndex(u'ژ'))].fillStyle, element::fillTransparent);
    EXPECT_EQ(game.form.Text1.text(), u"");
    for (const auto& key : game.form.La)
        EXPECT_FALSE(key.enabled);
}

TEST(Reentrancy, ARightLetterTypedDuringTheLossRevealsNothingMore)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    game.missLetters(lifeCount - 1, u"ظ");
    game.platform.pendingInput.push_back([&] { game.type(u"س"); });
    // This miss spends the last life, and the queued right letter runs during the loss; its label
    // must stay black and mistakeCount must stay at lifeCount.
    game.clickKey(u'ظ');
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_EQ(game.form.Labeltop.caption(), u"متاسفيم");
    EXPECT_EQ(game.form.Label[static_cast<std::size_t>(game.keyIndex(u'س'))].foreColor, element::black);
    EXPECT_EQ(game.form.mistakeCount, lifeCount);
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
    EXPECT_TRUE(keepsTheRules(game));
    // For this word a click on key 0 is a miss, so it costs one mistake and switches that key off,
    // while key 1 and Label44 still come on as the deal finishes.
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
    // The pump is run directly, with no tick, so Esc arrives in the middle of the deal; Timer1
    // stays enabled until its next tick ends the deal, and endCount stays 0.
    game.form.platform.pumpEvents();
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_TRUE(game.form.Picture3.visible);
    EXPECT_TRUE(game.form.Timer1.isEnabled());
    game.tick(game.form.Timer1);
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_FALSE(game.form.Timer1.isEnabled());
    EXPECT_FALSE(game.form.Image12.visible);
    EXPECT_TRUE(game.form.Label46.enabled);
    EXPECT_EQ(game.platform.endCount, 0);
    // A fresh start from the setup screen deals the new row from its start.
    game.startOnePlayer(6, 0);
    ASSERT_EQ(game.form.secretWord, u"تسويه حساب");
    // The expected count is (405 + 3510) / 20 = 195 in integer division, plus 2, which gives 197.
    EXPECT_EQ(game.dealIn(), (405 + 390 * 9) / 20 + 2);
    EXPECT_TRUE(keepsTheRules(game));
}

TEST(Reentrancy, AStartRightAfterEscDuringTheDealKeepsTheNewRowsKeysOff)
{
    Game game;
    game.startTwoPlayer(u"کرم خاکي");
    for (int i = 0; i < 30; ++i)
        game.tick(game.form.Timer1);
    pressKey(game.form, keyEscape, 0);
    // The abandoned deal's last tick is due while the new game starts.
    game.platform.onEveryPump = [&] { game.tick(game.form.Timer1); };
    // Return starts a new game while every pump also runs a Timer1 tick, so the old deal's last
    // tick lands inside the start; onEveryPump is cleared first so that dealIn counts only its own
    // ticks.
    pressKey(game.form, keyReturn, 0);
    game.platform.onEveryPump = nullptr;
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_TRUE(game.form.Image12.visible);
    EXPECT_FALSE(game.form.La[0].enabled || game.form.Label44.enabled || game.form.Label46.enabled);
    EXPECT_EQ(game.dealIn(), 158);
    EXPECT_TRUE(keepsTheRules(game));
}

TEST(Reentrancy, AGameStartedWhileTheDealEndsDealsItsOwnRow)
{
    Game game;
    game.startTwoPlayer(u"کرم خاکي");
    for (int i = 0; i < 30; ++i)
        game.tick(game.form.Timer1);
    pressKey(game.form, keyEscape, 0);
    // Return waits for the pumps of the abandoned deal's last tick, so the new game starts in the
    // middle of that tick; its keys, Label44 and Label46 must all stay off.
    game.platform.pendingInput.push_back([&] { pressKey(game.form, keyReturn, 0); });
    game.tick(game.form.Timer1); // the last tick of the abandoned deal
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_TRUE(game.form.Image12.visible);
    for (const auto& key : game.form.La)
        EXPECT_FALSE(key.enabled);
    EXPECT_FALSE(game.form.Label44.enabled || game.form.Label46.enabled);
}

TEST(Reentrancy, ALetterTypedWhileTheKeysComeOnKeepsItsKeyOff)
{
    Game game;
    game.startTwoPlayer(u"کرم خاکي");
    // 157 is one fewer than the 158 ticks a fresh deal of this word takes in the test above, so
    // the next tick is the one that switches the keys on.
    for (int i = 0; i < 157; ++i)
        game.tick(game.form.Timer1);
    game.platform.pendingInput.push_back([&] { game.type(u"ر"); });
    game.tick(game.form.Timer1);
    EXPECT_TRUE(keepsTheRules(game));
    // The typed letter is taken as a guess: its label turns blue and its key stays off, while the
    // key after it comes on.
    const auto reh = static_cast<std::size_t>(game.keyIndex(u'ر'));
    EXPECT_EQ(game.form.Label[reh].foreColor, element::blue);
    EXPECT_FALSE(game.form.La[reh].enabled);
    EXPECT_TRUE(game.form.La[reh + 1].enabled);
}

TEST(Reentrancy, AGameStartedWhileTheKeysGoDarkIsNotEndedByTheOldOne)
{
    // Runs once after a setup for a win and once after a setup for a loss; each pass queues Esc, a
    // new word and Return to run during the pumps of the final move.
    for (bool won : {true, false}) {
        Game game;
        game.startTwoPlayer(u"اب");
        game.dealIn();
        if (won) {
            game.clickKey(u'ا');
        } else {
            game.missLetters(lifeCount - 1, u"ف");
        }
        game.platform.pendingInput.push_back([&] {
            pressKey(game.form, keyEscape, 0);
            game.form.Text2.setText(u"فق");
            pressKey(game.form, keyReturn, 0);
        });
        // This click ends the old game; the checks that follow show the new game's word, caption
        // and playable ف all survive that ending, and that the new game can still be dealt and
        // won.
        game.clickKey(won ? u'ب' : u'ف');
        EXPECT_TRUE(keepsTheRules(game)) << won;
        EXPECT_EQ(game.form.secretWord, u"فق");
        EXPECT_TRUE(game.form.Lblnoghte.visible) << won;
        EXPECT_EQ(game.form.Labeltop.caption(), u"بازيکن 2 ، واژه ي زير را حدس بزنيد");
        EXPECT_EQ(game.form.Sh[7].fillStyle, element::fillTransparent) << "the new game's ف is playable";
        EXPECT_EQ(game.visiblePositions(), "");
        game.dealIn();
        game.clickKey(u'ف');
        game.clickKey(u'ق');
        EXPECT_TRUE(keepsTheRules(game)) << won;
        EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد") << won;
    }
}

TEST(Reentrancy, AHintThatWinsIntoANewGameChargesNobody)
{
    Game game;
    game.startTwoPlayer(u"بابا");
    game.dealIn();
    game.clickKey(u'ب');
    game.form.nearlySolved = False16;
    // Esc and Return run during the pumps of the winning hint and start a new game there, so every
    // life must still be held and mistakeCount must be 0.
    game.platform.pendingInput.push_back([&] {
        pressKey(game.form, keyEscape, 0);
        pressKey(game.form, keyReturn, 0);
    });
    clickElement(game.form, game.form.Label44);
    EXPECT_TRUE(keepsTheRules(game));
    EXPECT_TRUE(game.form.Image12.visible);
    EXPECT_EQ(game.form.mistakeCount, 0);
    for (int life = 1; life <= lifeCount; ++life)
        EXPECT_EQ(game.form.life(life).picture, Picture::LifeHeld);
}

} // namespace
} // namespace quorindale
