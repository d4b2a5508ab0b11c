// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// study-table identify: a model identified on one step of a lab recording,
// for teachers checking what students read on the curve.
//   study-table identify FILE [--time C] [--output C] [--input C]
//       [--input-step A] [--step N]
//       [--model first|first-delay|second|strejc|integrator]
//       [--method graphical|least-squares] [--segments]
// prints parameter,value,low95,high95,unit,status (the intervals empty for
// the graphical method; the unit from the columns' units; a value that is
// not identified without numbers, its status in words), or with --segments step,t0,input_before,input_after
// for each step found. Columns are numbered from 1; without --time and
// --output, the first and the last numeric columns; without --input and
// --input-step, the column named as the command, if there is one. Numbers
// with "." and 21 significant digits. The warnings go to the error
// stream, one a line, with the remark that a unit of time was supposed.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace asserv {

// The help of the command, and its one line in the tool's help.
std::string identifyHelp();
std::string identifyUsageLine();

// Runs the command on the arguments that follow "identify". Status 0 with
// the table on out; 2 and a message on err, nothing on out, for an
// argument or a file it cannot use; 1 for a fault of the arithmetic.
int runIdentifyCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace asserv
