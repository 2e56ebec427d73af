/*
 * Checks codePage1256Character, which maps a byte to a UTF-16 unit, and codePage1256Code, its
 * inverse that gives nullopt for units outside the page. The fixture compares both with the C
 * library's CP1256 converter and skips when none exists. The plain tests pin chosen codes, ASCII
 * identity and units with no code. The last test sweeps every UTF-16 unit and requires that
 * exactly the 256 decoded characters have a code.
 */
#include "setup/code_page_1256.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <optional>
#include <set>

namespace quorindale {
namespace {

// glibc's own converter is an independent reading of the code page.
class CodePage1256Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed iconv_open returns (iconv_t)-1, the value the member starts with, so TearDown
        // closes only a converter that really opened.
        converter = iconv_open("UTF-16LE", "CP1256");
        if (converter == reinterpret_cast<iconv_t>(-1))
            GTEST_SKIP() << "the C library has no CP1256 converter";
    }

    void TearDown() override
    {
        if (converter != reinterpret_cast<iconv_t>(-1))
            iconv_close(converter);
    }

    std::optional<char16_t> decodeWithIconv(std::uint8_t code)
    {
        char in = static_cast<char>(code);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Null input resets the converter's shift state, so each byte is decoded on its own.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // iconv returns (size_t)-1 for a byte it cannot convert; that byte gets nullopt, which
        // fails the test's ASSERT.
        if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        // Output other than one two-byte UTF-16 unit, such as a four-byte surrogate pair, also
        // counts as no answer.
        if (sizeof out - outLeft != 2)
            return std::nullopt;
        // UTF-16LE puts the low byte first: out {0x2C, 0x06} gives 0x062C.
        return static_cast<char16_t>(out[0] | (out[1] << 8));
    }

    iconv_t converter = reinterpret_cast<iconv_t>(-1);
};

TEST_F(CodePage1256Test, EveryCodeAgreesWithTheSystemConverterBothWays)
{
    for (int code = 0; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        const auto byte = static_cast<std::uint8_t>(code);
        const auto expected = decodeWithIconv(byte);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(codePage1256Character(byte), *expected);
        EXPECT_EQ(codePage1256Code(*expected), std::optional<std::uint8_t>(byte));
    }
}

TEST(CodePage1256, GameRelevantCodesStandForTheirCharacters)
{
    struct Case {
        std::uint8_t code;
        char16_t character;
    };
    // The Persian letters outside the Arabic block, the bullet that masks the
    // word box, and the question mark the filter refuses.
    const Case cases[] = {
        {129, u'پ'}, {141, u'چ'}, {142, u'ژ'}, {144, u'گ'}, {152, u'ک'},
        {149, u'\u2022'}, {191, u'؟'}, {192, u'\u06C1'}, {236, u'\u0649'}, {237, u'ي'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(codePage1256Character(c.code), c.character);
        EXPECT_EQ(codePage1256Code(c.character), std::optional<std::uint8_t>(c.code));
    }
}

TEST(CodePage1256, ArabicLettersFromHamzaToDadAreConsecutiveFrom193)
{
    // Each unit maps to 193 plus its offset: U+0621 gives 193 and U+0636 gives 214.
    for (char16_t c = u'\u0621'; c <= u'\u0636'; ++c)
        EXPECT_EQ(codePage1256Code(c), std::optional<std::uint8_t>(193 + (c - u'\u0621')));
}

TEST(CodePage1256, AsciiIsItself)
{
    for (char16_t c = 0; c < 0x80; ++c) {
        EXPECT_EQ(codePage1256Code(c), std::optional<std::uint8_t>(c));
        EXPECT_EQ(codePage1256Character(static_cast<std::uint8_t>(c)), c);
    }
}

TEST(CodePage1256, CharactersOutsideTheCodePageHaveNoCode)
{
    for (char16_t c : {u'\u06CC', u'\u06F0', u'\u0660', u'\u0080', u'\u00C0', u'\u0100',
                       u'\u0620', u'\uFFFF'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(codePage1256Code(c), std::nullopt);
    }
}

TEST(CodePage1256, ExactlyTheDecodedCharactersHaveACodeAndEachTheRightOne)
{
    std::set<char16_t> decoded;
    for (int code = 0; code <= 0xFF; ++code)
        decoded.insert(codePage1256Character(static_cast<std::uint8_t>(code)));
    // The inverse can hold one code per character, so the 256 decoded characters must all differ
    // before the sweep means anything.
    ASSERT_EQ(decoded.size(), 256u) << "two codes decode to the same character";

    // A 32-bit counter can pass 0xFFFF and stop; a char16_t counter would wrap to 0 and never end.
    for (std::uint32_t value = 0; value <= 0xFFFF; ++value) {
        const auto c = static_cast<char16_t>(value);
        const auto code = codePage1256Code(c);
        if (decoded.contains(c)) {
            ASSERT_TRUE(code.has_value()) << value;
            EXPECT_EQ(codePage1256Character(*code), c) << value;
        } else {
            EXPECT_EQ(code, std::nullopt) << value;
        }
    }
}

} // namespace
} // namespace quorindale
