/*
 * Turns an element font's point size into a pixel size at 96 dpi. It also gives a line height and
 * ascent from fixed Tahoma metrics, whichever family is actually drawn.
 */
#include "qt/element_font.h"

#include <QStringList>

#include <cmath>

namespace quorindale {
namespace {

// Tahoma's vertical metrics, in ems.
constexpr qreal tahomaAscent = 2049.0 / 2048.0;
constexpr qreal tahomaDescent = 423.0 / 2048.0;

int pixelSize(const element::Font& font)
{
    // Never below 1 px. For example, 9 pt gives lround(12.0) = 12 px.
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
}

} // namespace

QFont qtFont(const element::Font& font)
{
    QFont result;
    result.setFamilies({QString::fromStdString(font.family), QStringLiteral("Noto Sans Arabic")});
    result.setPixelSize(pixelSize(font));
    result.setBold(font.bold);
    return result;
}

qreal designLineHeight(const element::Font& font)
{
    // Rounded to whole pixels. For example, 12 px gives round(12 * 2472 / 2048) = round(14.48) =
    // 14.
    return std::round(pixelSize(font) * (tahomaAscent + tahomaDescent));
}

qreal designAscent(const element::Font& font)
{
    return pixelSize(font) * tahomaAscent;
}

} // namespace quorindale
