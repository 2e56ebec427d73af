#pragma once

#include <string>
#include <string_view>

namespace quorindale {

// The maker's web site: its pages are this address plus a path.
inline constexpr std::u16string_view webSite = u"https://quorindale.github.io";
inline constexpr std::u16string_view webSiteCaption = u"quorindale.github.io";

inline constexpr std::u16string_view helpPagePath = u"/page/Fix-Persian";
inline constexpr std::u16string_view wordOfferPagePath = u"/word-offer/";

inline std::u16string webPage(std::u16string_view path)
{
    return std::u16string(webSite) + std::u16string(path);
}

} // namespace quorindale
