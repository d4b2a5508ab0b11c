// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the corrected loop is stable. Without a delay the closed loop is
// rational and its poles decide (roots of den + num of C G, from Eigen's
// eigenvalues of the companion matrix); with a delay it has infinitely many
// poles, and the Nyquist criterion decides: Z = P + N, N the clockwise
// encirclements of -1 by L(j omega), omega from -inf to +inf, around the
// integrators' poles at 0 by a small half-circle on the right. Never the
// margins alone: where their reading and the verdict disagree (a
// conditionally stable loop, whose smallest gain margin is negative), the
// flag says so.
#include "core/loop/loop.h"

#include <complex>
#include <vector>

namespace asserv::loop {

// The closed-loop poles, roots of den(p) + num(p) of C(p) G(p), sorted by
// real part then imaginary part; LoopError delayForPoles with a delay.
std::vector<std::complex<long double>> closedLoopPoles(const Loop& loop);

struct Stability {
    bool stable = false;
    bool byNyquist = false;      // decided by the Nyquist criterion (a delay), else by the poles
    int closedLoopUnstable = 0;  // closed-loop poles with re >= 0 (Z)
    int openLoopUnstable = 0;    // open-loop poles with re > 0 (P)
    int encirclements = 0;       // N = Z - P, clockwise encirclements of -1
    bool marginsDisagree = false; // the margins' reading (both headline margins > 0, or
                                  // infinite) is not the verdict
};

Stability stability(const Loop& loop);

// The Nyquist criterion's N (clockwise encirclements of -1) for any loop,
// with or without a delay; without one it must match the closed-loop
// poles: N = Z - P.
int nyquistEncirclements(const Loop& loop);

} // namespace asserv::loop
