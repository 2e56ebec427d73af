#pragma once

#include "qt/services/settings_text.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

class QLockFile;

namespace quorindale {

// The game's INI file of per-user settings, read as plain values
// (SettingsText) and kept usable whatever a desktop does to it. Anything in the way that is
// not a small regular file the game can read (a folder, a pipe, a link to a
// device or to nowhere, a huge file, bytes that are not text the game
// reads) is moved aside, never deleted or read, and the game starts a fresh one. A save
// waits only briefly for the lock that other programs writing the file
// take, and gives up rather than hold the game; a save that fails leaves
// the file as it was. Section and key names are compared without regard
// to case and written in lower case. Everything is done in the settings'
// own folder: a save needs no temporary folder. A run whose user does not
// own that folder (root with a player's HOME) only reads it: it saves
// nothing, moves nothing and says so on stderr.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // The empty text when there is no such value or no usable file.
    QString value(const QString& section, const QString& key);
    // Whether the values reached the file, all of them in one write, so that
    // another program saving at the same moment leaves either its values or
    // these, never a mix.
    bool setValues(const QString& section, const QList<std::pair<QString, QString>>& values);
    bool setValue(const QString& section, const QString& key, const QString& value)
    {
        return setValues(section, {{key, value}});
    }

    // What a thing moved aside is called beside the original.
    static QString asideName(const QString& path);

    // Another writer holds the lock for the moment of a write; longer than
    // this the game does not wait, and a lock left this old is taken over.
    static constexpr std::chrono::milliseconds lockWait{500};
    static constexpr std::chrono::seconds staleLock{10};
    // The game keeps three short values; a file far beyond that is not one
    // the game or a player wrote, and is not read.
    static constexpr qint64 sizeLimit = 64 * 1024;

private:
    bool usable();
    // The file's text as it is on disk now; a file that is not a usable
    // one is moved aside and reads as empty. nullopt when that cannot be
    // done.
    std::optional<SettingsText> read();
    static bool lock(QLockFile& lockFile, const QString& lockPath, std::chrono::milliseconds wait);
    QString lockPath() const;
    static void removeOldCopies();

    QString path_;
    bool checked_ = false;
    bool usable_ = false;
    bool writable_ = false;
    std::optional<QString> notOurs_; // why the folder is only read
    bool toldNotOurs_ = false;
    // What was read last, and the state of the file it was read from.
    SettingsText text_;
    QByteArray readFrom_;
};

} // namespace quorindale
