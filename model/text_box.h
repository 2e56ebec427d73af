#pragma once

#include "model/element.h"

#include <functional>

namespace quorindale::element {

// A single-line text box. Its Change handler runs synchronously inside
// setText, before setText returns, and only when the text really changes.
class TextBox : public Element {
public:
    explicit TextBox(std::string name) : Element(std::move(name), Kind::TextBox) {}

    const std::u16string& text() const { return text_; }
    void setText(std::u16string text);

    int maxLength = 0; // 0: unlimited
    char16_t passwordChar = 0;
    bool locked = false;
    Alignment alignment = Alignment::Left;
    bool rightToLeft = false;
    Color backColor = white;
    Font font;
    int selStart = 0; // caret position

    std::function<void()> onChange;
    std::function<void()> onLostFocus;
    // The typed character's code; setting it to 0 discards the key.
    std::function<void(std::uint16_t& code)> onKeyPress;

private:
    std::u16string text_;
};

} // namespace quorindale::element
