#include "core/models.h"

#include "core/floaterror.h"

#include <cmath>

namespace asserv {

long double firstOrderValue(long double l, long double g, long double t, long double j)
{
    FloatGuard guard;
    const long double e = std::exp((-l) * t);
    const long double k = ((1.0L - e) * j) * g;
    guard.check();
    return k;
}

long double secondOrderValue(long double l2, long double g2, long double z2, long double j2)
{
    FloatGuard guard;
    const long double w = std::sqrt(1.0L - z2 * z2);
    guard.check(); // a damping of magnitude above 1 has no damped pulsation
    const long double a = divide(g2, w);
    const long double b = a * std::exp((-z2) * l2);
    const long double phase = std::atan(divide(w, z2));
    const long double s = std::sin(w * l2 + phase);
    const long double k2 = (g2 - b * s) * j2;
    guard.check();
    return k2;
}

} // namespace asserv
