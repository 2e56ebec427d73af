#pragma once

#include "model/combo_box.h"
#include "model/command_button.h"
#include "model/image.h"
#include "model/label.h"
#include "model/line.h"
#include "model/list_box.h"
#include "model/panel.h"
#include "model/shape.h"
#include "model/text_box.h"
#include "model/timer.h"
#include "model/value_types.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace quorindale {

class Platform;

enum class WindowState { Normal, Minimized };

// The game's one window: every element of it, the eight game variables and
// the window's own properties. Built by describeWindow; the handlers that
// work on it live in app/, game/, board/ and setup/.
class Form1 {
public:
    explicit Form1(Platform& platform);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Platform& platform;

    // The window itself.
    std::u16string caption;
    float clientWidth = 6525;
    float clientHeight = 3945;
    float Width = 6615; // outer width, frame included
    bool enabled = true;
    bool visible = false;
    WindowState windowState = WindowState::Normal;
    element::CommandButton* defaultButton = nullptr;
    element::CommandButton* cancelButton = nullptr;
    element::Font font;

    element::Element* focused() const { return focused_; }
    // Moves the focus; the element losing it hears of it at once.
    void setFocus(element::Element* element);

    std::function<void(std::int16_t keyCode, std::int16_t shift)> onKeyDown;
    std::function<void()> onActivate;
    std::function<void()> onLoad;
    std::function<void()> onUnload;

    // The game variables.
    std::u16string secretWord;
    Boolean16 dealFinished = False16;
    Byte categoryIndex = 0;
    Boolean16 nearlySolved = False16;
    Byte mistakeCount = 0;
    Byte drawCursor = 0;
    Byte hitPosition = 0;
    Byte scanPosition = 0;

    // Window-level elements, in stacking order (topmost first) as listed in
    // `stacking`.
    element::CommandButton Command4{"Command4"};
    element::ListBox List2{"List2"};
    // The word list of each category (data/categories.h counts them). The
    // lists and the lives are made by the constructor, so that this header
    // does not change with the game's sizes; a deque, because an element
    // never moves.
    std::deque<element::ListBox> List1;
    element::Panel Piclan{"Piclan"};
    element::Panel Picture3{"Picture3"};
    element::Panel Picture6{"Picture6"};
    element::CommandButton Command3{"Command3"};
    element::CommandButton Command1{"Command1"};
    element::TextBox Text1{"Text1"};
    element::Panel Picture1{"Picture1"};
    element::Image Image23{"Image23"};
    element::Image Image11{"Image11"};
    std::vector<element::Element*> stacking;

    // The board.
    element::Timer Timer1{"Timer1"};
    element::Image Image12{"Image12"};
    element::Label Lblnoghte{"Lblnoghte"};
    element::Label l15{"l15"}, l14{"l14"};
    element::Shape s15{"s15"}, s14{"s14"};
    element::Label Label46{"Label46"};
    element::Label Label44{"Label44"};
    element::Label Labeltop{"Labeltop"};
    element::Label L13{"L13"}, L12{"L12"}, L11{"L11"}, L10{"L10"}, L9{"L9"}, L8{"L8"}, L7{"L7"}, L6{"L6"},
        L5{"L5"}, L4{"L4"}, L3{"L3"}, L2{"L2"}, L1{"L1"};
    element::Shape S13{"S13"}, S12{"S12"}, S11{"S11"}, S10{"S10"}, S9{"S9"}, S8{"S8"}, S7{"S7"}, S6{"S6"},
        S5{"S5"}, S4{"S4"}, S3{"S3"}, S2{"S2"}, S1{"S1"};
    element::Image Image2{"Image2"};
    element::Image Image1{"Image1"};

    // The on-screen keyboard: key i is La(i) over Label(i) over Sh(i).
    std::array<element::Label, 34> La = makeLabels("La");
    std::array<element::Label, 34> Label = makeLabels("Label");
    std::array<element::Shape, 34> Sh = makeShapes("Sh");

    // The setup screen.
    element::Panel image15{"image15"};
    element::Label Label35{"Label35"};
    element::Line Line4{"Line4"};
    element::TextBox Text2{"Text2"};
    element::ComboBox Combo1{"Combo1"};
    element::Label Label1{"Label1"};
    element::Label Label37{"Label37"};
    element::Image Image26{"Image26"};
    element::Label Label40{"Label40"};
    element::Image Image13{"Image13"};
    element::Image Image14{"Image14"};
    element::Label Label48{"Label48"};

    // The display check.
    element::CommandButton Command2{"Command2"};
    element::TextBox Text5{"Text5"};
    element::Timer Timer2{"Timer2"};
    element::Label Label45{"Label45"};
    element::Line Line2{"Line2"};
    element::Line Line1{"Line1"};
    element::Image Image52{"Image52"};
    element::Image Image51{"Image51"};
    element::Image Image53{"Image53"};
    element::Image Image54{"Image54"};

    // Letter slot p (1 = the rightmost, first letter of the word), 1..15.
    element::Shape& letterBox(int position) { return *letterBoxes_.at(position - 1); }
    element::Label& letterLabel(int position) { return *letterLabels_.at(position - 1); }
    // Life 1..lifeCount (window/lives.h), from the left.
    element::Image& life(int number) { return lives_.at(static_cast<std::size_t>(number - 1)); }

private:
    template <typename T, std::size_t... I>
    static std::array<T, 34> makeArray(const char* prefix, std::index_sequence<I...>)
    {
        return {T{std::string(prefix) + "(" + std::to_string(I) + ")"}...};
    }
    static std::array<element::Label, 34> makeLabels(const char* prefix)
    {
        return makeArray<element::Label>(prefix, std::make_index_sequence<34>{});
    }
    static std::array<element::Shape, 34> makeShapes(const char* prefix)
    {
        return makeArray<element::Shape>(prefix, std::make_index_sequence<34>{});
    }

    element::Element* focused_ = nullptr;
    std::array<element::Shape*, 15> letterBoxes_{&S1, &S2, &S3, &S4, &S5, &S6, &S7, &S8,
                                                 &S9, &S10, &S11, &S12, &S13, &s14, &s15};
    std::array<element::Label*, 15> letterLabels_{&L1, &L2, &L3, &L4, &L5, &L6, &L7, &L8,
                                                  &L9, &L10, &L11, &L12, &L13, &l14, &l15};
    std::deque<element::Image> lives_;
};

} // namespace quorindale
