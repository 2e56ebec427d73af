/*
 * Checks what loadWindow and initialize do on a FakePlatform: the first start, the mode and
 * category read back after a close, stored values that fall back to the defaults, and the font
 * install that writes the bundled font and then relaunches. The FontInstall fixture gives each
 * test a data home and a font resource. Some tests reuse that platform across their cases; others
 * copy its environment and resources into a fresh platform for each case. Each case compares
 * initialize's result, the file at the target path and the processes started.
 */
#include "data/categories.h"
#include "window/form1.h"
#include "tests/support/bound_form.h"
#include "tests/support/report_text.h"
#include "app/input.h"
#include "window/settings.h"
#include "app/startup.h"
#include "tests/support/fake_platform.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

TEST(Startup, FirstStartAsksAboutPersianInOnePlayerModeWithTheJobs)
{
    // A new FakePlatform has no stored settings, so loadWindow sees a first start.
    FakePlatform platform;
    BoundForm form(platform);
    loadWindow(form);
    EXPECT_TRUE(form.Piclan.visible);
    EXPECT_EQ(form.defaultButton, &form.Command3);
    EXPECT_FALSE(form.Label40.visible);
    EXPECT_EQ(form.Combo1.listIndex, firstStartCategory);
    EXPECT_EQ(form.Combo1.text(), u"شغل");
    EXPECT_EQ(form.Picture6.picture, Picture::Background);
    EXPECT_FLOAT_EQ(form.Piclan.width, 6615);
    EXPECT_EQ(form.windowState, WindowState::Normal);
}

TEST(Startup, ModeAndCategoryOfAnOrdinaryCloseComeBack)
{
    // The platform outlives the first form, so whatever closeWindow stores is what the second
    // form's load reads.
    FakePlatform platform;
    {
        BoundForm form(platform);
        loadWindow(form);
        clickElement(form, form.Image51);
        clickElement(form, form.Image13);
        // The index is set directly, and the close stores it together with the mode the two clicks
        // left; Label40 showing below marks two-player mode.
        form.Combo1.listIndex = 3;
        closeWindow(form);
    }
    BoundForm next(platform);
    loadWindow(next);
    EXPECT_FALSE(next.Piclan.visible);
    EXPECT_EQ(next.defaultButton, &next.Command1);
    EXPECT_TRUE(next.Label40.visible);
    EXPECT_FLOAT_EQ(next.image15.top, 2130);
    EXPECT_EQ(next.Combo1.listIndex, 3);
    EXPECT_NE(next.focused(), &next.Text2) << "the window is not shown yet";
}

// Unload writes the mode and the index of the category; anything else in
// their place selects one player and the first start's category.
TEST(Startup, StoredValuesTheGameNeverWritesFallBackToTheDefaults)
{
    // Writes n as plain decimal digits in UTF-16, the same form as the valid item values in the
    // cases.
    const auto decimal = [](int n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    };
    struct Case {
        std::u16string player;
        std::u16string item;
        bool twoPlayers;
        int category;
    };
    // Only a plain "2" selects two players, and only plain decimal digits from 0 to categoryCount
    // - 1 keep a category; blanks, leading zeros, signs, fractions and values out of range all
    // fall back. For example, "2" with "255" still gives two players but the first start's
    // category.
    const Case cases[] = {
        {u"2", u"0", true, 0},
        {u"1", decimal(categoryCount - 1), false, categoryCount - 1},
        {u"", u"", false, firstStartCategory},
        {u"3", u"abc", false, firstStartCategory},
        {u" 2", decimal(categoryCount), false, firstStartCategory}, // one past the last category
        {u"two", u"-1", false, firstStartCategory},
        {u"2", u"255", true, firstStartCategory},
        {u"2", u"99999999999", true, firstStartCategory},
        {u"1", u"4.5", false, firstStartCategory},
        {u"1", u"03", false, firstStartCategory},
        {u"1", u" 3", false, firstStartCategory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player \"" << utf8(c.player) << "\", item \"" << utf8(c.item) << '"');
        // A fresh platform for each case keeps one case's settings out of the next.
        FakePlatform platform;
        platform.saveSetting(settingsApplication, settingsSection, settingPlayer, c.player);
        platform.saveSetting(settingsApplication, settingsSection, settingCategory, c.item);
        BoundForm form(platform);
        loadWindow(form);
        EXPECT_EQ(form.Label40.visible, c.twoPlayers);
        EXPECT_EQ(form.Combo1.listIndex, c.category);
    }
}

class FontInstall : public testing::Test {
protected:
    void SetUp() override
    {
        // With this absolute XDG_DATA_HOME the install path becomes target, and every written file
        // is compared against the resource bytes set next.
        platform.environment["XDG_DATA_HOME"] = "/home/player/.data";
        platform.resources[fontResource] = {0x00, 0x01, 0x00, 0x00, 0x42};
    }
    const std::string target = "/home/player/.data/fonts/quorindale-NotoSansArabic-Regular.ttf";
    FakePlatform platform;
};

