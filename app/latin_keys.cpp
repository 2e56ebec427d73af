#include "app/latin_keys.h"

#include "app/typed_text_fold.h"
#include "window/letters.h"

#include <algorithm>
#include <array>

namespace quorindale {

namespace {

struct PersianKey {
    std::uint32_t keycode;
    char16_t plain;
    char16_t shifted;
};

// The first two levels of the standard Persian layout, as typed, before any
// folding. Level 3 needs AltGr, which a Latin layout does not pass through.
constexpr std::array persianLayout = {
    PersianKey{10, u'\u06F1', u'!'},      // <AE01>
    PersianKey{11, u'\u06F2', u'\u066C'}, // <AE02>
    PersianKey{12, u'\u06F3', u'\u066B'}, // <AE03>
    PersianKey{13, u'\u06F4', u'\uFDFC'}, // <AE04>
    PersianKey{14, u'\u06F5', u'\u066A'}, // <AE05>
    PersianKey{15, u'\u06F6', u'\u00D7'}, // <AE06>
    PersianKey{16, u'\u06F7', u'\u060C'}, // <AE07>
    PersianKey{17, u'\u06F8', u'*'},      // <AE08>
    PersianKey{18, u'\u06F9', u')'},      // <AE09>
    PersianKey{19, u'\u06F0', u'('},      // <AE10>
    PersianKey{20, u'-', u'\u0640'},      // <AE11>
    PersianKey{21, u'=', u'+'},           // <AE12>
    PersianKey{24, u'\u0636', u'\u0652'}, // <AD01> dad, sukun
    PersianKey{25, u'\u0635', u'\u064C'}, // <AD02> sad, dammatan
    PersianKey{26, u'\u062B', u'\u064D'}, // <AD03> theh, kasratan
    PersianKey{27, u'\u0642', u'\u064B'}, // <AD04> qaf, fathatan
    PersianKey{28, u'\u0641', u'\u064F'}, // <AD05> feh, damma
    PersianKey{29, u'\u063A', u'\u0650'}, // <AD06> ghain, kasra
    PersianKey{30, u'\u0639', u'\u064E'}, // <AD07> ain, fatha
    PersianKey{31, u'\u0647', u'\u0651'}, // <AD08> heh, shadda
    PersianKey{32, u'\u062E', u']'},      // <AD09> khah
    PersianKey{33, u'\u062D', u'['},      // <AD10> hah
    PersianKey{34, u'\u062C', u'}'},      // <AD11> jeem
    PersianKey{35, u'\u0686', u'{'},      // <AD12> tcheh
    PersianKey{38, u'\u0634', u'\u0624'}, // <AC01> sheen, waw with hamza
    PersianKey{39, u'\u0633', u'\u0626'}, // <AC02> seen, yeh with hamza
    PersianKey{40, u'\u06CC', u'\u064A'}, // <AC03> Farsi yeh, Arabic yeh
    PersianKey{41, u'\u0628', u'\u0625'}, // <AC04> beh, hamza under alef
    PersianKey{42, u'\u0644', u'\u0623'}, // <AC05> lam, hamza on alef
    PersianKey{43, u'\u0627', u'\u0622'}, // <AC06> alef, alef with madda
    PersianKey{44, u'\u062A', u'\u0629'}, // <AC07> teh, teh marbuta
    PersianKey{45, u'\u0646', u'\u00BB'}, // <AC08> noon
    PersianKey{46, u'\u0645', u'\u00AB'}, // <AC09> meem
    PersianKey{47, u'\u06A9', u':'},      // <AC10> keheh
    PersianKey{48, u'\u06AF', u'\u061B'}, // <AC11> gaf, Arabic semicolon
    PersianKey{49, u'\u200D', u'\u00F7'}, // <TLDE>
    PersianKey{51, u'\\', u'|'},          // <BKSL>
    PersianKey{52, u'\u0638', u'\u0643'}, // <AB01> zah, Arabic kaf
    PersianKey{53, u'\u0637', u'\u0653'}, // <AB02> tah, madda above
    PersianKey{54, u'\u0632', u'\u0698'}, // <AB03> zain, jeh
    PersianKey{55, u'\u0631', u'\u0670'}, // <AB04> reh, superscript alef
    PersianKey{56, u'\u0630', u'\u200C'}, // <AB05> thal, ZWNJ
    PersianKey{57, u'\u062F', u'\u0654'}, // <AB06> dal, hamza above
    PersianKey{58, u'\u067E', u'\u0621'}, // <AB07> peh, hamza
    PersianKey{59, u'\u0648', u'>'},      // <AB08> waw
    PersianKey{60, u'.', u'<'},           // <AB09>
    PersianKey{61, u'/', u'\u061F'},      // <AB10> slash, Arabic question mark
};

// Keys the game understands when typed: its letters and the hint's zero.
bool isGameKey(char16_t c)
{
    return c == u'0' || std::ranges::find(keyboardAlphabet, c) != keyboardAlphabet.end();
}

} // namespace

std::optional<char16_t> persianLetterForKey(std::uint32_t nativeScanCode, bool shift)
{
    const auto key = std::ranges::find(persianLayout, nativeScanCode, &PersianKey::keycode);
    if (key == persianLayout.end())
        return std::nullopt;
    const char16_t letter = foldTypedCharacter(shift ? key->shifted : key->plain);
    if (!isGameKey(letter))
        return std::nullopt;
    return letter;
}

bool isLatinTypedText(std::u16string_view text)
{
    if (text.size() != 1)
        return false;
    const char16_t c = text.front();
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const bool digit = c >= u'1' && c <= u'9';
    constexpr std::u16string_view punctuation = u"[];',./\\`-=";
    return letter || digit || punctuation.find(c) != std::u16string_view::npos;
}

} // namespace quorindale
