#pragma once

#include "platform/platform.h"

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace quorindale {

// A platform that does nothing on its own: timers tick when a test says so,
// random numbers are reproducible, and the event pump runs whatever input the
// test has queued, so re-entrant paths can be driven step by step.
class FakePlatform : public Platform {
public:
    explicit FakePlatform(unsigned seed = 1) : generator_(seed) {}

    // Event pump. Queued input runs on the next pump, as a real event loop
    // delivers what arrived while a handler was busy.
    void pumpEvents() override;
    int pumpCount = 0;
    std::deque<std::function<void()>> pendingInput;
    std::function<void()> onEveryPump;

    void windowChanged() override { ++windowChanges; }
    int windowChanges = 0;

    void suspendDrawing() override;
    void resumeDrawing() override;
    int suspendCount = 0;
    int resumeCount = 0;
    bool drawingSuspended = false;

    void timerChanged(element::Timer&) override {}

    // Random numbers: scripted values first, then a seeded generator.
    void reseedFromClock() override { ++reseedCount; }
    double nextRandom() override;
    std::deque<double> scriptedRandom;
    int reseedCount = 0;

    // Text is measured with a fixed width per character: narrow alef and
    // wide sheen differ, everything else is average.
    SizeTwips measureText(const element::Font& font, std::u16string_view text, float wrapWidth) override;

    std::u16string readSetting(std::u16string_view application, std::u16string_view section,
                               std::u16string_view key) override;
    void saveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                     std::u16string_view value) override;
    // Keys are "application/section/key" in lower case.
    std::map<std::u16string, std::u16string> settings;
    int settingWrites = 0;

    void openPage(std::u16string_view address) override { openedPages.emplace_back(address); }
    std::vector<std::u16string> openedPages;

    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      bool startMinimized, const Environment& handedOver) override;
    struct StartedProcess {
        std::string program;
        std::vector<std::string> arguments;
        bool minimized;
        Environment handedOver;
    };
    std::vector<StartedProcess> startedProcesses;
    bool processStarts = true;

    void endProgram() override { ++endCount; }
    int endCount = 0;

    std::optional<std::u16string> clipboardText() override { return clipboard; }
    std::optional<std::u16string> clipboard = std::u16string();
    std::optional<std::u16string> selectionText() override { return selection; }
    std::optional<std::u16string> selection;

    void messageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
    struct Message {
        std::u16string text;
        std::u16string title;
        MessageIcon icon;
    };
    std::vector<Message> messages;

    bool fileExists(const std::string& path) override { return files.contains(path); }
    bool fileHoldsResource(const std::string& path, std::string_view resource) override;
    bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::vector<std::uint8_t>> readResource(std::string_view name) override;
    std::optional<std::string> environmentVariable(const char* name) override;
    std::optional<std::string> executableFolder() override { return exeFolder; }
    std::vector<std::string> fontFilesOf(std::string_view family) override;
    std::map<std::string, std::vector<std::uint8_t>> files;
    bool filesWritable = true;
    std::map<std::string, std::vector<std::uint8_t>> resources;
    std::map<std::string, std::string> environment;
    std::optional<std::string> exeFolder = std::string("/opt/quorindale/bin");
    // The font files of each family the system has; none by default.
    std::map<std::string, std::vector<std::string>, std::less<>> fontFamilies;

private:
    std::mt19937 generator_;
};

} // namespace quorindale
