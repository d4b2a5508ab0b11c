// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of a recording and the segment of one step: where the input
// (or, without an input column, the output) jumps from one level to
// another, and for the step the user picked, the samples of its response,
// its baseline and its final value, which the user may then move by hand.
#include "core/measure/recording.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace asserv::measure {

struct Step {
    // Where the step's response begins: on the input, the first sample at
    // the new level; on the output, the last sample on the old level (the
    // output has left it at the next one).
    std::size_t index = 0;
    double t0 = 0; // its time
    // The levels of the signal the step was found on, before and after it:
    // the input's, or the output's when there is no input column.
    double levelBefore = 0, levelAfter = 0;
    bool fromInput = false;
};

// The steps of the input (where it changes by more than its noise and
// stays changed) or, without an input, of the output; in time order, none
// when the signal stays on one level. On the output, a step is only found
// once the response to the previous one has settled.
std::vector<Step> findSteps(const Signals& recorded);

// A step's response and the values read on it.
struct Segment {
    std::size_t begin = 0, end = 0; // samples [begin, end) after the step
    std::size_t baselineBegin = 0;  // the baseline is read on [baselineBegin, begin)
    double t0 = 0;
    double baseline = 0;   // mean output before the step
    double finalValue = 0; // mean output over the last 10 % of the segment
    // The input's levels around the step; without an input column, 0 and
    // the step size the user typed.
    double inputBefore = 0, inputAfter = 0;
};

// The segment of step k: from the step to the next step or the end of the
// file; its baseline is the mean of the output from the previous step (or
// the file's start) to this one, its final value the mean over the
// segment's last 10 %. Without any step (steps empty), the whole recording
// from its first sample. Throws std::out_of_range for k beyond the steps.
Segment segmentOf(const Signals& recorded, const std::vector<Step>& steps, std::size_t k,
                  double typedInputStep = 1);

// The segment after the user moved a marker: a new step instant (the
// segment then begins at the first sample at or after it, the end and the
// baseline's start unchanged), a baseline or a final value set by hand.
// What is not given is read again from the samples.
Segment adjusted(const Signals& recorded, const Segment& segment, std::optional<double> t0,
                 std::optional<double> baseline, std::optional<double> finalValue);

} // namespace asserv::measure
