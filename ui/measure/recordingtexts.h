// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of a recording's preview and of its reading errors, in the
// program's language: what cannot be read and where, the layout, the
// encoding and the separator the file was understood with, a unit
// supposed.
#include "core/measure/recording.h"

#include <QString>

namespace asserv::measure {

// What could not be read and where (line, column), for the user; the
// file's name, when given, in the message that it cannot be opened.
QString readErrorMessage(const ReadError& error, const QString& fileName = {});
// "tableau", "export d'acquisition (une colonne de temps par courbe)",
// "oscilloscope (deux lignes d'en-tête)" ...
QString layoutName(Layout layout);
// "UTF-8", "Windows-1252", "ISO-8859-1".
QString encodingName(Encoding encoding);
// "point-virgule", "virgule", "tabulation", "espace"; the character itself
// for any other.
QString separatorName(char separator);
// "point", "virgule".
QString decimalMarkName(char mark);
// Why the unit of a column (1-based) was supposed, one sentence; empty
// when it was read in the file.
QString assumedUnitText(const Recording& recording, int column);

} // namespace asserv::measure
