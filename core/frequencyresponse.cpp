// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequencyresponse.h"

#include "core/floaterror.h"

#include <cmath>
#include <numbers>

namespace asserv {

namespace {

constexpr long double kDegreesPerRadian = 180.0L / std::numbers::pi_v<long double>;

void requirePositive(long double x)
{
    if (x == 0) throw FloatError(FloatError::Kind::DivisionByZero);
    // Written as a negation so that a NaN is refused too.
    if (!(x > 0)) throw FloatError(FloatError::Kind::InvalidOperation);
}

long double decibels(long double magnitude)
{
    if (magnitude == 0) throw FloatError(FloatError::Kind::DivisionByZero); // log of 0
    // A negative magnitude only sets the invalid flag here; the caller's guard turns it into an
    // error.
    return 20 * std::log10(magnitude);
}

} // namespace

BodePoint firstOrderBode(long double g, long double t, long double omega)
{
    FloatGuard guard;
    requirePositive(t);
    const long double x = divide(omega, t); // omega tau
    BodePoint b;
    b.omega = omega;
    // Ten times the logarithm of the squared modulus saves a square root. At omega = t, x is 1:
    // 3.01 dB below the static gain, phase -45 degrees.
    b.gainDb = decibels(g) - 10 * std::log10(1 + x * x);
    b.phaseDeg = -std::atan(x) * kDegreesPerRadian;
    guard.check();
    return b;
}

BodePoint secondOrderBode(long double g2, long double z2, long double t2, long double omega)
{
    FloatGuard guard;
    requirePositive(t2);
    // With a positive damping the sum of squares below cannot vanish at u = 1, where the real part
    // is 0.
    requirePositive(z2);
    const long double u = divide(omega, t2);
    const long double real = 1 - u * u;
    const long double imaginary = 2 * z2 * u;
    BodePoint b;
    b.omega = omega;
    b.gainDb = decibels(g2) - 10 * std::log10(real * real + imaginary * imaginary);
    // atan2 keeps the quadrant once the real part turns negative: zeta 0.5 and u = 2 give real -3,
    // imaginary 2 and about -146.3 degrees.
    b.phaseDeg = -std::atan2(imaginary, real) * kDegreesPerRadian;
    guard.check();
    return b;
}

FrequencyCharacteristics firstOrderFrequency(long double g, long double t)
{
    FrequencyCharacteristics c;
    // Computed before the guard is built, because the call constructs its own and clears the
    // flags.
    c.atCorner = firstOrderBode(g, t, t);
    FloatGuard guard;
    c.staticGainDb = decibels(g);
    c.corner = t;
    c.bandwidth = t;
    guard.check();
    return c;
}

FrequencyCharacteristics secondOrderFrequency(long double g2, long double z2, long double t2)
{
    FrequencyCharacteristics c;
    c.atCorner = secondOrderBode(g2, z2, t2, t2);
    FloatGuard guard;
    c.staticGainDb = decibels(g2);
    c.corner = t2;
    const long double a = 1 - 2 * z2 * z2;
    // Solves (1 - u^2)^2 + (2 zeta u)^2 = 2 for u. With zeta 0.5, a is 0.5 and the bandwidth 1.272
    // t2.
    c.bandwidth = t2 * std::sqrt(a + std::sqrt(a * a + 1));
    // Otherwise the gain has no maximum above omega = 0, and resonance and peakDb stay empty.
    if (a > 0) { // zeta < 1/sqrt 2
        c.resonance = t2 * std::sqrt(a);
        c.peakDb = decibels(divide(g2, 2 * z2 * std::sqrt(1 - z2 * z2)));
    }
    guard.check();
    return c;
}

void logSpaced(long double from, long double to, int n, long double* out)
{
    FloatGuard guard;
    requirePositive(from);
    if (!(to > from) || n < 2) throw FloatError(FloatError::Kind::InvalidOperation);
    const long double first = std::log10(from), span = std::log10(to) - first;
    for (int i = 0; i < n; ++i)
        out[i] = std::pow(10.0L, first + span * i / (n - 1));
    // The logarithm and power may miss the bounds by a rounding, so both ends are written exactly.
    out[0] = from, out[n - 1] = to;
    guard.check();
}

} // namespace asserv
