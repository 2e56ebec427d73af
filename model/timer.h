#pragma once

#include "model/element.h"

#include <functional>

namespace quorindale::element {

// A timer. The platform is told whenever it is switched on or off, so that a
// real timer runs only while the element is enabled.
class Timer : public Element {
public:
    explicit Timer(std::string name) : Element(std::move(name), Kind::Timer) { visible = false; enabled = false; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);
    int interval = 0; // milliseconds
    TimerService* service = nullptr;
    std::function<void()> onTick;

private:
    using Element::enabled; // goes through setEnabled so the platform hears of it
};

} // namespace quorindale::element
