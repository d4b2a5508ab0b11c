// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's texts and numbers as the window shows them.
#include "core/numbertext.h"
#include "core/units.h"
#include "ui/language.h"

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

// A unit of core/units.h as the window writes it, in the program's
// language ("tr/mn" is "rpm" in English); other texts as they are.
inline QString unitQString(std::string_view unit)
{
    // The units, for the translation files.
    [[maybe_unused]] static const char* const kUnits[] = {
        QT_TRANSLATE_NOOP("asserv::Units", "tr/mn"), QT_TRANSLATE_NOOP("asserv::Units", "degrès"),
        QT_TRANSLATE_NOOP("asserv::Units", "degrés")};
    if (unit.empty()) return {};
    return translate("asserv::Units", std::string(unit).c_str());
}

// A read-out as the study writes it: a final read-out's unit ("0  tr/mn",
// "0 degrès") in the program's language.
inline QString readoutQString(const std::string& text)
{
    for (std::string_view suffix : {kFinalSpeedSuffix, kFinalAngleSuffix})
        if (text.size() >= suffix.size() && std::string_view(text).substr(text.size() - suffix.size()) == suffix) {
            const std::string_view unit = suffix.substr(suffix.find_first_not_of(' '));
            return QString::fromStdString(text.substr(0, text.size() - unit.size())) + unitQString(unit);
        }
    return QString::fromStdString(text);
}

} // namespace asserv
