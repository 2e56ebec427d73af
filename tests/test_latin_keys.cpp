/*
 * Checks two functions. persianLetterForKey maps an X11 keycode and a Shift state to the on-screen
 * keyboard letter found at that place on the standard Persian layout. isLatinTypedText tells a
 * single Latin keystroke character apart from any other text. Keycodes are built from Linux evdev
 * codes through x11. The cases cover named keys, whole letter rows, that all 34 key letters and
 * the hint's 0 can be reached and nothing else comes out, the Shift level, and keys that give
 * nothing.
 */
#include "app/latin_keys.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

namespace quorindale {
namespace {

// The letters of the on-screen keyboard, in key order.
constexpr std::u16string_view keyboardLetters = u"چجحخهعغفقثصضگکمنتآالبيسشپوئدذرژزطظ";

// X11 numbers a key by its evdev code plus 8.
constexpr std::uint32_t x11(int evdevCode)
{
    // For example, KEY_Q has evdev code 16 and becomes keycode 24.
    return static_cast<std::uint32_t>(evdevCode) + 8;
}

TEST(LatinKeys, NamedPositionsOfTheStandardPersianLayout)
{
    struct Case {
        int evdevCode;
        bool shift;
        char16_t letter;
    };
    const Case cases[] = {
        {KEY_Q, false, u'ض'},
        {KEY_D, false, u'ي'},        // Farsi yeh, folded to the key's yeh
        {KEY_SEMICOLON, false, u'ک'},
        {KEY_APOSTROPHE, false, u'گ'},
        {KEY_COMMA, false, u'و'},
        {KEY_M, false, u'پ'},
        {KEY_RIGHTBRACE, false, u'چ'},
        {KEY_0, false, u'0'},        // asks for the hint
        {KEY_H, true, u'آ'},
        {KEY_S, true, u'ئ'},
        {KEY_C, true, u'ژ'},
        {KEY_Z, true, u'ک'},         // Arabic kaf, folded to keheh
        {KEY_D, true, u'ي'},
    };
    // The trace shows the case index, so a failure points to its row in the table.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        EXPECT_EQ(persianLetterForKey(x11(c.evdevCode), c.shift),
                  std::optional<char16_t>(c.letter));
    }
}

// The three letter rows read from left to right, as printed on Persian keycaps.
TEST(LatinKeys, LetterRowsTypeTheirPersianLetters)
{
    struct Row {
        int firstKey;
        std::u16string_view letters;
    };
    const Row rows[] = {
        {KEY_Q, u"ضصثقفغعهخحجچ"},
        {KEY_A, u"شسيبلاتنمکگ"},
        {KEY_Z, u"ظطزرذدپو"},
    };
    for (const auto& row : rows) {
        // The evdev codes along each row are consecutive, so the i-th letter belongs to
        // firstKey+i. For example, the 11 letters from KEY_A end at KEY_APOSTROPHE.
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            SCOPED_TRACE(row.firstKey + static_cast<int>(i));
            EXPECT_EQ(persianLetterForKey(x11(row.firstKey + static_cast<int>(i)), false),
                      std::optional<char16_t>(row.letters[i]));
        }
    }
}

TEST(LatinKeys, EveryKeyboardLetterIsReachableAndNothingElseComesOut)
{
    std::set<char16_t> reached;
    // Scans every keycode below 512, with and without Shift. Every letter that comes out must be 0
    // or one of the key letters.
    for (std::uint32_t keycode = 0; keycode < 512; ++keycode) {
        for (bool shift : {false, true}) {
            const auto letter = persianLetterForKey(keycode, shift);
            if (!letter)
                continue;
            SCOPED_TRACE(keycode);
            EXPECT_TRUE(*letter == u'0' || keyboardLetters.find(*letter) != std::u16string_view::npos)
                << static_cast<int>(*letter);
            reached.insert(*letter);
        }
    }
    // Checks the letter list itself before testing that all its letters were reached.
    ASSERT_EQ(keyboardLetters.size(), 34u);
    for (char16_t letter : keyboardLetters)
        EXPECT_TRUE(reached.contains(letter)) << static_cast<int>(letter);
    EXPECT_TRUE(reached.contains(u'0'));
}

TEST(LatinKeys, ShiftUsesTheShiftedLevelOnly)
{
    // These keys carry a letter unshifted but a diacritic or a sign shifted.
    for (int key : {KEY_Q, KEY_T, KEY_I, KEY_P, KEY_A, KEY_L, KEY_SEMICOLON, KEY_COMMA, KEY_0}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(persianLetterForKey(x11(key), false).has_value());
        // With Shift these keys give nothing; they do not fall back to their unshifted letter.
        EXPECT_EQ(persianLetterForKey(x11(key), true), std::nullopt);
    }
    // Alef with madda, yeh with hamza and jeh exist on shifted keys alone.
    for (int key = 0; key < 256; ++key) {
        // No unshifted key may give any of the three shifted-only letters.
        const auto plain = persianLetterForKey(x11(key), false);
        EXPECT_NE(plain, std::optional<char16_t>(u'آ'));
        EXPECT_NE(plain, std::optional<char16_t>(u'ئ'));
        EXPECT_NE(plain, std::optional<char16_t>(u'ژ'));
    }
}

TEST(LatinKeys, KeysWithoutAGameLetterGiveNothing)
{
    // Digits other than 0, punctuation outside the letter rows, and control and movement keys all
    // map to nothing.
    for (int key : {KEY_ESC, KEY_1, KEY_9, KEY_MINUS, KEY_EQUAL, KEY_GRAVE, KEY_BACKSLASH,
                    KEY_DOT, KEY_SLASH, KEY_ENTER, KEY_SPACE, KEY_LEFTSHIFT, KEY_RIGHT}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(persianLetterForKey(x11(key), false), std::nullopt);
    }
    // Keycode 0 gives nothing as well.
    EXPECT_EQ(persianLetterForKey(0, false), std::nullopt);
}

TEST(LatinKeys, WhatCountsAsLatinTypedText)
{
    struct Case {
        std::u16string_view text;
        bool latin;
    };
    // Only a single character from the Latin keystroke set counts. Empty text, two characters, a
    // space, Persian letters and digits, and other Unicode text do not.
    const Case cases[] = {
        {u"a", true},  {u"z", true},  {u"H", true},  {u"1", true},  {u"9", true},
        {u"[", true},  {u"]", true},  {u";", true},  {u"'", true},  {u",", true},
        {u".", true},  {u"/", true},  {u"\\", true}, {u"`", true},  {u"-", true},
        {u"=", true},
        {u"0", false},                       // the hint's zero is taken as typed
        {u"", false},  {u"ab", false}, {u" ", false},
        {u"ب", false}, {u"\u06CC", false}, {u"۰", false}, {u"é", false}, {u"ﬁ", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(isLatinTypedText(cases[i].text), cases[i].latin);
    }
}

} // namespace
} // namespace quorindale
