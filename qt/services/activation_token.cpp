/*
 * Asks the Wayland compositor for an xdg-activation token for a window, on a private event queue
 * so that waiting for the answer dispatches none of Qt's own events. requestActivationToken binds
 * the activation global through a registry whose listener fills a Request. It then makes a token
 * object, gives it the last input serial and seat, the desktop file name and the surface, commits
 * it, and has awaitToken wait until tokenDone fills in the token or the deadline passes. In a
 * build without Wayland, or off the Wayland platform, the result is empty.
 */
#include "qt/services/activation_token.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef QUORINDALE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include "xdg-activation-v1-client-protocol.h"

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#endif

namespace quorindale {

#ifdef QUORINDALE_WAYLAND
namespace {

// Shared by the listeners and the wait through the listeners' data pointer; token stays empty
// unless the compositor answers.
struct Request {
    xdg_activation_v1* activation = nullptr;
    QByteArray token;
    bool done = false;
};

void globalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& request = *static_cast<Request*>(data);
    // Only the first activation global announced is bound, at version 1; later announcements of
    // the same interface are ignored.
    if (request.activation == nullptr && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        request.activation = static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

// Removals are not followed, since the Request lives for a single call.
void globalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{globalAdded, globalRemoved};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token)
{
    auto& request = *static_cast<Request*>(data);
    // The string is copied into the request before the callback returns.
    request.token = token;
    request.done = true;
}

const xdg_activation_token_v1_listener tokenListener{tokenDone};

// The compositor answers at once; should it not, the page opens a moment
// later without a token rather than the game hanging on the click.
constexpr std::chrono::milliseconds answerWait{1000};

// Dispatches only `queue`. prepare_read fails while events are already queued, so those are
// dispatched first. Once a prepare has succeeded, the read must either be made or cancelled, which
// is why each early return cancels it.
void awaitToken(wl_display* display, wl_event_queue* queue, const Request& request)
{
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    while (!request.done) {
        while (wl_display_prepare_read_queue(display, queue) != 0)
            wl_display_dispatch_queue_pending(display, queue);
        if (request.done) {
            wl_display_cancel_read(display);
            return;
        }
        wl_display_flush(display);
        // Time left before the deadline; with 300 ms left, poll blocks for at most 300 ms, and
        // with none left the wait ends.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd connection{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&connection, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            return;
        }
        // A failed read ends the wait without a token; read_events has already ended the prepared
        // read.
        if (wl_display_read_events(display) != 0)
            return;
        wl_display_dispatch_queue_pending(display, queue);
    }
}

} // namespace

QByteArray requestActivationToken(QWindow* window)
{
    // Only a window that has a platform handle, on the Wayland platform, can be given a token.
    if (window == nullptr || window->handle() == nullptr || QGuiApplication::platformName() != QLatin1String("wayland"))
        return {};
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (display == nullptr || surface == nullptr)
        return {};

    // A queue of our own, so that waiting for the answer runs none of Qt's
    // events; Qt's connection is shared, its objects are not touched.
    wl_event_queue* queue = wl_display_create_queue(display);
    // Objects made through the wrapper, the registry and what it binds, deliver their events to
    // the private queue, while Qt's display keeps its own queue.
    auto* ownDisplay = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ownDisplay), queue);
    wl_registry* registry = wl_display_get_registry(ownDisplay);
    Request request;
    wl_registry_add_listener(registry, &registryListener, &request);
    // The roundtrip delivers the registry's announcements. A failed connection or a compositor
    // without the protocol skips the request and leaves the token empty.
    if (wl_display_roundtrip_queue(display, queue) >= 0 && request.activation != nullptr) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(request.activation);
        xdg_activation_token_v1_add_listener(token, &tokenListener, &request);
        // The player's last click or key, which opened the page: what a
        // compositor checks before it lets the browser come to the front.
        const auto serial = static_cast<std::uint32_t>(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial")));
        if (auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat")); seat != nullptr && serial != 0)
            xdg_activation_token_v1_set_serial(token, serial, seat);
        xdg_activation_token_v1_set_app_id(token, QGuiApplication::desktopFileName().toUtf8().constData());
        xdg_activation_token_v1_set_surface(token, surface);
        xdg_activation_token_v1_commit(token);
        awaitToken(display, queue, request);
        // The token object and the bound global are destroyed whether an answer came or not.
        xdg_activation_token_v1_destroy(token);
        xdg_activation_v1_destroy(request.activation);
    }
    // The objects that use the queue are destroyed before the queue itself.
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ownDisplay);
    wl_event_queue_destroy(queue);
    return request.token;
}

#else

// Without Wayland support there is never a token.
QByteArray requestActivationToken(QWindow*)
{
    return {};
}

#endif

} // namespace quorindale
