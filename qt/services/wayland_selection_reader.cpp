#include "qt/services/wayland_selection_reader.h"

#ifdef QUORINDALE_WAYLAND
#include <QGuiApplication>
#include <QString>

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include "primary-selection-unstable-v1-client-protocol.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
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

class Reader final : public WaylandSelectionReader {
public:
    Reader(const Protocol& protocol, wl_display* display, wl_seat* seat, std::function<void()> reading,
           std::function<void(std::u16string)> answered)
        : protocol_(protocol), display_(display), reading_(std::move(reading)), answered_(std::move(answered))
    {
        queue_ = wl_display_create_queue(display);
        wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
        registry_ = wl_display_get_registry(wrapper_);
        wl_registry_add_listener(registry_, &registryListener, this);
        // The globals are announced at once; the window waits for no other
        // program here.
        if (wl_display_roundtrip_queue(display, queue_) < 0 || manager_ == nullptr)
            return;
        device_ = protocol_.device(manager_, seat);
        if (&protocol_ == &clipboardProtocol)
            wl_data_device_add_listener(reinterpret_cast<wl_data_device*>(device_), &dataDeviceListener, this);
        else
            zwp_primary_selection_device_v1_add_listener(reinterpret_cast<zwp_primary_selection_device_v1*>(device_),
                                                         &primaryDeviceListener, this);
        wl_display_flush(display);
        wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        thread_ = std::thread([this] { run(); });
    }

    ~Reader() override
    {
        if (thread_.joinable()) {
            stopping_ = true;
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
            thread_.join();
        }
        stopReading();
        for (const auto& [offer, types] : offers_)
            protocol_.destroyOffer(offer);
        if (device_ != nullptr)
            protocol_.destroyDevice(device_);
        if (manager_ != nullptr)
            protocol_.destroyManager(manager_);
        wl_registry_destroy(registry_);
        wl_proxy_wrapper_destroy(wrapper_);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
        if (wakeFd_ >= 0)
            close(wakeFd_);
    }

    bool working() const { return thread_.joinable(); }

private:
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version)
    {
        auto& reader = *static_cast<Reader*>(data);
        if (reader.manager_ == nullptr && std::strcmp(interface, reader.protocol_.manager->name) == 0)
            reader.manager_ = static_cast<wl_proxy*>(
                wl_registry_bind(registry, name, reader.protocol_.manager, std::min(version, reader.protocol_.version)));
    }
    static void globalRemoved(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener registryListener{global, globalRemoved};

    // The device's events, the same for both protocols.
    void offered(wl_proxy* offer)
    {
        offers_[offer];
        if (&protocol_ == &clipboardProtocol)
            wl_data_offer_add_listener(reinterpret_cast<wl_data_offer*>(offer), &dataOfferListener, this);
        else
            zwp_primary_selection_offer_v1_add_listener(reinterpret_cast<zwp_primary_selection_offer_v1*>(offer),
                                                        &primaryOfferListener, this);
    }
    void typeOffered(wl_proxy* offer, const char* type)
    {
        if (const auto found = offers_.find(offer); found != offers_.end())
            found->second.emplace_back(type);
    }
    void forget(wl_proxy* offer)
    {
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
        const auto found = offers_.find(offer);
        const char* type = nullptr;
        if (found != offers_.end()) {
            for (const char* wanted : textTypes) {
                if (std::find(found->second.begin(), found->second.end(), wanted) != found->second.end()) {
                    type = wanted;
                    break;
                }
            }
        }
        int pipe[2] = {-1, -1};
        if (type == nullptr || pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            answered_(std::u16string());
            return;
        }
        protocol_.receive(offer, type, pipe[1]);
        wl_display_flush(display_);
        close(pipe[1]);
        readFd_ = pipe[0];
        text_.clear();
        latin1_ = std::strcmp(type, "STRING") == 0;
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
            if (n < 0 && errno == EAGAIN)
                return;
            if (n > 0)
                text_.append(piece, static_cast<std::size_t>(n));
            if (n > 0 && text_.size() < largestText)
                continue;
            stopReading();
            text_.resize(std::min(text_.size(), largestText));
            const QString text = latin1_ ? QString::fromLatin1(text_) : QString::fromUtf8(text_);
            text_.clear();
            answered_(text.toStdU16String());
            return;
        }
    }

    void run()
    {
        while (!stopping_) {
            while (wl_display_prepare_read_queue(display_, queue_) != 0)
                wl_display_dispatch_queue_pending(display_, queue_);
            wl_display_flush(display_);
            pollfd waiting[3] = {{wl_display_get_fd(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}, {readFd_, POLLIN, 0}};
            const int ready = poll(waiting, readFd_ >= 0 ? 3 : 2, -1);
            if (ready > 0 && (waiting[0].revents & POLLIN) != 0) {
                if (wl_display_read_events(display_) != 0)
                    return; // the connection is gone
            } else {
                wl_display_cancel_read(display_);
            }
            if ((waiting[0].revents & (POLLERR | POLLHUP)) != 0)
                return;
            wl_display_dispatch_queue_pending(display_, queue_);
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
    std::function<void()> reading_;
    std::function<void(std::u16string)> answered_;
    wl_event_queue* queue_ = nullptr;
    wl_display* wrapper_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_proxy* manager_ = nullptr;
    wl_proxy* device_ = nullptr;
    std::map<wl_proxy*, std::vector<std::string>> offers_; // with the types each offers
    int readFd_ = -1;
    std::string text_;
    bool latin1_ = false;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace
#endif

std::unique_ptr<WaylandSelectionReader> WaylandSelectionReader::make(Selection selection, std::function<void()> reading,
                                                                     std::function<void(std::u16string)> answered)
{
#ifdef QUORINDALE_WAYLAND
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    if (display == nullptr || seat == nullptr)
        return nullptr;
    auto reader = std::make_unique<Reader>(selection == Selection::Clipboard ? clipboardProtocol : primaryProtocol,
                                           display, seat, std::move(reading), std::move(answered));
    if (!reader->working())
        return nullptr;
    return reader;
#else
    (void)selection;
    (void)reading;
    (void)answered;
    return nullptr;
#endif
}

} // namespace quorindale
