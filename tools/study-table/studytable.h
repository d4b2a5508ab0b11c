// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The study-table tool: prints the response run of one study as CSV, with
// the numbers the window shows, so that an exercise sheet can be prepared
// from them; or, with --characteristics, the values read off the response
// (final value, time constant, response time, overshoot...) as
// name,value,unit lines.
#include <ostream>
#include <span>
#include <string_view>

namespace asserv {

// Exit statuses of the tool.
enum StudyTableStatus { kTableOk = 0, kTableModelError = 1, kTableUsageError = 2 };

// Runs the tool on its arguments (without the program name). The table goes
// to out; a one-line message goes to err on failure, and nothing to out.
int runStudyTable(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace asserv
