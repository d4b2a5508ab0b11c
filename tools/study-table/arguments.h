// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the study-table commands share to read their arguments and write
// their numbers: a misuse (status 2) with its message in the program's
// language, the options given with their values, an option's value read as
// a number or a count of points, a value quoted in a message, and the 21
// significant digits of the tables.
#include "tools/study-table/messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace asserv::arguments {

// A misuse of the command line: the message, then exit status 2.
struct UsageError {
    std::string message;
};

// A value of the tables: 21 significant digits, "." as decimal mark.
inline std::string exact(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

// A user's text quoted in a message (« text »).
inline std::string quoted(std::string_view s)
{
    return filled(translate("asserv::StudyTable", "« %1 »"), {s});
}

// The option's value as a finite number, in extended precision: decimal
// digits with a point, whatever the locale ("0x10" and "1,5" are refused).
inline long double number(std::string_view option, std::string_view text)
{
    long double v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first; // "+2" as "2", not "+-2"
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(v))
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 n'est pas un nombre"), {option, quoted(text)})};
    return v;
}

// The option's value as a number of points, 2 to a million.
inline int count(std::string_view option, std::string_view text)
{
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 2 || n > 1000000)
        throw UsageError{filled(translate("asserv::StudyTable", "option %1 : %2 n'est pas un nombre de points entier de 2 à 1000000"),
                                {option, quoted(text)})};
    return n;
}

// The options given, each with its value; a flag has an empty value.
struct Options {
    std::map<std::string_view, std::string_view> values;
    bool has(std::string_view o) const { return values.count(o) != 0; }
    // The option's number, or the fallback when it is not given.
    long double numberOr(std::string_view o, long double fallback) const
    {
        return has(o) ? number(o, values.at(o)) : fallback;
    }
};

// The options of args: each one of withValue followed by its value, or one
// of flags; an unknown option, one given twice or a value missing is a
// misuse.
inline Options parse(std::span<const std::string_view> args, std::span<const std::string_view> withValue,
                     std::span<const std::string_view> flags)
{
    Options o;
    for (std::size_t a = 0; a < args.size(); ++a) {
        const std::string_view name = args[a];
        const bool isFlag = std::find(flags.begin(), flags.end(), name) != flags.end();
        const bool takesValue = std::find(withValue.begin(), withValue.end(), name) != withValue.end();
        if (!isFlag && !takesValue)
            throw UsageError{filled(translate("asserv::StudyTable", "option inconnue %1"), {quoted(name)})};
        if (o.has(name))
            throw UsageError{filled(translate("asserv::StudyTable", "option %1 donnée deux fois"), {name})};
        if (isFlag) {
            o.values[name] = {};
            continue;
        }
        if (a + 1 >= args.size())
            throw UsageError{filled(translate("asserv::StudyTable", "option %1 : valeur manquante"), {name})};
        o.values[name] = args[++a];
    }
    return o;
}

} // namespace asserv::arguments
