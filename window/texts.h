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

// What a screen reader says about the window's parts. Written in the game's
// own letters (ye U+064A, kaf U+06A9), as its other texts are; "%1" and "%2"
// stand for the numbers filled in.
inline constexpr std::u16string_view boardName = u"صفحه بازي";
inline constexpr std::u16string_view keyboardName = u"صفحه کليد";
inline constexpr std::u16string_view setupName = u"تنظيمات بازي";
inline constexpr std::u16string_view displayCheckName = u"آزمايش نمايش فارسي";
inline constexpr std::u16string_view wordName = u"واژه: %1";
inline constexpr std::u16string_view wordHiddenCount = u"؛ %1 حرف پنهان";
inline constexpr std::u16string_view hiddenLetter = u"پنهان";
inline constexpr std::u16string_view spaceBetweenWords = u"فاصله";
inline constexpr std::u16string_view wordSeparator = u"، ";
inline constexpr std::u16string_view livesLeft = u"%1 جان از %2 جان باقي مانده";
inline constexpr std::u16string_view letterInWord = u"در واژه هست";
inline constexpr std::u16string_view letterNotInWord = u"در واژه نيست";
inline constexpr std::u16string_view backName = u"بازگشت";
inline constexpr std::u16string_view twoPlayerName = u"دو نفره";
inline constexpr std::u16string_view onePlayerName = u"يک نفره";
inline constexpr std::u16string_view categoryName = u"دسته واژه ها";
inline constexpr std::u16string_view startGameName = u"شروع بازي";
inline constexpr std::u16string_view suggestWordName = u"پيشنهاد واژه";
inline constexpr std::u16string_view displayQuestionName = u"آيا نام بازي در هر سه مورد زير درست نمايش داده مي شود؟";
inline constexpr std::u16string_view yesName = u"بله";
inline constexpr std::u16string_view noName = u"خير";
inline constexpr std::u16string_view helpNoticeName = u"در حال باز کردن راهنماي تنظيمات زبان فارسي...";

// What the board tells a player who hears it, as it happens and on the
// status key; "%1".."%3" as above.
inline constexpr std::u16string_view boardStatusName = u"وضعيت بازي";
inline constexpr std::u16string_view dealingIn = u"در حال چيدن حروف";
inline constexpr std::u16string_view dealtIn = u"%1؛ %2 حرف؛ %3 جان";
inline constexpr std::u16string_view guessInWord = u"%1 در واژه هست؛ %2؛ %3 جان";
inline constexpr std::u16string_view guessNotInWord = u"%1 در واژه نيست؛ %2؛ %3 جان";
inline constexpr std::u16string_view hintRevealed = u"راهنمايي: %1، به بهاي %2 جان؛ %3؛ %4 جان";
inline constexpr std::u16string_view gameOver = u"%1؛ واژه: %2";
inline constexpr std::u16string_view statusSummary = u"%1؛ %2؛ %3 جان";
inline constexpr std::u16string_view lettersTried = u"؛ حروف امتحان شده: %1";
inline constexpr std::u16string_view nothingTriedYet = u"؛ هنوز حرفي امتحان نشده";

// What `quorindale --help` prints on a terminal, in Persian and in English;
// written in the standard Persian letters, as it is not part of the window.
inline constexpr std::string_view commandLineHelp =
    "کاربرد: quorindale [--help | --version]\n"
    "بازی حدس واژهٔ فارسی. بی‌گزینه، پنجرهٔ بازی باز می‌شود.\n"
    "  --help     همین راهنما\n"
    "  --version  نسخهٔ بازی\n"
    "\n"
    "Usage: quorindale [--help | --version]\n"
    "A word-guessing game in Persian. Without an option it opens the game's window.\n"
    "  --help     this help\n"
    "  --version  the game's version\n";

// Said on stderr when no window can be opened: no display to show it on.
inline constexpr std::string_view noDisplay =
    "quorindale: نمایشگری برای باز کردن پنجرهٔ بازی در دسترس نیست / no display to open the game's window on "
    "(DISPLAY or WAYLAND_DISPLAY names none that answers)\n";

} // namespace quorindale::texts
