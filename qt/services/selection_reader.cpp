/*
 * Reads an X selection's text on a worker thread that holds an xcb connection of its own. The
 * constructor starts run(), which connects and interns the atoms once, then sleeps on the
 * condition variable until request() or the destructor sets a flag. Each request builds a Read,
 * whose hidden window receives the conversion: UTF8_STRING is tried first, and STRING, decoded as
 * Latin-1, only when the owner refuses it. Waits on the display also poll an eventfd, so request()
 * and the destructor can cut a stalled read short. The mutex guards requested_ and stopping_, and
 * answered_ is called outside it.
 */
#include "qt/services/selection_reader.h"

#include <QString>

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace quorindale {
namespace {

using Clock = std::chrono::steady_clock;

// A selection's text beyond this is of no use to a box of fifteen letters;
// what came until then is kept.
constexpr std::size_t largestText = 1 << 20;

// An xcb reply or event, released with std::free as libxcb hands them out.
template <typename T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Owned<T> owned(T* pointer)
{
    return Owned<T>(pointer, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    // The only_if_exists argument is 0, so the server creates the atom when it is new. A failed
    // reply gives XCB_ATOM_NONE, which run() treats as no selection to read.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// One read: a window of its own that the owner answers to, so that an answer
// to an earlier read that gave up never passes for this one's.
class Read {
public:
    // `giveUp` is asked whenever `wakeFd` is written to.
    Read(xcb_connection_t* connection, xcb_window_t root, int wakeFd, std::function<bool()> giveUp)
        : connection_(connection), window_(xcb_generate_id(connection)), wakeFd_(wakeFd), giveUp_(std::move(giveUp))
    {
        // Property-change events are selected because the parts of an INCR transfer are announced
        // as property changes on this window.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The window is 1×1, input-only and never mapped; it only serves as the requestor and
        // holds the property.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    ~Read()
    {
        // The flush sends the destroy now, since nothing else may go out on the connection until
        // the next request.
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;

    // The selection's text in the target's encoding, nullopt when the owner
    // refuses the target; the empty text when it does not answer in time.
    std::optional<std::string> convert(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property, xcb_atom_t incr)
    {
        xcb_convert_selection(connection_, window_, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const auto notified = waitFor([this](const xcb_generic_event_t& event) {
            // Masking with 0x7f clears the bit the server sets on events that another client sent,
            // and a selection owner's SelectionNotify arrives that way.
            return (event.response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window_;
        });
        // A timeout, a broken connection and a give-up all end here as the empty text, not
        // nullopt, so run() does not go on to try STRING.
        if (!notified)
            return std::string();
        if (reinterpret_cast<const xcb_selection_notify_event_t&>(*notified).property == XCB_ATOM_NONE)
            return std::nullopt;
        std::string text;
        bool incremental = false;
        // The first take() tells whether the owner chose INCR; deleting the property in take() is
        // what starts the owner sending parts.
        if (!take(property, text, &incremental, incr))
            return std::string();
        // A large text comes in parts, each announced by a new value of the
        // property; an empty part ends it.
        while (incremental && text.size() < largestText) {
            const auto part = waitFor([this, property](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return change.window == window_ && change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
            });
            const std::size_t before = text.size();
            // Comparing the size catches both the empty closing part and a part in a format other
            // than 8, which take() does not append.
            if (!part || !take(property, text, nullptr, incr) || text.size() == before)
                break;
        }
        return text;
    }

private:
    // Reads the property and deletes it, which tells the owner it was read.
    bool take(xcb_atom_t property, std::string& text, bool* incremental, xcb_atom_t incr)
    {
        // With delete set to 1 the server removes the property as it is read. The length is
        // counted in 32-bit units, so largestText / 4 asks for at most largestText bytes.
        const auto reply = owned(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, largestText / 4),
            nullptr));
        xcb_flush(connection_);
        if (!reply)
            return false;
        if (incremental != nullptr)
            *incremental = reply->type == incr;
        // An INCR reply's value is a size estimate, not text, and formats 16 and 32 are not text
        // bytes. Both count as a successful read that adds nothing.
        if (reply->type == incr || reply->format != 8)
            return true;
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        text.append(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        return true;
    }

    template <typename Wanted>
    Owned<xcb_generic_event_t> waitFor(Wanted wanted)
    {
        // The deadline is set anew for each wait, so a read of many parts can take ownerPatienceMs
        // for every part.
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(SelectionReader::ownerPatienceMs);
        for (;;) {
            // Events that do not match are dropped, among them answers meant for the window of an
            // earlier Read.
            while (auto event = owned(xcb_poll_for_event(connection_))) {
                if (wanted(*event))
                    return event;
            }
            if (xcb_connection_has_error(connection_))
                return owned<xcb_generic_event_t>(nullptr);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return owned<xcb_generic_event_t>(nullptr);
            pollfd waiting[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            // Display data or a timeout only loops back to drain events and check the deadline.
            // Only the eventfd leads to asking giveUp_.
            if (poll(waiting, 2, static_cast<int>(left)) > 0 && (waiting[1].revents & POLLIN) != 0) {
                std::uint64_t count = 0;
                // Draining the eventfd's counter keeps it from staying readable, which would make
                // every later poll return at once.
                [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
                // A wake that giveUp_ does not accept lets the wait go on until its deadline.
                if (giveUp_())
                    return owned<xcb_generic_event_t>(nullptr);
            }
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    int wakeFd_;
    std::function<bool()> giveUp_;
};

} // namespace

// eventfd can fail and leave wakeFd_ at -1, which wake() and the destructor check. The thread is
// the last member started, once everything run() reads is set.
SelectionReader::SelectionReader(std::string display, std::string selection,
                                 std::function<void(std::u16string)> answered)
    : display_(std::move(display)), selection_(std::move(selection)), answered_(std::move(answered)),
      wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), thread_([this] { run(); })
{
}

SelectionReader::~SelectionReader()
{
    {
        const std::lock_guard lock(mutex_);
        // stopping_ is set under the lock, so the wait predicate in run() cannot miss it.
        stopping_ = true;
    }
    // wake() both notifies the condition variable and writes the eventfd, so a thread blocked
    // inside a Read's poll returns too.
    wake();
    thread_.join();
    // The eventfd is closed only after the join, because the thread may still be polling it.
    if (wakeFd_ >= 0)
        close(wakeFd_);
}

void SelectionReader::wake()
{
    wake_.notify_all();
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    }
}

void SelectionReader::request()
{
    {
        const std::lock_guard lock(mutex_);
        // Several requests before the thread gets to them collapse into this one flag, and a
        // single read answers them all.
        requested_ = true;
    }
    wake();
}

void SelectionReader::run()
{
    // An empty display name passes nullptr, which xcb takes as the DISPLAY environment variable.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display_.empty() ? nullptr : display_.c_str(), nullptr), &xcb_disconnect);
    // A failed connection is kept, so each request still answers, with the empty text.
    const bool connected = !xcb_connection_has_error(connection.get());
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t selection = XCB_ATOM_NONE, utf8 = XCB_ATOM_NONE, incr = XCB_ATOM_NONE, property = XCB_ATOM_NONE;
    if (connected) {
        // The first screen's root is the parent of every Read's window.
        root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
        selection = atomNamed(connection.get(), selection_.c_str());
        utf8 = atomNamed(connection.get(), "UTF8_STRING");
        incr = atomNamed(connection.get(), "INCR");
        property = atomNamed(connection.get(), "QUORINDALE_SELECTION");
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_)
                return;
            // The flag is cleared before the read, so a request that arrives during it is seen
            // afterwards.
            requested_ = false;
        }
        std::u16string text;
        if (connected && selection != XCB_ATOM_NONE) {
            // A new owner makes a read of the old one's text pointless.
            Read read(connection.get(), root, wakeFd_, [this] {
                const std::lock_guard lock(mutex_);
                return stopping_ || requested_;
            });
            // Only a refusal of UTF8_STRING, the nullopt case, falls back to STRING.
            if (std::optional<std::string> utf8Text = read.convert(selection, utf8, property, incr))
                text = QString::fromUtf8(*utf8Text).toStdU16String();
            else if (std::optional<std::string> latin1 = read.convert(selection, XCB_ATOM_STRING, property, incr))
                text = QString::fromLatin1(*latin1).toStdU16String();
        }
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            if (requested_)
                continue; // the next read answers
        }
        // answered_ runs without the lock held, so it may call request() without deadlocking.
        answered_(std::move(text));
    }
}

} // namespace quorindale
