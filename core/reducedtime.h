// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reduced charts of the second order as courses draw them: the response
// time at 5 % in reduced time, tr5% omega0, and the first overshoot D1
// against the damping zeta. Below zeta = 1 the response time is the exact
// one of the characteristic values (secondOrderCharacteristics); at and
// above 1 it is read off the critically damped and overdamped responses,
// which have their own functions here. Extended precision; faults raised as
// FloatError.
//
// Below zeta = 1 the curve jumps: at zeta_k the k-th extremum of the
// response reaches the band's edge exactly (r^k = 0.05 with
// r = exp(-pi zeta / sqrt(1 - zeta^2))), that is
//   zeta_k = c / sqrt(1 + c^2),  c = ln 20 / (k pi).
// Just below zeta_k the response still leaves the band at that extremum and
// the last exit follows it, at k pi / sqrt(1 - zeta_k^2); from zeta_k on it
// stays inside, and the last exit is the crossing of the band's edge in the
// half-period before. The fastest response lies just above zeta_1, about
// 0.690.
#include <optional>
#include <vector>

namespace asserv {

// Step responses normalised to a final value of 1, in reduced time
// u = omega0 t: critically damped 1 - (1 + u) exp(-u); overdamped (zeta > 1)
// 1 - exp(-zeta u) (cosh(b u) + zeta sinh(b u) / b), b = sqrt(zeta^2 - 1).
long double criticallyDampedStep(long double u);
long double overdampedStep(long double zeta, long double u);

// tr5% omega0 for zeta > 0: below 1 from the underdamped response (the exact
// response time of the characteristic values, with omega0 = 1), at 1 from
// the critically damped one, above 1 from the overdamped one.
long double reducedResponseTime(long double zeta);

// D1 in % for 0 < zeta < 1 (100 exp(-pi zeta / sqrt(1 - zeta^2)), as in the
// characteristic values); none from zeta = 1 on: no overshoot.
std::optional<long double> reducedOvershoot(long double zeta);

// A jump of tr5% omega0: at zeta, from `before` (the limit from below) down
// to `after` (the value at zeta and just above).
struct ReducedTimeJump {
    int extremum = 0;      // k: the extremum that reaches the band's edge
    long double zeta = 0;  // zeta_k
    long double before = 0;
    long double after = 0;
};

// The jumps with from <= zeta_k <= to, in increasing zeta.
std::vector<ReducedTimeJump> reducedTimeJumps(long double from, long double to);

struct ReducedTimePoint {
    long double zeta = 0;
    long double tr5Omega0 = 0;
    std::optional<long double> d1; // %, below zeta = 1 only
};

// n values of zeta log-spaced from `from` to `to` (0 < from < to, n >= 2),
// with their tr5% omega0 and D1.
std::vector<ReducedTimePoint> reducedTimeTable(long double from, long double to, int n);

// The curve to draw: the n log-spaced points and, at each jump, two points
// at its zeta (`before`, then `after`), so that a line through the points in
// order draws the jump as a vertical step and never across it.
std::vector<ReducedTimePoint> reducedTimeCurve(long double from, long double to, int n);

} // namespace asserv
