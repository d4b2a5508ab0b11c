// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The precision table of the corrected loop: the steady-state error e =
// reference - output for a unit step, a unit ramp t and a parabola t^2/2,
// from the class of the loop and its constant (Kp, Kv or Ka =
// lim p^class L(p)). Class 0: step error 1/(1 + K); class 1: ramp 1/Kv;
// class 2: parabola 1/Ka; zero below the class, infinite above. Undefined
// for an unstable loop (there is no steady state).
#include "core/loop/loop.h"

namespace asserv::loop {

enum class ErrorKind { zero, finite, infinite, undefined };

struct SteadyError {
    ErrorKind kind = ErrorKind::zero;
    long double value = 0; // when finite
};

struct Precision {
    int loopClass = 0;
    long double constant = 0; // Kp (class 0), Kv (1), Ka (2): lim p^class L(p)
    SteadyError step, ramp, parabola;
    bool unstable = false;
};

Precision precision(const Loop& loop);

} // namespace asserv::loop
