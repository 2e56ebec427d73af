#include "qt/services/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorindale {
namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool exists(const QByteArray& path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

// A hidden name that says whose temporary file it is: fontconfig skips
// every name that starts with a dot, whatever the file holds.
QString leftoverPrefix(const QString& name)
{
    return QLatin1Char('.') + name + QLatin1Char('.');
}

constexpr int randomLength = 6; // mkostemp's XXXXXX

} // namespace

RegularFile::Kind RegularFile::kind(qint64 sizeLimit) const
{
    const QByteArray path = encoded(path_);
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return exists(path) ? Kind::Other : Kind::Missing; // a link to nowhere, or in a circle
    if (!S_ISREG(status.st_mode) || status.st_size > sizeLimit)
        return Kind::Other;
    return Kind::Regular;
}

int RegularFile::open(qint64 sizeLimit) const
{
    const QByteArray path = encoded(path_);
    // Opening a device or a pipe can wait or have effects of its own: only
    // what is a regular file before and after opening is read.
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > sizeLimit)
        return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > sizeLimit) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> RegularFile::readStart(qint64 count, qint64* size) const
{
    const int fd = open(LLONG_MAX);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        QByteArray read(static_cast<qsizetype>(std::min<qint64>(count, status.st_size)), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < read.size()) {
            const ssize_t n = ::pread(fd, read.data() + got, static_cast<size_t>(read.size() - got), got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got == read.size()) {
            bytes = std::move(read);
            if (size != nullptr)
                *size = status.st_size;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<QByteArray> RegularFile::read(qint64 sizeLimit) const
{
    qint64 size = 0;
    std::optional<QByteArray> bytes = readStart(sizeLimit + 1, &size);
    if (!bytes || size > sizeLimit)
        return std::nullopt;
    return bytes;
}

bool RegularFile::holds(QByteArrayView bytes) const
{
    const int fd = open(LLONG_MAX);
    if (fd < 0)
        return false;
    struct stat status {};
    bool same = ::fstat(fd, &status) == 0 && status.st_size == bytes.size();
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qsizetype at = 0;
    while (same && at < bytes.size()) {
        const ssize_t n = ::pread(fd, piece.data(), static_cast<size_t>(std::min(piece.size(), bytes.size() - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        same = n > 0 && std::memcmp(piece.constData(), bytes.data() + at, static_cast<size_t>(n)) == 0;
        at += n > 0 ? n : 0;
    }
    ::close(fd);
    return same;
}

QString RegularFile::target() const
{
    const QFileInfo link(path_);
    if (!link.isSymLink())
        return path_;
    return link.canonicalFilePath(); // empty for a link to nowhere
}

bool RegularFile::write(const QByteArray& contents) const
{
    const Kind there = kind(LLONG_MAX);
    if (there == Kind::Other)
        return false;
    const QString file = there == Kind::Regular ? target() : path_;
    if (file.isEmpty())
        return false;
    // The new file takes the old one's name, and with it would take the
    // running user as its owner: another user's file is not replaced.
    struct stat old {};
    const bool replacing = ::stat(encoded(file).constData(), &old) == 0;
    if (replacing && old.st_uid != ::geteuid())
        return false;
    const QFileInfo info(file);
    QByteArray temporary = encoded(info.absolutePath() + QLatin1Char('/') + leftoverPrefix(info.fileName()) +
                                   QString(randomLength, QLatin1Char('X')));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = true;
    // A replaced file keeps its group and permissions; a new one gets the
    // usual ones.
    struct stat made {};
    if (replacing) {
        written = ::fstat(fd, &made) == 0 && (made.st_gid == old.st_gid || ::fchown(fd, -1, old.st_gid) == 0) &&
                  ::fchmod(fd, old.st_mode & 07777) == 0;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        written = ::fchmod(fd, 0666 & ~mask) == 0;
    }
    for (qsizetype done = 0; written && done < contents.size();) {
        const ssize_t n = ::write(fd, contents.constData() + done, static_cast<size_t>(contents.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            written = false;
        else
            done += n;
    }
    // A full disk may show only here, when the blocks are really given.
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), encoded(file).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The new name itself lasts through a power cut only once the folder is
    // synced; the file is in place either way.
    const int folder = ::open(encoded(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void RegularFile::removeLeftovers() const
{
    const QString file = kind(LLONG_MAX) == Kind::Regular ? target() : path_;
    const QFileInfo info(file);
    const QString prefix = leftoverPrefix(info.fileName());
    QDir folder(info.absolutePath());
    // Compared by hand: a name filter is a regular expression, and compiling
    // the first one loads and starts the expression library, half a
    // megabyte, on every start of the game.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + randomLength || !name.startsWith(prefix))
            continue;
        struct stat status {};
        const QByteArray leftover = encoded(folder.filePath(name));
        if (::lstat(leftover.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(leftover.constData());
    }
}

bool RegularFile::setAside() const
{
    QString aside = asideName(path_);
    for (int n = 2; exists(encoded(aside)); ++n) {
        if (n > 1000)
            return false;
        aside = asideName(path_) + QLatin1Char('-') + QString::number(n);
    }
    return ::rename(encoded(path_).constData(), encoded(aside).constData()) == 0;
}

} // namespace quorindale
