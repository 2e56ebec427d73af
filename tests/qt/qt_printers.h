#pragma once

// Qt's strings in a failing test, as tests/support/printers.h prints the
// game's: the Persian text itself. Every Qt test file sees this first.

#include "tests/support/printers.h"

#include <QString>

#include <ostream>

// GoogleTest finds a printer beside its type, and QString is in no namespace.
inline void PrintTo(const QString& text, std::ostream* os)
{
    quorindale::printText(text.toStdU16String(), os);
}
