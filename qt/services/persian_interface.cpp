/*
 * Sets the application's layout right to left and loads Qt's Persian translation of the toolkit's
 * own words from Qt's translations folder.
 */
#include "qt/services/persian_interface.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorindale {

void useRightToLeftLayout()
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

void loadPersianTranslation(QCoreApplication& application)
{
    // The application is the translator's parent, so an installed translator lasts as long as the
    // application; a translator that fails to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // the game still works in the toolkit's English
}

void usePersianInterface(QCoreApplication& application)
{
    useRightToLeftLayout();
    loadPersianTranslation(application);
}

} // namespace quorindale
