#include "qt/services/settings_file.h"

#include "qt/services/owned_folder.h"
#include "qt/services/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <dirent.h>
#include <string_view>
#include <unistd.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace quorindale {
namespace {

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

std::optional<SettingsText> SettingsFile::read()
{
    const RegularFile file(path_);
    const RegularFile::Kind kind = file.kind(sizeLimit);
    if (kind == RegularFile::Kind::Regular) {
        if (const std::optional<QByteArray> bytes = file.read(sizeLimit)) {
            if (std::optional<SettingsText> text = SettingsText::parse(*bytes))
                return text;
        }
    }
    // Another user's folder is only read: nothing in it is moved.
    if (kind != RegularFile::Kind::Missing && (!writable_ || !file.setAside()))
        return std::nullopt;
    return SettingsText::parse({});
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

// What a version that edited a copy of the settings in the temporary folder
// left there when its save was cut short: a folder of the user's own,
// named after the game, holding that copy alone and older than any save.
void SettingsFile::removeOldCopies()
{
    // Names compared by hand: a name filter is a regular expression, and
    // compiling it loaded the expression library into every start.
    const QByteArray temporaryPath = QFile::encodeName(QDir::tempPath());
    DIR* listing = ::opendir(temporaryPath.constData());
    if (listing == nullptr)
        return;
    constexpr std::string_view prefix = "Quorindale-";
    constexpr std::size_t uniqueLength = 6; // the Xs of the folder's pattern
    std::vector<QByteArray> folders;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + uniqueLength && name.substr(0, prefix.size()) == prefix)
            folders.push_back(temporaryPath + '/' + QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
    ::closedir(listing);
    for (const QByteArray& folder : folders) {
        struct stat status {};
        if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
            ageOf(status) < staleLock)
            continue;
        const QStringList inside = QDir(QFile::decodeName(folder))
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!inside.isEmpty() && inside != QStringList{QStringLiteral("copy.ini")})
            continue;
        const QByteArray copy = folder + "/copy.ini";
        if (!inside.isEmpty() && (::lstat(copy.constData(), &status) != 0 || !S_ISREG(status.st_mode)))
            continue;
        if (!inside.isEmpty())
            ::unlink(copy.constData());
        ::rmdir(folder.constData());
    }
}

bool SettingsFile::usable()
{
    if (checked_)
        return usable_;
    checked_ = true;
    if (path_.isEmpty()) // no home to keep it in
        return usable_ = false;
    const QFileInfo folder(QFileInfo(path_).absolutePath());
    notOurs_ = whyNotOurs(folder.absoluteFilePath());
    writable_ = !notOurs_;
    if (writable_)
        removeOldCopies();
    if (writable_ && folder.exists() && !folder.isDir() && !RegularFile(folder.absoluteFilePath()).setAside())
        return usable_ = false;
    std::optional<SettingsText> text = read();
    if (!text)
        return usable_ = false;
    text_ = std::move(*text);
    readFrom_ = stateOf(path_);
    // A save cut short by the end of its process left a hidden file beside
    // the settings; it goes now, unless another program is saving.
    if (writable_ && QFileInfo(folder.absoluteFilePath()).isDir()) {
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
        text_ = read().value_or(SettingsText{});
        readFrom_ = stateOf(path_);
    }
    return text_.value(section, key);
}

bool SettingsFile::setValues(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    if (!usable())
        return false;
    if (!writable_) {
        if (!std::exchange(toldNotOurs_, true))
            std::fprintf(stderr, "quorindale: the settings are not saved in %s: %s\n",
                         QFile::encodeName(QFileInfo(path_).absolutePath()).constData(),
                         notOurs_.value_or(QString()).toLocal8Bit().constData());
        return false;
    }
    if (!makeOwnFolder(QFileInfo(path_).absolutePath()))
        return false;
    // Read, edited and written under the lock, so that what another
    // program saved a moment ago is kept and its save never falls between.
    QLockFile lockFile(lockPath());
    lockFile.setStaleLockTime(staleLock);
    if (!lock(lockFile, lockPath(), lockWait))
        return false;
    const RegularFile file(path_);
    file.removeLeftovers();
    std::optional<SettingsText> text = read();
    if (!text)
        return false;
    text->setValues(section, values);
    if (!file.write(text->bytes()))
        return false;
    readFrom_.clear();
    return true;
}

} // namespace quorindale
