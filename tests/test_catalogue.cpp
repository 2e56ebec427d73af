/*
 * Checks the built-in word lists against fixed facts. Each list's size, shortest and longest
 * entry, and count of entries with a blank are compared with a table. Further tests check that
 * entries use only keyboard letters and single inner blanks, where ث occurs, which entries repeat,
 * and a few entries by index. Each list is read through wordList(category) for every category
 * below categoryCount.
 */
#include "data/categories.h"
#include "data/word_lists.h"
#include "window/letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace quorindale {
namespace {

// Lengths are counted in UTF-16 units, blanks included.
struct ListFacts {
    int category;
    std::size_t words;
    std::size_t shortest;
    std::size_t longest;
    std::size_t withBlank;
    // The actors' list is ours to fill: its entries need only be 7 to 13 long.
    bool shortestIsAFloor = false;
};

// googletest uses this to print the parameter, so a failing list names its own facts.
void PrintTo(const ListFacts& facts, std::ostream* os)
{
    *os << "list " << facts.category << ": " << facts.words << " words of " << (facts.shortestIsAFloor ? "at least " : "")
        << facts.shortest << " to " << facts.longest << " letters, " << facts.withBlank << " with a blank";
}

class Catalogue : public testing::TestWithParam<ListFacts> {};

TEST_P(Catalogue, ListHasItsSizeLengthsAndBlanks)
{
    const ListFacts facts = GetParam();
    const auto words = wordList(facts.category);
    ASSERT_EQ(words.size(), facts.words);
    // shortest starts above any table value, so the first word lowers it. The size is asserted
    // first, so an empty list stops the test before this loop.
    std::size_t shortest = 99, longest = 0, withBlank = 0;
    for (std::u16string_view word : words) {
        shortest = std::min(shortest, word.size());
        longest = std::max(longest, word.size());
        // The bool adds 1 for each entry holding at least one blank.
        withBlank += word.find(u' ') != std::u16string_view::npos;
    }
    // For the list marked as a floor, only the lower bound on the shortest entry is checked.
    if (facts.shortestIsAFloor)
        EXPECT_GE(shortest, facts.shortest);
    else
        EXPECT_EQ(shortest, facts.shortest);
    EXPECT_EQ(longest, facts.longest);
    EXPECT_EQ(withBlank, facts.withBlank);
}

// In list 7, withBlank equals the word count, so every one of its 76 entries has a blank.
INSTANTIATE_TEST_SUITE_P(AllLists, Catalogue,
                         testing::Values(ListFacts{0, 63, 3, 8, 0}, ListFacts{1, 105, 3, 7, 0},
                                         ListFacts{2, 91, 2, 10, 7}, ListFacts{3, 52, 2, 13, 24},
                                         ListFacts{4, 78, 2, 10, 5}, ListFacts{5, 92, 2, 14, 4},
                                         ListFacts{6, 89, 2, 15, 59}, ListFacts{7, 76, 7, 13, 76, true},
                                         ListFacts{8, 225, 3, 13, 83}),
                         [](const testing::TestParamInfo<ListFacts>& info) {
                             // Test names become "Category" followed by the number, for example
                             // Category7.
                             return "Category" + std::to_string(info.param.category);
                         });

TEST(Catalogue, EveryEntryIsMadeOfKeyLettersAndSingleInnerBlanks)
{
    std::set<char16_t> used;
    for (int category = 0; category < categoryCount; ++category) {
        for (std::u16string_view word : wordList(category)) {
            const std::string where = "list " + std::to_string(category);
            // An entry may not begin or end with a blank, nor hold two blanks in a row.
            EXPECT_NE(word.front(), u' ') << where;
            EXPECT_NE(word.back(), u' ') << where;
            EXPECT_EQ(word.find(u"  "), std::u16string_view::npos) << where;
            for (char16_t c : word) {
                const bool onKeyboard =
                    std::find(keyboardAlphabet.begin(), keyboardAlphabet.end(), c) != keyboardAlphabet.end();
                EXPECT_TRUE(onKeyboard || c == u' ') << where << " holds U+" << std::hex << int(c);
                if (c != u' ')
                    used.insert(c);
            }
        }
    }
    // Every character used is already checked to be on the keyboard, so a set of equal size means
    // each key's letter occurs somewhere.
    EXPECT_EQ(used.size(), keyboardAlphabet.size()) << "every key's letter occurs somewhere";
}

TEST(Catalogue, TheLetterThehOccursOnlyAmongTheActors)
{
    for (int category = 0; category < categoryCount; ++category) {
        const auto words = wordList(category);
        const bool hasTheh = std::any_of(words.begin(), words.end(),
                                         [](std::u16string_view w) { return w.find(u'ث') != w.npos; });
        // ث must occur in list 7 and in no other list.
        EXPECT_EQ(hasTheh, category == 7) << "list " << category;
    }
}

TEST(Catalogue, OnlyTheTwoKnownWordsStandTwice)
{
    // Keys pair the category with the word, so a word is counted twice only within one list. Each
    // key maps to the indices where that word stands.
    std::map<std::pair<int, std::u16string_view>, std::vector<std::size_t>> places;
    for (int category = 0; category < categoryCount; ++category) {
        const auto words = wordList(category);
        for (std::size_t i = 0; i < words.size(); ++i)
            places[{category, words[i]}].push_back(i);
    }
    std::vector<std::pair<int, std::vector<std::size_t>>> twice;
    for (const auto& [key, at] : places) {
        if (at.size() > 1)
            twice.emplace_back(key.first, at);
    }
    // The map is ordered by category first, so list 2's repeat comes before list 4's.
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(wordList(2)[32], u"گورخر");
    EXPECT_EQ(twice[0], (std::pair<int, std::vector<std::size_t>>{2, {32, 85}}));
    EXPECT_EQ(wordList(4)[7], u"سراوان");
    EXPECT_EQ(twice[1], (std::pair<int, std::vector<std::size_t>>{4, {7, 24}}));
}

TEST(Catalogue, SpotChecksAgainstTheWrittenLists)
{
    EXPECT_EQ(wordList(0)[2], u"آرمان");
    EXPECT_EQ(wordList(0)[62], u"نريمان");
    EXPECT_EQ(wordList(2)[0], u"کرم خاکي");
    EXPECT_EQ(wordList(6)[85], u"آينه هاي رو برو");
    EXPECT_EQ(wordList(8)[224], u"تورليدر");
}

} // namespace
} // namespace quorindale
