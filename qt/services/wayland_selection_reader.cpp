/*
 * Reads the Wayland clipboard or primary selection over the toolkit's own display connection, on a
 * device with an event queue of its own that a thread dispatches. The Protocol table hides the
 * differences between the two protocols, so one Reader serves both. On a selection event the
 * reader picks the best text type the offer listed and asks the owner to write into a pipe. It
 * then collects the bytes as the pipe becomes readable and answers with the decoded text. The
 * exported wl_display_connect makes the devices as the toolkit connects, and make() takes them up
 * or builds new ones.
 */
#include "qt/services/wayland_selection_reader.h"

#ifdef QUORINDALE_WAYLAND
#include <QGuiApplication>
#include <QString>

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include "primary-selection-unstable-v1-client-protocol.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#endif

namespace quorindale {

#ifdef QUORINDALE_WAYLAND
namespace {

// A selection's text beyond this is of no use to a box of fifteen letters;
// what came until then is kept.
constexpr std::size_t largestText = 1 << 20;

// The text types an owner may offer, the best first.
constexpr const char* textTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING", "TEXT"};

// What differs between the two selections' protocols; their offers and
// devices behave alike.
struct Protocol {
    const wl_interface* manager;
    // This is the highest version bound; a compositor advertising a lower one gets its own.
    std::uint32_t version;
    wl_proxy* (*device)(wl_proxy* manager, wl_seat* seat);
    void (*receive)(wl_proxy* offer, const char* type, int fd);
    void (*destroyOffer)(wl_proxy* offer);
    void (*destroyDevice)(wl_proxy* device);
    void (*destroyManager)(wl_proxy* manager);
};

const Protocol clipboardProtocol{
    &wl_data_device_manager_interface,
    3,
    [](wl_proxy* manager, wl_seat* seat) {
        return reinterpret_cast<wl_proxy*>(
            wl_data_device_manager_get_data_device(reinterpret_cast<wl_data_device_manager*>(manager), seat));
    },
    [](wl_proxy* offer, const char* type, int fd) {
        wl_data_offer_receive(reinterpret_cast<wl_data_offer*>(offer), type, fd);
    },
    [](wl_proxy* offer) { wl_data_offer_destroy(reinterpret_cast<wl_data_offer*>(offer)); },
    [](wl_proxy* device) {
        auto* dataDevice = reinterpret_cast<wl_data_device*>(device);
        // A device older than the release request can only be destroyed on the client side.
        if (wl_data_device_get_version(dataDevice) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl_data_device_release(dataDevice);
        else
            wl_data_device_destroy(dataDevice);
    },
    [](wl_proxy* manager) { wl_data_device_manager_destroy(reinterpret_cast<wl_data_device_manager*>(manager)); },
};

const Protocol primaryProtocol{
    &zwp_primary_selection_device_manager_v1_interface,
    1,
    [](wl_proxy* manager, wl_seat* seat) {
        return reinterpret_cast<wl_proxy*>(zwp_primary_selection_device_manager_v1_get_device(
            reinterpret_cast<zwp_primary_selection_device_manager_v1*>(manager), seat));
    },
    [](wl_proxy* offer, const char* type, int fd) {
        zwp_primary_selection_offer_v1_receive(reinterpret_cast<zwp_primary_selection_offer_v1*>(offer), type, fd);
    },
    [](wl_proxy* offer) {
        zwp_primary_selection_offer_v1_destroy(reinterpret_cast<zwp_primary_selection_offer_v1*>(offer));
    },
    [](wl_proxy* device) {
        zwp_primary_selection_device_v1_destroy(reinterpret_cast<zwp_primary_selection_device_v1*>(device));
    },
    [](wl_proxy* manager) {
        zwp_primary_selection_device_manager_v1_destroy(
            reinterpret_cast<zwp_primary_selection_device_manager_v1*>(manager));
    },
};

// One selection's device, with the proxies that made it, on an event queue
// of its own.
struct Device {
    wl_event_queue* queue = nullptr;
    // A display wrapper bound to the queue, so the registry and everything made from it deliver
    // their events there and not to the toolkit's queue.
    wl_display* wrapper = nullptr;
    wl_proxy* manager = nullptr;
    wl_seat* ownSeat = nullptr; // bound here when the toolkit's was not at hand
    wl_proxy* device = nullptr;

    // Proxies go in the reverse order of their making, and the flush sends their destroy requests.
    // The reset makes a second call do nothing but flush.
    void destroy(const Protocol& protocol, wl_display* display)
    {
        if (device != nullptr)
            protocol.destroyDevice(device);
        if (manager != nullptr)
            protocol.destroyManager(manager);
        if (ownSeat != nullptr)
            wl_seat_destroy(ownSeat);
        if (wrapper != nullptr)
            wl_proxy_wrapper_destroy(wrapper);
        wl_display_flush(display);
        if (queue != nullptr)
            wl_event_queue_destroy(queue);
        *this = Device{};
    }
};

struct Binding {
    const Protocol* protocol;
    Device* device;
    bool seatWanted;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto& binding = *static_cast<Binding*>(data);
    // Only the first matching global is bound, at the lower of the advertised version and the
    // protocol's.
    if (binding.device->manager == nullptr && std::strcmp(interface, binding.protocol->manager->name) == 0)
        binding.device->manager = static_cast<wl_proxy*>(
            wl_registry_bind(registry, name, binding.protocol->manager, std::min(version, binding.protocol->version)));
    // A seat is bound only when the caller gave none: the first wl_seat announced, at version 1.
    if (binding.seatWanted && binding.device->ownSeat == nullptr && std::strcmp(interface, "wl_seat") == 0)
        binding.device->ownSeat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}
// Removals are ignored, since the registry lives for one roundtrip only.
void globalRemoved(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener registryListener{global, globalRemoved};

// The device on the connection, with the given seat or the first one the
// compositor names; nothing when the compositor has no such selection.
// The globals are announced at once: no other program is waited for.
std::optional<Device> makeDevice(const Protocol& protocol, wl_display* display, wl_seat* seat)
{
    Device made;
    made.queue = wl_display_create_queue(display);
    made.wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(made.wrapper), made.queue);
    wl_registry* registry = wl_display_get_registry(made.wrapper);
    Binding binding{&protocol, &made, seat == nullptr};
    wl_registry_add_listener(registry, &registryListener, &binding);
    // The compositor sends its globals before it answers the roundtrip's sync, so after this the
    // manager and seat are bound if they exist.
    const bool answered = wl_display_roundtrip_queue(display, made.queue) >= 0;
    // Destroying the registry leaves the objects bound through it alive.
    wl_registry_destroy(registry);
    if (seat == nullptr)
        seat = made.ownSeat;
    // Any missing piece undoes everything made so far.
    if (!answered || made.manager == nullptr || seat == nullptr) {
        made.destroy(protocol, display);
        return std::nullopt;
    }
    // The device inherits the manager's queue, so its events also go to made.queue.
    made.device = protocol.device(made.manager, seat);
    wl_display_flush(display);
    return made;
}

// weston gives a selection to every device of the window's program, but
// honours a read only of the offer it made last, and it makes them from
// the newest device to the oldest: a device the game makes next to the
// toolkit's would never be answered there. So the game's devices are made
// with the connection itself, before the toolkit's, and taken up once the
// clipboard is first read. Other compositors honour every offer.
struct EarlyDevices {
    wl_display* display = nullptr;
    std::optional<Device> clipboard;
    std::optional<Device> primary;
};
// Filled by wl_display_connect below. make() moves each Device out once, and only for the display
// it was made on.
EarlyDevices early;

class Reader final : public WaylandSelectionReader {
public:
    Reader(const Protocol& protocol, wl_display* display, Device device, std::function<void()> reading,
           std::function<void(std::u16string)> answered)
        : protocol_(protocol), display_(display), device_(device), reading_(std::move(reading)),
          answered_(std::move(answered))
    {
        // Each listener gets this Reader as its data, so the static callbacks below reach the
        // member functions.
        if (&protocol_ == &clipboardProtocol)
            wl_data_device_add_listener(reinterpret_cast<wl_data_device*>(device_.device), &dataDeviceListener, this);
        else
            zwp_primary_selection_device_v1_add_listener(
                reinterpret_cast<zwp_primary_selection_device_v1*>(device_.device), &primaryDeviceListener, this);
        // The thread starts last, once the listener and the eventfd are in place.
        wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        thread_ = std::thread([this] { run(); });
    }

    ~Reader() override
    {
        // The eventfd write wakes run() from its endless poll so it can see stopping_.
        stopping_ = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
        // After the join, offers and the device are touched by this thread alone.
        thread_.join();
        stopReading();
        for (const auto& [offer, types] : offers_)
            protocol_.destroyOffer(offer);
        device_.destroy(protocol_, display_);
        close(wakeFd_);
    }

private:
    // The device's events, the same for both protocols.
    void offered(wl_proxy* offer)
    {
        // operator[] adds the offer with no types yet; its types come later through typeOffered.
        offers_[offer];
        if (&protocol_ == &clipboardProtocol)
            wl_data_offer_add_listener(reinterpret_cast<wl_data_offer*>(offer), &dataOfferListener, this);
        else
            zwp_primary_selection_offer_v1_add_listener(reinterpret_cast<zwp_primary_selection_offer_v1*>(offer),
                                                        &primaryOfferListener, this);
    }
    void typeOffered(wl_proxy* offer, const char* type)
    {
        // Types named for an offer already forgotten are ignored.
        if (const auto found = offers_.find(offer); found != offers_.end())
            found->second.emplace_back(type);
    }
    void forget(wl_proxy* offer)
    {
        // An enter event can carry no offer.
        if (offer == nullptr)
            return;
        offers_.erase(offer);
        protocol_.destroyOffer(offer);
    }
    // A new selection: every other offer is done with, and a read of the
    // old one gives up.
    void selected(wl_proxy* offer)
    {
        stopReading();
        for (auto other = offers_.begin(); other != offers_.end();) {
            if (other->first == offer) {
                ++other;
                continue;
            }
            protocol_.destroyOffer(other->first);
            other = offers_.erase(other);
        }
        reading_();
        // A cleared selection gives a null offer: no entry is found, type_ stays null, and
        // startRead() answers the empty text.
        selection_ = offer;
        type_ = nullptr;
        if (const auto found = offers_.find(offer); found != offers_.end()) {
            // The first match in textTypes wins: an offer of "text/plain" and "UTF8_STRING" is
            // read as UTF8_STRING.
            for (const char* wanted : textTypes) {
                if (std::find(found->second.begin(), found->second.end(), wanted) != found->second.end()) {
                    type_ = wanted;
                    break;
                }
            }
        }
        startRead();
    }

    void startRead()
    {
        int pipe[2] = {-1, -1};
        // The owner writes as it would to any reader; only this end waits
        // on nothing.
        if (type_ == nullptr || pipe2(pipe, O_CLOEXEC) != 0) {
            answered_(std::u16string());
            return;
        }
        // The read end is non-blocking, so takeText() stops on EAGAIN instead of holding the
        // dispatch thread.
        fcntl(pipe[0], F_SETFL, O_NONBLOCK);
        protocol_.receive(selection_, type_, pipe[1]);
        wl_display_flush(display_);
        // Closing this process's write end once the flush has passed it lets read() see end of
        // file when the owner closes its copy.
        close(pipe[1]);
        readFd_ = pipe[0];
        text_.clear();
    }

    void stopReading()
    {
        if (readFd_ >= 0)
            close(readFd_);
        readFd_ = -1;
    }

    // What the owner sent until now; the end of its text, or enough of it,
    // answers.
    void takeText()
    {
        char piece[16384];
        for (;;) {
            const ssize_t n = read(readFd_, piece, sizeof piece);
            if (n < 0 && errno == EINTR)
                continue;
            // EAGAIN means nothing more for now; the next poll brings the rest.
            if (n < 0 && errno == EAGAIN)
                return;
            if (n > 0)
                text_.append(piece, static_cast<std::size_t>(n));
            if (n > 0 && text_.size() < largestText)
                continue;
            // Reached at end of file, on an error, or at the limit. Reads come in 16384-byte
            // pieces and can pass largestText by up to one piece, hence the resize.
            stopReading();
            text_.resize(std::min(text_.size(), largestText));
            // Only STRING is decoded as Latin-1; every other type is decoded as UTF-8.
            const QString text = std::strcmp(type_, "STRING") == 0 ? QString::fromLatin1(text_) : QString::fromUtf8(text_);
            text_.clear();
            answered_(text.toStdU16String());
            return;
        }
    }

    void run()
    {
        while (!stopping_) {
            // Each successful prepare must be followed by exactly one read_events or cancel_read,
            // which the branch below ensures.
            while (wl_display_prepare_read_queue(display_, device_.queue) != 0)
                wl_display_dispatch_queue_pending(display_, device_.queue);
            wl_display_flush(display_);
            pollfd waiting[3] = {{wl_display_get_fd(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}, {readFd_, POLLIN, 0}};
            // The pipe is polled only while a read is under way; with a count of 2 the third entry
            // is left out.
            const int ready = poll(waiting, readFd_ >= 0 ? 3 : 2, -1);
            if (ready > 0 && (waiting[0].revents & POLLIN) != 0) {
                if (wl_display_read_events(display_) != 0)
                    return; // the connection is gone
            } else {
                wl_display_cancel_read(display_);
            }
            // A hang-up or error on the display ends the thread.
            if ((waiting[0].revents & (POLLERR | POLLHUP)) != 0)
                return;
            // Listeners run here on the reader's thread, so offers_, readFd_ and text_ are used by
            // this thread alone while it runs.
            wl_display_dispatch_queue_pending(display_, device_.queue);
            if (readFd_ >= 0 && (waiting[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                takeText();
        }
    }

    static void dataOffer(void* data, wl_data_device*, wl_data_offer* offer)
    {
        static_cast<Reader*>(data)->offered(reinterpret_cast<wl_proxy*>(offer));
    }
    // A drag over the window: the game takes no drops.
    static void enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                      wl_data_offer* offer)
    {
        static_cast<Reader*>(data)->forget(reinterpret_cast<wl_proxy*>(offer));
    }
    static void leave(void*, wl_data_device*) {}
    static void motion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void drop(void*, wl_data_device*) {}
    static void dataSelection(void* data, wl_data_device*, wl_data_offer* offer)
    {
        static_cast<Reader*>(data)->selected(reinterpret_cast<wl_proxy*>(offer));
    }
    // The order follows wl_data_device_listener's members.
    static constexpr wl_data_device_listener dataDeviceListener{dataOffer, enter, leave, motion, drop, dataSelection};

    static void dataType(void* data, wl_data_offer* offer, const char* type)
    {
        static_cast<Reader*>(data)->typeOffered(reinterpret_cast<wl_proxy*>(offer), type);
    }
    static void sourceActions(void*, wl_data_offer*, std::uint32_t) {}
    static void action(void*, wl_data_offer*, std::uint32_t) {}
    static constexpr wl_data_offer_listener dataOfferListener{dataType, sourceActions, action};

    static void primaryOffer(void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer)
    {
        static_cast<Reader*>(data)->offered(reinterpret_cast<wl_proxy*>(offer));
    }
    static void primarySelection(void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer)
    {
        static_cast<Reader*>(data)->selected(reinterpret_cast<wl_proxy*>(offer));
    }
    static constexpr zwp_primary_selection_device_v1_listener primaryDeviceListener{primaryOffer, primarySelection};
    static void primaryType(void* data, zwp_primary_selection_offer_v1* offer, const char* type)
    {
        static_cast<Reader*>(data)->typeOffered(reinterpret_cast<wl_proxy*>(offer), type);
    }
    static constexpr zwp_primary_selection_offer_v1_listener primaryOfferListener{primaryType};

    const Protocol& protocol_;
    wl_display* display_;
    Device device_;
    std::function<void()> reading_;
    std::function<void(std::u16string)> answered_;
    std::map<wl_proxy*, std::vector<std::string>> offers_; // with the types each offers
    wl_proxy* selection_ = nullptr; // the offer being read
    const char* type_ = nullptr; // of its text, nullptr when it offers none
    int readFd_ = -1;
    std::string text_;
    int wakeFd_ = -1;
    // Atomic, because the destructor sets it on another thread.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace
#endif

std::unique_ptr<WaylandSelectionReader> WaylandSelectionReader::make(Selection selection, std::function<void()> reading,
                                                                     std::function<void(std::u16string)> answered)
{
#ifdef QUORINDALE_WAYLAND
    // Only the wayland platform plugin gives a wl_display.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    // The seat may be null, in which case only an early device can serve.
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    if (display == nullptr)
        return nullptr;
    const Protocol& protocol = selection == Selection::Clipboard ? clipboardProtocol : primaryProtocol;
    std::optional<Device>& made = selection == Selection::Clipboard ? early.clipboard : early.primary;
    std::optional<Device> device;
    // The swap moves the early device out and leaves its slot empty, so a second reader of that
    // selection builds its own.
    if (early.display == display && made)
        device.swap(made);
    else if (seat != nullptr)
        device = makeDevice(protocol, display, seat);
    if (!device)
        return nullptr;
    // The Device is a plain struct of pointers; the Reader takes it over.
    return std::make_unique<Reader>(protocol, display, *device, std::move(reading), std::move(answered));
#else
    (void)selection;
    (void)reading;
    (void)answered;
    return nullptr;
#endif
}

} // namespace quorindale

#ifdef QUORINDALE_WAYLAND
// The toolkit opens its connection through this; the game's executable
// exports it (see qt/CMakeLists.txt) so that it comes first.
extern "C" wl_display* wl_display_connect(const char* name)
{
    using Connect = wl_display* (*)(const char*);
    // RTLD_NEXT finds libwayland's own function past this one, and it is looked up once.
    static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "wl_display_connect"));
    if (connect == nullptr)
        return nullptr;
    wl_display* display = connect(name);
    // Only the first connection gets early devices; the null seat makes makeDevice bind the first
    // seat the compositor names.
    if (display != nullptr && quorindale::early.display == nullptr) {
        using namespace quorindale;
        early.display = display;
        early.clipboard = makeDevice(clipboardProtocol, display, nullptr);
        early.primary = makeDevice(primaryProtocol, display, nullptr);
    }
    return display;
}
#endif
