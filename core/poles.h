// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The closed-loop poles of the two studied systems in the complex plane
// (rad/s). Extended precision; a zero or negative time constant or damping
// is raised as FloatError.
#include <vector>

namespace asserv {

struct Pole {
    long double re = 0;
    long double im = 0;
};

// First order: the single pole -1/tau = -t.
std::vector<Pole> firstOrderPoles(long double t);

// Second order, omega0 = t2: two poles, the one with the positive imaginary
// part first. zeta < 1: -zeta omega0 +/- j omega0 sqrt(1 - zeta^2); zeta = 1:
// -omega0 twice; zeta > 1: -omega0 (zeta -/+ sqrt(zeta^2 - 1)), the slower
// one first, computed as -omega0 / (zeta + sqrt(zeta^2 - 1)).
std::vector<Pole> secondOrderPoles(long double z2, long double t2);

} // namespace asserv
