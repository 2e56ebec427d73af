/*
 * Checks moving between screens. Image2 and Esc go back from the board to the setup screen and
 * leave the game under it unchanged. Label46 or the Right arrow asks for the next word, and Esc
 * anywhere else ends the program without writing settings. Clicks reach the topmost enabled
 * element under a point. Tests start games through the Game helper, drive the form with
 * clickElement and pressKey, and read the fake platform's messages, opened pages, end count and
 * setting writes.
 */
#include "app/input.h"
#include "window/settings.h"
#include "window/state.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

TEST(Navigation, BackLeavesTheGameAsItWasUnderTheSetupScreen)
{
    Game game;
    game.startOnePlayer(0, 2); // آرمان
    game.dealIn();
    game.clickKey(u'ر');
    game.clickKey(u'ژ');
    // Going back shows the setup screen over the board. The revealed position, the one mistake and
    // the finished deal all stay as they were.
    clickElement(game.form, game.form.Image2);
    EXPECT_TRUE(game.form.Picture3.visible);
    EXPECT_TRUE(game.form.image15.visible);
    EXPECT_FALSE(game.form.Label37.visible);
    EXPECT_EQ(game.form.defaultButton, &game.form.Command1);
    EXPECT_EQ(game.form.dealFinished, True16);
    EXPECT_EQ(game.visiblePositions(), "2,");
    EXPECT_EQ(game.form.mistakeCount, 1);
    EXPECT_TRUE(game.form.Lblnoghte.visible);
}

TEST(Navigation, BackInTwoPlayerModePutsTheCaretAtTheEndOfTheWord)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    clickElement(game.form, game.form.Image2);
    EXPECT_EQ(game.form.focused(), &game.form.Text2);
    // selStart is 4, the length of سلام, so the caret sits after its last character.
    EXPECT_EQ(game.form.Text2.selStart, 4);
    pressKey(game.form, keyReturn, 0); // the same word again
    EXPECT_TRUE(boardShowing(game.form));
    EXPECT_EQ(game.form.secretWord, u"سلام");
}

TEST(Navigation, NextWordDuringAGameOnlyTellsThePlayer)
{
    Game game;
    game.startOnePlayer(1, 0);
    game.dealIn();
    const std::u16string word = game.form.secretWord;
    clickElement(game.form, game.form.Label46);
    ASSERT_EQ(game.platform.messages.size(), 1u);
    EXPECT_EQ(game.platform.messages[0].text, u"هنوز اين کلمه را حدس نزده ايد");
    EXPECT_EQ(game.platform.messages[0].title, u"Request");
    EXPECT_EQ(game.platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(game.form.secretWord, word);
    // No new word is started, so the window and the next-word control both stay enabled.
    EXPECT_TRUE(game.form.enabled);
    EXPECT_TRUE(game.form.Label46.enabled);
}

TEST(Navigation, NextWordAfterAGameDrawsTheNextWordWithTheWindowDisabled)
{
    Game game;
    game.startOnePlayer(0, 62); // نريمان
    game.dealIn();
    // These five letters complete نريمان and win the game.
    for (char16_t letter : {u'ن', u'ر', u'ي', u'م', u'ا'})
        game.clickKey(letter);
    ASSERT_FALSE(game.form.Lblnoghte.visible);
    bool disabledWhileStarting = true;
    // Every pump while the Right arrow is handled must see the form disabled.
    game.platform.onEveryPump = [&] { disabledWhileStarting &= !game.form.enabled; };
    pressKey(game.form, keyRight, 0);
    game.platform.onEveryPump = nullptr;
    EXPECT_TRUE(disabledWhileStarting);
    EXPECT_TRUE(game.form.enabled);
    EXPECT_TRUE(boardShowing(game.form));
    EXPECT_NE(game.form.secretWord, u"نريمان");
    EXPECT_EQ(game.form.drawCursor, 2);
    EXPECT_TRUE(game.platform.messages.empty());
}

TEST(Navigation, NextWordInTwoPlayerModeAlwaysGoesBackToSetup)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    clickElement(game.form, game.form.Label46);
    EXPECT_TRUE(game.form.Picture3.visible);
    EXPECT_TRUE(game.platform.messages.empty());
    EXPECT_EQ(game.form.focused(), &game.form.Text2);
}

