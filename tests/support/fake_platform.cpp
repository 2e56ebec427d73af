/*
 * Implements the fake platform by recording each call in public fields that a test reads
 * afterwards, and by serving settings, files, resources, environment and font families from maps
 * the test fills beforehand. Queued input runs only when the code under test pumps events, one
 * batch per pump. nextRandom uses up scriptedRandom before it falls back to the generator seeded
 * in the constructor.
 */
#include "tests/support/fake_platform.h"

#include <algorithm>
#include <cctype>

namespace quorindale {
namespace {

// Joins the three parts, putting a slash after each one and lowering only ASCII characters:
// "Quiz", "Main" and "Size" become "quiz/main/size/". Reads and writes therefore match regardless
// of ASCII case, while any other character must match exactly.
std::u16string settingPath(std::u16string_view application, std::u16string_view section, std::u16string_view key)
{
    std::u16string path;
    for (std::u16string_view part : {application, section, key}) {
        for (char16_t c : part)
            path += (c < 128) ? static_cast<char16_t>(std::tolower(static_cast<int>(c))) : c;
        path += u'/';
    }
    return path;
}

} // namespace

void FakePlatform::pumpEvents()
{
    // The count and the onEveryPump hook run on every pump, even one with nothing queued, so a
    // test can act at each pump point.
    ++pumpCount;
    if (onEveryPump)
        onEveryPump();
    if (pendingInput.empty())
        return;
    // Input queued while this input runs waits for the next pump.
    std::deque<std::function<void()>> arrived;
    // The swap moves the whole batch out before any of it runs, so input queued by a running input
    // lands in the now empty pendingInput and waits for the next pump.
    arrived.swap(pendingInput);
    for (auto& input : arrived)
        input();
}

void FakePlatform::suspendDrawing()
{
    ++suspendCount;
    drawingSuspended = true;
}

void FakePlatform::resumeDrawing()
{
    ++resumeCount;
    drawingSuspended = false;
}

double FakePlatform::nextRandom()
{
    if (!scriptedRandom.empty()) {
        const double value = scriptedRandom.front();
        scriptedRandom.pop_front();
        return value;
    }
    // reseedFromClock only counts and never touches the generator, so the same seed gives the same
    // sequence in every run.
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
}

SizeTwips FakePlatform::measureText(const element::Font& font, std::u16string_view text, float wrapWidth)
{
    float width = 0;
    // Width is the sum of fixed widths: 45 for alef, 195 for sheen and 120 for anything else, so
    // alef followed by two other characters measures 285. Line height depends only on the point
    // size: 240 from 9.5, 210 from 9, and 195 below that.
    for (char16_t c : text)
        width += c == u'ا' ? 45.0f : c == u'ش' ? 195.0f : 120.0f;
    const float lineHeight = font.points >= 9.5f ? 240.0f : font.points >= 9.0f ? 210.0f : 195.0f;
    if (wrapWidth > 0 && width > wrapWidth) {
        // The line count is the truncated quotient plus one, so width 250 in a wrap width of 100
        // gives 3 lines and width 300 gives 4. The reported width is then the wrap width itself.
        const float lines = static_cast<float>(static_cast<int>(width / wrapWidth) + 1);
        return {wrapWidth, lineHeight * lines};
    }
    return {width, lineHeight};
}

std::u16string FakePlatform::readSetting(std::u16string_view application, std::u16string_view section,
                                         std::u16string_view key)
{
    const auto found = settings.find(settingPath(application, section, key));
    return found == settings.end() ? std::u16string() : found->second;
}

void FakePlatform::saveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                               std::u16string_view value)
{
    ++settingWrites;
    settings[settingPath(application, section, key)] = std::u16string(value);
}

bool FakePlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments,
                                bool startMinimized, const Environment& handedOver)
{
    startedProcesses.push_back({program, arguments, startMinimized, handedOver});
    return processStarts;
}

std::vector<std::string> FakePlatform::fontFilesOf(std::string_view family)
{
    const auto found = fontFamilies.find(family);
    return found == fontFamilies.end() ? std::vector<std::string>{} : found->second;
}

void FakePlatform::messageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon)
{
    messages.push_back({std::u16string(text), std::u16string(title), icon});
}

namespace {


} // namespace

bool FakePlatform::fileHoldsResource(const std::string& path, std::string_view resource)
{
    const auto file = files.find(path);
    const auto found = resources.find(std::string(resource));
    // Returns true only when both the file and the resource exist and their bytes are equal.
    return file != files.end() && found != resources.end() && file->second == found->second;
}

bool FakePlatform::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // With filesWritable cleared, every write fails and leaves files unchanged, so a test can
    // drive the failure path.
    if (!filesWritable)
        return false;
    files[path] = bytes;
    return true;
}

std::optional<std::vector<std::uint8_t>> FakePlatform::readResource(std::string_view name)
{
    const auto found = resources.find(std::string(name));
    if (found == resources.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> FakePlatform::environmentVariable(const char* name)
{
    const auto found = environment.find(name);
    if (found == environment.end())
        return std::nullopt;
    return found->second;
}

} // namespace quorindale
