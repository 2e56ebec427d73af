#include "qt/services/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace quorindale {
namespace {

QString folded(const QString& section, const QString& key)
{
    return section.toLower() + QLatin1Char('/') + key.toLower();
}

// The game's own spelling wins over one written by hand in another case.
QString lookUp(const QSettings& store, const QString& name)
{
    if (store.contains(name))
        return store.value(name).toString();
    const QStringList keys = store.allKeys();
    for (const QString& stored : keys) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return store.value(stored).toString();
    }
    return {};
}

// Renames what is in the way to a free name that says why it was moved.
bool moveAside(const QString& path)
{
    QString aside = SettingsFile::asideName(path);
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        if (n > 1000)
            return false;
        aside = SettingsFile::asideName(path) + QLatin1Char('-') + QString::number(n);
    }
    return QDir().rename(path, aside);
}

bool readable(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    return !file.isDir() && QSettings(path, QSettings::IniFormat).status() == QSettings::NoError;
}

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

bool SettingsFile::usable()
{
    if (checked_)
        return usable_;
    checked_ = true;
    const QFileInfo folder(QFileInfo(path_).absolutePath());
    if (folder.exists() && !folder.isDir() && !moveAside(folder.absoluteFilePath()))
        return usable_ = false;
    usable_ = readable(path_) || (moveAside(path_) && readable(path_));
    return usable_;
}

QString SettingsFile::value(const QString& section, const QString& key)
{
    if (!usable())
        return {};
    return lookUp(QSettings(path_, QSettings::IniFormat), folded(section, key));
}

bool SettingsFile::setValue(const QString& section, const QString& key, const QString& value)
{
    if (!usable() || !QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    // QSettings waits for its lock without end, so it never writes the file
    // itself: it edits a copy in a folder of this save's own, under this
    // lock, and the copy replaces the file whole.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLock);
    if (!lock.tryLock(lockWait))
        return false;
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    if (QFileInfo::exists(path_) && !QFile::copy(path_, copy))
        return false;
    {
        QSettings store(copy, QSettings::IniFormat);
        if (store.status() != QSettings::NoError)
            return false;
        // Names written by hand in another case become the game's own, so
        // the file holds each of them once.
        const QString name = folded(section, key);
        const QStringList keys = store.allKeys();
        for (const QString& stored : keys) {
            if (stored.section(QLatin1Char('/'), 0, 0).compare(section, Qt::CaseInsensitive) != 0 ||
                stored == stored.toLower())
                continue;
            const QVariant kept = store.value(stored);
            store.remove(stored);
            if (!store.contains(stored.toLower()))
                store.setValue(stored.toLower(), kept);
        }
        store.setValue(name, value);
        store.sync();
        // Bytes the reader made junk keys of, as when the file was first
        // read, are reported again as a format error; the copy is written.
        if (store.status() == QSettings::AccessError)
            return false;
    }
    QFile edited(copy);
    if (!edited.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = edited.readAll();
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace quorindale
