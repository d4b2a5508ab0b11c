// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/stability.h"

#include "core/loop/factors.h"

#include "core/floaterror.h"
#include "core/loop/frequency.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

namespace asserv::loop {

namespace {

// A root on or right of the imaginary axis (to rounding: a root on the
// axis is a marginal loop, counted as unstable).
bool rightHalf(std::complex<long double> z)
{
    return z.real() >= -1e3L * LDBL_EPSILON * std::max(1.0L, std::abs(z));
}

int unstableRoots(const Polynomial& p, bool countAxis)
{
    if (p.degree() < 1) return 0;
    int n = 0;
    for (const auto& z : roots(p)) {
        if (z == std::complex<long double>(0, 0)) continue; // the integrators: left out by the contour
        if (countAxis ? rightHalf(z) : z.real() > 1e3L * LDBL_EPSILON * std::max(1.0L, std::abs(z))) ++n;
    }
    return n;
}

struct NyquistCount {
    int clockwise = 0;
    bool marginal = false; // L(j omega) goes through -1
};

// Clockwise encirclements of -1 by L over the whole contour: twice those of
// omega > 0 (the negative pulsations mirror them), with the small
// half-circle around the integrators' poles at p = 0, which L maps to a
// clockwise arc of n times 180 degrees at infinite radius.
NyquistCount nyquist(const Loop& loop, const Margins& margins)
{
    const detail::Factored f = detail::factored(loop);
    // Below the margins' band the phase is still its low-frequency value
    // but for the factors' first-order drift.
    const long double epsilon = marginBand(loop).from;
    NyquistCount count;
    const long double start = f.phaseDeg(epsilon);      // just after 0+
    const long double drift = start - f.lowPhaseDeg(); // the factors' phase near 0
    if (drift == 0) count.marginal = true;
    if (f.integrators > 0) {
        // From 2 phi0 + 180 n - start down to start: each passage through
        // 180 mod 360 crosses the negative real axis far left of -1.
        const long double high = 2 * f.lowPhaseDeg() + 180 * f.integrators - start;
        for (long double level = 180 + 360 * std::floor((high - 180) / 360); level > start; level -= 360)
            if (level < high) ++count.clockwise;
    } else if (f.gain < 0 && std::fabs(f.gain) >= 1) {
        // L(0) = K on the axis left of -1: the curve crosses it at omega = 0.
        if (std::fabs(f.gain) == 1) count.marginal = true;
        count.clockwise += drift < 0 ? 1 : -1;
    }
    // The margins list every phase crossing where |L| > 1 (below the last
    // 0 dB crossing).
    for (const Crossing& c : margins.crossings) {
        if (c.kind != CrossingKind::phase) continue;
        if (c.gainDb == 0) count.marginal = true;
        if (c.gainDb <= 0) continue;
        // Decreasing phase there: from below the axis to above it, left of -1: clockwise.
        const long double before = f.phaseDeg(c.omega * (1 - 1e-9L)), after = f.phaseDeg(c.omega * (1 + 1e-9L));
        count.clockwise += after < before ? 2 : -2;
    }
    return count;
}

} // namespace

static std::vector<std::complex<long double>> closedLoopPolesUnchecked(const Loop& loop)
{
    validate(loop);
    if (loop.process.delay > 0) throw LoopError(LoopError::Kind::delayForPoles);
    const Rational l = openLoopRational(loop);
    return roots(l.den + l.num);
}

static Stability stabilityUnchecked(const Loop& loop)
{
    validate(loop);
    Stability s;
    const Rational l = openLoopRational(loop);
    s.openLoopUnstable = unstableRoots(l.den, false);
    s.byNyquist = loop.process.delay > 0;
    const Margins m = margins(loop);
    if (s.byNyquist) {
        const NyquistCount n = nyquist(loop, m);
        s.encirclements = n.clockwise;
        s.closedLoopUnstable = s.openLoopUnstable + n.clockwise;
        s.stable = s.closedLoopUnstable == 0 && !n.marginal;
    } else {
        int unstable = 0;
        for (const auto& z : closedLoopPoles(loop))
            if (rightHalf(z)) ++unstable;
        s.closedLoopUnstable = unstable;
        s.encirclements = unstable - s.openLoopUnstable;
        s.stable = unstable == 0;
    }
    const bool marginsSayStable = (!m.gainMarginDb || *m.gainMarginDb > 0) && (!m.phaseMarginDeg || *m.phaseMarginDeg > 0);
    s.marginsDisagree = marginsSayStable != s.stable;
    return s;
}

int nyquistEncirclements(const Loop& loop) { return nyquist(loop, margins(loop)).clockwise; }

std::vector<std::complex<long double>> closedLoopPoles(const Loop& loop)
{
    return detail::checked([&] { return closedLoopPolesUnchecked(loop); });
}

Stability stability(const Loop& loop)
{
    return detail::checked([&] { return stabilityUnchecked(loop); });
}

} // namespace asserv::loop
