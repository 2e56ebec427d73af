#pragma once

#include <QApplication>
#include <QDBusConnection>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

class QKeyEvent;

namespace quorindale {

// A screen reader keeps some keys for itself (Orca's keypad: keypad Enter is
// "where am I"). Before a key reaches a window, Qt's accessibility bridge asks
// the desktop's accessibility registry whether the reader takes it; but it
// waits 100 ms at most, and then hands on every key it holds, the reader's
// too, and pairs the late answers with the wrong keys. On a loaded machine
// the reader's answer takes longer than that, and its keys started games.
//
// So the game asks the registry itself, before Qt's bridge sees the key, and
// waits as long as the registry waits for the reader (three seconds). A key
// the reader leaves is handed on, in the order the keys came; a key it takes
// never reaches the game, nor does a key of the keypad, which is the
// reader's own. Without an accessibility bus keys go straight on.
class ReaderKeys : public QObject {
public:
    ReaderKeys();
    ~ReaderKeys() override;

    // Takes a key from the window system to be asked about; false when the
    // key goes on as it is (no reader listening, or not a key from the
    // window system).
    bool hold(QObject* receiver, QEvent* event);

    // How long the registry is given to answer: beyond its own wait for
    // the reader, after which it answers by itself.
    static constexpr int answerTimeoutMs = 4000;

private:
    struct Held {
        std::uint64_t serial = 0;
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        std::optional<bool> taken; // unset until the registry answers
    };
    bool connected();
    void answered(std::uint64_t serial, bool taken);
    void handOn();

    std::optional<QDBusConnection> bus_; // the accessibility bus, once found
    bool busLookedFor_ = false;
    std::deque<Held> held_;
    std::uint64_t nextSerial_ = 0;
};

// The game's application: every key from the window system passes through
// ReaderKeys first.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ReaderKeys readerKeys_;
};

} // namespace quorindale
