#pragma once

#include <Qt>

class QWindow;

namespace quorindale {

// What Qt tells a Wayland compositor about a window of one size, put right.
// Each does nothing on other platforms.

// Qt draws the window's title bar and border itself: Wayland without the
// compositor's decorations.
bool drawsOwnFrame(QWindow& window);

// Qt 6.4 tells the compositor the smallest and largest size of the window
// without the frame it draws itself, while the compositor measures the whole
// window; a fixed-size window then looks resizable by that much. Once the
// window is on screen, this tells the true size, frame included, as both the
// smallest and the largest. Qt 6.8 counts its frame in the sizes itself, and
// there this does nothing.
void hintWholeWindowSize(QWindow& window);

// Takes back a request for the maximised or full-screen state. Qt's own title
// bar sends one from its maximise button; told no before it answers, the
// compositor never changes the window at all. (A compositor that has already
// answered is not always asked again: weston compares a late refusal with
// the window's last frame, and finds nothing to change.) Qt 6.8 still offers
// the button, and still sends a change of state only against the state the
// compositor last confirmed, so going back to normal at once sends nothing.
void withdrawLargerState(QWindow& window, Qt::WindowState state);

} // namespace quorindale
