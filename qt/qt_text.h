#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quorindale {

// The game keeps its texts in UTF-16, as Qt does, so these conversions copy
// and never re-encode.
inline QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16(const QString& text)
{
    return text.toStdU16String();
}

} // namespace quorindale
