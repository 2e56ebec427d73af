// Prints what the web site has to agree with, as JSON, for the browser test
// of the site: the addresses the game opens, the categories with their
// captions and word counts and the letters of the keyboard, as the game has
// them.
#include "data/categories.h"
#include "data/word_lists.h"
#include "tests/site/game_pages.h"
#include "window/letters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

using namespace quorindale;

namespace {

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

int main()
{
    QJsonArray addresses;
    for (const std::u16string& address : addressesTheGameOpens())
        addresses.append(toQString(address));

    QJsonArray categories;
    for (int category = 0; category < categoryCount; ++category) {
        categories.append(QJsonObject{
            {QStringLiteral("caption"), toQString(categoryCaptions[category])},
            {QStringLiteral("words"), static_cast<int>(wordList(category).size())},
        });
    }

    QJsonArray letters;
    for (const char16_t letter : keyboardAlphabet)
        letters.append(QString(QChar(letter)));

    const QJsonObject facts{
        {QStringLiteral("addresses"), addresses},
        {QStringLiteral("categories"), categories},
        {QStringLiteral("keyboardLetters"), letters},
    };
    std::fputs(QJsonDocument(facts).toJson().constData(), stdout);
    return 0;
}
