// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's texts and numbers as the window shows them.
#include "core/numbertext.h"
#include "core/units.h"

#include <QString>

#include <string>
#include <string_view>

namespace asserv {

inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// numberText (core/numbertext.h) as a QString.
inline QString numberQString(long double value, NumberStyle style, const std::string& decimalSeparator)
{
    return QString::fromStdString(numberText(value, style, decimalSeparator));
}

} // namespace asserv
