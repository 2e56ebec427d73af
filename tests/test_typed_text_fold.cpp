#include "app/typed_text_fold.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace quorindale {
namespace {

// The 35 texts the typed-text table recognises: the keyboard's letters and "0".
constexpr std::u16string_view recognisedCharacters = u"چجحخهعغفقثصضگکمنتآالبيسشپوئدذرژزطظ0";

TEST(TypedTextFold, FoldsOtherFormsOfTheSameKeysAndNothingElse)
{
    struct Case {
        std::u16string_view typed;
        std::u16string_view folded;
    };
    const Case cases[] = {
        {u"\u06CC", u"\u064A"},        // Farsi yeh -> yeh
        {u"\u0643", u"\u06A9"},        // Arabic kaf -> keheh
        {u"\u06F0", u"0"},             // Persian zero asks for the hint
        {u"\u0660", u"0"},             // so does the Arabic-Indic zero
        {u"\u06F1", u"\u06F1"},        // other digits stay, and match nothing
        {u"\u0649", u"\u0649"},        // alef maksura is not yeh
        {u"a", u"a"},
        {u"", u""},
        {u"\u06CC\u0643", u"\u064A\u06A9"},   // two characters stay two
        {u"\u0628\u06F0", u"\u06280"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(foldTypedText(cases[i].typed), cases[i].folded);
    }
}

TEST(TypedTextFold, RecognisedTextsAreLeftAlone)
{
    ASSERT_EQ(recognisedCharacters.size(), 35u);
    for (char16_t c : recognisedCharacters) {
        SCOPED_TRACE(static_cast<int>(c));
        const std::u16string text(1, c);
        EXPECT_EQ(foldTypedText(text), text);
    }
}

TEST(TypedTextFold, EveryFoldedCharacterIsAlreadyFolded)
{
    for (std::uint32_t value = 0; value <= 0xFFFF; ++value) {
        const std::u16string once = foldTypedText(std::u16string(1, static_cast<char16_t>(value)));
        ASSERT_EQ(once.size(), 1u);
        ASSERT_EQ(foldTypedText(once), once) << value;
    }
}

} // namespace
} // namespace quorindale
