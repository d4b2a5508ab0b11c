// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The closed-loop time responses: output and error for a unit step or a
// unit ramp reference, with an optional step disturbance at the process's
// input. Without a delay the loop is rational and the response is exact:
// a state-space form of the closed loop stepped by its matrix exponential
// (scaling and squaring in extended precision), input by input. With a
// delay the corrector and process are integrated with the delay's input
// taken from the history (method of steps): each step exact for the linear
// part (matrix exponential) and a cubic in time for the delayed input,
// steps small enough for an accuracy of 1e-6 of the final value (a step
// of 0.04 over the fastest pole or crossover of the loop; at most 300000
// steps over the span, beyond which very fast modes are followed less
// closely; a span beyond 300000 delays is refused, LoopError delaySpan).
// The last delayed reference response integrated is kept (one a thread)
// and integrated further when a longer span is asked: the step values and
// the drawn response of the same loop share it, read back exactly as a
// fresh integration would give them.
#include "core/loop/loop.h"

#include <optional>
#include <vector>

namespace asserv::loop {

enum class Reference { step, ramp };

// A step of `size` at the process's input from time `at` (s, >= 0).
struct Disturbance {
    long double size = 0;
    long double at = 0;
};

struct ResponsePoint {
    long double t = 0;
    long double reference = 0;
    long double output = 0;
    long double error = 0; // reference - output
};

// `points` samples from 0 to `to` (to > 0, points >= 2; else LoopError
// range). An unstable loop's response stops at the first sample whose
// output goes beyond 1e300 in magnitude (fewer points than asked), so that
// nothing overflows into an infinity or a NaN.
std::vector<ResponsePoint> closedLoopResponse(const Loop& loop, Reference reference, long double to, int points,
                                              Disturbance disturbance = {});

// The step response's values (unit step, no disturbance): final value and
// static error; tr5 the last exit from the +-5 % band around the final
// value; the first overshoot D1 (%) at t1 with its peak value, when the
// response goes above the final value. Refined beyond any sampling.
// nullopt when the loop is unstable.
struct StepValues {
    long double finalValue = 0;
    long double staticError = 0;
    std::optional<long double> tr5, d1, t1, peak;
};
std::optional<StepValues> closedLoopStepValues(const Loop& loop);

// A time span long enough to see the step response settle: about 10 times
// the slowest time constant of the closed loop (or of the process when the
// loop is unstable), with the delay added.
long double settlingSpan(const Loop& loop);

} // namespace asserv::loop
