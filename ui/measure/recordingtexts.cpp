// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/recordingtexts.h"

namespace asserv::measure {

QString readErrorMessage(const ReadError& error) { return QString::fromUtf8(error.what()); }
QString layoutName(Layout) { return {}; }
QString encodingName(Encoding) { return {}; }
QString separatorName(char separator) { return QString(QLatin1Char(separator)); }
QString decimalMarkName(char mark) { return QString(QLatin1Char(mark)); }

} // namespace asserv::measure
