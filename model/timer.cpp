#include "model/timer.h"

#include "platform/platform.h"

namespace quorindale::element {

void Timer::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (platform != nullptr)
        platform->timerChanged(*this);
}

} // namespace quorindale::element
