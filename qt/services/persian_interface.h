#pragma once

class QCoreApplication;

namespace quorindale {

// The application laid out right to left. The game's elements keep their
// places: they are placed by the window's description, not by layouts. Set
// before the window is made.
void useRightToLeftLayout();

// The toolkit's own words (the message box's button, the word box's context
// menu) in Persian, from Qt's Persian translation where the system has it.
// Nothing needs them before the player opens a menu or a message box, so the
// game loads them once its first frame is on screen.
void loadPersianTranslation(QCoreApplication& application);

// Both at once.
void usePersianInterface(QCoreApplication& application);

} // namespace quorindale
