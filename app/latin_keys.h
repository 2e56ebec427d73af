#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorindale {

// Players whose active keyboard layout is Latin still play by position: a key
// types the letter it carries on the standard Persian layout (ISIRI 9147).

// The letter that the key at a physical position types on the standard
// Persian layout, folded to the game's letters (FARSI YEH becomes ARABIC YEH,
// ARABIC KAF becomes KEHEH). The key of the digit zero gives "0", which asks
// for the hint. With shift held only the shifted level counts. Only the 34
// letters of the on-screen keyboard and "0" are produced; any other key gives
// nullopt.
// nativeScanCode is the X11/xkb keycode: the Linux evdev code plus 8.
std::optional<char16_t> persianLetterForKey(std::uint32_t nativeScanCode, bool shift);

// Whether a typed text came from a Latin layout, so that the physical key
// should be read instead: a single ASCII letter, digit 1 to 9, or one of the
// unshifted punctuation marks [ ] ; ' , . / \ ` - = of the main block.
// The digit "0" is not Latin in this sense: it asks for the hint as it is.
bool isLatinTypedText(std::u16string_view text);

} // namespace quorindale
