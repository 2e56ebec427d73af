#pragma once

#include <array>
#include <string_view>

namespace quorindale {

inline constexpr int categoryCount = 9;

// The captions of the nine categories, by category index.
inline constexpr std::array<std::u16string_view, categoryCount> categoryCaptions{
    u"اسم پسر",   u"اسم دختر",   u"جاندار",        u"خوراکي", u"شهر ايران",
    u"کشور",      u"فيلم ايراني", u"بازيگر ايراني", u"شغل",
};

} // namespace quorindale
