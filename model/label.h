#pragma once

#include "model/element.h"

#include <functional>

namespace quorindale::element {

// A transparent text label. A label that sizes itself asks the platform for
// the size of its caption; a right-aligned one keeps its right edge, so its
// left edge moves when the caption changes.
class Label : public Element {
public:
    explicit Label(std::string name) : Element(std::move(name), Kind::Label) {}

    const std::u16string& caption() const { return caption_; }
    void setCaption(std::u16string caption);

    bool autoSize = false;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    bool rightToLeft = false;
    Color foreColor = black;
    Font font;
    // Used for sizing to the caption; set when the window is built.
    TextMeasure* measure = nullptr;
    std::function<void()> onClick;

    // Sizes the label to its caption now (the window does it once at start).
    void fitToCaption();

private:
    std::u16string caption_;
};

} // namespace quorindale::element
