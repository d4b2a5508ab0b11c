// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analysis commands of the study-table tool, for teachers preparing a
// Bode diagram, a pole map or the reduced charts of the second order:
//   study-table first|second ... --bode [--from W --to W --points N]
//       omega,gain_db,phase_deg (log-spaced pulsations, by default 201 of
//       them two decades either side of the corner);
//   study-table first|second ... --poles
//       re,im (one line per pole);
//   study-table reduced-time [--from Z --to Z --points N]
//       zeta,tr5_omega0,d1 (log-spaced dampings, by default 201 from 0.01
//       to 10; d1 empty from zeta = 1 on).
// Numbers with "." and 21 significant digits.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace asserv {

// The help lines of these commands, after the tool's own.
std::string analysisHelp();

// Runs an analysis command, or returns nothing when the arguments are not
// one (no --bode or --poles, not reduced-time): the tool then goes on as
// before. The status is one of StudyTableStatus.
std::optional<int> runAnalysisCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace asserv
