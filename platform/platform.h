#pragma once

#include "model/outside.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorindale {

using element::SizeTwips;

// Variables added to a started program's environment, by name.
using Environment = std::vector<std::pair<std::string, std::string>>;

enum class MessageIcon { Information };

// Everything the game needs from the world outside its window description.
// The game code talks only to this; the Qt layer implements it, and the tests
// have a fake.
class Platform : public element::TextMeasure, public element::TimerService {
public:
    virtual ~Platform() = default;
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Event pump: lets pending repaints, timer ticks and (while the window is
    // enabled) input run, then returns.
    virtual void pumpEvents() = 0;

    // Input has been handled and may have changed any element: the window
    // catches up with them (timer ticks and pumps catch up by themselves).
    virtual void windowChanged() = 0;

    // Drawing lock: changes made while drawing is suspended appear when it is
    // resumed.
    virtual void suspendDrawing() = 0;
    virtual void resumeDrawing() = 0;

    // Random numbers in [0, 1), re-seeded from the clock before every draw.
    virtual void reseedFromClock() = 0;
    virtual double nextRandom() = 0;

    // Per-user settings store. A missing key reads as the empty text.
    // Application, section and key names are compared without regard to case.
    virtual std::u16string readSetting(std::u16string_view application, std::u16string_view section,
                                       std::u16string_view key) = 0;
    virtual void saveSetting(std::u16string_view application, std::u16string_view section,
                             std::u16string_view key, std::u16string_view value) = 0;
    // Several keys of one section in one save: another instance saving at
    // the same moment leaves either its values or these, never a mix.
    using KeyAndValue = std::pair<std::u16string_view, std::u16string_view>;
    virtual void saveSettings(std::u16string_view application, std::u16string_view section,
                              std::initializer_list<KeyAndValue> keysAndValues)
    {
        for (const auto& [key, value] : keysAndValues)
            saveSetting(application, section, key, value);
    }

    // Opens a web page without waiting; a failure is not the game's concern.
    virtual void openPage(std::u16string_view address) = 0;

    // Starts a program detached, from an argument list (never a shell),
    // with this program's environment plus `handedOver`.
    virtual bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                              bool startMinimized, const Environment& handedOver) = 0;
    // Ends the program at once: nothing of the shutdown runs.
    virtual void endProgram() = 0;

    // The clipboard's text; nullopt when it cannot be read. Neither read
    // waits for the program that owns the text.
    virtual std::optional<std::u16string> clipboardText() = 0;
    // The primary selection's text (what the middle button pastes); nullopt
    // where the desktop has none.
    virtual std::optional<std::u16string> selectionText() = 0;

    virtual void messageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon) = 0;

    // Files and resources.
    virtual bool fileExists(const std::string& path) = 0;
    // Whether the regular file at the path holds the named resource's bytes,
    // all of them and nothing else; compared piece by piece, so neither is
    // copied whole into memory.
    virtual bool fileHoldsResource(const std::string& path, std::string_view resource) = 0;
    // Creates or replaces the file so that no reader ever sees it half written.
    virtual bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::optional<std::vector<std::uint8_t>> readResource(std::string_view name) = 0;
    virtual std::optional<std::string> environmentVariable(const char* name) = 0;
    virtual std::optional<std::string> executableFolder() = 0;
    // The files of the fonts of this family that the system's font
    // configuration knows, in no particular order.
    virtual std::vector<std::string> fontFilesOf(std::string_view family) = 0;
};

} // namespace quorindale
