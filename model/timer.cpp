/*
 * Switches a timer element and tells the platform's service, only when the flag really changes.
 */
#include "model/timer.h"

#include "model/outside.h"

namespace quorindale::element {

void Timer::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (service != nullptr)
        service->timerChanged(*this);
}

} // namespace quorindale::element
