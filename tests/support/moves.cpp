/*
 * Turns each Move into the short label that failure reports and the recent-events log print, such
 * as "next word (click)" for NextByClick. Every enumerator except Count has its own case, and the
 * switch has no default, so a Move without a case leaves the switch and gets the question mark.
 */
#include "tests/support/moves.h"

namespace quorindale {

const char* moveName(Move move)
{
    switch (move) {
    case Move::Key: return "key";
    case Move::Letter: return "letter";
    case Move::FoldedLetter: return "folded letter";
    case Move::OddCharacter: return "odd character";
    case Move::Paste: return "paste";
    case Move::LatinKey: return "Latin key";
    case Move::Hint: return "hint";
    case Move::NextByClick: return "next word (click)";
    case Move::NextByArrow: return "next word (arrow)";
    case Move::Back: return "back";
    case Move::Escape: return "Esc";
    case Move::OtherKey: return "other key";
    case Move::TwoPlayers: return "two players";
    case Move::OnePlayer: return "one player";
    case Move::Category: return "category";
    case Move::WordBox: return "word box";
    case Move::EraseWordBox: return "erase word box";
    case Move::Clipboard: return "clipboard";
    case Move::StartByEnter: return "start (Enter)";
    case Move::StartByClick: return "start (click)";
    case Move::Ticks: return "ticks";
    case Move::Focus: return "focus";
    case Move::BoardClick: return "board click";
    case Move::RandomClick: return "random click";
    // Count only marks the end of the enum, so it breaks out to the fallback label.
    case Move::Count: break;
    }
    // Reached for Count and for any value outside the listed enumerators, such as a Move cast from
    // an out-of-range integer.
    return "?";
}

} // namespace quorindale
