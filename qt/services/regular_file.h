#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorindale {

// The game's files in the player's folders, where anything may stand at a
// name: a pipe that no one writes to, a link to a device, a socket, a
// folder, a link that leads nowhere or in a circle, a file of any size.
// Only a regular file (a link to one counts) is ever opened, and nothing
// else is waited on, read or written through.
class RegularFile {
public:
    explicit RegularFile(QString path) : path_(std::move(path)) {}

    enum class Kind { Missing, Regular, Other };
    // What stands at the path, told from its status alone: a regular file
    // of at most `sizeLimit` bytes, nothing, or anything else.
    Kind kind(qint64 sizeLimit) const;

    // A descriptor open for reading when the path holds a regular file of
    // at most `sizeLimit` bytes, for the caller to close; -1 otherwise.
    int open(qint64 sizeLimit) const;

    // Up to `count` bytes from the start of the regular file, and its size;
    // nullopt when there is none or it cannot be read.
    std::optional<QByteArray> readStart(qint64 count, qint64* size = nullptr) const;
    // The whole file when it has at most `sizeLimit` bytes.
    std::optional<QByteArray> read(qint64 sizeLimit) const;
    // Whether the regular file holds exactly these bytes; read a piece at a
    // time, however large it is.
    bool holds(QByteArrayView bytes) const;

    // Creates the file, or replaces the regular file (the one a link leads
    // to), with exactly these bytes, or leaves it as it was: the bytes go to
    // a hidden file beside it, every write and the sync are checked, and
    // only then does the new file take the old one's name. Anything but a
    // regular file at the path is refused, and so is another user's file,
    // which the new one would take from them; a replaced file keeps its
    // group and permissions.
    bool write(const QByteArray& contents) const;

    // What writes cut short left beside the file: hidden, so font and file
    // indexers pass them by, and removed here.
    void removeLeftovers() const;

    // Moves what stands at the path (a link itself, never what it leads to)
    // to a free name beside it that says why, keeping it as it was.
    bool setAside() const;
    static QString asideName(const QString& path) { return path + QStringLiteral(".unreadable"); }

private:
    // The regular file that writes go to: the path, or where its link leads.
    QString target() const;

    QString path_;
};

} // namespace quorindale
