// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/models.h"

#include "core/floaterror.h"

#include <cmath>
#include <cstring>

namespace asserv {

long double firstOrderValue(long double l, long double g, long double t, long double j)
{
    FloatGuard guard;
    const long double e = std::exp((-l) * t);
    const long double k = ((1.0L - e) * j) * g;
    guard.check();
    return k;
}

long double secondOrderValue(long double l2, long double g2, long double z2, long double j2, long double t2)
{
    SecondOrderEvaluator evaluate;
    return evaluate(l2, g2, z2, j2, t2);
}

long double SecondOrderEvaluator::operator()(long double l2, long double g2, long double z2, long double j2,
                                             long double t2)
{
    FloatGuard guard;
    // Bitwise comparison: a cached term is reused only for the very same
    // parameters (also telling 0 from -0).
    if (!valid_ || std::memcmp(&g2, &g2_, 10) != 0 || std::memcmp(&z2, &z2_, 10) != 0) {
        valid_ = false;
        const long double w = std::sqrt(1.0L - z2 * z2);
        guard.check(); // a damping of magnitude above 1 has no damped pulsation
        const long double a = divide(g2, w);
        const long double phase = std::atan(divide(w, z2));
        guard.check();
        g2_ = g2, z2_ = z2, w_ = w, a_ = a, phase_ = phase;
        valid_ = true;
    }
    const long double u = l2 * t2; // scaled time
    const long double b = a_ * std::exp((-z2) * u);
    const long double s = std::sin(w_ * u + phase_);
    const long double k2 = (g2 - b * s) * j2;
    guard.check();
    return k2;
}

} // namespace asserv
