/*
 * Holds back each key press and release from the window system while the AT-SPI registry is asked,
 * over the accessibility bus, whether a screen reader takes it, then hands on the keys the reader
 * leaves in arrival order. GameApplication::notify sends every event through hold first; hold
 * copies the key into held_ under a serial and makes an asynchronous NotifyListenersSync call.
 * Each answer, matched by serial in answered, marks its entry, and handOn posts keys from the
 * queue's front only while their answers are in, dropping taken and keypad keys. The bus is looked
 * up once, on the first spontaneous key seen while accessibility is active.
 */
#include "qt/accessibility/reader_keys.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace quorindale {
namespace {

// The names of keys without text as the registry's listeners know them, as
// Qt's own bridge sends them.
QString keyName(const QKeyEvent& key)
{
    // With the keypad flag, arrows and paging keys take their KP_ names; Enter and Return both
    // give Return. Unlisted keys go by their text, which is empty for keys with none.
    const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
    switch (key.key()) {
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Backtab: return QStringLiteral("Backtab");
    case Qt::Key_Control: return QStringLiteral("Control_L");
    case Qt::Key_Left: return keypad ? QStringLiteral("KP_Left") : QStringLiteral("Left");
    case Qt::Key_Right: return keypad ? QStringLiteral("KP_Right") : QStringLiteral("Right");
    case Qt::Key_Up: return keypad ? QStringLiteral("KP_Up") : QStringLiteral("Up");
    case Qt::Key_Down: return keypad ? QStringLiteral("KP_Down") : QStringLiteral("Down");
    case Qt::Key_Enter:
    case Qt::Key_Return: return QStringLiteral("Return");
    case Qt::Key_Backspace: return QStringLiteral("BackSpace");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_PageUp: return keypad ? QStringLiteral("KP_Page_Up") : QStringLiteral("Page_Up");
    case Qt::Key_PageDown: return keypad ? QStringLiteral("KP_Page_Down") : QStringLiteral("Page_Down");
    case Qt::Key_Home: return keypad ? QStringLiteral("KP_Home") : QStringLiteral("Home");
    case Qt::Key_End: return keypad ? QStringLiteral("KP_End") : QStringLiteral("End");
    // Keypad 5 without Num Lock arrives as Clear.
    case Qt::Key_Clear: return keypad ? QStringLiteral("KP_Begin") : key.text();
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_CapsLock: return QStringLiteral("Caps_Lock");
    case Qt::Key_NumLock: return QStringLiteral("Num_Lock");
    case Qt::Key_Insert: return QStringLiteral("Insert");
    default: return key.text();
    }
}

// The registry's modifier bits (AT-SPI's ATSPI_MODIFIER_*).
int modifierBits(const QKeyEvent& key)
{
    constexpr int shift = 1 << 0, capsLock = 1 << 1, control = 1 << 2, alt = 1 << 3, meta = 1 << 4;
    // A modifier key's own press never sets its own bit, so Control alone sends control 0; Caps
    // Lock is read from the X11 lock bit only on the xcb platform and is never set elsewhere.
    constexpr quint32 x11LockMask = 1 << 1;
    const Qt::KeyboardModifiers held = key.modifiers();
    int bits = 0;
    if (held.testFlag(Qt::ShiftModifier) && key.key() != Qt::Key_Shift)
        bits |= shift;
    // Orca's laptop layout holds Caps Lock as its own modifier.
    if (QGuiApplication::platformName().startsWith(QLatin1String("xcb")) && (key.nativeModifiers() & x11LockMask) != 0)
        bits |= capsLock;
    if (held.testFlag(Qt::ControlModifier) && key.key() != Qt::Key_Control)
        bits |= control;
    if (held.testFlag(Qt::AltModifier) && key.key() != Qt::Key_Alt)
        bits |= alt;
    if (held.testFlag(Qt::MetaModifier) && key.key() != Qt::Key_Meta)
        bits |= meta;
    return bits;
}

QDBusMessage notifyListeners(const QKeyEvent& key)
{
    // The boolean reply of this call says whether a listener consumed the event.
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
    const QString name = keyName(key);
    QDBusArgument event;
    event.beginStructure();
    // Fields in the registry's order: 0 for press, 1 for release, native virtual key, scan code,
    // modifiers, time in milliseconds, name, and whether the name is non-empty.
    event << static_cast<uint>(key.type() == QEvent::KeyPress ? 0 : 1) << static_cast<int>(key.nativeVirtualKey())
          << static_cast<int>(key.nativeScanCode()) << modifierBits(key)
          << static_cast<int>(QDateTime::currentMSecsSinceEpoch()) << name << !name.isEmpty();
    event.endStructure();
    message << QVariant::fromValue(event);
    return message;
}

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key)
{
    // A full copy is kept because the original event's dispatch is cut short; the copy is later
    // posted, and Qt's queue then owns it.
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), key.count(), key.device());
}

} // namespace

