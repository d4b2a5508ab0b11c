// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The corrected loop's numbers for teachers, as CSV:
//   study-table loop first --gain K --tau T | second --gain K --damping Z --tau2 T
//       [--integrator] [--delay D] --corrector p|pi|lead|pid
//       [--kp KP] [--ti TI] [--td TD] [--filter N] [--lead-ratio A] [--lead-tau TAU]
//   then one of
//       --margins     quantity,value (gain_margin_db, phase_crossover,
//                     phase_margin_deg, gain_crossover, delay_margin, stable,
//                     static_error, ramp_error; inf, none, nan where due)
//       --crossings   kind,omega,gain_db,phase_deg [--from W --to W]
//       --step, --ramp  time,reference,output,error [--to T --points N]
//       --bode, --nichols  omega,phase_deg,gain_db [--from W --to W --points N]
//       --poles       re,im (refused with a delay)
// Numbers with "." and 21 significant digits; a bad argument is a message in
// the program's language and exit status 2, with nothing on the output.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace asserv {

// The help lines of the loop command.
std::string loopHelp();

// Runs `study-table loop ...`, or returns nothing when the arguments do not
// start with "loop". The status is one of StudyTableStatus.
std::optional<int> runLoopCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace asserv
