// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the loop core: C(p) G(p) as a product of simple factors (a gain,
// integrators, first- and second-order lags and leads, a delay), whose
// gains in decibels and continuous phases add up. Not part of the interface.
#include "core/loop/loop.h"

#include <vector>

namespace asserv::loop::detail {

struct Factor {
    enum class Kind {
        lag1,  // 1 / (1 + a p)
        lead1, // 1 + a p
        lag2,  // 1 / (1 + 2 a p / b + p^2 / b^2): a = zeta, b = omega0
        lead2, // 1 + 2 a p / b + p^2 / b^2
    };
    Kind kind;
    long double a = 0, b = 0;

    // Where the factor's asymptotes meet (rad/s).
    long double corner() const;
    long double gainDb(long double omega) const;
    long double phaseDeg(long double omega) const; // continuous, from 0
};

struct Factored {
    long double gain = 1;  // K Kp (/ Ti): lim p^n L(p)
    int integrators = 0;   // n
    long double delay = 0; // T
    std::vector<Factor> factors;

    long double gainDb(long double omega) const;
    long double phaseDeg(long double omega) const;
    // The low-frequency phase: -90 n, +180 for a negative gain.
    long double lowPhaseDeg() const;
};

// The loop's factors (validated first).
Factored factored(const Loop& loop);
// The process's alone (validated first).
Factored factored(const Process& process);

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kDegree = 180.0L / kPi;

} // namespace asserv::loop::detail
