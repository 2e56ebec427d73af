#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>

namespace quorindale {

class Form1;

// The file name under which the game installs its Persian font for the user.
inline constexpr const char* installedFontName = "quorindale-NotoSansArabic-Regular.ttf";
inline constexpr const char* fontResource = "fonts/NotoSansArabic-Regular.ttf";
inline constexpr const char* executableName = "quorindale";
// The face of that font: where the system already has it, nothing is installed.
inline constexpr std::string_view persianFontFamily = "Noto Sans Arabic";

enum class StartUp { GoOn, Relaunched };

// Before the window exists: makes sure a font that can show Persian is
// installed; when it had to be written, starts a fresh instance (which finds
// it) and this one must end without showing anything. Any failure on that
// way is silent and start-up goes on here. `launchFeedback` is what the
// desktop gave this process to end its launch feedback with; the fresh
// instance, which shows the window, gets it instead.
StartUp initialize(Platform& platform, const Environment& launchFeedback = {});

// Where the font goes: $XDG_DATA_HOME/fonts, by default ~/.local/share/fonts.
std::string installedFontPath(Platform& platform);

// After the elements exist, before the window is shown.
void load(Form1& form);
// The window is closed in the ordinary way: mode and category are kept.
void unload(Form1& form);

// The category a stored `item` selects; anything but the index of a
// category (which the game never writes) selects the first start's.
int storedCategory(std::u16string_view item);

} // namespace quorindale
