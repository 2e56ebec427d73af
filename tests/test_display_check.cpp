/*
 * Tests the display check that the Piclan panel shows when the window first loads. A FakePlatform
 * records settings, opened pages, messages and end requests. Enter stores a setting that stops
 * later loads from showing the check. Clicking Image52 shows a notice and arms Timer2 for 3500 ms,
 * and that tick opens a help page and ends the program. Escape during the wait ends the program
 * without the page.
 */
#include "window/form1.h"
#include "tests/support/bound_form.h"
#include "app/input.h"
#include "window/settings.h"
#include "tests/support/fake_platform.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

class DisplayCheck : public testing::Test {
protected:
    // Loading, showing and activating the window brings up the check; the assertion stops each
    // test if the panel never appeared.
    void SetUp() override
    {
        loadWindow(form);
        form.visible = true;
        activateWindow(form);
        ASSERT_TRUE(form.Piclan.visible);
    }
    std::u16string confirmed() { return platform.readSetting(u"QUORINDALE", u"SETTING", u"LANF"); }
    // Fires Timer2 only if it is armed, so a test that never started the wait sees nothing happen.
    void tickTimer2()
    {
        if (form.Timer2.isEnabled())
            form.Timer2.onTick();
    }
    FakePlatform platform;
    BoundForm form{platform};
};

TEST_F(DisplayCheck, EnterConfirmsOnceAndForAll)
{
    pressKey(form, keyReturn, 0);
    EXPECT_FALSE(form.Piclan.visible);
    EXPECT_EQ(confirmed(), u"1");
    EXPECT_FALSE(form.Command3.enabled);
    EXPECT_EQ(form.defaultButton, &form.Command1);
    EXPECT_FALSE(form.Picture1.visible && !form.Picture3.visible) << "the setup screen is what shows";

    // A second form on the same platform reads the stored value and skips the check.
    BoundForm next(platform);
    loadWindow(next);
    EXPECT_FALSE(next.Piclan.visible);
}

TEST_F(DisplayCheck, NoShowsTheNoticeThenOpensTheHelpPageAndEnds)
{
    clickElement(form, form.Image52);
    EXPECT_FALSE(form.Image51.visible || form.Image52.visible);
    EXPECT_TRUE(form.Image54.visible);
    EXPECT_EQ(form.Timer2.interval, 3500);
    EXPECT_TRUE(platform.openedPages.empty());
    // Nothing opens before the tick; afterwards exactly one page is open and no setting was
    // written.
    tickTimer2();
    EXPECT_EQ(platform.openedPages, std::vector<std::u16string>{u"https://quorindale.github.io/page/Fix-Persian"});
    EXPECT_EQ(platform.endCount, 1);
    EXPECT_EQ(confirmed(), u"");
    EXPECT_EQ(platform.settingWrites, 0);
}

TEST_F(DisplayCheck, EnterDuringTheWaitStillConfirmsButTheHelpPageOpensAnyway)
{
    clickElement(form, form.Image52);
    pressKey(form, keyReturn, 0);
    EXPECT_EQ(confirmed(), u"1");
    EXPECT_FALSE(form.Piclan.visible);
    tickTimer2();
    EXPECT_EQ(platform.openedPages.size(), 1u);
    EXPECT_EQ(platform.endCount, 1);
}

TEST_F(DisplayCheck, EscDuringTheWaitEndsAtOnceWithoutThePage)
{
    clickElement(form, form.Image52);
    pressKey(form, keyEscape, 0);
    EXPECT_EQ(platform.endCount, 1);
    EXPECT_TRUE(platform.openedPages.empty());
}

TEST_F(DisplayCheck, TheSamplesDoNothingAndTheArrowIsDeaf)
{
    clickElement(form, form.Command2);
    pressKey(form, 39, 0);
    EXPECT_TRUE(form.Piclan.visible);
    EXPECT_EQ(form.Text5.text(), u"ژيلوندار");
    EXPECT_TRUE(form.Text5.locked);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DisplayCheck, AnyStoredValueButOneAsksAgain)
{
    // Both "1 " and the empty value fail, so only an exact "1", with no trimming, counts as
    // confirmed.
    for (std::u16string_view value : {u"0", u"", u"yes", u"1 "}) {
        FakePlatform other;
        // Each value is stored on a fresh platform, so the fixture's own form plays no part.
        other.saveSetting(settingsApplication, settingsSection, settingDisplayConfirmed, value);
        BoundForm again(other);
        loadWindow(again);
        EXPECT_TRUE(again.Piclan.visible);
    }
}

TEST_F(DisplayCheck, TheHomePageLink)
{
    pressKey(form, keyReturn, 0);
    clickElement(form, form.Label48);
    EXPECT_EQ(platform.openedPages, std::vector<std::u16string>{u"https://quorindale.github.io"});
    EXPECT_EQ(form.Label48.caption(), u"quorindale.github.io");
}

} // namespace
} // namespace quorindale
