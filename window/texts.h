#pragma once

#include <string_view>

// Every Persian text the player meets, in one place. The game's own texts
// write ye as ARABIC YEH U+064A and kaf as KEHEH U+06A9, as its keys and word
// lists do; the faces of the painted buttons are drawn in today's usual FARSI
// YEH U+06CC. Keep each text exact to the code point.
namespace quorindale::texts {

// The board's heading: as designed, while a word is played in either mode,
// and at the end of a game.
inline constexpr std::u16string_view designedHeading = u"حيوان زير را حدس بزنيد؟";
inline constexpr std::u16string_view twoPlayerHeading = u"بازيکن 2 ، واژه ي زير را حدس بزنيد";
inline constexpr std::u16string_view onePlayerHeadingAfterCategory = u" زير را حدس بزنيد";
inline constexpr std::u16string_view wonHeading = u"موفق شديد";
inline constexpr std::u16string_view lostHeading = u"متاسفيم";

// The one message box: the next word was asked for before this one was over.
inline constexpr std::u16string_view notGuessedYet = u"هنوز اين کلمه را حدس نزده ايد";
inline constexpr std::u16string_view notGuessedYetTitle = u"Request";

// Tool tips of the board's two buttons.
inline constexpr std::u16string_view nextWordTip = u"واژه بعدي";
inline constexpr std::u16string_view hintTip = u"راهنمايي";

// The setup screen.
inline constexpr std::u16string_view preparing = u"در حال آماده سازي";
inline constexpr std::u16string_view wordPrompt = u"واژه ي مورد نظر خود را وارد کنيد ";

// The display check shows the game's name three ways.
inline constexpr std::u16string_view displaySample = u"ژيلوندار";

// The faces of the painted buttons and notices.
inline constexpr std::u16string_view backButtonFace = u"بازگشت";
inline constexpr std::u16string_view startGameFace = u"شروع بازی";
inline constexpr std::u16string_view suggestWordFace = u"پیشنهاد واژه";
inline constexpr std::u16string_view displayQuestionFace = u"آیا نام بازی در هر سه مورد زیر درست نمایش داده می\u200Cشود؟";
inline constexpr std::u16string_view yesFace = u"بله";
inline constexpr std::u16string_view noFace = u"خیر";
inline constexpr std::u16string_view helpNoticeFace = u"در حال باز کردن راهنمای تنظیمات زبان فارسی...";

} // namespace quorindale::texts
