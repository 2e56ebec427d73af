// The pages a player reads (the README, the manual page, the package's
// description, the web site) say in words how many categories and lives the
// game has and what a hint costs. They are written by hand, so this holds
// each of those sentences to the game's own figures: a change of a figure
// fails here until the pages say it too.
#include "data/categories.h"
#include "game/hint.h"
#include "window/lives.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace quorindale {
namespace {

constexpr std::array<const char*, 21> digits{"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                             "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
constexpr std::array<const char*, 21> englishNumbers{
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
constexpr std::array<const char*, 21> persianNumbers{
    "صفر", "یک",  "دو",   "سه",   "چهار",  "پنج",   "شش",   "هفت",  "هشت",  "نُه",  "ده",
    "یازده", "دوازده", "سیزده", "چهارده", "پانزده", "شانزده", "هفده", "هجده", "نوزده", "بیست"};
constexpr std::array<const char*, 21> persianOrdinals{
    "صفرمین", "یکمین", "دومین", "سومین", "چهارمین", "پنجمین", "ششمین", "هفتمین", "هشتمین", "نهمین", "دهمین",
    "یازدهمین", "دوازدهمین", "سیزدهمین", "چهاردهمین", "پانزدهمین", "شانزدهمین", "هفدهمین", "هجدهمین", "نوزدهمین",
    "بیستمین"};

std::string inWords(const std::array<const char*, 21>& words, int n)
{
    return n >= 0 && n < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(n)] : std::to_string(n);
}

// The prices of a hint, cheapest first, in the given words and joiners:
// "دو، سه یا پنج", "2, 3 or 5".
std::string hintPrices(const std::array<const char*, 21>& words, const char* comma, const char* orWord)
{
    std::set<int> prices;
    for (int length = 2; length <= 15; ++length)
        prices.insert(hintPrice(length));
    std::string said;
    std::size_t left = prices.size();
    for (const int price : prices) {
        said += inWords(words, price);
        --left;
        said += left > 1 ? comma : left == 1 ? orWord : "";
    }
    return said;
}

std::string persianHintPrices(const std::array<const char*, 21>& words)
{
    return hintPrices(words, "، ", " یا ");
}

// A document with every run of white space made one space, so that a
// sentence reads the same wherever its lines break.
std::string documentText(const std::string& path)
{
    std::ifstream file(std::string(QUORINDALE_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return std::regex_replace(text.str(), std::regex("\\s+"), " ");
}

struct Statement {
    const char* document;
    const char* before;
    std::function<std::string(const std::array<const char*, 21>&)> figure; // the game's, in the given words
    const char* after;
    const std::array<const char*, 21>& words;
    const char* what;
};

std::function<std::string(const std::array<const char*, 21>&)> count(int n)
{
    return [n](const std::array<const char*, 21>& words) { return inWords(words, n); };
}

void PrintTo(const Statement& statement, std::ostream* os)
{
    *os << statement.document << ": " << statement.what;
}

class Documents : public testing::TestWithParam<Statement> {};

TEST_P(Documents, SayWhatTheGameHas)
{
    const Statement& s = GetParam();
    const std::string text = documentText(s.document);
    ASSERT_FALSE(text.empty()) << s.document << " could not be read";
    const std::string expected = s.before + s.figure(s.words) + s.after;
    if (text.find(expected) != std::string::npos)
        return;
    // Say what the page says instead, if it names another figure there.
    for (std::size_t n = 0; n < s.words.size(); ++n) {
        const std::string stale = s.before + std::string(s.words[n]) + s.after;
        if (text.find(stale) != std::string::npos)
            FAIL() << s.document << " says «" << stale << "»; the game has " << s.what << ", so: «" << expected << "»";
    }
    FAIL() << s.document << " no longer says «" << expected << "» (" << s.what
           << "); if the sentence was rewritten, change it here too";
}

const std::string categories = std::to_string(categoryCount) + " categories";
const std::string lives = std::to_string(lifeCount) + " lives";
const std::string prices = "hints at " + hintPrices(digits, ", ", " or ") + " lives (game/hint.cpp)";

INSTANTIATE_TEST_SUITE_P(
    Figures, Documents,
    testing::Values(
        Statement{"README.md", "Pick one of ", count(categoryCount), " categories", englishNumbers, categories.c_str()},
        Statement{"README.md", "with ", count(lifeCount), " lives", englishNumbers, lives.c_str()},
        Statement{"docs/quorindale.6", "Pick one of ", count(categoryCount), " categories", englishNumbers,
                  categories.c_str()},
        Statement{"docs/quorindale.6", "costs one of ", count(lifeCount), " lives", englishNumbers, lives.c_str()},
        Statement{"cmake/packaging.cmake", "Pick one of ", count(categoryCount), " categories", englishNumbers,
                  categories.c_str()},
        Statement{"cmake/packaging.cmake", "with ", count(lifeCount), " lives", englishNumbers, lives.c_str()},
        Statement{"site/index.html", "یکی از ", count(categoryCount), " دسته را", persianNumbers, categories.c_str()},
        Statement{"site/index.html", "تایپ. ", count(lifeCount), " جان دارید", persianNumbers, lives.c_str()},
        Statement{"site/index.html", "با ", count(lifeCount), " حرف نادرست بازی را می‌بازید", persianOrdinals,
                  lives.c_str()},
        Statement{"site/index.html", "بسته به درازای واژه ", persianHintPrices, " جان می‌گیرد", persianNumbers,
                  prices.c_str()},
        Statement{"site/word-offer/index.html", "یکی از ", count(categoryCount), " دستهٔ کوئوریندیل", persianNumbers,
                  categories.c_str()},
        Statement{"site/word-offer/index.html", "یکی از ", count(categoryCount), " <a href=\"../#categories\">",
                  persianNumbers, categories.c_str()}));

} // namespace
} // namespace quorindale
