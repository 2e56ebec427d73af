#pragma once

namespace quorindale {

// Everything the random player can do in one event.
enum class Move {
    Key,
    Letter,
    FoldedLetter,
    OddCharacter,
    Paste,
    LatinKey,
    Hint,
    NextByClick,
    NextByArrow,
    Back,
    Escape,
    OtherKey,
    TwoPlayers,
    OnePlayer,
    Category,
    WordBox,
    EraseWordBox,
    Clipboard,
    StartByEnter,
    StartByClick,
    Ticks,
    Focus,
    BoardClick,
    RandomClick,
    Count
};

// How a move reads in the report of a failure.
const char* moveName(Move move);

} // namespace quorindale
