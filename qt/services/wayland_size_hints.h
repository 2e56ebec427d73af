#pragma once

class QWindow;

namespace quorindale {

// Qt 6.4 tells a Wayland compositor the smallest and largest size of a
// window without the title bar and border it draws itself, while the
// compositor measures the whole window; a fixed-size window then looks
// resizable by that much. Once the window is on screen, this tells the
// compositor its true size, title bar included, as both the smallest and the
// largest. Does nothing elsewhere.
void hintWholeWindowSize(QWindow& window);

} // namespace quorindale
