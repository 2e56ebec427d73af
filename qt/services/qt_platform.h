#pragma once

#include "platform/clock_seeded_random.h"
#include "platform/platform.h"
#include "qt/services/clipboard_cache.h"
#include "qt/services/settings_file.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>


namespace quorindale {

class PacedTimer;

// The platform on Qt: the event loop, timers, fonts, the settings file,
// files, the clipboard, web pages and processes.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    // The window whose drawing is suspended and which parents message boxes,
    // how to bring it up to date with the elements after a timer tick, and
    // whether it takes input now.
    void attachWindow(QWidget* window, std::function<void()> refresh, std::function<bool()> takesInput = {});

    // Where the settings file is: Quorindale/Quorindale.ini in the user's
    // configuration folder; empty when the user has no home.
    static QString settingsPath();

    // What endProgram does; by default it leaves at once, with exit status 0.
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

    void pumpEvents() override;
    void windowChanged() override;
    void suspendDrawing() override;
    void resumeDrawing() override;
    // While drawing is suspended the window keeps up with the elements but
    // puts nothing on screen; resuming brings it up to date.
    bool drawingSuspended() const { return drawingSuspended_; }
    void timerChanged(element::Timer& timer) override;
    void reseedFromClock() override;
    double nextRandom() override;
    SizeTwips measureText(const element::Font& font, std::u16string_view text, float wrapWidth) override;
    std::u16string readSetting(std::u16string_view application, std::u16string_view section,
                               std::u16string_view key) override;
    void saveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                     std::u16string_view value) override;
    void saveSettings(std::u16string_view application, std::u16string_view section,
                      std::initializer_list<KeyAndValue> keysAndValues) override;
    void openPage(std::u16string_view address) override;
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      bool startMinimized, const Environment& handedOver) override;
    void endProgram() override;
    std::optional<std::u16string> clipboardText() override;
    std::optional<std::u16string> selectionText() override;
    // The copy of the clipboard and the primary selection that pastes read
    // (null without a clipboard).
    ClipboardCache* clipboard();
    void messageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
    bool fileExists(const std::string& path) override;
    bool fileHoldsResource(const std::string& path, std::string_view resource) override;
    bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::vector<std::uint8_t>> readResource(std::string_view name) override;
    std::optional<std::string> environmentVariable(const char* name) override;
    std::optional<std::string> executableFolder() override;
    std::vector<std::string> fontFilesOf(std::string_view family) override;

private:
    void refreshWindow();

    QPointer<QWidget> window_;
    std::function<void()> refresh_;
    std::function<bool()> takesInput_;
    std::function<void()> endProgram_;
    std::map<element::Timer*, std::unique_ptr<PacedTimer>> timers_;
    SettingsFile settings_;
    std::unique_ptr<ClipboardCache> clipboard_;
    bool drawingSuspended_ = false;
    bool inTick_ = false;
    QElapsedTimer sinceLastPump_;
    int pumpsUnclocked_ = 0;
    ClockSeededRandom random_;
};

// Set for a fresh instance that should open minimised.
inline constexpr const char* startMinimizedVariable = "QUORINDALE_START_MINIMIZED";

} // namespace quorindale
