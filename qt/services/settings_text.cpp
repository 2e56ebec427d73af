/*
 * Parses settings bytes into Line records, each keeping the line's exact bytes alongside its
 * section, key, unquoted value and raw value text. bytes() rebuilds the file by joining those
 * bytes. parse() rejects what it cannot take as UTF-8 INI text, and value() searches from the last
 * line back. setValues() drops every line of the keys it will write, and of keys that repeat or
 * differ in case, then inserts one lower-case line per key at the end of the section.
 */
#include "qt/services/settings_text.h"

#include <QStringDecoder>

namespace quorindale {
namespace {

bool startsWithByteOrderMark(const QByteArray& bytes)
{
    // The marks are those of UTF-8 and of big- and little-endian UTF-16; any of them makes parse()
    // refuse the bytes.
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE");
}

bool isUtf8(const QByteArray& bytes)
{
    // The whole buffer is decoded in one call, and any invalid or truncated sequence sets
    // hasError().
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value in double quotes keeps its blanks; a backslash in it takes the
// next character as it is.
QByteArray unquoted(const QByteArray& value)
{
    // For example, `"a\"b"` gives `a"b`. The loop stops before the closing quote, and a backslash
    // just before that quote is kept as it is, because i + 2 < size then fails: `"a\"` gives `a\`.
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value;
    QByteArray plain;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        plain += value[i];
    }
    return plain;
}

QByteArray quotedIfNeeded(const QByteArray& value)
{
    // A value is written bare only with no blanks at its ends, no leading quote and no line break.
    // Otherwise line breaks are dropped, since one line holds it, and quotes and backslashes are
    // escaped so that unquoted() gives the value back; ` x` becomes `" x"`.
    const bool plain = value.trimmed() == value && !value.startsWith('"') && !value.contains('\n') &&
                       !value.contains('\r');
    if (plain)
        return value;
    QByteArray quoted = "\"";
    for (const char c : value) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::optional<SettingsText> SettingsText::parse(const QByteArray& bytes)
{
    if (startsWithByteOrderMark(bytes) || bytes.contains('\0') || !isUtf8(bytes))
        return std::nullopt;
    SettingsText text;
    // Empty bytes count as ending with a newline, so bytes() of an unedited empty text gives empty
    // bytes again.
    text.endsWithNewline_ = bytes.isEmpty() || bytes.endsWith('\n');
    // For example, "a\nb\n" splits into a, b and an empty piece that is then removed, while "a\nb"
    // keeps b as its last line and bytes() adds no newline after it.
    QList<QByteArray> lines = bytes.split('\n');
    if (text.endsWithNewline_)
        lines.removeLast(); // what follows the last '\n' is no line
    QByteArray section;
    for (const QByteArray& bytesOfLine : lines) {
        Line line{bytesOfLine, {}, false, {}, {}, {}};
        const QByteArray trimmed = bytesOfLine.trimmed();
        if (trimmed.startsWith('[')) {
            // Text after the ']' takes no part in the name but stays in the line's bytes.
            const qsizetype end = trimmed.indexOf(']');
            if (end < 0)
                return std::nullopt;
            section = trimmed.mid(1, end - 1).trimmed();
            line.header = true;
        } else if (!trimmed.startsWith(';') && !trimmed.startsWith('#')) {
            const qsizetype equals = trimmed.indexOf('=');
            // A line that starts with '=' names no key.
            if (equals > 0) {
                line.key = trimmed.left(equals).trimmed();
                line.raw = trimmed.mid(equals + 1).trimmed();
                line.value = unquoted(line.raw);
            }
        }
        // Every line records the section it stands under; lines before any header have the empty
        // section.
        line.section = section;
        text.lines_.append(std::move(line));
    }
    return text;
}

QString SettingsText::value(const QString& section, const QString& key) const
{
    const QByteArray wantedSection = section.toUtf8();
    const QByteArray wantedKey = key.toUtf8();
    // Searching backward makes the last matching line win, even across headers that differ only in
    // case.
    for (auto line = lines_.crbegin(); line != lines_.crend(); ++line) {
        if (!line->key.isEmpty() && sameName(line->key, wantedKey) && sameName(line->section, wantedSection))
            return QString::fromUtf8(line->value);
    }
    return {};
}

void SettingsText::setValues(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    const QByteArray name = section.toLower().toUtf8();
    // Every line a key of the section will be written in, by its name in
    // lower case: the values given, and the keys found more than once or
    // spelled otherwise, with the text of their last line.
    QList<std::pair<QByteArray, QByteArray>> rewritten;
    const auto indexOf = [&rewritten](const QByteArray& key) -> qsizetype {
        for (qsizetype i = 0; i < rewritten.size(); ++i) {
            if (rewritten[i].first == key)
                return i;
        }
        return -1;
    };
    QList<QByteArray> seen;
    for (const Line& line : std::as_const(lines_)) {
        if (line.key.isEmpty() || !sameName(line.section, name))
            continue;
        const QByteArray key = line.key.toLower();
        // A key is queued for rewriting when it repeats, differs in case from its lowered name, or
        // sits under a header spelled otherwise. A key seen once in the exact spelling stays in
        // place unless values names it.
        const bool again = seen.contains(key);
        seen.append(key);
        if (const qsizetype at = indexOf(key); at >= 0)
            rewritten[at].second = line.raw; // a later line counts
        else if (again || line.key != key || line.section != name)
            rewritten.append({key, line.raw});
    }
    // A given value overrides what the file had and is stored already quoted, as the raw text
    // after '='.
    for (const auto& [key, value] : values) {
        const QByteArray keyName = key.toLower().toUtf8();
        const QByteArray text = quotedIfNeeded(value.toUtf8());
        if (const qsizetype at = indexOf(keyName); at >= 0)
            rewritten[at].second = text;
        else
            rewritten.append({keyName, text});
    }

    QList<Line> kept;
    for (const Line& line : std::as_const(lines_)) {
        // Every line of a queued key in the section, in any spelling, is dropped here and put back
        // once below.
        if (!line.key.isEmpty() && sameName(line.section, name) && indexOf(line.key.toLower()) >= 0)
            continue;
        kept.append(line);
    }
    // A header in another spelling with nothing left under it goes too.
    lines_.clear();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const Line& line = kept[i];
        if (line.header && sameName(line.section, name) && line.section != name) {
            qsizetype next = i + 1;
            // The blank lines under such a header go with it: `[Game]`, a blank line, then
            // `[other]` loses its first two lines.
            while (next < kept.size() && !kept[next].header && kept[next].bytes.trimmed().isEmpty())
                ++next;
            if (next == kept.size() || kept[next].header) {
                i = next - 1;
                continue;
            }
        }
        lines_.append(line);
    }
    // The keys go at the end of the game's own section, made when missing.
    qsizetype at = -1;
    // at lands after the last header or non-blank line under the exact lower-case header, so blank
    // lines that follow it stay below the new keys.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i].section == name && (lines_[i].header || !lines_[i].bytes.trimmed().isEmpty()))
            at = i + 1;
    }
    if (at < 0) {
        // With no such header, a blank separator line is added when the last line is not blank,
        // and then the header.
        if (!lines_.isEmpty() && !lines_.last().bytes.trimmed().isEmpty())
            lines_.append(Line{{}, lines_.last().section, false, {}, {}, {}});
        lines_.append(Line{'[' + name + ']', name, true, {}, {}, {}});
        at = lines_.size();
    }
    for (const auto& [key, raw] : std::as_const(rewritten))
        lines_.insert(at++, Line{key + '=' + raw, name, false, key, unquoted(raw), raw});
    endsWithNewline_ = true;
}

QByteArray SettingsText::bytes() const
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        bytes += lines_[i].bytes;
        // A newline follows every line but the last, and the last only when endsWithNewline_ is
        // set.
        if (i + 1 < lines_.size() || endsWithNewline_)
            bytes += '\n';
    }
    return bytes;
}

} // namespace quorindale
