#pragma once

namespace quorindale {

// Every picture an element can show. The pictures themselves are drawn by the
// view; the model only says which one an element holds.
enum class Picture {
    None,
    Background,      // lined paper, 441 x 263 px, shared by the four panels
    Pencil,          // deal-in sprite, 29 x 29 px, transparent, tip at lower left
    LifeHeld,        // an empty circle
    LifeLost,        // a crossed circle
    BackButton,      // back to the setup screen
    HintNextFace,    // question mark (left half) and right-pointing arrow (right half)
    OnePerson,       // one standing figure
    TwoPersons,      // two standing figures
    CheckMark,       // a check mark in a circle
    StartButton,     // left half: start the game; right half: suggest a word (Persian)
    DisplayQuestion, // does the game's name show correctly in all three samples?
    YesButton,       // Persian "yes"
    NoButton,        // Persian "no"
    HelpNotice,      // the help page on Persian settings is being opened
};

} // namespace quorindale

namespace quorindale {

struct PictureSize {
    int width = 0; // pixels
    int height = 0;
};

// The natural size of each picture, which panels that size themselves to
// their picture take on.
constexpr PictureSize naturalSize(Picture picture)
{
    switch (picture) {
    case Picture::None: return {0, 0};
    case Picture::Background: return {441, 263};
    case Picture::Pencil: return {29, 29};
    case Picture::LifeHeld:
    case Picture::LifeLost: return {22, 23};
    case Picture::BackButton: return {59, 24};
    case Picture::HintNextFace: return {57, 24};
    case Picture::OnePerson: return {26, 57};
    case Picture::TwoPersons: return {50, 58};
    case Picture::CheckMark: return {25, 25};
    case Picture::StartButton: return {164, 25};
    case Picture::DisplayQuestion: return {327, 16};
    case Picture::YesButton:
    case Picture::NoButton: return {94, 24};
    case Picture::HelpNotice: return {289, 16};
    }
    return {0, 0};
}

} // namespace quorindale
