// Every page the game opens has its page in site/, at the address's path, so
// the published site answers each link of the game.
#include "tests/site/game_pages.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace quorindale {
namespace {

TEST(SitePaths, EveryAddressTheGameOpensHasItsPage)
{
    const std::vector<std::u16string> addresses = addressesTheGameOpens();
    ASSERT_EQ(addresses.size(), 3u) << "the home page, the help page and the word-suggestion page";

    for (const std::u16string& address : addresses) {
        const QUrl url(QString::fromStdU16String(address));
        ASSERT_TRUE(url.isValid()) << url.toString().toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        QString path = url.path();
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        const QString page = QStringLiteral(QUORINDALE_SITE_DIR) + path + QStringLiteral("index.html");
        EXPECT_TRUE(QFileInfo(page).isFile()) << url.toString().toStdString() << " has no page " << page.toStdString();
    }
}

} // namespace
} // namespace quorindale
