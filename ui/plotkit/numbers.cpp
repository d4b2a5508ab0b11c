// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotkit/numbers.h"

#include "ui/language.h"

#include <charconv>

namespace asserv {

namespace {
QChar shownPoint = QLatin1Char(',');
} // namespace

void setShownDecimalPoint(QChar decimalPoint)
{
    shownPoint = decimalPoint;
}

QLocale shownLocale()
{
    // No group separator: "1,000" would read as one where the mark is ","
    // and the numbers shown have few digits (see docs/architecture.md).
    QLocale locale = numberLocale(shownPoint);
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString shownNumber(long double v, int digits)
{
    if (v == 0) return QStringLiteral("0"); // also -0
    QString text = shownLocale().toString(double(v), 'g', digits);
    text.replace(QChar(0x2212), QLatin1Char('-'));
    return text.replace(QStringLiteral("-"), QStringLiteral("−"));
}

QByteArray csvNumber(double v)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? QByteArray(buf, end - buf) : QByteArray();
}

} // namespace asserv
