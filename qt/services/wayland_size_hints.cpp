#include "qt/services/wayland_size_hints.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef QUORINDALE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include "xdg-shell-client-protocol.h"
#endif

namespace quorindale {

void hintWholeWindowSize([[maybe_unused]] QWindow& window)
{
#ifdef QUORINDALE_WAYLAND
    if (window.handle() == nullptr || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    auto* toplevel = static_cast<xdg_toplevel*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel", &window));
    if (toplevel == nullptr)
        return;
    const QMargins frame = window.frameMargins();
    if (frame.isNull())
        return; // the compositor draws the frame, and Qt's hints are right
    const QSize whole = window.size().grownBy(frame);
    // Both take effect with the window's next frame.
    xdg_toplevel_set_min_size(toplevel, whole.width(), whole.height());
    xdg_toplevel_set_max_size(toplevel, whole.width(), whole.height());
#endif
}

} // namespace quorindale
