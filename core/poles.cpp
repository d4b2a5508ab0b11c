// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/poles.h"

#include "core/floaterror.h"

#include <cmath>

namespace asserv {

namespace {
void requirePositive(long double x)
{
    if (x == 0) throw FloatError(FloatError::Kind::DivisionByZero);
    // The negated test also refuses a NaN.
    if (!(x > 0)) throw FloatError(FloatError::Kind::InvalidOperation);
}
} // namespace

std::vector<Pole> firstOrderPoles(long double t)
{
    requirePositive(t);
    return {{-t, 0}};
}

std::vector<Pole> secondOrderPoles(long double z2, long double t2)
{
    requirePositive(t2);
    requirePositive(z2);
    FloatGuard guard;
    std::vector<Pole> poles;
    if (z2 < 1) {
        const long double im = t2 * std::sqrt(1 - z2 * z2);
        poles = {{-z2 * t2, im}, {-z2 * t2, -im}};
    } else {
        const long double root = std::sqrt(z2 * z2 - 1);
        // Since (zeta + root)(zeta - root) = 1, dividing by the sum replaces a subtraction that
        // would lose digits for large zeta. With zeta 1.25 the root is 0.75 and the poles are -0.5
        // t2 and -2 t2.
        poles = {{-t2 / (z2 + root), 0}, {-t2 * (z2 + root), 0}};
    }
    guard.check();
    return poles;
}

} // namespace asserv
