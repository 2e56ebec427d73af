#include "app/input.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// A paste, a drop, the middle button or an input method hands over a whole
// new text at once; the box keeps only what typing its new characters one
// by one would have kept.
TEST_F(WordBox, TextArrivingWholeKeepsWhatTypingWouldKeep)
{
    struct Case {
        const char* what;
        std::u16string before;
        std::u16string arriving;
        int caret; // after the arriving text's new characters
        std::u16string kept;
    };
    const std::u16string alefs(20, u'ا');
    const Case cases[] = {
        {"controls, Latin, an emoji, a direction mark", u"ب", u"با\nx\t\U0001F600\u200Fz", 9, u"با"},
        {"folded letters", u"ب", u"ب\u06CC\u0643", 3, u"بيک"},
        {"blanks", u"", u"  ا  ب ", 7, u"ا ب "},
        {"beyond fifteen", u"ب", u"ب" + alefs, 21, u"ب" + alefs.substr(0, 14)},
        {"a backspace among the text", u"بب", u"بب\bا", 4, u"ببا"},
        {"nothing admitted", u"ب", u"بxyz", 4, u"ب"},
        {"in the middle", u"سم", u"سلx\u0627م", 4, u"سلام"},
        {"over a selection", u"سلام", u"سx", 2, u"س"},
        {"a repeated letter", u"بب", u"ببب", 1, u"ببب"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.form.Text2.setText(c.before);
        wordBoxEdited(game.form, c.arriving, c.caret);
        EXPECT_EQ(game.form.Text2.text(), c.kept);
        EXPECT_LE(game.form.Text2.selStart, static_cast<int>(game.form.Text2.text().size()));
    }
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
    game.platform.selection = u"باد"; // pasted with the middle button
    wordBoxEdited(game.form, u"باد", 3, WordSource::Selection);
    EXPECT_EQ(game.form.Text2.text(), u"");
    game.type(u"باد"); // but typed, whatever another program selected
    EXPECT_EQ(game.form.Text2.text(), u"باد");
    game.form.Text2.setText(u"");
    game.type(u"با");
    EXPECT_EQ(game.form.Text2.text(), u"با");
    game.platform.clipboard = std::nullopt; // an unreadable clipboard
    game.type(u"ب");
    EXPECT_EQ(game.form.Text2.text(), u"");
    EXPECT_EQ(game.form.defaultButton, &game.form.Command1);
}

// One edit is one change of the box, however many characters it brings; it
// is judged against the clipboard, and a paste of the primary selection
// against that selection too, each as the box takes it.
TEST_F(WordBox, TheGuardJudgesAWholeEditAgainstWhereItCameFromAsTheBoxTakesIt)
{
    using enum WordSource;
    struct Case {
        const char* what;
        std::optional<std::u16string> clipboard;
        std::optional<std::u16string> selection;
        WordSource source;
        std::u16string before;
        std::u16string arriving; // the box's text after the edit, caret at the end
        std::u16string kept;
    };
    const Case cases[] = {
        {"the clipboard pasted whole", u"سلام", u"س", Clipboard, u"", u"سلام", u""},
        {"the clipboard begins the paste", u"س", std::nullopt, Clipboard, u"", u"سلام", u"سلام"},
        {"the selection pasted whole", u"x", u"سل", Selection, u"", u"سل", u""},
        {"the selection begins its paste", u"x", u"سل", Selection, u"", u"سلامت", u"سلامت"},
        {"the clipboard pasted with the middle button", u"سل", u"x", Selection, u"", u"سل", u""},
        {"the clipboard's paste equal to the selection", u"x", u"سلام", Clipboard, u"", u"سلام", u"سلام"},
        {"a typed letter equal to the selection", u"x", u"س", Keys, u"", u"س", u"س"},
        {"typed letters completing the selection", u"x", u"سلام", Keys, u"سلا", u"سلام", u"سلام"},
        {"a commit equal to the selection", u"x", u"سلام", Keys, u"", u"سلام", u"سلام"},
        {"a commit equal to the clipboard", u"سلام", std::nullopt, Keys, u"", u"سلام", u""},
        {"the clipboard's Farsi yeh", u"علی", std::nullopt, Clipboard, u"", u"علی", u""},
        {"the clipboard's Arabic kaf", u"کتك", std::nullopt, Clipboard, u"", u"کتك", u""},
        {"the clipboard with a sign the box drops", u"سلام!", std::nullopt, Clipboard, u"", u"سلام!", u""},
        {"the clipboard with blanks the box drops", u" سلام", std::nullopt, Clipboard, u"", u"سلام", u""},
        {"the clipboard longer than the box", std::u16string(20, u'ا'), std::nullopt, Clipboard, u"",
         std::u16string(20, u'ا'), u""},
        {"the selection folded", u"x", u"ی", Selection, u"", u"ي", u""},
        {"completing the clipboard's word", u"سلام", std::nullopt, Keys, u"سل", u"سلام", u""},
        {"a word the clipboard only begins", u"سلام", u"سلام", Selection, u"", u"سلامت", u"سلامت"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.platform.clipboard = std::u16string();
        game.platform.selection = std::nullopt;
        game.form.Text2.setText(c.before);
        game.platform.clipboard = c.clipboard;
        game.platform.selection = c.selection;
        wordBoxEdited(game.form, c.arriving, static_cast<int>(c.arriving.size()), c.source);
        EXPECT_EQ(game.form.Text2.text(), c.kept);
    }
}

// What another program selected (the primary selection on X11 holds the
// last text selected anywhere) never throws away what the player types.
TEST_F(WordBox, NoTypedLetterIsLostToWhatAnotherProgramSelected)
{
    for (const std::u16string selected : {u"س", u"سل", u"سلا", u"سلام"}) {
        game.form.Text2.setText(u"");
        game.platform.clipboard = u"x";
        game.platform.selection = selected;
        game.type(u"سلام");
        EXPECT_EQ(game.form.Text2.text(), u"سلام");
    }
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
