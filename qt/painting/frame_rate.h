#pragma once

class QWidget;

namespace quorindale {

// How long the screen that shows the window keeps one frame, in
// milliseconds (the primary screen's before the window has one; 60 frames a
// second when the screen does not say). Drawing more often than this is
// never seen, so repaints come no faster; ticks keep their own pace.
double screenFrameMs(const QWidget* window);

} // namespace quorindale
