// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/characteristics.h"

#include "core/floaterror.h"

#include <cmath>
#include <numbers>

namespace asserv {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kBand = 0.05L; // half-width of the response-time band, relative to the final value

void requireNonNegative(long double x)
{
    if (x < 0) throw FloatError(FloatError::Kind::InvalidOperation);
}

// The underdamped response normalised to a final value of 1, in scaled time
// u (omega0 = 1): 1 - exp(-zeta u) sin(w u + phase) / w. Its extrema lie at
// u = k pi / w, where it differs from 1 by r^k with r = exp(-pi zeta / w),
// above 1 for odd k and below for even k (k = 0 is the start, at 0).
// Between the extremum k and the next one it moves monotonically toward the
// other side; with v the time elapsed since the extremum k, its distance to
// 1 on the extremum's side is
//   r^k exp(-zeta v) sin(w v + phase) / w,
// falling from r^k at v = 0 to -r^(k+1) at v = pi / w.
struct HalfPeriod {
    long double rk, zeta, w, phase;

    // Distance to 1 on the extremum's side, less the band's half-width.
    long double excess(long double v) const { return rk * std::exp(-zeta * v) * std::sin(w * v + phase) / w - kBand; }
    long double slope(long double v) const { return -rk * std::exp(-zeta * v) * std::sin(w * v) / w; }
};

// Scaled time of the normalised response's last exit from the band
// |s - 1| <= 0.05: after the last extremum outside the band, the one point
// of the following half-period where the response meets the band's edge.
long double lastBandExit(long double zeta, long double w, long double phase)
{
    const long double decay = kPi * zeta / w; // -ln r
    // The last extremum outside the band: the largest k with r^k > 0.05
    // (k = 0, the start, always is). The quotient may be one off either way
    // by rounding; the test on r^k itself decides.
    long double k = std::floor(std::log(1.0L / kBand) / decay);
    if (k > 0 && !(std::exp(-k * decay) > kBand)) k -= 1;
    if (std::exp(-(k + 1) * decay) > kBand) k += 1;
    const HalfPeriod half{std::exp(-k * decay), zeta, w, phase};

    // Newton's method kept inside a shrinking bracket [lo, hi] with the
    // excess positive at lo and not positive at hi; a step that would leave
    // the bracket is replaced by bisection. Ends when the next point is no
    // longer a new one, that is at full precision.
    long double lo = 0, hi = kPi / w, v = hi / 2;
    if (!(half.excess(lo) > 0)) return k * kPi / w; // the extremum touches the band's edge
    for (int step = 0; step < 512; ++step) {
        const long double e = half.excess(v);
        if (e == 0) break;
        (e > 0 ? lo : hi) = v;
        const long double s = half.slope(v);
        long double next = lo + (hi - lo) / 2;
        if (std::fabs(e) < std::fabs(s) * (hi - lo)) { // the Newton step is finite and no longer than the bracket
            const long double newton = v - e / s;
            if (newton > lo && newton < hi) next = newton;
        }
        if (next == v || next == lo || next == hi) break;
        v = next;
    }
    return k * kPi / w + v;
}

} // namespace

FirstOrderCharacteristics firstOrderCharacteristics(long double g, long double t, long double j)
{
    FloatGuard guard;
    requireNonNegative(t);
    FirstOrderCharacteristics c;
    c.finalValue = j * g;
    c.tau = divide(1.0L, t);
    c.s63 = (1.0L - std::exp(-1.0L)) * c.finalValue;
    if (c.finalValue != 0) {
        c.t63 = c.tau;
        c.tr5 = c.tau * std::log(1.0L / kBand);
        c.rise = c.tau * std::log(9.0L);
    }
    guard.check();
    return c;
}

SecondOrderCharacteristics secondOrderCharacteristics(long double g2, long double z2, long double t2, long double j2)
{
    FloatGuard guard;
    requireNonNegative(z2);
    requireNonNegative(t2);
    const long double w = std::sqrt(1.0L - z2 * z2);
    guard.check(); // a damping of magnitude above 1 has no damped pulsation
    const long double phase = std::atan(divide(w, z2));
    const long double halfPeriod = divide(kPi, t2 * w);
    const long double overshoot = std::exp(-(kPi * z2) / w); // D1 / 100

    SecondOrderCharacteristics c;
    c.finalValue = g2 * j2;
    c.omega0 = t2;
    c.pseudoPeriod = 2 * halfPeriod;
    c.peak = c.finalValue * (1.0L + overshoot);
    if (c.finalValue != 0) {
        c.t1 = halfPeriod;
        c.d1 = 100 * overshoot;
        c.tr5 = lastBandExit(z2, w, phase) / t2;
    }
    guard.check();
    return c;
}

} // namespace asserv