TEST_F(FontInstall, AMissingFontIsWrittenAndAFreshInstanceStartedMinimisedWithTheLaunchFeedback)
{
    // Both launch-feedback variables go to initialize and must reach the relaunched process
    // unchanged, in handedOver.
    const Environment feedback{{"DESKTOP_STARTUP_ID", "launcher-42_TIME1234"}, {"XDG_ACTIVATION_TOKEN", "t0k3n"}};
    EXPECT_EQ(initialize(platform, feedback), StartUp::Relaunched);
    EXPECT_EQ(platform.files.at(target), platform.resources.at(fontResource));
    ASSERT_EQ(platform.startedProcesses.size(), 1u);
    EXPECT_EQ(platform.startedProcesses[0].program, "/opt/quorindale/bin/quorindale");
    EXPECT_TRUE(platform.startedProcesses[0].arguments.empty());
    EXPECT_TRUE(platform.startedProcesses[0].minimized);
    EXPECT_EQ(platform.startedProcesses[0].handedOver, feedback);
}

// Whether the system's fonts already provide the face decides the install;
// the game's own file, still listed by a stale font cache, does not count.
TEST_F(FontInstall, OnlyAFaceTheSystemLacksIsInstalled)
{
    struct Case {
        const char* what;
        std::map<std::string, std::vector<std::string>, std::less<>> families;
        bool installed;
    };
    const Case cases[] = {
        {"no fonts at all", {}, true},
        {"only other faces", {{"Noto Sans", {"/usr/share/fonts/NotoSans-Regular.ttf"}}}, true},
        {"the game's own file, gone", {{"Noto Sans Arabic", {target}}}, true},
        {"the system's copy", {{"Noto Sans Arabic", {"/usr/share/fonts/noto/NotoSansArabic-Regular.ttf"}}}, false},
        {"the system's copy after the game's", {{"Noto Sans Arabic", {target, "/opt/fonts/NotoSansArabic-Bold.ttf"}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh platform that shares only the fixture's environment and
        // resources, so no file written by an earlier case is left.
        FakePlatform run;
        run.environment = platform.environment;
        run.resources = platform.resources;
        run.fontFamilies = c.families;
        // As the cases show, only a path other than target listed under the Arabic family counts
        // as the system's face, in either order; no fonts, other families or target alone lead to
        // a write and a relaunch.
        EXPECT_EQ(initialize(run), c.installed ? StartUp::Relaunched : StartUp::GoOn);
        EXPECT_EQ(run.fileExists(target), c.installed);
        EXPECT_EQ(run.startedProcesses.size(), c.installed ? 1u : 0u);
    }
}

TEST_F(FontInstall, AWholeCopyIsLeftAloneAndAnythingElseIsReplaced)
{
    const std::vector<std::uint8_t>& font = platform.resources.at(fontResource);
    // The font cache lists the game's own copy, which does not count.
    platform.fontFamilies["Noto Sans Arabic"] = {target};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> there;
        bool replaced;
    };
    const Case cases[] = {
        {"a whole copy", font, false},
        {"a copy cut short", {0x00, 0x01, 0x00}, true},
        {"a longer file", {0x00, 0x01, 0x00, 0x00, 0x42, 0x42}, true},
        {"another file of the same size", {0x00, 0x01, 0x00, 0x00, 0x43}, true},
        {"an empty file", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the file and clears startedProcesses, so the counts belong to that
        // case alone; a file that is shorter, longer, empty or differs in any byte is rewritten.
        platform.files[target] = c.there;
        platform.startedProcesses.clear();
        EXPECT_EQ(initialize(platform), c.replaced ? StartUp::Relaunched : StartUp::GoOn);
        // Whether or not it relaunches, the file ends up equal to the resource.
        EXPECT_EQ(platform.files.at(target), font);
        EXPECT_EQ(platform.startedProcesses.size(), c.replaced ? 1u : 0u);
    }
}

TEST_F(FontInstall, AnyFailureOnTheWayLetsThisInstanceGoOn)
{
    platform.filesWritable = false;
    // A write that fails stops before any relaunch is tried.
    EXPECT_EQ(initialize(platform), StartUp::GoOn);
    EXPECT_TRUE(platform.startedProcesses.empty());

    platform.filesWritable = true;
    platform.processStarts = false; // e.g. the executable was renamed
    // Here the font is written but the relaunch fails; initialize still returns GoOn.
    EXPECT_EQ(initialize(platform), StartUp::GoOn);
    EXPECT_TRUE(platform.fileExists(target)) << "the font stays written";

    FakePlatform noResource;
    noResource.environment["HOME"] = "/home/player";
    // With HOME set but no font resource, no file is written at all.
    EXPECT_EQ(initialize(noResource), StartUp::GoOn);
    EXPECT_TRUE(noResource.files.empty());
}

TEST(FontPath, FollowsTheDataHomeOrTheDefaultUnderHome)
{
    FakePlatform platform;
    platform.environment["HOME"] = "/home/p";
    EXPECT_EQ(installedFontPath(platform), "/home/p/.local/share/fonts/quorindale-NotoSansArabic-Regular.ttf");
    // A relative XDG_DATA_HOME is ignored, so the path stays under HOME/.local/share; an absolute
    // one takes the place of that whole prefix.
    platform.environment["XDG_DATA_HOME"] = "relative/ignored";
    EXPECT_EQ(installedFontPath(platform), "/home/p/.local/share/fonts/quorindale-NotoSansArabic-Regular.ttf");
    platform.environment["XDG_DATA_HOME"] = "/data";
    EXPECT_EQ(installedFontPath(platform), "/data/fonts/quorindale-NotoSansArabic-Regular.ttf");
    // With neither HOME nor XDG_DATA_HOME set there is no path, and the result is empty.
    FakePlatform homeless;
    EXPECT_EQ(installedFontPath(homeless), "");
}

} // namespace
} // namespace quorindale
