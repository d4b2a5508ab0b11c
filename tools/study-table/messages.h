// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The study-table tool's texts in the program's language (ui/language.h):
// a translated text with its %1, %2... filled in, as a UTF-8 string.
#include "ui/language.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace asserv {

inline std::string filled(const QString& text, std::initializer_list<std::string_view> values = {})
{
    QString result = text;
    for (std::string_view v : values) result = result.arg(QString::fromUtf8(v.data(), qsizetype(v.size())));
    return result.toStdString();
}

// A message of the core (core/floaterror.cpp) in the program's language.
inline std::string coreMessageText(const char* message) { return coreMessage(message).toStdString(); }

} // namespace asserv
