// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// study-table sheet: exercise sheets for teachers, written as PDF (and the
// answer key as PDF and CSV) without a display.
//   study-table sheet --study first|second|both --from N --count C
//                     --output FILE.pdf [--answers FILE.pdf] [--answers-csv FILE.csv]
#include <ostream>
#include <span>
#include <string_view>

namespace asserv {

// Runs the sheet command on the arguments that follow "sheet". Checks
// every argument and every output's folder before anything is written:
// status 2 and a French message on err for a bad argument, status 1 and a
// French message naming the file for a write failure, 0 when every file is
// written. Creates its own QGuiApplication on the offscreen platform.
int runSheetCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace asserv
