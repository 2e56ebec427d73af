#pragma once

#include "model/element.h"

#include <string_view>

namespace quorindale::element {

class Timer;

struct SizeTwips {
    float width = 0;
    float height = 0;
};

// What elements need from outside the model: a label that sizes itself to
// its caption has it measured, and a timer has a real one run for it. The
// platform provides both; the model knows no more of it than this.
class TextMeasure {
public:
    // Size of a text in twips; wrapWidth > 0 wraps the text at that width.
    virtual SizeTwips measureText(const Font& font, std::u16string_view text, float wrapWidth) = 0;

protected:
    ~TextMeasure() = default;
};

class TimerService {
public:
    // A timer element was switched on or off.
    virtual void timerChanged(Timer& timer) = 0;

protected:
    ~TimerService() = default;
};

} // namespace quorindale::element