TEST(Navigation, RightArrowDoesNothingWhileTheBoxesAreDealt)
{
    Game game;
    game.startOnePlayer(1, 0);
    // The deal has not finished yet, so Right shows no message.
    pressKey(game.form, keyRight, 0);
    EXPECT_TRUE(game.platform.messages.empty());
    // After each deal, these other key codes produce no message either.
    for (std::int16_t other : {37, 38, 40}) {
        game.dealIn();
        pressKey(game.form, other, 0);
        EXPECT_TRUE(game.platform.messages.empty());
    }
}

// Esc goes back to the setup screen from the board and ends the program
// anywhere else; ending so saves nothing, not even the mode.
TEST(Navigation, EscOnTheBoardGoesBackAndElsewhereEndsTheProgramSavingNothing)
{
    struct Case {
        const char* where;
        void (*arrive)(Game&);
        bool ends;
    };
    // arrive brings a fresh game to the screen under test, and ends says whether Esc should end
    // the program.
    const Case cases[] = {
        {"the board", [](Game& game) { game.startOnePlayer(3, 0); }, false},
        {"the setup screen at start", [](Game&) {}, true},
        {"the setup screen after a game",
         [](Game& game) {
             game.startOnePlayer(3, 0);
             pressKey(game.form, keyEscape, 0);
         },
         true},
        {"the display check", [](Game& game) { game.form.Piclan.visible = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Game game;
        c.arrive(game);
        pressKey(game.form, keyEscape, 0);
        EXPECT_EQ(game.platform.endCount, c.ends ? 1 : 0);
        if (!c.ends) {
            EXPECT_TRUE(setupScreenShowing(game.form));
        }
        // Neither path writes a setting, and the player setting reads back the same as before.
        EXPECT_EQ(game.platform.settingWrites, 0);
        EXPECT_EQ(game.platform.readSetting(settingsApplication, settingsSection, settingPlayer), u"");
    }
}

TEST(Navigation, ABoardClickBringsTheFocusBackOnlyWhenTheBoardIsUncovered)
{
    Game game;
    game.form.setFocus(&game.form.Text2);
    clickElement(game.form, game.form.Picture1); // covered by the setup screen: nothing
    EXPECT_EQ(game.form.focused(), &game.form.Text2);
    game.startOnePlayer(2, 0);
    game.dealIn();
    // The point at 3000, 3200 lies on Picture1 once the board is uncovered.
    EXPECT_EQ(elementAt(game.form, 3000, 3200), &game.form.Picture1);
    game.form.setFocus(nullptr);
    clickElement(game.form, *elementAt(game.form, 3000, 3200));
    EXPECT_EQ(game.form.focused(), &game.form.Text1);
}

TEST(Navigation, ClicksReachTheTopmostEnabledElement)
{
    Game game;
    // The start button's right half is the word-suggestion link above it.
    EXPECT_EQ(elementAt(game.form, -15 + 3370 + 600, 1100 + 100), &game.form.image15);
    // Further right at the same height, the point lies on the Label35 link instead.
    EXPECT_EQ(elementAt(game.form, -15 + 3370 + 1800, 1100 + 100), &game.form.Label35);
    clickElement(game.form, *elementAt(game.form, -15 + 3370 + 1800, 1100 + 100));
    ASSERT_EQ(game.platform.openedPages.size(), 1u);
    EXPECT_EQ(game.platform.openedPages[0], u"https://quorindale.github.io/word-offer/");
    // Following the link leaves the setup screen up; no game is started.
    EXPECT_TRUE(game.form.Picture3.visible) << "the link starts nothing";

    game.startOnePlayer(8, 0);
    // A disabled key lets the click through to its letter, which does nothing.
    EXPECT_EQ(elementAt(game.form, 750 + 4750 + 50, 1770 + 40 + 100), &game.form.Label[0]);
    game.dealIn();
    EXPECT_EQ(elementAt(game.form, 750 + 4750 + 50, 1770 + 40 + 100), &game.form.La[0]);
}

} // namespace
} // namespace quorindale
