/*
 * Tests the accessible items that the window offers a screen reader: names, roles, descriptions
 * and the shown, enabled and checked flags, as play goes on. The helpers scan every index below
 * accessibleItemCount, finding an item either by the element it presses or by a name prefix among
 * shown items. Games are driven through the Game support. BoardNarrator is followed where news
 * decides which status item is shown, focused or named.
 */
#include "app/accessible_names.h"
#include "app/board_narrator.h"
#include "app/input.h"
#include "tests/support/fake_platform.h"
#include "tests/support/game.h"
#include "window/letters.h"
#include "window/lives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorindale {
namespace {

// The item that stands for a pressable element.
AccessibleItem itemFor(Form1& form, const element::Element& element)
{
    // Linear scan in which the first item pressing this element wins. If none does, the test fails
    // but a default item is returned, so the caller's checks still run.
    for (std::size_t i = 0; i < accessibleItemCount(); ++i) {
        AccessibleItem item = accessibleItem(form, i);
        if (item.press == &element)
            return item;
    }
    ADD_FAILURE() << element.name() << " has no item";
    return {};
}

// What the lives are called with `held` of them left.
std::u16string livesLeftName(int held)
{
    // The decimal digits are ASCII, so each is widened to one UTF-16 unit: 8 becomes u"8".
    const auto decimal = [](int n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    };
    // With held 7, the name starts with "7" and then carries lifeCount. This lets the tests find
    // the lives item by its whole name.
    return decimal(held) + u" جان از " + decimal(lifeCount) + u" جان باقي مانده";
}

// The item read under a name, on the screen shown now.
AccessibleItem shownItemNamed(Form1& form, std::u16string_view prefix)
{
    for (std::size_t i = 0; i < accessibleItemCount(); ++i) {
        AccessibleItem item = accessibleItem(form, i);
        // Matching a prefix lets the word item be found by its heading alone, whatever letters
        // follow. A miss returns a default item.
        if (item.shown && item.name.starts_with(prefix))
            return item;
    }
    return {};
}

TEST(AccessibleNames, TheWordNamesRevealedLettersSpacesAndHowManyAreHidden)
{
    Game game;
    // The word has a blank, so it spans five positions but only four letters are hidden.
    game.startTwoPlayer(u"آب نو");
    game.dealIn();
    // Each position is listed, with the blank as its own entry. The count of hidden letters leaves
    // the blank out, so it is 4 here.
    EXPECT_EQ(shownItemNamed(game.form, u"واژه").name, u"واژه: پنهان، پنهان، فاصله، پنهان، پنهان؛ 4 حرف پنهان");
    game.clickKey(u'ب');
    // One right guess reveals its one position, and the count falls to 3.
    EXPECT_EQ(shownItemNamed(game.form, u"واژه").name, u"واژه: پنهان، ب، فاصله، پنهان، پنهان؛ 3 حرف پنهان");
    for (char16_t letter : std::u16string_view(u"آنو"))
        game.clickKey(letter);
    // Once nothing is hidden, the count part is dropped from the name.
    EXPECT_EQ(shownItemNamed(game.form, u"واژه").name, u"واژه: آ، ب، فاصله، ن، و");
    EXPECT_EQ(shownItemNamed(game.form, u"موفق").name, u"موفق شديد"); // the heading
}

TEST(AccessibleNames, LivesKeysAndTheHeadingFollowAWrongAndARightGuess)
{
    Game game;
    game.startOnePlayer(0, 2); // آرمان
    game.dealIn();
    EXPECT_TRUE(shownItemNamed(game.form, livesLeftName(lifeCount)).shown);
    // The first letter is not in the word and the second is, so the pair exercises both
    // descriptions.
    const auto wrong = static_cast<std::size_t>(game.keyIndex(u'ژ'));
    const auto right = static_cast<std::size_t>(game.keyIndex(u'ر'));
    const AccessibleItem before = itemFor(game.form, game.form.La[wrong]);
    EXPECT_EQ(before.role, AccessibleRole::Button);
    EXPECT_EQ(before.name, u"ژ");
    EXPECT_TRUE(before.enabled);
    EXPECT_EQ(before.description, u"");

    // One wrong guess and one right guess cost exactly one life.
    game.clickKey(u'ژ');
    game.clickKey(u'ر');
    EXPECT_TRUE(shownItemNamed(game.form, livesLeftName(lifeCount - 1)).shown);
    const AccessibleItem missed = itemFor(game.form, game.form.La[wrong]);
    EXPECT_FALSE(missed.enabled);
    EXPECT_EQ(missed.description, u"در واژه نيست");
    EXPECT_EQ(itemFor(game.form, game.form.La[right]).description, u"در واژه هست");

    // After the loss the heading changes and no lives are left.
    game.loseWord();
    EXPECT_TRUE(shownItemNamed(game.form, u"متاسفيم").shown);
    EXPECT_TRUE(shownItemNamed(game.form, livesLeftName(0)).shown);
}

TEST(AccessibleNames, EveryKeyIsAButtonNamedByItsLetterOnTheKeyboard)
{
    Game game;
    game.startOnePlayer(0, 2);
    game.dealIn();
    // Every key from 0 to keyCount is a button on the board screen, named by its letter.
    for (std::size_t i = 0; i < keyCount; ++i) {
        const AccessibleItem item = itemFor(game.form, game.form.La[i]);
        EXPECT_EQ(item.name, std::u16string(1, keyboardAlphabet[i]));
        EXPECT_EQ(item.screen, &game.form.Picture6);
        EXPECT_TRUE(item.shown && item.enabled);
    }
}

TEST(AccessibleNames, OnlyTheScreenShowingIsShownAndTheModesAreRadioButtons)
{
    FakePlatform platform;
    BoundForm form(platform);
    // A freshly loaded window shows Image51's screen, with the setup screen's start image not yet
    // shown.
    loadWindow(form);
    EXPECT_TRUE(itemFor(form, form.Image51).shown); // the display check covers the rest
    EXPECT_FALSE(itemFor(form, form.image15).shown);
    clickElement(form, form.Image51);
    EXPECT_FALSE(itemFor(form, form.Image51).shown);

    const AccessibleItem start = itemFor(form, form.image15);
    EXPECT_TRUE(start.shown && start.enabled);
    EXPECT_EQ(start.name, u"شروع بازي");
    // The start item's rect is as wide as Label35's left edge, so it covers only the part left of
    // that label.
    EXPECT_EQ(start.rect.width, form.Label35.left) << "the start half alone";
    EXPECT_FALSE(itemFor(form, form.La[0]).shown) << "the board lies under the setup screen";

    const AccessibleItem two = itemFor(form, form.Image13);
    const AccessibleItem one = itemFor(form, form.Image14);
    EXPECT_EQ(two.role, AccessibleRole::RadioButton);
    EXPECT_FALSE(two.checked);
    // One-player is checked at load. Clicking two-player moves the check, as radio buttons do.
    EXPECT_TRUE(one.checked);
    clickElement(form, form.Image13);
    EXPECT_TRUE(itemFor(form, form.Image13).checked);
    EXPECT_FALSE(itemFor(form, form.Image14).checked);
    EXPECT_EQ(accessibleWidgetName(form, form.Text2), u"واژه ي مورد نظر خود را وارد کنيد");
}

// News on the setup screen takes the reader's focus through a status over
// the word box while it stands, and the keyboard's focus stays where it was;
// with the focus in the word box the box says it itself (the view's part).
TEST(AccessibleNames, SetupNewsIsAStatusThatHasTheReadersFocusWhileItStands)
{
    Game game;
    BoardNarrator narrator(game.form);
    game.form.setFocus(&game.form.Combo1);
    narrator.follow();
    // Choosing list item 2 while the combo has the focus puts news on the setup screen.
    chooseListItem(game.form, game.form.Combo1, 2);
    narrator.follow();
    // The status is named by the combo's new text and takes the reader's focus.
    AccessibleItem status = shownItemNamed(game.form, game.form.Combo1.text());
    EXPECT_EQ(status.role, AccessibleRole::Status);
    EXPECT_TRUE(status.focused);
    EXPECT_EQ(game.form.focused(), &game.form.Combo1);
    // Tab moves on, and the status is no longer shown.
    pressKey(game.form, keyTab, 0);
    narrator.follow();
    EXPECT_FALSE(shownItemNamed(game.form, game.form.Combo1.text()).shown) << "the player moved on";

    // A one-letter word is refused, so the setup news stands while the focus is in the word box.
    game.startTwoPlayer(u"س");
    ASSERT_TRUE(narrator.setupNewsStands());
    EXPECT_FALSE(shownItemNamed(game.form, narrator.news()).shown) << "the word box says it";
}

TEST(AccessibleNames, EveryNameIsWrittenInTheGamesOwnLetters)
{
    Game game;
    game.startTwoPlayer(u"کيک");
    game.dealIn();
    for (std::size_t i = 0; i < accessibleItemCount(); ++i) {
        const std::u16string name = accessibleItem(game.form, i).name;
        EXPECT_EQ(name.find(u'\u06CC'), std::u16string::npos) << i; // Farsi yeh
        EXPECT_EQ(name.find(u'\u0643'), std::u16string::npos) << i; // Arabic kaf
    }
}

// The board's status as each delivery of the news has it: one status shown,
// which keeps its place and a plain name when the news is announced, and
// when the focus carries the news, is the other twin, named by it, after
// each piece of news.
TEST(AccessibleNames, TheBoardsStatusCarriesTheNewsOnlyWhenTheFocusMovesWithIt)
{
    // The same moves are run under both deliveries, and only the status item's index and name may
    // differ.
    for (const NewsDelivery delivery : {NewsDelivery::FocusMove, NewsDelivery::Announcement}) {
        SCOPED_TRACE(delivery == NewsDelivery::FocusMove ? "focus move" : "announcement");
        Game game;
        BoardNarrator narrator(game.form, delivery);
        game.startTwoPlayer(u"آبي");
        game.dealIn();
        // Exactly one status must be shown. Its index is returned, or 0 when none is, so the test
        // can go on after the failed check.
        const auto shownStatus = [&] {
            std::vector<std::size_t> shown;
            for (std::size_t i = 0; i < accessibleItemCount(); ++i) {
                const AccessibleItem item = accessibleItem(game.form, i);
                if (item.role == AccessibleRole::Status && item.shown)
                    shown.push_back(i);
            }
            EXPECT_EQ(shown.size(), 1u);
            return shown.empty() ? std::size_t(0) : shown.front();
        };
        // Following once before the guess fixes which status is shown at the start.
        narrator.follow();
        const std::size_t before = shownStatus();
        game.clickKey(u'ب');
        narrator.follow();
        const std::size_t after = shownStatus();
        const AccessibleItem status = accessibleItem(game.form, after);
        // A focus move needs a different item to carry the news. An announcement keeps the same
        // item and its fixed name.
        if (delivery == NewsDelivery::FocusMove) {
            EXPECT_NE(after, before) << "the focus moves to the other twin";
            EXPECT_EQ(status.name, narrator.news());
        } else {
            EXPECT_EQ(after, before) << "the focus stays";
            EXPECT_EQ(status.name, u"وضعيت بازي");
        }
    }
}

} // namespace
} // namespace quorindale
