#pragma once

#include "data/category_count.h" // categoryCount: one category for each file in data/words/

#include <iterator>
#include <string_view>

namespace quorindale {

// The captions of the categories, by category index: the list of
// data/words/N.txt is captioned by entry N.
inline constexpr std::u16string_view categoryCaptions[] = {
    u"اسم پسر",   u"اسم دختر",   u"جاندار",        u"خوراکي", u"شهر ايران",
    u"کشور",      u"فيلم ايراني", u"بازيگر ايراني", u"شغل",
};
static_assert(std::size(categoryCaptions) == categoryCount,
              "each word list in data/words/ needs its caption in categoryCaptions, and each caption its list");

// The category of a first start, and in place of a stored one the game
// cannot have written: the jobs (a category added later is appended).
inline constexpr int firstStartCategory = 8;
static_assert(firstStartCategory < categoryCount);

} // namespace quorindale
