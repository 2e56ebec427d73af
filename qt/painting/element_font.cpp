#include "qt/painting/element_font.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace quorindale {
namespace {

// Tahoma's vertical metrics, in ems.
constexpr qreal tahomaAscent = 2049.0 / 2048.0;
constexpr qreal tahomaDescent = 423.0 / 2048.0;

// Installed under its own name: a font that the system only puts in for it
// (a metric alias) is no Tahoma. The family is looked up by its name, which
// is quick; listing every family first cost half a million instructions.
bool isInstalled(const std::string& family)
{
    static std::map<std::string, bool> known;
    auto found = known.find(family);
    if (found == known.end()) {
        const bool installed = !QFontDatabase::styles(QString::fromStdString(family)).isEmpty();
        found = known.emplace(family, installed).first;
    }
    return found->second;
}

// Latin letters with nothing Arabic among them: the web address is the only
// such text of the window.
bool isLatinOnly(const QString& text)
{
    bool latin = false;
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Arabic)
            return false;
        latin = latin || c.script() == QChar::Script_Latin;
    }
    return latin;
}

// The family to ask for: the design's when it is installed, otherwise the
// stand-in for the text's script. One family, not a list of them: Qt
// searches every installed font for the fallbacks of a list as soon as a
// face of it is loaded, while for a single family it searches only once a
// character is missing, and the stand-ins lack few that the game shows.
QString familyFor(const std::string& family, const QString& text)
{
    if (isInstalled(family))
        return QString::fromStdString(family);
    return isLatinOnly(text) ? QStringLiteral("Noto Sans") : QStringLiteral("Noto Sans Arabic");
}

int pixelSize(const element::Font& font)
{
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
}

} // namespace

QFont qtFont(const element::Font& font, const QString& text)
{
    QFont result;
    result.setFamily(familyFor(font.family, text));
    result.setPixelSize(pixelSize(font));
    result.setBold(font.bold);
    return result;
}

qreal designLineHeight(const element::Font& font)
{
    return std::round(pixelSize(font) * (tahomaAscent + tahomaDescent));
}

} // namespace quorindale
