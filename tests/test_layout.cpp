/*
 * Checks how sort lays out the letter row for the secret word. The boxes run right to left, 390
 * twips apart, starting from an offset set by the word's length. Each letter goes into a label
 * centred on its box, and blanks are visible from the start. Tests either set secretWord and call
 * sort, or start two-player games, and then compare box and label positions.
 */
#include "board/sort.h"
#include "app/input.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorindale {
namespace {

// The middle of the window, half of 6615 twips. Every first-box offset in the table is measured
// from it.
constexpr float halfWidth = 6615.0f / 2;

struct RowCase {
    int length;
    float firstLeft; // relative to the window's middle
};

// Lets gtest describe a failing case in words instead of dumping its bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << "length " << c.length << ", first box " << c.firstLeft << " twips from the middle";
}

class LetterRow : public testing::TestWithParam<RowCase> {};

TEST_P(LetterRow, BoxesStandRightToLeftFromTheOffsetOfTheWordsLength)
{
    const RowCase& c = GetParam();
    Game game;
    // The word repeats one letter c.length times, so only its length can affect the layout.
    game.form.secretWord = std::u16string(static_cast<std::size_t>(c.length), u'ب');
    sort(game.form);
    EXPECT_FLOAT_EQ(game.form.S1.left, halfWidth + c.firstLeft);
    for (int k = 2; k <= c.length; ++k)
        EXPECT_FLOAT_EQ(game.form.letterBox(k).left, game.form.S1.left - 390.0f * static_cast<float>(k - 1)) << k;
    // Image12 follows S1 at a fixed 405 twips to its right.
    EXPECT_FLOAT_EQ(game.form.Image12.left, game.form.S1.left + 405);
    // All fifteen boxes share the top 645, whatever the word's length.
    for (int p = 1; p <= 15; ++p)
        EXPECT_FLOAT_EQ(game.form.letterBox(p).top, 645);
}

INSTANTIATE_TEST_SUITE_P(AllLengths, LetterRow,
                         testing::Values(RowCase{2, -50}, RowCase{3, 150}, RowCase{4, 340}, RowCase{5, 540},
                                         RowCase{6, 740}, RowCase{7, 950}, RowCase{8, 1130}, RowCase{9, 1320},
                                         RowCase{10, 1530}, RowCase{11, 1710}, RowCase{12, 1920},
                                         RowCase{13, 2130}, RowCase{14, 2320}, RowCase{15, 2515}),
                         [](const testing::TestParamInfo<RowCase>& info) {
                             return "Length" + std::to_string(info.param.length);
                         });

TEST(Layout, BoxesPastTheWordKeepTheirPlaceFromEarlierGames)
{
    Game game;
    game.startTwoPlayer(u"آينه هاي رو برو");
    const float s15 = game.form.s15.left;
    // For 15 letters, the 15th box is 2515 - 14*390 = -2945 twips from the middle.
    EXPECT_FLOAT_EQ(s15, halfWidth + 2515 - 14 * 390);
    clickElement(game.form, game.form.Image2);
    // A three-letter game leaves s15 where the fifteen-letter game put it. Labels 4 to 15 are
    // emptied and hidden.
    game.startTwoPlayer(u"قوي");
    EXPECT_FLOAT_EQ(game.form.s15.left, s15);
    for (int p = 4; p <= 15; ++p) {
        EXPECT_EQ(game.form.letterLabel(p).caption(), u"") << p;
        EXPECT_FALSE(game.form.letterLabel(p).visible) << p;
    }
}

TEST(Layout, LettersGoIntoTheLabelsAndOnlyBlanksShowAtOnce)
{
    Game game;
    game.form.secretWord = u"آينه هاي رو برو";
    sort(game.form);
    // Right after sort, only the blanks at 5, 9 and 12 are visible.
    EXPECT_EQ(game.visiblePositions(), "5,9,12,");
    EXPECT_EQ(game.form.L1.caption(), u"آ");
    EXPECT_EQ(game.form.l15.caption(), u"و");
    game.form.secretWord = u"ماست موسير";
    sort(game.form);
    // In ماست موسير the blank sits at 5 with a space caption. S6 is five steps from S1, the same
    // as if the blank were a letter.
    EXPECT_EQ(game.form.L5.caption(), u" ");
    EXPECT_FLOAT_EQ(game.form.S6.left, game.form.S1.left - 5 * 390) << "a blank takes one box, no more";
}

TEST(Layout, EachLabelIsCentredOnItsBoxByItsOwnSize)
{
    Game game;
    game.form.secretWord = u"شاش";
    sort(game.form);
    const Form1& form = game.form;
    for (int p = 1; p <= 3; ++p) {
        const auto& label = const_cast<Form1&>(form).letterLabel(p);
        const auto& box = const_cast<Form1&>(form).letterBox(p);
        // Each label's middle is 202.5 twips into its box on both axes, so a narrow letter starts
        // further right than a wide one.
        EXPECT_FLOAT_EQ(label.left + label.width / 2, box.left + 202.5f);
        EXPECT_FLOAT_EQ(label.top + label.height / 2, box.top + 202.5f);
    }
    // The narrow alef sits further right within its box than the wide sheen.
    EXPECT_GT(form.L2.left - form.S2.left, form.L1.left - form.S1.left);
    // The box top is 645, so the label's middle is 847.5. A top of 727.5 means the label is 240
    // twips tall.
    EXPECT_FLOAT_EQ(form.L1.top, 727.5f);

    game.form.secretWord = u"آينه هاي رو برو";
    sort(game.form);
    // With the middle at 847.5, a top of 742.5 means the label is 210 twips tall.
    EXPECT_FLOAT_EQ(game.form.l14.top, 742.5f) << "the smaller font of the last two slots";
}

} // namespace
} // namespace quorindale
