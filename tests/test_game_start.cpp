/*
 * Tests what starting a game does, in one-player mode from a category and in two-player mode from
 * a typed word, through the Game harness. A start shows the board with a heading and hides the
 * start button. It disables the window while it pumps, resets keys, lives and boxes left from an
 * earlier game, and then begins the deal with every key and both action labels off. A two-player
 * start trims U+0020 blanks and, without any message, refuses a word that is empty, a single
 * letter or one letter repeated. Other tests pin how Enter and the default button behave after a
 * refusal, how the two modes switch their elements, and what a two-player game does to the draw
 * order.
 */
#include "app/input.h"
#include "window/state.h"
#include "window/letters.h"
#include "window/lives.h"
#include "tests/support/game.h"
#include "tests/support/report_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorindale {
namespace {

TEST(GameStart, OnePlayerStartShowsTheBoardWithTheCategoryHeadingAndDealsIn)
{
    Game game;
    game.startOnePlayer(8, 10); // "صحاف"
    Form1& form = game.form;

    EXPECT_EQ(form.secretWord, u"صحاف");
    EXPECT_TRUE(boardShowing(form));
    EXPECT_EQ(form.Labeltop.caption(), u"شغل زير را حدس بزنيد");
    // Lblnoghte sits 110 left of the heading's left edge, so it moves with the heading when the
    // caption's width changes.
    EXPECT_FLOAT_EQ(form.Lblnoghte.left, form.Labeltop.left - 110);
    EXPECT_TRUE(form.Lblnoghte.visible);
    EXPECT_TRUE(form.Image12.visible);
    EXPECT_TRUE(form.Timer1.isEnabled());
    EXPECT_TRUE(form.enabled);
    EXPECT_EQ(form.focused(), &form.Text1);
    EXPECT_EQ(form.defaultButton, nullptr);
    EXPECT_FALSE(form.Label44.enabled);
    EXPECT_FALSE(form.Label46.enabled);
    // Every key stays off until the deal ends, so no letter can be guessed while the boxes are
    // still appearing.
    for (const auto& key : form.La)
        EXPECT_FALSE(key.enabled);
    EXPECT_FALSE(form.image15.visible) << "the start button gives way to the preparing notice";
    EXPECT_TRUE(form.Label37.visible);
}

TEST(GameStart, HeadingKeepsItsRightEdgeWhateverTheCaption)
{
    Game game;
    // The right edge is read before any start, so both captions are checked against the window's
    // first layout.
    const float rightEdge = game.form.Labeltop.left + game.form.Labeltop.width;
    game.startOnePlayer(0, 0);
    const float firstLeft = game.form.Labeltop.left;
    EXPECT_FLOAT_EQ(game.form.Labeltop.left + game.form.Labeltop.width, rightEdge);
    clickElement(game.form, game.form.Image2);
    game.startOnePlayer(6, 0); // a longer caption moves the left edge further left
    EXPECT_LT(game.form.Labeltop.left, firstLeft);
    EXPECT_FLOAT_EQ(game.form.Labeltop.left + game.form.Labeltop.width, rightEdge);
}

TEST(GameStart, BeginResetsEveryKeyLifeAndBoxOfAGameLeftHalfway)
{
    Game game;
    game.startTwoPlayer(u"کرم خاکي");
    game.dealIn();
    game.clickKey(u'ک'); // right
    game.clickKey(u'ژ'); // wrong
    game.clickKey(u'ظ'); // wrong
    // One right and two wrong letters leave the game halfway through, so the restart has colored
    // keys, mistakes and shown boxes to undo.
    ASSERT_EQ(game.form.mistakeCount, 2);
    clickElement(game.form, game.form.Image2);
    game.startTwoPlayer(u"نريمان");

    Form1& form = game.form;
    EXPECT_EQ(form.mistakeCount, 0);
    EXPECT_EQ(form.nearlySolved, False16);
    for (int life = 1; life <= lifeCount; ++life)
        EXPECT_EQ(form.life(life).picture, Picture::LifeHeld);
    // Every key's shape loses its fill and its label turns black again, whether the guess was
    // right or wrong.
    for (std::size_t i = 0; i < keyCount; ++i) {
        EXPECT_EQ(form.Sh[i].fillStyle, element::fillTransparent);
        EXPECT_EQ(form.Label[i].foreColor, element::black);
        EXPECT_FALSE(form.La[i].enabled);
    }
    for (int p = 1; p <= 15; ++p)
        EXPECT_FALSE(form.letterBox(p).visible);
    EXPECT_EQ(game.visiblePositions(), "");
}

TEST(GameStart, BeginPumpsWithTheWindowDisabledSoNoInputGetsIn)
{
    Game game;
    int pumpsWhileDisabled = 0;
    // Acts as a player who clicks Image2 and presses Escape on every pump during the start; with
    // the window disabled, neither may reach the form.
    game.platform.onEveryPump = [&] {
        if (!game.form.enabled)
            ++pumpsWhileDisabled;
        clickElement(game.form, game.form.Image2); // the player keeps clicking
        pressKey(game.form, keyEscape, 0);
    };
    game.startOnePlayer(2, 0);
    game.platform.onEveryPump = nullptr;
    EXPECT_GE(pumpsWhileDisabled, keyCount);
    EXPECT_TRUE(boardShowing(game.form)) << "clicks during the start reached nothing";
}

struct TwoPlayerWord {
    std::string name;
    std::u16string typed;
    bool starts;
    std::u16string word; // what the box holds afterwards
};

void PrintTo(const TwoPlayerWord& c, std::ostream* os)
{
    *os << "typed \"" << utf8(c.typed) << (c.starts ? "\" starts" : "\" is refused") << ", leaving the box \""
        << utf8(c.word) << '"';
}

class TwoPlayerStart : public testing::TestWithParam<TwoPlayerWord> {};

TEST_P(TwoPlayerStart, TrimsBlanksAndRefusesShortOrRepeatedWordsSilently)
{
    const TwoPlayerWord& c = GetParam();
    Game game;
    // Image13 switches to two-player mode, where the word is typed into Text2.
    clickElement(game.form, game.form.Image13);
    game.form.Text2.setText(c.typed);
    pressKey(game.form, keyReturn, 0);
    EXPECT_EQ(boardShowing(game.form), c.starts);
    EXPECT_EQ(game.form.Text2.text(), c.word);
    // A refusal shows no message; the board simply stays hidden.
    EXPECT_TRUE(game.platform.messages.empty());
    if (c.starts) {
        EXPECT_EQ(game.form.secretWord, c.word);
        EXPECT_EQ(game.form.Labeltop.caption(), u"بازيکن 2 ، واژه ي زير را حدس بزنيد");
    }
}

// "  اب  " trims to "اب" and starts; " ب " trims to "ب", is refused, and leaves the trimmed text
// in the box; "ا ا" starts because its blank lies between two letters.
INSTANTIATE_TEST_SUITE_P(
    Words, TwoPlayerStart,
    testing::Values(TwoPlayerWord{"TwoLetters", u"اب", true, u"اب"},
                    TwoPlayerWord{"TwoLettersInBlanks", u"  اب  ", true, u"اب"},
                    TwoPlayerWord{"OneLetterEitherSideOfABlank", u"ا ا", true, u"ا ا"},
                    TwoPlayerWord{"OneLetterThrice", u"ااا", false, u"ااا"},
                    TwoPlayerWord{"OneLetter", u"ا", false, u"ا"},
                    TwoPlayerWord{"OnlyBlanks", u"   ", false, u""},
                    TwoPlayerWord{"Empty", u"", false, u""},
                    TwoPlayerWord{"OneLetterInBlanks", u" ب ", false, u"ب"},
                    // only U+0020 is trimmed
                    TwoPlayerWord{"NoBreakSpaceIsKept", u"\u00a0اب", true, u"\u00a0اب"}),
    [](const testing::TestParamInfo<TwoPlayerWord>& info) { return info.param.name; });

TEST(GameStart, RefusedStartByTheButtonLeavesEnterDeadUntilTheWordChanges)
{
    Game game;
    clickElement(game.form, game.form.Image13);
    game.form.Text2.setText(u"ا");
    // A refusal through image15 clears the default button, so Enter does nothing until an edit to
    // Text2 makes Command1 the default again.
    clickElement(game.form, game.form.image15);
    EXPECT_EQ(game.form.defaultButton, nullptr);
    game.form.Text2.setText(u"اب");
    EXPECT_EQ(game.form.defaultButton, &game.form.Command1);
    pressKey(game.form, keyReturn, 0);
    EXPECT_TRUE(boardShowing(game.form));
}

TEST(GameStart, RefusedStartByEnterKeepsEnterWorking)
{
    Game game;
    clickElement(game.form, game.form.Image13);
    game.form.Text2.setText(u"ب");
    pressKey(game.form, keyReturn, 0);
    // Unlike a refusal through the button, a refusal by Enter leaves Command1 as the default.
    EXPECT_EQ(game.form.defaultButton, &game.form.Command1);
}

TEST(PlayMode, TheTwoModesChangeTheirElementsTogether)
{
    Game game;
    Form1& form = game.form;
    clickElement(form, form.Image13);
    clickElement(form, form.Image13); // a second click must not move the button again
    // In two-player layout image15 sits at 2130 and Image26 at 1930, the category box is disabled
    // and Text2 has the focus.
    EXPECT_FLOAT_EQ(form.image15.top, 2130);
    EXPECT_FLOAT_EQ(form.Image26.left, 1930);
    EXPECT_FALSE(form.Combo1.enabled);
    EXPECT_TRUE(form.Text2.visible && form.Label40.visible && form.Label1.visible);
    EXPECT_EQ(form.focused(), &form.Text2);

    form.Text2.setText(u"سلام");
    // Image14 puts back 1100 and 680 and hides the two-player elements, but Text2 keeps its text.
    clickElement(form, form.Image14);
    EXPECT_FLOAT_EQ(form.image15.top, 1100);
    EXPECT_FLOAT_EQ(form.Image26.left, 680);
    EXPECT_TRUE(form.Combo1.enabled);
    EXPECT_FALSE(form.Text2.visible || form.Label40.visible || form.Label1.visible);
    EXPECT_EQ(form.Text2.text(), u"سلام") << "the word is kept for later";
}

TEST(PlayMode, TwoPlayerGameLeavesTheDrawOrderAloneButResetsItsCursor)
{
    Game game;
    game.startOnePlayer(8, 3);
    game.dealIn();
    const auto order = game.form.List2.items;
    clickElement(game.form, game.form.Image2);
    game.startTwoPlayer(u"سلام");
    // A two-player start keeps List2 and the category as they were and only sets drawCursor to 0.
    EXPECT_EQ(game.form.List2.items, order);
    EXPECT_EQ(game.form.drawCursor, 0);
    EXPECT_EQ(game.form.categoryIndex, 8);
}

} // namespace
} // namespace quorindale
