/*
 * Lays out the whole window once. Form1's constructor calls describeWindow after it has made the
 * category lists and the lives. Five steps set each element's place in twips, its picture, font,
 * caption and flags, and then adopt it into its panel: Picture1 for the board, Picture6 for the
 * keyboard, Picture3 for the setup screen and Piclan for the display check. The window-level step
 * also fills each category's list with its words and records the stacking order. placePromptColon
 * is outside that pass; it moves the colon using a measured prompt width.
 */
#include "window/window_description.h"

#include "data/categories.h"
#include "data/word_lists.h"
#include "model/units.h"
#include "platform/platform.h"
#include "window/form1.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/texts.h"
#include "window/version.h"
#include "window/web_site.h"

namespace quorindale {
namespace {

using namespace element;

// Sets only the four geometry fields; all values are in twips.
void place(Element& element, float left, float top, float width, float height)
{
    element.left = left;
    element.top = top;
    element.width = width;
    element.height = height;
}

// Each label that gets a caption here also gets the platform as its measurer. The key areas La
// never pass through here.
void describeLabel(Label& label, Form1& form, std::u16string_view caption)
{
    // The caption is set before sizing is switched on: a label keeps its
    // designed size until the game changes its caption.
    label.measure = &form.platform;
    label.setCaption(std::u16string(caption));
    label.autoSize = true;
}

void describeWindowLevel(Form1& form)
{
    form.caption = std::u16string(windowCaption);

    place(form.Command4, 1080, 5760, 975, 495);
    form.Command4.caption = u"Esc";
    // A top of 5760 lies below the 3945-twip client height, so this cancel button is out of view.
    form.cancelButton = &form.Command4;

    // List2 and every List1 list stand right of the 6525-twip client width, out of view.
    place(form.List2, 10080, 2640, 1455, 1230);
    for (int i = 0; i < categoryCount; ++i) {
        ListBox& list = form.List1[static_cast<std::size_t>(i)];
        // Lists stack 240 twips apart: list i's top is 240 times i, so list 3 starts at 720.
        place(list, 7560, 240.0f * static_cast<float>(i), 1455, 240);
        for (std::u16string_view word : wordList(i))
            list.items.emplace_back(word);
    }

    // The display check starts hidden and sizes itself to its picture, which applySharedPictures
    // copies from Picture3.
    place(form.Piclan, 0, 0, 6535, 4650);
    form.Piclan.visible = false;
    form.Piclan.autoSize = true;

    place(form.Picture3, -15, 0, 6615, 3945);
    form.Picture3.autoSize = true;
    form.Picture3.picture = Picture::Background;

    place(form.Picture6, 750, 1770, 5055, 1240);

    place(form.Command3, 3495, 5340, 930, 315);
    form.Command3.caption = u"Command3";

    place(form.Command1, 960, 4935, 765, 315);
    form.Command1.caption = u"Enter";
    form.defaultButton = &form.Command1;

    place(form.Text1, 1965, 4965, 1380, 285);
    form.Text1.rightToLeft = true;

    place(form.Picture1, -30, -30, 6555, 4400);

    // Both life pictures sit off-screen at x 7080. applySharedPictures copies Image23's picture to
    // every life on the board.
    place(form.Image23, 7080, 3240, 315, 345);
    form.Image23.picture = Picture::LifeHeld;
    place(form.Image11, 7080, 2880, 315, 345);
    form.Image11.picture = Picture::LifeLost;

    // Topmost first: Command4, List2, each List1 in category order, then the panels and controls,
    // with Picture1 last.
    form.stacking = {&form.Command4, &form.List2};
    for (ListBox& list : form.List1)
        form.stacking.push_back(&list);
    for (Element* element : std::initializer_list<Element*>{&form.Piclan, &form.Picture3, &form.Picture6,
                                                            &form.Command3, &form.Command1, &form.Text1,
                                                            &form.Picture1})
        form.stacking.push_back(element);
}

void describeBoard(Form1& form)
{
    Panel& board = form.Picture1;

    form.Timer1.interval = 1;
    form.Timer1.service = &form.platform;
    board.adopt(form.Timer1);

    // dealInRunning reports the pencil's visibility, so it starts visible only through its
    // default.
    place(form.Image12, 6240, 510, 435, 435);
    form.Image12.picture = Picture::Pencil;
    board.adopt(form.Image12);

    place(form.Lblnoghte, 4440, 210, 60, 195);
    describeLabel(form.Lblnoghte, form, u":");
    // gameInProgress reads this colon's visibility, so hiding it here means no word is in play at
    // start.
    form.Lblnoghte.visible = false;
    board.adopt(form.Lblnoghte);

    const Font smallLetter{"Tahoma", 9.0f, true, 178};
    const Font letter{"Tahoma", 9.75f, true, 178};
    struct Slot {
        float boxLeft;
        float labelLeft;
        const char16_t* caption;
    };
    // Design positions of the fifteen slots; the layout moves them for each word.
    constexpr std::array<Slot, 15> slots{{{6000, 6120, u"ب"}, {5640, 5640, u"د"}, {5280, 5280, u"ک"},
                                          {4920, 5040, u"ل"}, {4560, 4560, u"ف"}, {4200, 4320, u"خ"},
                                          {3840, 3840, u"س"}, {3480, 3600, u"ز"}, {3120, 3240, u"خ"},
                                          {2760, 2880, u"م"}, {2400, 2520, u"ق"}, {2040, 2160, u"ع"},
                                          {1560, 1680, u"و"}, {1080, 1080, u"ش"}, {600, 720, u"ض"}}};
    for (int p = 1; p <= 15; ++p) {
        const Slot& slot = slots[static_cast<std::size_t>(p - 1)];
        Label& label = form.letterLabel(p);
        Shape& box = form.letterBox(p);
        // Slots 14 and 15 (s14, s15, l14, l15) are the small ones: 210 high, 9-point,
        // left-aligned, on white boxes. Slots 1 to 13 are 240 high, 9.75-point and centred.
        const bool small = p >= 14;
        place(label, slot.labelLeft, 720, 255, small ? 210 : 240);
        label.font = small ? smallLetter : letter;
        label.alignment = small ? Alignment::Left : Alignment::Center;
        label.foreColor = black;
        describeLabel(label, form, slot.caption);
        // Label and box both start hidden, so no slot shows before a word is laid out.
        label.visible = false;

        place(box, slot.boxLeft, 645, 405, 405);
        box.shape = ShapeType::RoundedSquare;
        box.backColor = small ? white : Color{0xF8, 0xBF, 0x3A};
        box.backOpaque = false;
        box.visible = false;
    }
    board.adopt(form.l15);
    board.adopt(form.l14);
    board.adopt(form.s15);
    board.adopt(form.s14);

    // Label44 (hint tip, 4950 to 5350) and Label46 (next-word tip, 5370 to 5770) have no caption
    // but show hand pointers. Together they cover the span of Image1, the painted face placed
    // below at 4940 to 5795.
    place(form.Label46, 5370, 3360, 400, 330);
    describeLabel(form.Label46, form, u"");
    form.Label46.pointer = Pointer::Hand;
    form.Label46.toolTip = texts::nextWordTip;
    board.adopt(form.Label46);

    place(form.Label44, 4950, 3360, 400, 330);
    describeLabel(form.Label44, form, u"");
    form.Label44.pointer = Pointer::Hand;
    form.Label44.toolTip = texts::hintTip;
    board.adopt(form.Label44);

    place(form.Labeltop, 4695, 210, 1635, 195);
    form.Labeltop.alignment = Alignment::Right;
    form.Labeltop.rightToLeft = true;
    describeLabel(form.Labeltop, form, texts::designedHeading);
    board.adopt(form.Labeltop);

    for (int p = 13; p >= 1; --p)
        board.adopt(form.letterLabel(p));
    for (int p = 13; p >= 1; --p)
        board.adopt(form.letterBox(p));

    // The lives stand in a row from the left, 26 2/3 pixels apart on whole
    // pixels (1725, 2115, 2520, ... twips), as many as there are.
    for (int life = lifeCount; life >= 1; --life) {
        // The multiplication comes before the integer division, so no fraction is lost. Life 2
        // gets 115 + 80/3 = 141 and life 3 gets 115 + 160/3 = 168, so the gaps run 26 or 27
        // pixels. Counting down adopts the rightmost life first.
        const int pixels = 115 + (life - 1) * 80 / 3;
        place(form.life(life), static_cast<float>(pixels) * twipsPerPixel, 1320, 330, 345);
        board.adopt(form.life(life));
    }

    place(form.Image2, 780, 3350, 885, 360);
    form.Image2.picture = Picture::BackButton;
    form.Image2.pointer = Pointer::Hand;
    board.adopt(form.Image2);

    place(form.Image1, 4940, 3350, 855, 360);
    form.Image1.picture = Picture::HintNextFace;
    board.adopt(form.Image1);
}

// Each key is three elements taken from one table row. La(i) is the pointer area, which starts
// disabled. Label(i) shows keyboardAlphabet[i]. Sh(i) is the frame.
void describeKeyboard(Form1& form)
{
    // Row 1 holds keys 0..11, row 2 keys 12..23, row 3 keys 24..33; the
    // right end of a row is its first key, and a few keys differ by a few
    // twips from the grid.
    struct Key {
        float areaLeft, areaTop, areaSize;
        float shapeLeft, shapeTop, shapeWidth, shapeHeight;
        ShapeType shape;
        float letterLeft, letterTop;
    };
    constexpr auto R = ShapeType::RoundedRectangle;
    constexpr auto Q = ShapeType::RoundedSquare;
    // Row 3 starts at x 4200, one key in from the right. Key 22's area top is 420, where the rest
    // of its row is at 425.
    constexpr std::array<Key, keyCount> keys{{
        {4620, 0, 400, 4620, 0, 405, 405, R, 4750, 40},    {4200, 0, 400, 4200, 0, 405, 405, R, 4330, 40},
        {3780, 0, 400, 3780, 0, 400, 405, R, 3910, 40},    {3360, 0, 400, 3360, 0, 405, 405, Q, 3490, 40},
        {2940, 0, 400, 2940, 0, 405, 405, Q, 3080, 60},    {2520, 0, 400, 2520, 0, 405, 405, R, 2650, 40},
        {2100, 0, 400, 2100, 0, 405, 405, R, 2230, 40},    {1680, 0, 405, 1680, 0, 405, 405, R, 1780, 70},
        {1260, 0, 400, 1260, 0, 405, 405, R, 1360, 60},    {840, 0, 400, 840, 0, 405, 405, R, 940, 70},
        {420, 0, 400, 420, 0, 405, 405, R, 480, 50},       {0, 0, 400, 0, 0, 405, 405, R, 60, 50},
        {4620, 425, 405, 4620, 425, 400, 400, R, 4720, 510}, {4200, 425, 405, 4200, 425, 400, 400, R, 4290, 510},
        {3780, 425, 405, 3780, 425, 400, 400, R, 3910, 470}, {3360, 425, 405, 3360, 425, 400, 400, R, 3480, 500},
        {2940, 425, 405, 2940, 425, 400, 400, R, 3050, 490}, {2520, 425, 400, 2520, 425, 400, 400, R, 2680, 510},
        {2100, 425, 400, 2100, 425, 400, 400, R, 2260, 510}, {1680, 425, 405, 1680, 425, 400, 400, R, 1800, 500},
        {1260, 425, 400, 1260, 425, 400, 400, R, 1370, 470}, {840, 425, 405, 840, 425, 400, 400, R, 940, 490},
        {420, 420, 405, 420, 425, 400, 400, R, 480, 470},  {0, 425, 400, 0, 425, 400, 400, R, 60, 470},
        {4200, 845, 405, 4200, 845, 400, 400, R, 4310, 900}, {3780, 845, 400, 3780, 845, 400, 400, R, 3930, 900},
        {3360, 845, 400, 3360, 845, 400, 400, R, 3450, 900}, {2940, 845, 400, 2940, 845, 400, 400, R, 3090, 900},
        {2520, 845, 400, 2520, 845, 400, 400, R, 2670, 900}, {2100, 845, 400, 2100, 845, 400, 400, R, 2250, 880},
        {1680, 845, 400, 1680, 845, 400, 400, R, 1830, 880}, {1260, 845, 400, 1260, 845, 400, 400, R, 1410, 880},
        {840, 845, 400, 840, 845, 400, 400, R, 970, 910},  {420, 845, 400, 420, 845, 400, 400, R, 550, 910},
    }};
    const Font keyLetter{"Tahoma", 9.75f, true, 178};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& key = keys[i];
        Label& area = form.La[i];
        place(area, key.areaLeft, key.areaTop, key.areaSize, key.areaSize);
        area.pointer = Pointer::Hand;
        area.enabled = false;

        // A key's letter never changes, so its label keeps a designed size
        // that holds any letter, and start-up measures nothing here.
        Label& letter = form.Label[i];
        place(letter, key.letterLeft, key.letterTop, 240, 240);
        letter.font = keyLetter;
        describeLabel(letter, form, std::u16string(1, keyboardAlphabet[i]));

        Shape& frame = form.Sh[i];
        place(frame, key.shapeLeft, key.shapeTop, key.shapeWidth, key.shapeHeight);
        frame.shape = key.shape;
        frame.backColor = Color{0xD1, 0xE9, 0xFA};
        frame.borderColor = black;
        frame.fillColor = black;
        frame.fillStyle = fillTransparent;
    }
    // Adopts all areas, then all letters, then all frames, matching Form1's layering of La over
    // Label over Sh.
    for (Label& area : form.La)
        form.Picture6.adopt(area);
    for (Label& letter : form.Label)
        form.Picture6.adopt(letter);
    for (Shape& frame : form.Sh)
        form.Picture6.adopt(frame);
}

// Builds the setup screen on Picture3: a start button holding a captionless label and a divider,
// the hidden word box and prompt, the category combo, the mode pictures and the site caption.
void describeSetupScreen(Form1& form)
{
    Panel& setup = form.Picture3;

    place(form.image15, 3370, 1100, 2460, 375);
    form.image15.picture = Picture::StartButton;
    form.image15.autoSize = true;
    form.image15.pointer = Pointer::Hand;
    place(form.Label35, 1200, 0, 1245, 380);
    describeLabel(form.Label35, form, u"");
    form.Label35.pointer = Pointer::Hand;
    form.image15.adopt(form.Label35);
    // Line4 runs down Label35's left edge at x 1200, for the label's full 380-twip height inside
    // image15.
    form.Line4.x1 = 1200;
    form.Line4.y1 = 0;
    form.Line4.x2 = 1200;
    form.Line4.y2 = 380;
    form.Line4.color = Color{0x80, 0x80, 0x80};
    form.image15.adopt(form.Line4);
    setup.adopt(form.image15);

    place(form.Text2, 3370, 1610, 2470, 300);
    form.Text2.windowed = true;
    form.Text2.visible = false;
    form.Text2.backColor = white;
    form.Text2.alignment = Alignment::Right;
    // Fifteen characters, the number of letter slots on the board.
    form.Text2.maxLength = 15;
    form.Text2.font = Font{"Tahoma", 8.25f, true, 178};
    form.Text2.rightToLeft = true;
    setup.adopt(form.Text2);

    place(form.Combo1, 3370, 550, 2480, 315);
    for (std::u16string_view caption : categoryCaptions)
        form.Combo1.items.emplace_back(caption);
    form.Combo1.rightToLeft = true;
    setup.adopt(form.Combo1);

    // Only a design position; placePromptColon recomputes the left edge from the prompt's width.
    place(form.Label1, 3550, 1300, 60, 195);
    describeLabel(form.Label1, form, u":");
    form.Label1.visible = false;
    setup.adopt(form.Label1);

    place(form.Label37, 4530, 1050, 1275, 195);
    form.Label37.rightToLeft = true;
    describeLabel(form.Label37, form, texts::preparing);
    form.Label37.visible = false;
    setup.adopt(form.Label37);

    place(form.Image26, 1930, 1285, 375, 375);
    form.Image26.picture = Picture::CheckMark;
    setup.adopt(form.Image26);

    place(form.Label40, 3520, 1300, 2295, 195);
    form.Label40.foreColor = black;
    form.Label40.alignment = Alignment::Right;
    form.Label40.wordWrap = true;
    form.Label40.rightToLeft = true;
    describeLabel(form.Label40, form, texts::wordPrompt);
    // twoPlayerMode reads this flag, so hiding the prompt and Text2 starts the game in one-player
    // mode.
    form.Label40.visible = false;
    setup.adopt(form.Label40);
    place(form.Image13, 1725, 265, 750, 870);
    form.Image13.picture = Picture::TwoPersons;
    form.Image13.pointer = Pointer::Hand;
    setup.adopt(form.Image13);

    place(form.Image14, 660, 265, 390, 855);
    form.Image14.picture = Picture::OnePerson;
    form.Image14.pointer = Pointer::Hand;
    setup.adopt(form.Image14);

    place(form.Label48, 1380, 3570, 1350, 195);
    form.Label48.foreColor = Color{0xB5, 0xB5, 0xB5};
    form.Label48.pointer = Pointer::Hand;
    describeLabel(form.Label48, form, webSiteCaption);
    // Sized to its caption at once, unlike the other labels, which keep their designed size until
    // a caption changes.
    form.Label48.fitToCaption();
    setup.adopt(form.Label48);
}

// Builds the display check on Piclan. The sample name appears in a button, a locked text box and a
// label, between two rules, with yes and no pictures and a hidden help notice.
void describeDisplayCheck(Form1& form)
{
    Panel& check = form.Piclan;

    place(form.Command2, 4905, 2185, 1290, 350);
    form.Command2.caption = std::u16string(texts::displaySample);
    form.Command2.backColor = white;
    check.adopt(form.Command2);

    place(form.Text5, 4935, 1675, 1230, 300);
    form.Text5.windowed = true;
    form.Text5.setText(std::u16string(texts::displaySample));
    form.Text5.backColor = white;
    form.Text5.alignment = Alignment::Center;
    form.Text5.locked = true;
    form.Text5.rightToLeft = true;
    check.adopt(form.Text5);

    form.Timer2.interval = 3500;
    form.Timer2.service = &form.platform;
    check.adopt(form.Timer2);

    place(form.Label45, 5190, 1255, 750, 195);
    form.Label45.foreColor = black;
    describeLabel(form.Label45, form, texts::displaySample);
    check.adopt(form.Label45);

    const Color rule{0xB4, 0xB4, 0xB4};
    for (Line* line : {&form.Line2, &form.Line1}) {
        // Each rule runs from 6600 to -10, past both edges of the 6535-wide panel. Each line's y
        // is set below.
        line->x1 = 6600;
        line->x2 = -10;
        line->color = rule;
        check.adopt(*line);
    }
    form.Line2.y1 = form.Line2.y2 = 3120;
    form.Line1.y1 = form.Line1.y2 = 840;

    place(form.Image52, 3225, 3335, 1410, 360);
    form.Image52.picture = Picture::NoButton;
    form.Image52.pointer = Pointer::Hand;
    check.adopt(form.Image52);

    place(form.Image51, 4755, 3335, 1410, 360);
    form.Image51.picture = Picture::YesButton;
    form.Image51.pointer = Pointer::Hand;
    check.adopt(form.Image51);

    place(form.Image53, 1320, 390, 4905, 240);
    form.Image53.picture = Picture::DisplayQuestion;
    check.adopt(form.Image53);

    place(form.Image54, 1845, 3345, 4335, 240);
    form.Image54.picture = Picture::HelpNotice;
    form.Image54.visible = false;
    check.adopt(form.Image54);
}

} // namespace

