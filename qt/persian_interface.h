#pragma once

class QCoreApplication;

namespace quorindale {

// The toolkit's own words (the message box's button, the word box's context
// menu) in Persian, from Qt's Persian translation where the system has it,
// and the application laid out right to left. The game's elements keep their
// places: they are placed by the window's description, not by layouts.
void usePersianInterface(QCoreApplication& application);

} // namespace quorindale
