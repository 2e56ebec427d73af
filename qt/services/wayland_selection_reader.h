#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quorindale {

// Reads the text of one Wayland selection (the clipboard, or the primary
// selection that the middle button pastes) on a thread of its own, with a
// data device of the game's own on the window's connection and an event
// queue of its own: an owner that is slow to send its text, or never sends
// it, holds up this thread and never the window, as SelectionReader does on
// X11. The compositor hands the game each new selection while its window
// has the keyboard; `reading` is then called, and `answered` with the text
// once it has come (the empty text when the owner offers no text), both on
// the reader's thread. A newer selection makes a read under way give up.
class WaylandSelectionReader {
public:
    enum class Selection { Clipboard, Primary };

    // nullptr off Wayland, and where the compositor has no such selection.
    static std::unique_ptr<WaylandSelectionReader> make(Selection selection, std::function<void()> reading,
                                                        std::function<void(std::u16string)> answered);
    virtual ~WaylandSelectionReader() = default;

protected:
    WaylandSelectionReader() = default;
};

} // namespace quorindale
