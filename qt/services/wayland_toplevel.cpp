/*
 * Fixes what Qt tells a Wayland compositor about a fixed-size window, through the window's
 * xdg_toplevel taken from Qt's native interface. drawsOwnFrame reads nonzero frame margins as a
 * Qt-drawn frame; hintWholeWindowSize relies on it to pin both size limits to the window grown by
 * those margins. Without QUORINDALE_WAYLAND each function does nothing or returns false.
 */
#include "qt/services/wayland_toplevel.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef QUORINDALE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include "xdg-shell-client-protocol.h"
#endif

namespace quorindale {

namespace {

#ifdef QUORINDALE_WAYLAND
// Null before the window has a platform handle or off Wayland, so callers test only the result.
xdg_toplevel* toplevelOf(QWindow& window)
{
    if (window.handle() == nullptr || QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    return static_cast<xdg_toplevel*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel", &window));
}
#endif

} // namespace

bool drawsOwnFrame([[maybe_unused]] QWindow& window)
{
#ifdef QUORINDALE_WAYLAND
    // Decorations from the compositor come with no margins on Qt's side.
    return toplevelOf(window) != nullptr && !window.frameMargins().isNull();
#else
    return false;
#endif
}

void hintWholeWindowSize([[maybe_unused]] QWindow& window)
{
#if defined(QUORINDALE_WAYLAND) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (!drawsOwnFrame(window))
        return; // the compositor draws the frame, and Qt's hints are right
    // Not null: drawsOwnFrame has just found it.
    xdg_toplevel* toplevel = toplevelOf(window);
    // A 640×480 window with margins 4, 30, 4, 4 (left, top, right, bottom) gives 648×514 for both
    // hints.
    const QSize whole = window.size().grownBy(window.frameMargins());
    // Both take effect with the window's next frame.
    xdg_toplevel_set_min_size(toplevel, whole.width(), whole.height());
    xdg_toplevel_set_max_size(toplevel, whole.width(), whole.height());
#endif
}

void withdrawLargerState([[maybe_unused]] QWindow& window, [[maybe_unused]] Qt::WindowState state)
{
#ifdef QUORINDALE_WAYLAND
    xdg_toplevel* toplevel = toplevelOf(window);
    if (toplevel == nullptr)
        return;
    // Any other state is left alone.
    if (state == Qt::WindowMaximized)
        xdg_toplevel_unset_maximized(toplevel);
    else if (state == Qt::WindowFullScreen)
        xdg_toplevel_unset_fullscreen(toplevel);
#endif
}

} // namespace quorindale
