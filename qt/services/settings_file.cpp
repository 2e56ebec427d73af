#include "qt/services/settings_file.h"

#include "qt/services/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>
#include <sys/stat.h>
#include <thread>

namespace quorindale {
namespace {

QString folded(const QString& section, const QString& key)
{
    return section.toLower() + QLatin1Char('/') + key.toLower();
}

// The game's own spelling wins over one written by hand in another case.
QString lookUp(const QHash<QString, QString>& values, const QString& name)
{
    if (const auto exact = values.constFind(name); exact != values.constEnd())
        return *exact;
    for (auto stored = values.constBegin(); stored != values.constEnd(); ++stored) {
        if (stored.key().compare(name, Qt::CaseInsensitive) == 0)
            return stored.value();
    }
    return {};
}

// Which file the path shows now: a save by another program puts a new file
// in its place.
QByteArray stateOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino)) + ' ' +
           QByteArray::number(qint64(status.st_size)) + ' ' + QByteArray::number(qint64(status.st_mtim.tv_sec)) +
           '.' + QByteArray::number(qint64(status.st_mtim.tv_nsec));
}

// QSettings never touches the file itself: it would wait for the file's
// lock without end, and open whatever stands at its name. It reads and
// edits a copy in a folder of its own.
class Copy {
public:
    explicit Copy(const QByteArray& contents)
    {
        if (!folder_.isValid())
            return;
        QFile file(path());
        written_ = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush();
    }

    bool written() const { return written_; }
    QString path() const { return folder_.filePath(QStringLiteral("copy.ini")); }

private:
    QTemporaryDir folder_;
    bool written_ = false;
};

QHash<QString, QString> valuesIn(const QSettings& store)
{
    QHash<QString, QString> values;
    const QStringList keys = store.allKeys();
    for (const QString& key : keys)
        values.insert(key, store.value(key).toString());
    return values;
}

// The lock QLockFile writes names a process, a program and a host: a few
// dozen bytes.
constexpr qint64 lockSizeLimit = 4096;

// How long ago the thing at the path was last changed, either way round,
// so a time in the future does not make it young for ever.
std::chrono::milliseconds ageOf(const struct stat& status)
{
    using namespace std::chrono;
    const auto changed = system_clock::time_point(duration_cast<system_clock::duration>(
        seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec)));
    const auto age = duration_cast<milliseconds>(system_clock::now() - changed);
    return age < milliseconds(0) ? -age : age;
}

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::asideName(const QString& path)
{
    return RegularFile::asideName(path);
}

std::optional<QHash<QString, QString>> SettingsFile::read(QByteArray* contents)
{
    const RegularFile file(path_);
    const RegularFile::Kind kind = file.kind(sizeLimit);
    if (kind == RegularFile::Kind::Regular) {
        const int fd = file.open(sizeLimit);
        if (fd >= 0) {
            // QSettings reads the very file checked here, through its
            // descriptor, whatever is put at the name meanwhile.
            std::optional<QHash<QString, QString>> values;
            {
                const QString byDescriptor = QStringLiteral("/proc/self/fd/%1").arg(fd);
                const QSettings store(QFileInfo::exists(byDescriptor) ? byDescriptor : path_, QSettings::IniFormat);
                if (store.status() == QSettings::NoError)
                    values = valuesIn(store);
            }
            if (values && contents != nullptr) {
                QFile bytes;
                if (!bytes.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !bytes.seek(0))
                    values.reset();
                else
                    *contents = bytes.read(sizeLimit);
            }
            ::close(fd);
            if (values)
                return values;
        }
    }
    if (kind != RegularFile::Kind::Missing && !file.setAside())
        return std::nullopt;
    if (contents != nullptr)
        contents->clear();
    return QHash<QString, QString>{};
}

bool SettingsFile::lock(QLockFile& lockFile, const QString& lockPath, std::chrono::milliseconds wait)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + wait;
    for (;;) {
        struct stat status {};
        const bool there = ::lstat(QFile::encodeName(lockPath).constData(), &status) == 0;
        if (there && (!S_ISREG(status.st_mode) || status.st_size > lockSizeLimit)) {
            // Not a lock QLockFile makes, whose reading could wait for
            // ever or never end: another program's lock of its own kind,
            // or something in the way. Never read, it counts as held until
            // it is as old as a stale lock, and is then moved aside.
            if (ageOf(status) >= staleLock) {
                if (!RegularFile(lockPath).setAside())
                    return false;
                continue;
            }
            if (steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(20ms);
            continue;
        }
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        return lockFile.tryLock(std::max(left, 0ms));
    }
}

QString SettingsFile::lockPath() const
{
    return path_ + QStringLiteral(".lock");
}

bool SettingsFile::usable()
{
    if (checked_)
        return usable_;
    checked_ = true;
    if (path_.isEmpty()) // no home to keep it in
        return usable_ = false;
    const QFileInfo folder(QFileInfo(path_).absolutePath());
    if (folder.exists() && !folder.isDir() && !RegularFile(folder.absoluteFilePath()).setAside())
        return usable_ = false;
    const std::optional<QHash<QString, QString>> values = read();
    if (!values)
        return usable_ = false;
    values_ = *values;
    readFrom_ = stateOf(path_);
    // A save cut short by the end of its process left a hidden file beside
    // the settings; it goes now, unless another program is saving.
    if (QFileInfo(folder.absoluteFilePath()).isDir()) {
        QLockFile lockFile(lockPath());
        lockFile.setStaleLockTime(staleLock);
        if (lock(lockFile, lockPath(), std::chrono::milliseconds(0)))
            RegularFile(path_).removeLeftovers();
    }
    return usable_ = true;
}

QString SettingsFile::value(const QString& section, const QString& key)
{
    if (!usable())
        return {};
    const QByteArray now = stateOf(path_);
    if (now != readFrom_) {
        values_ = read().value_or(QHash<QString, QString>{});
        readFrom_ = stateOf(path_);
    }
    return lookUp(values_, folded(section, key));
}

bool SettingsFile::setValues(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    if (!usable() || !QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    // Read, edited and written under the lock, so that what another
    // program saved a moment ago is kept and its save never falls between.
    QLockFile lockFile(lockPath());
    lockFile.setStaleLockTime(staleLock);
    if (!lock(lockFile, lockPath(), lockWait))
        return false;
    const RegularFile file(path_);
    file.removeLeftovers();
    QByteArray current;
    if (!read(&current))
        return false;
    const Copy copy(current);
    if (!copy.written())
        return false;
    {
        QSettings store(copy.path(), QSettings::IniFormat);
        // Names written by hand in another case become the game's own, so
        // the file holds each of them once.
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
        for (const auto& [key, value] : values)
            store.setValue(folded(section, key), value);
        store.sync();
        // Bytes the reader made junk keys of, as when the file was first
        // read, are reported again as a format error; the copy is written.
        if (store.status() == QSettings::AccessError)
            return false;
    }
    const std::optional<QByteArray> contents = RegularFile(copy.path()).read(2 * sizeLimit);
    if (!contents || !file.write(*contents))
        return false;
    values_.clear();
    readFrom_.clear();
    return true;
}

} // namespace quorindale
