#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace quorindale {

// Reads the text of one X selection (CLIPBOARD or PRIMARY) on a thread and
// a display connection of its own, so that a program owning the selection
// that answers slowly, or never, holds up this thread and not the window.
// Each read gives its text to `answered`, on the reader's thread, unless a
// newer read is already asked for; a read the owner refuses or leaves
// unanswered gives the empty text.
class SelectionReader {
public:
    // `display` as in DISPLAY; `selection` the selection's atom name.
    SelectionReader(std::string display, std::string selection, std::function<void(std::u16string)> answered);
    ~SelectionReader();
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    // Reads the selection anew; a read under way gives up at once (its text
    // is no longer the selection's), and requests meanwhile are one.
    void request();

    // How long one step of a read waits for the owner.
    static constexpr int ownerPatienceMs = 2000;

private:
    void run();
    void wake();

    std::string display_;
    std::string selection_;
    std::function<void(std::u16string)> answered_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int wakeFd_ = -1; // wakes the thread from waiting on the display
    std::thread thread_;
};

} // namespace quorindale
