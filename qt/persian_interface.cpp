#include "qt/persian_interface.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorindale {

void usePersianInterface(QCoreApplication& application)
{
    // The file is mapped, not read: loading it costs next to nothing.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // the game still works in the toolkit's English
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

} // namespace quorindale
