// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/precision.h"

#include "core/loop/factors.h"

#include "core/floaterror.h"
#include "core/loop/stability.h"

namespace asserv::loop {

namespace {

// The error for an input of degree `degree` (0 step, 1 ramp, 2 parabola).
SteadyError errorFor(int degree, int loopClass, long double constant)
{
    if (loopClass > degree) return {ErrorKind::zero, 0};
    if (loopClass < degree) return {ErrorKind::infinite, 0};
    // Reached only when class and degree are equal. A class 0 loop with constant 9 has a step
    // error of 1/(1 + 9) = 0.1; a class 1 loop with constant 4 has a ramp error of 1/4.
    return {ErrorKind::finite, degree == 0 ? 1 / (1 + constant) : 1 / constant};
}

} // namespace

static Precision precisionUnchecked(const Loop& loop)
{
    const detail::Factored f = detail::factored(loop);
    Precision p;
    p.loopClass = f.integrators;
    p.constant = f.gain;
    p.unstable = !stability(loop).stable;
    // Class and constant are already set, so an unstable loop still reports them; only its three
    // errors are undefined.
    if (p.unstable) {
        p.step = p.ramp = p.parabola = {ErrorKind::undefined, 0};
        return p;
    }
    p.step = errorFor(0, p.loopClass, p.constant);
    p.ramp = errorFor(1, p.loopClass, p.constant);
    p.parabola = errorFor(2, p.loopClass, p.constant);
    return p;
}

Precision precision(const Loop& loop)
{
    // Factoring and the stability test both run inside the wrapper, as for the time responses.
    return detail::checked([&] { return precisionUnchecked(loop); });
}

} // namespace asserv::loop