ReaderKeys::ReaderKeys() = default;
ReaderKeys::~ReaderKeys() = default;

bool ReaderKeys::connected()
{
    // exchange makes the lookup run once: a failed lookup is never retried, so connected stays
    // false for the rest of the run.
    if (!std::exchange(busLookedFor_, true)) {
        QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
        if (address.isEmpty()) {
            QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                              QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
            // Blocks for at most two seconds on the session bus, and only on this first lookup.
            const QDBusMessage answer = QDBusConnection::sessionBus().call(ask, QDBus::Block, 2000);
            if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty())
                address = answer.arguments().constFirst().toString();
        }
        if (!address.isEmpty()) {
            QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("quorindale-reader-keys"));
            if (bus.isConnected())
                bus_ = bus;
        }
    }
    return bus_.has_value();
}

bool ReaderKeys::hold(QObject* receiver, QEvent* event)
{
    // Only spontaneous events are held, so keys posted back by handOn pass through without being
    // held again.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous())
        return false;
    if (!QAccessible::isActive() || !connected())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Serials only grow, so each pending answer finds its own key even when answers arrive out of
    // order.
    const std::uint64_t serial = nextSerial_++;
    held_.push_back({serial, receiver, copyOf(key), std::nullopt});
    // The watcher is parented to this object and deleted after its answer arrives.
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(notifyListeners(key), answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, serial](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<bool> reply = *call;
        // No answer at all: the key is the game's, as it would be without a reader.
        answered(serial, !reply.isError() && reply.value());
        call->deleteLater();
    });
    // Returning true stops notify's normal dispatch; the copy is delivered later or never.
    return true;
}

void ReaderKeys::answered(std::uint64_t serial, bool taken)
{
    const auto at = std::find_if(held_.begin(), held_.end(), [serial](const Held& held) { return held.serial == serial; });
    // An unknown serial is ignored.
    if (at == held_.end())
        return;
    at->taken = taken;
    handOn();
}

// Keys go on in the order they came: one still waiting for its answer holds
// back the ones behind it.
void ReaderKeys::handOn()
{
    // Example: keys 1, 2 and 3 are held and 2 is answered first; it stays until 1 answers, then
    // both go in one pass while 3 waits.
    while (!held_.empty() && held_.front().taken.has_value()) {
        Held held = std::move(held_.front());
        held_.pop_front();
        // The keypad is the reader's (Orca's where am I, flat review, say
        // all). A registry that has waited three seconds for the reader
        // once stops waiting for it and answers "not taken" at once until
        // the reader catches up; even then a keypad key is not the game's.
        const bool readers = held.key->modifiers().testFlag(Qt::KeypadModifier);
        // A receiver destroyed while waiting loses its key; release hands the copy to Qt's queue,
        // and any key not posted is freed with held.
        if (!*held.taken && !readers && held.receiver)
            QCoreApplication::postEvent(held.receiver.data(), held.key.release());
    }
}

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    // Only held keys skip the normal dispatch; every other event goes on at once.
    if (readerKeys_.hold(receiver, event))
        return true;
    return QApplication::notify(receiver, event);
}

} // namespace quorindale
