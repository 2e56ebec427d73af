#pragma once

#include "platform/platform.h"

namespace quorindale {

// The desktop ties a launch (its busy cursor, the activation of the new
// window) to a variable it sets for the process: the startup notification
// id on X11, the activation token on Wayland. The toolkit takes them out of
// the environment while it starts, so they are read before that, to be
// handed to the instance that takes over when the first one relaunches.
Environment readLaunchFeedback();
// Once the window has shown, the launch is over: a program the game starts
// later (the browser) must not present the same token as its own.
void clearLaunchFeedback();

} // namespace quorindale