void describeWindow(Form1& form)
{
    // Runs after the constructor has made List1 and the lives, which this step and describeBoard
    // index into.
    describeWindowLevel(form);
    describeBoard(form);
    describeKeyboard(form);
    describeSetupScreen(form);
    describeDisplayCheck(form);
}

// The colon follows the prompt's last word. The prompt is right-aligned in its
// box, so where that word ends depends on the font that draws it: the colon is
// placed from the prompt's measured width, not at a fixed place.
void placePromptColon(Form1& form)
{
    // A blank at the end of a right-aligned line hangs beyond its edge.
    std::u16string_view prompt = form.Label40.caption();
    // Drops exactly the trailing blanks: one final blank on a 34-character caption removes 1. An
    // empty or all-blank caption gives npos, and npos + 1 wraps to 0, so the prompt ends up empty.
    prompt.remove_suffix(prompt.size() - (prompt.find_last_not_of(u' ') + 1));
    const float promptWidth = form.platform.measureText(form.Label40.font, prompt, 0).width;
    const float colonWidth = form.platform.measureText(form.Label1.font, form.Label1.caption(), 0).width;
    // The prompt starts at Label40's right edge minus its width, and the colon sits one
    // colon-width further left. For example, 3520 + 2295 - 2000 - 60 gives 3755.
    form.Label1.left = form.Label40.left + form.Label40.width - promptWidth - colonWidth;
}

} // namespace quorindale
