// Every page the game opens, and every address on the game's site that its
// metainfo, manual page, README and issue forms name, has its file in site/
// at the address's path: the site is published at the root of its address,
// so the published site answers each of them.
#include "tests/site/game_pages.h"
#include "window/web_site.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QUrl>

namespace quorindale {
namespace {

const QString siteDir = QStringLiteral(QUORINDALE_SITE_DIR);
const QString sourceDir = QStringLiteral(QUORINDALE_SOURCE_DIR);

QString site() { return QString::fromStdU16String(std::u16string(webSite)); }

// The file of site/ that the published site answers the address with: a
// file by its name, a folder (or a path without a file name) by its page.
QString fileFor(const QUrl& url)
{
    QString path = url.path();
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (path.endsWith(QLatin1Char('/')))
        return siteDir + path + QStringLiteral("index.html");
    const QString file = siteDir + path;
    if (QFileInfo(file).isDir() || QFileInfo(file).suffix().isEmpty())
        return file + QStringLiteral("/index.html");
    return file;
}

QString contentsOf(const QString& relativePath)
{
    QFile file(sourceDir + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The addresses on the game's site in a text, however it quotes them.
QStringList siteAddressesIn(const QString& text)
{
    const QRegularExpression pattern(QRegularExpression::escape(site()) + QStringLiteral(R"([^\s"'<>`)\]]*)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        QString address = match.captured(0);
        // The end of the sentence the address stands in.
        while (address.endsWith(QLatin1Char('.')) || address.endsWith(QLatin1Char(',')) ||
               address.endsWith(QLatin1Char(';')) || address.endsWith(QLatin1Char(':')))
            address.chop(1);
        found << address;
    }
    return found;
}

TEST(SitePaths, EveryAddressTheGameOpensHasItsPage)
{
    const std::vector<std::u16string> addresses = addressesTheGameOpens();
    ASSERT_EQ(addresses.size(), 3u) << "the home page, the help page and the word-suggestion page";

    for (const std::u16string& address : addresses) {
        const QUrl url(QString::fromStdU16String(address));
        ASSERT_TRUE(url.isValid()) << url.toString().toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_TRUE(QFileInfo(fileFor(url)).isFile())
            << url.toString().toStdString() << " has no page " << fileFor(url).toStdString();
    }
}

TEST(SitePaths, EveryAddressOnTheSiteThatTheShippedFilesNameHasItsFile)
{
    // Each file, and an address it must name, so that a file that lost its
    // addresses (or a pattern that no longer finds them) does not pass empty.
    const struct {
        const char* file;
        QString mustName;
    } files[] = {
        {"assets/io.github.quorindale.Quorindale.metainfo.xml.in", site() + QStringLiteral("/page/Fix-Persian")},
        {"docs/quorindale.6", site()},
        {"README.md", site()},
        {"docs/development.md", site()},
        {".github/ISSUE_TEMPLATE/config.yml", site() + QStringLiteral("/page/Fix-Persian")},
    };
    for (const auto& [name, mustName] : files) {
        const QString text = contentsOf(QString::fromLatin1(name));
        ASSERT_FALSE(text.isEmpty()) << name;
        const QStringList addresses = siteAddressesIn(text);
        EXPECT_TRUE(addresses.contains(mustName)) << name << " does not name " << mustName.toStdString();
        for (const QString& address : addresses) {
            const QUrl url(address);
            EXPECT_TRUE(QFileInfo(fileFor(url)).isFile())
                << name << " names " << address.toStdString() << ", which site/ lacks (" << fileFor(url).toStdString()
                << ")";
        }
    }
}

// A PNG's size, from its header.
QSize pngSize(const QString& file)
{
    QFile png(file);
    if (!png.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = png.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    const auto at = [&](int offset) {
        return (static_cast<quint8>(head[offset]) << 24) | (static_cast<quint8>(head[offset + 1]) << 16) |
               (static_cast<quint8>(head[offset + 2]) << 8) | static_cast<quint8>(head[offset + 3]);
    };
    return QSize(static_cast<int>(at(16)), static_cast<int>(at(20)));
}

TEST(SitePaths, TheMetainfosScreenshotsAreOnTheSiteAtTheirStatedSize)
{
    const QString metainfo = contentsOf(QStringLiteral("assets/io.github.quorindale.Quorindale.metainfo.xml.in"));
    const QRegularExpression image(QStringLiteral(R"re(<image type="source" width="(\d+)" height="(\d+)">([^<]+)</image>)re"));
    int screenshots = 0;
    for (const QRegularExpressionMatch& match : image.globalMatch(metainfo)) {
        ++screenshots;
        const QString address = match.captured(3);
        const QSize stated(match.captured(1).toInt(), match.captured(2).toInt());
        ASSERT_TRUE(address.startsWith(site() + QLatin1Char('/'))) << address.toStdString();
        const QSize actual = pngSize(fileFor(QUrl(address)));
        EXPECT_EQ(actual, stated) << address.toStdString();
        // The smallest that software centres take.
        EXPECT_GE(actual.width(), 624) << address.toStdString();
        EXPECT_GE(actual.height(), 351) << address.toStdString();
    }
    EXPECT_EQ(screenshots, 3) << "every screenshot states its size";
}

} // namespace
} // namespace quorindale
