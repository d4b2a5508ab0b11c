// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the in-process tests of the study-table tool share: the tool run on
// its arguments with both streams captured, its output cut into lines and
// CSV fields, a field read back as a number, and the significant digits a
// number is written with.
#include "tools/study-table/studytable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace asserv::studytabletest {

// The fields of a CSV line; a line ending in "," ends with an empty field.
inline std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string x; std::getline(in, x, ',');) f.push_back(x);
    if (!line.empty() && line.back() == ',') f.push_back({});
    return f;
}

// What one run of the tool gave.
struct Run {
    int status = 0;
    std::string out, err;
    std::vector<std::string> lines;              // the output's lines
    std::string header;                          // the first of them
    std::vector<std::vector<std::string>> rows;  // the fields of each line after the header
};

inline Run run(std::vector<std::string_view> args)
{
    std::ostringstream out, err;
    Run r;
    r.status = asserv::runStudyTable(args, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    if (!r.lines.empty()) r.header = r.lines.front();
    for (std::size_t n = 1; n < r.lines.size(); ++n) r.rows.push_back(fields(r.lines[n]));
    return r;
}

// The field as a number; a failure if anything of it is left unread.
inline long double value(const std::string& field)
{
    std::size_t used = 0;
    const long double v = std::stold(field, &used);
    EXPECT_EQ(used, field.size()) << field;
    return v;
}

// The significant digits of a number as written, its exponent left out.
inline int significantDigits(const std::string& number)
{
    int digits = 0;
    bool leading = true;
    for (char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

} // namespace asserv::studytabletest
