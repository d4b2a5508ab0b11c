// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the windows opened from the study pages (analysis,
// correction, measurement) write numbers: for the user with the regional
// settings' decimal separator, for CSV files with "." and every digit.
#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>

namespace asserv {

// The decimal separator the windows write numbers with: the regional
// settings' one, for the whole program (read once at start; "," until set).
void setShownDecimalPoint(QChar decimalPoint);
// The locale of that separator (language.h's numberLocale), writing no
// group separator: what the charts' axes, the spin boxes and shownNumber use.
QLocale shownLocale();
// A number for the user: `digits` significant digits, that separator, no
// group separator, a true minus sign; "0" for anything equal to zero.
QString shownNumber(long double v, int digits = 4);

// Numbers in CSV: the shortest text that reads back as the same double.
QByteArray csvNumber(double v);

} // namespace asserv
