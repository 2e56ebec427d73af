#pragma once

#include <cstdint>
#include <string>

namespace quorindale::element {

enum class Kind { Panel, Label, Shape, Image, Line, TextBox, ComboBox, ListBox, CommandButton, Timer };
enum class Pointer { Default, Hand };
enum class Alignment { Left, Right, Center };

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color blue{0, 0, 255};

struct Font {
    std::string family = "Tahoma";
    float points = 8.25f;
    bool bold = false;
    int charset = 178; // Arabic
    friend bool operator==(const Font&, const Font&) = default;
};

class Panel;
class TextMeasure;
class TimerService;

// One element of the window. Positions and sizes are twips relative to the
// container, kept as single-precision reals exactly as they were set, because
// the deal-in timing counts on them. `visible` and `enabled` are the element's
// own flags; whether its container shows is a separate question.
class Element {
public:
    Element(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }

    Panel* container = nullptr;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = true;
    bool enabled = true;
    // Drawn by a native widget of the toolkit rather than painted by the window.
    bool windowed = false;
    Pointer pointer = Pointer::Default;
    std::u16string toolTip;

    bool contains(float x, float y) const
    {
        return x >= left && y >= top && x < left + width && y < top + height;
    }

private:
    std::string name_;
    Kind kind_;
};

} // namespace quorindale::element
