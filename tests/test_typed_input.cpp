#include "app/input.h"
#include "window/screens.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

class Typing : public testing::Test {
protected:
    void SetUp() override
    {
        game.startTwoPlayer(u"بابک");
        game.dealIn();
    }
    Game game;
};

TEST_F(Typing, ATypedLetterIsGuessedExactlyLikeAClickOnItsKey)
{
    Game clicked;
    clicked.startTwoPlayer(u"بابک");
    clicked.dealIn();
    clicked.clickKey(u'ب');
    game.type(u"ب");
    EXPECT_EQ(game.visiblePositions(), clicked.visiblePositions());
    EXPECT_EQ(game.visiblePositions(), "1,3,");
    EXPECT_EQ(game.form.Label[20].foreColor, element::blue);
    EXPECT_FALSE(game.form.La[20].enabled);
    EXPECT_EQ(game.form.Text1.text(), u"");
}

TEST_F(Typing, OnlyTheTablesTextsMeanSomething)
{
    struct Case {
        std::u16string typed;
        int mistakes;
        std::string revealed;
    };
    // Other code points of the same letters are folded on the way in.
    const Case cases[] = {
        {u"ژ", 1, ""},          {u"ژ", 1, ""},         // a hatched key costs nothing more
        {u"\u06a9", 1, "4,"},   {u"\u0643", 1, "4,"},  // keheh, and Arabic kaf folded onto it
        {u"با", 1, "4,"},       {u"x", 1, "4,"},       // several characters; Latin with no key position
        {u"\u200c", 1, "4,"},   {u"ة", 1, "4,"},       // zero-width non-joiner; a letter with no key
    };
    for (const Case& c : cases) {
        game.type(c.typed);
        EXPECT_EQ(game.form.mistakeCount, c.mistakes);
        EXPECT_EQ(game.visiblePositions(), c.revealed);
        EXPECT_EQ(game.form.Text1.text(), u"");
    }
}

TEST_F(Typing, FarsiYehIsFoldedOntoTheKeysYeh)
{
    Game yeh;
    yeh.startTwoPlayer(u"کيف");
    yeh.dealIn();
    yeh.type(u"\u06cc");
    EXPECT_EQ(yeh.visiblePositions(), "2,");
}

TEST_F(Typing, NothingIsTakenOnTheSetupScreenDuringTheDealOrAfterTheGame)
{
    Game dealing;
    dealing.startTwoPlayer(u"بابک");
    dealing.type(u"ب");
    EXPECT_EQ(dealing.visiblePositions(), "");
    EXPECT_EQ(dealing.form.Text1.text(), u"");

    game.type(u"ب");
    game.type(u"ا");
    game.type(u"ک");
    ASSERT_FALSE(game.form.Lblnoghte.visible);
    game.type(u"ژ");
    EXPECT_EQ(game.form.mistakeCount, 0);

    clickElement(game.form, game.form.Image2);
    game.form.Text1.setText(u"ژ"); // even if something put a letter there
    EXPECT_EQ(game.form.Text1.text(), u"");
    EXPECT_EQ(game.form.mistakeCount, 0);
}

TEST_F(Typing, ZeroAsksForTheHintOnlyOnceTheDealIsOver)
{
    Game dealing;
    dealing.startTwoPlayer(u"بابک");
    dealing.type(u"0");
    EXPECT_EQ(dealing.form.mistakeCount, 0);

    game.platform.scriptedRandom = {0.0}; // position 1
    game.type(u"\u06f0");                 // the Persian zero counts as "0"
    EXPECT_EQ(game.visiblePositions(), "1,3,");
    EXPECT_EQ(game.form.mistakeCount, 3);
}

TEST_F(Typing, TheLetterBoxKeepsTheFocusWhileTheBoardShows)
{
    game.form.setFocus(&game.form.Combo1);
    EXPECT_EQ(game.form.focused(), &game.form.Text1);
    clickElement(game.form, game.form.Image2);
    game.form.setFocus(&game.form.Combo1);
    EXPECT_EQ(game.form.focused(), &game.form.Combo1);
}

TEST_F(Typing, LatinLayoutTypesThePersianLetterOfThePhysicalKey)
{
    game.platform.scriptedRandom = {0.3};  // position 2
    typeText(game.form, u"0", 19, false); // the zero key asks for the hint as it is
    EXPECT_EQ(game.visiblePositions(), "2,");
    EXPECT_EQ(game.form.mistakeCount, 3);
    // The key right of L (';', keycode 47) carries keheh; 'f' (keycode 41) beh.
    typeText(game.form, u";", 47, false);
    EXPECT_EQ(game.visiblePositions(), "2,4,");
    typeText(game.form, u"F", 41, true); // shifted, the key gives no letter
    EXPECT_EQ(game.visiblePositions(), "2,4,");
    typeText(game.form, u"f", 41, false);
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    EXPECT_EQ(game.form.mistakeCount, 3);
}

} // namespace
} // namespace quorindale
