#pragma once

#include <QByteArray>

class QWindow;

namespace quorindale {

// A fresh activation token from the compositor for something the player
// starts from the window, such as a page opened in the browser: the desktop
// then brings that program to the front instead of merely announcing it.
// Empty where there is none to have: not on Wayland, or a compositor
// without the activation protocol.
QByteArray requestActivationToken(QWindow* window);

} // namespace quorindale
