#pragma once

#include <string_view>

namespace quorindale {

// Where the game keeps what it remembers between runs.
inline constexpr std::u16string_view settingsApplication = u"Quorindale";
inline constexpr std::u16string_view settingsSection = u"setting";
inline constexpr std::u16string_view settingPlayer = u"player";
inline constexpr std::u16string_view settingCategory = u"item";
inline constexpr std::u16string_view settingDisplayConfirmed = u"lanf";

} // namespace quorindale
