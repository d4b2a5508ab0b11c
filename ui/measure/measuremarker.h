// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three values of a step's segment that the student may move by hand on
// the measurement window's curve: the step instant, the baseline before the
// step and the final value after it.
namespace asserv {

enum class MeasureMarker { stepInstant, baseline, finalValue };

} // namespace asserv
