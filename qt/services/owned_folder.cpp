/*
 * whyNotOurs cleans the path and refuses one under a missing home folder. It then walks up to the
 * nearest folder that exists and compares that folder's owner with the effective user id.
 * makeOwnFolder creates the folder only after that check passes.
 */
#include "qt/services/owned_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace quorindale {
namespace {

bool below(const QString& path, const QString& folder)
{
    // The added slash keeps /home/ab from counting as below /home/a.
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

std::optional<QString> whyNotOurs(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString home = QDir::cleanPath(QFile::decodeName(qgetenv("HOME")));
    if (home.startsWith(QLatin1Char('/')) && home != QLatin1String("/") && below(path, home) &&
        !QFileInfo(home).isDir())
        return QStringLiteral("the home folder %1 does not exist").arg(home);
    QString existing = path;
    struct stat status {};
    // Each failed stat drops one component; if even / cannot be examined, the path is refused.
    while (::stat(QFile::encodeName(existing).constData(), &status) != 0) {
        if (existing == QLatin1String("/"))
            return QStringLiteral("%1 cannot be reached").arg(path);
        existing = QFileInfo(existing).path();
    }
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user %2, not to this one (%3)")
            .arg(existing)
            .arg(status.st_uid)
            .arg(::geteuid());
    return std::nullopt;
}

bool makeOwnFolder(const QString& folder)
{
    return !whyNotOurs(folder) && QDir().mkpath(folder);
}

} // namespace quorindale
