#pragma once

#include <QString>

#include <chrono>

namespace quorindale {

// The game's INI file of per-user settings, in the format QSettings reads,
// kept usable whatever a desktop does to it. A file (or folder) in the way
// that cannot be read is moved aside, never deleted, and the game starts a
// fresh one. A save waits only briefly for the lock that other programs
// writing the file take, and gives up rather than hold the game. Section and
// key names are compared without regard to case and written in lower case.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // The empty text when there is no such value or no usable file.
    QString value(const QString& section, const QString& key);
    // Whether the value reached the file.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // What a thing moved aside is called beside the original.
    static QString asideName(const QString& path) { return path + QStringLiteral(".unreadable"); }

    // Another writer holds the lock for the moment of a write; longer than
    // this the game does not wait, and a lock left this old is taken over.
    static constexpr std::chrono::milliseconds lockWait{500};
    static constexpr std::chrono::seconds staleLock{10};

private:
    bool usable();

    QString path_;
    bool checked_ = false;
    bool usable_ = false;
};

} // namespace quorindale
