/*
 * Picks the window's screen, else the primary one if an application exists, and divides 1000 ms by
 * its refresh rate.
 */
#include "qt/painting/frame_rate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorindale {
namespace {

constexpr double fallbackRefreshRate = 60.0;

} // namespace

double screenFrameMs(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr && qGuiApp != nullptr)
        screen = QGuiApplication::primaryScreen();
    const double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    // Rates under 1 use the fallback: 1000 / 60 = 16.67 ms.
    return 1000.0 / (rate >= 1.0 ? rate : fallbackRefreshRate);
}

} // namespace quorindale
