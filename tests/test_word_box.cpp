#include "app/input.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

class WordBox : public testing::Test {
protected:
    void SetUp() override
    {
        clickElement(game.form, game.form.Image13);
        ASSERT_EQ(game.form.focused(), &game.form.Text2);
    }
    Game game;
};

TEST_F(WordBox, TypingFiltersFoldsAndStopsAtFifteen)
{
    struct Case {
        std::u16string typed;
        std::u16string box;
    };
    const Case cases[] = {
        {u" ", u""},                       // no leading blank
        {u"سلام", u"سلام"},
        {u"  ", u"سلام "},                  // one blank at the end, never two
        {u"abc123؟", u"سلام "},             // Latin, digits and the Arabic question mark are refused
        {u"\u06cc\u0643", u"سلام يک"},     // Farsi yeh and Arabic kaf become the keys' letters
        {u"ة", u"سلام يکة"},               // a letter without a key is still allowed
        {u"\b", u"سلام يک"},
        {u"پچژگکطظعغفقلمنهو", u"سلام يکپچژگکطظع"}, // at most fifteen characters
    };
    for (const Case& c : cases) {
        game.type(c.typed);
        EXPECT_EQ(game.form.Text2.text(), c.box);
    }
}

TEST_F(WordBox, ABlankGoesInAnywhereButAtTheEndAfterABlank)
{
    game.type(u"اب");
    game.form.Text2.selStart = 0;
    game.type(u" ");
    EXPECT_EQ(game.form.Text2.text(), u" اب") << "at the start of a text that is not empty";
    game.form.Text2.selStart = 1;
    game.type(u" ");
    EXPECT_EQ(game.form.Text2.text(), u"  اب") << "next to a blank inside the text";
    game.form.Text2.setText(u"اب ");
    game.form.Text2.selStart = 0;
    game.type(u" ");
    EXPECT_EQ(game.form.Text2.text(), u"اب ") << "the end decides wherever the caret is";
}

TEST_F(WordBox, AWordEqualToTheClipboardIsThrownAway)
{
    game.platform.clipboard = u"سلام";
    wordBoxEdited(game.form, u"سلام", 4); // a paste through the context menu
    EXPECT_EQ(game.form.Text2.text(), u"");
    game.type(u"سلا");
    EXPECT_EQ(game.form.Text2.text(), u"سلا");
    game.type(u"م"); // typing the clipboard's text letter by letter too
    EXPECT_EQ(game.form.Text2.text(), u"");
    game.platform.clipboard = std::nullopt; // an unreadable clipboard
    game.type(u"ب");
    EXPECT_EQ(game.form.Text2.text(), u"");
    EXPECT_EQ(game.form.defaultButton, &game.form.Command1);
}

TEST_F(WordBox, ActivationMasksTheBoxAndFocusesItInTwoPlayerMode)
{
    Game fresh;
    EXPECT_EQ(fresh.form.Text2.passwordChar, u'\u2022');
    EXPECT_NE(fresh.form.focused(), &fresh.form.Text2);
    game.form.setFocus(nullptr);
    activateWindow(game.form);
    EXPECT_EQ(game.form.focused(), &game.form.Text2);
}

TEST_F(WordBox, TheWordSurvivesGamesAndModeChanges)
{
    game.type(u"سلام");
    pressKey(game.form, keyReturn, 0);
    game.dealIn();
    clickElement(game.form, game.form.Image2);
    clickElement(game.form, game.form.Image14);
    clickElement(game.form, game.form.Image13);
    EXPECT_EQ(game.form.Text2.text(), u"سلام");
}

} // namespace
} // namespace quorindale
