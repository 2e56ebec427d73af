// Another instance of the game closing again and again: it saves its mode
// and category as a close does, then reads both back as a start would, and
// counts the reads that found one instance's mode with another's category.
//   quorindale_settings_writer PLAYER ITEM ROUNDS
// Every instance runs with a pair in which the mode's digit names the
// category's (player 1 with item 1..., player 2 with item 2...), so a mix is
// a pair whose digits differ. Prints "mixed N", and exits 0.
#include "app/startup.h"
#include "qt/services/qt_platform.h"
#include "window/settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    using namespace quorindale;
    if (argc != 4)
        return 2;
    QCoreApplication app(argc, argv);
    const std::u16string player(1, static_cast<char16_t>(argv[1][0]));
    const std::u16string item(1, static_cast<char16_t>(argv[2][0]));
    const int rounds = std::atoi(argv[3]);
    int mixed = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            QtPlatform closing;
            closing.saveSettings(settingsApplication, settingsSection, {{settingPlayer, player}, {settingCategory, item}});
        }
        QtPlatform starting;
        const std::u16string readPlayer = starting.readSetting(settingsApplication, settingsSection, settingPlayer);
        const std::u16string readItem = starting.readSetting(settingsApplication, settingsSection, settingCategory);
        if (readPlayer != readItem)
            ++mixed;
    }
    std::printf("mixed %d\n", mixed);
    return 0;
}
