#include "app/startup.h"

#include "data/categories.h"
#include "game/play_mode.h"
#include "platform/platform.h"
#include "window/form1.h"
#include "window/screens.h"
#include "window/settings.h"
#include "window/state.h"

namespace quorindale {

std::string installedFontPath(Platform& platform)
{
    std::string dataHome = platform.environmentVariable("XDG_DATA_HOME").value_or("");
    if (dataHome.empty() || dataHome.front() != '/') {
        const std::string home = platform.environmentVariable("HOME").value_or("");
        if (home.empty())
            return {};
        dataHome = home + "/.local/share";
    }
    return dataHome + "/fonts/" + installedFontName;
}

StartUp initialize(Platform& platform, const Environment& launchFeedback)
{
    const std::string path = installedFontPath(platform);
    if (path.empty())
        return StartUp::GoOn;
    // A copy cut short, damaged in its middle, or anything else left at the
    // font's place would keep the font out for good: only a copy that is the
    // font byte for byte counts as installed.
    if (platform.fileHoldsResource(path, fontResource))
        return StartUp::GoOn;
    const auto font = platform.readResource(fontResource);
    if (!font)
        return StartUp::GoOn;
    // The system's own copy of the face shows Persian just as well, and
    // then nothing is written into the player's folders. The game's own
    // file may be listed too, by a font cache that has not seen it go.
    for (const std::string& file : platform.fontFilesOf(persianFontFamily)) {
        if (file != path)
            return StartUp::GoOn;
    }
    // The fresh instance would find a copy that is not whole and start yet
    // another one.
    if (!platform.writeFile(path, *font) || !platform.fileHoldsResource(path, fontResource))
        return StartUp::GoOn;
    const std::optional<std::string> folder = platform.executableFolder();
    if (!folder)
        return StartUp::GoOn;
    if (!platform.startProcess(*folder + "/" + executableName, {}, true, launchFeedback))
        return StartUp::GoOn;
    return StartUp::Relaunched;
}

int storedCategory(std::u16string_view item)
{
    // Unload writes the index in plain decimal digits, without a leading zero.
    if (item.empty() || (item.size() > 1 && item.front() == u'0'))
        return firstStartCategory;
    int index = 0;
    for (const char16_t digit : item) {
        if (digit < u'0' || digit > u'9')
            return firstStartCategory;
        index = index * 10 + (digit - u'0');
        if (index >= categoryCount)
            return firstStartCategory;
    }
    return index;
}

void load(Form1& form)
{
    Platform& platform = form.platform;
    if (platform.readSetting(settingsApplication, settingsSection, settingDisplayConfirmed) != u"1") {
        form.Piclan.visible = true;
        form.defaultButton = &form.Command3;
    }
    applySharedPictures(form);
    if (platform.readSetting(settingsApplication, settingsSection, settingPlayer) == u"2")
        selectTwoPlayerMode(form);
    else
        selectOnePlayerMode(form);
    form.Combo1.listIndex = storedCategory(platform.readSetting(settingsApplication, settingsSection, settingCategory));
    form.windowState = WindowState::Normal;
}

void unload(Form1& form)
{
    Platform& platform = form.platform;
    const std::string index = std::to_string(form.Combo1.listIndex);
    const std::u16string category(index.begin(), index.end());
    platform.saveSettings(settingsApplication, settingsSection,
                          {{settingPlayer, twoPlayerMode(form) ? u"2" : u"1"}, {settingCategory, category}});
}

} // namespace quorindale
