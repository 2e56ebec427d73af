#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace quorindale {

// The text of the settings file, read as plain values and nothing more:
// lines of `[section]`, `key=value`, comments (`;` or `#`) and blanks, in
// UTF-8. Every line is kept as its bytes; a save changes only the lines of
// the keys it writes, so whatever else the file holds (another program's
// keys, values in any encoding of their own, lines the reader takes for
// nothing) goes back byte for byte, never decoded or rewritten.
//
// Names are compared without regard to case. A key the file holds more than
// once, in one section or in sections whose names differ only in case,
// reads as its last line in the file, as a later line overrides an earlier
// one. A line with no `=`, or with nothing before it, names no key and is
// kept as it stands.
class SettingsText {
public:
    // nullopt for bytes that are not such text: a byte-order mark (of any
    // encoding), a NUL byte, bytes that are not UTF-8, or a section name
    // left unclosed.
    static std::optional<SettingsText> parse(const QByteArray& bytes);

    // The empty text when the key is not there.
    QString value(const QString& section, const QString& key) const;

    // Writes each key once, under `[section]` in lower case: every other
    // line of the key goes, and so does a header in another spelling that
    // is left with nothing under it. The section's other keys that the file
    // holds more than once, or in another spelling, are written once too,
    // with the value they read as (its text as it stands in the file), so
    // that a save leaves each name of the section once.
    void setValues(const QString& section, const QList<std::pair<QString, QString>>& values);

    QByteArray bytes() const;

private:
    struct Line {
        QByteArray bytes; // as in the file, without its '\n'
        QByteArray section; // the section it stands in, or its own name for a header
        bool header = false;
        QByteArray key; // empty for anything but a key's line
        QByteArray value; // unquoted
        QByteArray raw; // as written after the '='
    };
    QList<Line> lines_;
    bool endsWithNewline_ = true;
};

} // namespace quorindale
