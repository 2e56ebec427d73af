/*
 * Checks keyboard access to the painted controls. Tab and Shift+Tab walk focusOrder over the
 * screen that is showing, Space presses the focused control, and the arrows move between the two
 * mode controls and choose the one reached. Every screen that comes up takes the focus, while
 * Enter and Esc keep their meaning wherever the focus is. On the board, Tab and Space leave the
 * letter box focused. Tests drive the form only through pressKey and clickElement, and read the
 * focus back through focused() and focusedPaintedControl.
 */
#include "app/input.h"
#include "app/keyboard_focus.h"
#include "tests/support/fake_platform.h"
#include "tests/support/game.h"
#include "tests/support/word_box_typing.h"
#include "window/state.h"
#include "window/web_site.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorindale {
namespace {

// Passed as the shift argument of pressKey, where 0 means no modifier.
constexpr std::int16_t shiftKey = 1;

void tab(Form1& form, std::int16_t shift = 0)
{
    pressKey(form, keyTab, shift);
}

// The names of the controls Tab visits from the first, once round.
std::vector<std::string> tabRound(Form1& form, std::int16_t shift = 0)
{
    // The loop takes one step more than focusOrder has entries, so a full round ends by wrapping
    // back to the first control. A step that leaves nothing focused is recorded as "none".
    std::vector<std::string> visited;
    for (std::size_t step = 0; step <= focusOrder(form).size(); ++step) {
        tab(form, shift);
        visited.push_back(form.focused() != nullptr ? form.focused()->name() : "none");
    }
    return visited;
}

TEST(KeyboardFocus, TabGoesRoundTheSetupScreenInReadingOrderAndShiftTabGoesBack)
{
    struct Case {
        bool twoPlayers;
        std::vector<std::string> forward;
    };
    // Each forward list ends by repeating its first control, which shows that Tab wraps around.
    const Case cases[] = {
        {false, {"Combo1", "Image13", "Image14", "Label35", "image15", "Label48", "Combo1"}},
        // The category list is off in two-player mode; the word box is in.
        {true, {"Image13", "Image14", "Text2", "Label35", "image15", "Label48", "Image13"}},
    };
    for (const Case& c : cases) {
        Game game;
        // Image13 chooses two players and Image14 one player, and the mode decides which controls
        // Tab visits.
        clickElement(game.form, c.twoPlayers ? game.form.Image13 : game.form.Image14);
        // With no focus, the first Tab lands on the first control in the order.
        game.form.setFocus(nullptr);
        EXPECT_EQ(tabRound(game.form), c.forward) << "two players: " << c.twoPlayers;

        game.form.setFocus(nullptr);
        // From no focus, Shift+Tab lands on the last control and walks the forward list in
        // reverse, then wraps to that list's own first entry.
        std::vector<std::string> backward(c.forward.rbegin() + 1, c.forward.rend());
        backward.push_back(backward.front());
        EXPECT_EQ(tabRound(game.form, shiftKey), backward) << "two players: " << c.twoPlayers;
    }
}

TEST(KeyboardFocus, TabOnTheDisplayCheckVisitsYesThenNoAndSpaceAnswers)
{
    FakePlatform platform;
    BoundForm form(platform);
    loadWindow(form);
    // A newly loaded window opens on the display check.
    ASSERT_TRUE(displayCheckShowing(form));
    tab(form);
    EXPECT_EQ(form.focused(), &form.Image51);
    tab(form);
    EXPECT_EQ(form.focused(), &form.Image52);
    // Space on Image52 gives the no answer: its notice Image54 shows and Timer2 starts.
    pressKey(form, keySpace, 0);
    EXPECT_TRUE(form.Image54.visible); // the no answer's notice
    EXPECT_TRUE(form.Timer2.isEnabled());
    tab(form);
    EXPECT_EQ(form.focused(), &form.Image52) << "nothing left to visit";

    FakePlatform other;
    BoundForm confirmed(other);
    loadWindow(confirmed);
    // In a second window, one Tab and then Space on Image51 confirms the display and brings up the
    // setup screen.
    tab(confirmed);
    pressKey(confirmed, keySpace, 0);
    EXPECT_FALSE(displayCheckShowing(confirmed));
    EXPECT_TRUE(setupScreenShowing(confirmed));
}

TEST(KeyboardFocus, SpacePressesThePaintedControlTheFocusIsOn)
{
    Game game;
    Form1& form = game.form;
    form.setFocus(&form.Combo1);
    // Tab from Combo1 reaches Image13, as in the one-player round.
    tab(form);
    ASSERT_EQ(form.focused(), &form.Image13);
    pressKey(form, keySpace, 0);
    EXPECT_TRUE(twoPlayerMode(form));

    form.setFocus(&form.Label48);
    pressKey(form, keySpace, 0);
    form.setFocus(&form.Label35);
    pressKey(form, keySpace, 0);
    // Label48 opened the web site and Label35 the word-offer page, in the order they were pressed.
    ASSERT_EQ(game.platform.openedPages.size(), 2u);
    EXPECT_EQ(game.platform.openedPages[0], webSite);
    EXPECT_EQ(game.platform.openedPages[1], webPage(wordOfferPagePath));

    form.setFocus(&form.Image14);
    pressKey(form, keySpace, 0);
    EXPECT_FALSE(twoPlayerMode(form));
    form.setFocus(&form.image15);
    // One scripted value is queued for the random draw that starting a one-player game makes.
    game.platform.scriptedRandom.push_back(0.5);
    pressKey(form, keySpace, shiftKey); // Shift+Space is no press
    EXPECT_TRUE(setupScreenShowing(form));
    pressKey(form, keySpace, 0);
    EXPECT_TRUE(boardShowing(form));
}

TEST(KeyboardFocus, EnterStillStartsAndEscStillEndsWhereverTheFocusIs)
{
    Game game;
    game.form.setFocus(&game.form.Label48);
    game.platform.scriptedRandom.push_back(0.5);
    // Enter starts the game even though the Label48 link holds the focus, and the link is not
    // opened.
    pressKey(game.form, keyReturn, 0);
    EXPECT_TRUE(boardShowing(game.form));
    EXPECT_TRUE(game.platform.openedPages.empty());

    Game other;
    other.form.setFocus(&other.form.Image13);
    // Esc on the setup screen ends the program without pressing the focused mode control.
    pressKey(other.form, keyEscape, 0);
    EXPECT_EQ(other.platform.endCount, 1);
    EXPECT_FALSE(twoPlayerMode(other.form));
}

TEST(KeyboardFocus, OnTheBoardTabAndSpaceLeaveTheTypedLettersTheirWay)
{
    Game game;
    game.startOnePlayer(0, 2); // آرمان
    game.dealIn();
    ASSERT_EQ(game.form.focused(), &game.form.Text1);
    // Tab, Shift+Tab and Space are all swallowed. Text1 keeps the focus and no painted control
    // gets it, so typing still reveals letters.
    tab(game.form);
    tab(game.form, shiftKey);
    pressKey(game.form, keySpace, 0);
    EXPECT_EQ(game.form.focused(), &game.form.Text1);
    EXPECT_EQ(focusedPaintedControl(game.form), nullptr);
    game.type(u"ر");
    EXPECT_EQ(game.visiblePositions(), "2,");
}

TEST(KeyboardFocus, ACoveredOrHiddenControlIsNeitherVisitedNorPressed)
{
    Game game;
    game.form.setFocus(&game.form.image15);
    game.startOnePlayer(0, 2);
    game.form.setFocus(&game.form.image15); // under the board now
    EXPECT_EQ(focusedPaintedControl(game.form), nullptr);
    EXPECT_TRUE(focusOrder(game.form).empty());
    // With nothing pressable in focus, Space leaves the word and the board as they were.
    pressKey(game.form, keySpace, 0);
    EXPECT_EQ(game.form.secretWord, u"آرمان");
    EXPECT_TRUE(boardShowing(game.form));
}

// A player who cannot see which screen came up learns it from where the
// focus lands.
TEST(KeyboardFocus, EachScreenThatComesUpTakesTheFocus)
{
    FakePlatform platform;
    BoundForm form{platform};
    loadWindow(form);
    // The window is shown and activated so the screens hand out focus as they would in a visible
    // window.
    form.visible = true;
    activateWindow(form);
    ASSERT_TRUE(displayCheckShowing(form));
    EXPECT_EQ(form.focused(), &form.Image51) << "the display check's first answer";
    pressKey(form, keySpace, 0);
    ASSERT_TRUE(setupScreenShowing(form));
    // On the setup screen the focus goes to image15, the start button.
    EXPECT_EQ(form.focused(), &form.image15) << "the start button, not " << form.focused()->name();
    platform.scriptedRandom.push_back(0.5);
    pressKey(form, keyReturn, 0);
    ASSERT_TRUE(boardShowing(form));
    EXPECT_EQ(form.focused(), &form.Text1) << "the board's letter box";
    pressKey(form, keyEscape, 0);
    ASSERT_TRUE(setupScreenShowing(form));
    EXPECT_EQ(form.focused(), &form.image15);

    // Choosing two players moves the focus into the word box Text2.
    clickElement(form, form.Image13);
    ASSERT_EQ(form.focused(), &form.Text2);
    typeIntoWordBox(form, u"سلام");
    pressKey(form, keyReturn, 0);
    pressKey(form, keyEscape, 0);
    ASSERT_TRUE(setupScreenShowing(form));
    EXPECT_EQ(form.focused(), &form.Text2) << "already on a control of the setup screen: left there";
}

TEST(KeyboardFocus, ArrowsMoveBetweenTheTwoModesAndChooseTheOneReached)
{
    Game game;
    Form1& form = game.form;
    form.setFocus(&form.Image14);
    // Left from Image14 moves to Image13 and selects two players. Down then moves back and selects
    // one player.
    pressKey(form, keyLeft, 0);
    EXPECT_TRUE(twoPlayerMode(form));
    EXPECT_EQ(form.focused(), &form.Image13) << "the focus stays in the group";
    pressKey(form, keyDown, 0);
    EXPECT_FALSE(twoPlayerMode(form));
    EXPECT_EQ(form.focused(), &form.Image14);

    form.setFocus(&form.image15); // elsewhere, arrows choose nothing
    for (const std::int16_t arrow : {keyLeft, keyUp, keyRight, keyDown})
        pressKey(form, arrow, 0);
    EXPECT_FALSE(twoPlayerMode(form));
    EXPECT_TRUE(setupScreenShowing(form));
}

} // namespace
} // namespace quorindale
