/*
 * Tests the two filters of the word box: filterWordBoxCharacter takes the text so far and a typed
 * UTF-16 character and returns the character to insert, possibly folded, or nothing, while
 * wordKeyFilter takes the box and a 16-bit key code and returns that code or 0. Most characters
 * are judged alone, but a blank depends on how the box's text ends. foldLetter maps Farsi yeh and
 * Arabic kaf before the code page check, and codePage1256Code reports which characters that page
 * lacks.
 */
#include "setup/word_key_filter.h"

#include "setup/code_page_1256.h"
#include "setup/word_box.h"
#include "window/letters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace quorindale {
namespace {

// The letters of the on-screen keyboard, in key order.
constexpr std::u16string_view keyboardLetters = u"چجحخهعغفقثصضگکمنتآالبيسشپوئدذرژزطظ";

// A box that already holds a letter, so only the character decides.
constexpr std::u16string_view wordSoFar = u"ب";

TEST(WordKeyFilter, KeepsEveryLetterOfTheOnScreenKeyboard)
{
    // The size check keeps the loop from passing with nothing in it if the literal is edited.
    ASSERT_EQ(keyboardLetters.size(), 34u);
    for (char16_t letter : keyboardLetters) {
        SCOPED_TRACE(static_cast<int>(letter));
        EXPECT_EQ(filterWordBoxCharacter(wordSoFar, letter), std::optional<char16_t>(letter));
        // An empty box is tried too, so letters are kept even as the first character, which the
        // blank is not.
        EXPECT_EQ(filterWordBoxCharacter(u"", letter), std::optional<char16_t>(letter));
    }
}

TEST(WordKeyFilter, KeepsPersianAndDropsEverythingElse)
{
    struct Case {
        char16_t typed;
        std::optional<char16_t> inserted;
    };
    const Case cases[] = {
        {u'ة', u'ة'},                 // a letter the keyboard lacks still goes in
        {u'ء', u'ء'},
        {u'ـ', u'ـ'},                 // tatweel
        {u'×', u'×'},
        {u'à', u'à'},
        {u'\u0008', u'\u0008'},       // backspace
        {u'\u06CC', u'\u064A'},       // Farsi yeh, outside the code page, folds to yeh
        {u'\u0643', u'\u06A9'},       // Arabic kaf folds to keheh
        {u'؟', std::nullopt},
        {u'،', std::nullopt},
        {u'a', std::nullopt},
        {u'Z', std::nullopt},
        {u'0', std::nullopt},
        {u'7', std::nullopt},
        {u'۰', std::nullopt},
        {u'۷', std::nullopt},
        {u'?', std::nullopt},
        {u'\t', std::nullopt},
        {u'\r', std::nullopt},
        {u'\u001B', std::nullopt},    // escape
        {u'\u0000', std::nullopt},
        {u'\u2022', std::nullopt},    // the mask bullet itself
        {u'\u4E00', std::nullopt},    // outside the code page altogether
    };
    for (const auto& c : cases) {
        // The character's number is traced because most cases are not printable ASCII.
        SCOPED_TRACE(static_cast<int>(c.typed));
        EXPECT_EQ(filterWordBoxCharacter(wordSoFar, c.typed), c.inserted);
    }
}

TEST(WordKeyFilter, FarsiYehIsKeptOnlyThanksToTheFold)
{
    EXPECT_EQ(codePage1256Code(u'\u06CC'), std::nullopt);
    // Yeh has no code page code, yet it is kept as the folded yeh, so the fold must run before the
    // code page check.
    EXPECT_EQ(filterWordBoxCharacter(wordSoFar, u'\u06CC'), std::optional<char16_t>(u'\u064A'));
}

TEST(WordKeyFilter, BlankIsJudgedByTheEndOfTheWholeText)
{
    struct Case {
        std::u16string_view box;
        bool kept;
    };
    const Case cases[] = {
        {u"", false},             // a word never starts with a blank
        {u"ش", true},
        {u"ش ", false},           // refused wherever the caret stands
        {u"ش ش", true},           // an inner blank does not matter
        {u" ش", true},
        {u"شير ماهي", true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        // wordKeyFilter answers with the code itself or 0. For example, "ش " ends in a blank, so
        // 32 gives 0, while "ش ش" ends in a letter, so 32 comes back.
        EXPECT_EQ(wordKeyFilter(c.box, 32), c.kept ? 32 : 0);
        EXPECT_EQ(filterWordBoxCharacter(c.box, u' ').has_value(), c.kept);
    }
}

TEST(WordKeyFilter, OnlyTheBlankCaresAboutTheBox)
{
    for (std::u16string_view box : {u"", u"ش", u"ش "}) {
        EXPECT_EQ(wordKeyFilter(box, 8), 8);
        EXPECT_EQ(wordKeyFilter(box, 199), 199);
        // The answers for 8, 199 and 65 are the same for all three boxes, empty or ending in a
        // blank.
        EXPECT_EQ(wordKeyFilter(box, 65), 0);
    }
}

TEST(WordKeyFilter, KeptCodesAroundTheEdgesOfTheRanges)
{
    struct Case {
        std::uint16_t code;
        bool kept;
    };
    // Each kept range is probed at its ends and just outside them, for example 140 refused, 141
    // and 142 kept, 143 refused. Codes of 256 and above are refused.
    const Case cases[] = {
        {0, false},   {7, false},   {8, true},    {9, false},   {13, false},  {27, false},
        {31, false},  {32, true},   {33, false},  {48, false},  {65, false},  {127, false},
        {128, false}, {129, true},  {130, false}, {140, false}, {141, true},  {142, true},
        {143, false}, {144, true},  {145, false}, {149, false}, {151, false}, {152, true},
        {153, false}, {184, false}, {185, true},  {190, true},  {191, false}, {192, true},
        {236, true},  {237, true},  {238, false}, {255, false}, {256, false}, {385, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(wordKeyFilter(wordSoFar, c.code), c.kept ? c.code : 0);
    }
}

TEST(WordKeyFilter, AKeptCodeComesBackUnchanged)
{
    // The counter is 32-bit so the loop can stop after 0xFFFF; a 16-bit one would wrap and never
    // end.
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const auto result = wordKeyFilter(wordSoFar, static_cast<std::uint16_t>(code));
        if (result != 0) {
            ASSERT_EQ(result, code);
        }
    }
}

TEST(WordKeyFilter, FoldTouchesOnlyYehAndKaf)
{
    EXPECT_EQ(foldLetter(u'\u06CC'), u'\u064A');
    EXPECT_EQ(foldLetter(u'\u0643'), u'\u06A9');
    // The fold's targets map to themselves, so folding twice changes nothing for these.
    for (char16_t c : {u'\u064A', u'\u06A9', u'\u0649', u'\u06F0', u'a', u' ', u'\u0008'})
        EXPECT_EQ(foldLetter(c), c);
}

} // namespace
} // namespace quorindale
