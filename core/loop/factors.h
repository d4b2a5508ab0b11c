// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the loop core: C(p) G(p) as a product of simple factors (a gain,
// integrators, first- and second-order lags and leads, a delay), whose
// gains in decibels and continuous phases add up. Not part of the interface.
#include "core/loop/frequency.h"
#include "core/loop/loop.h"

#include "core/floaterror.h"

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

// The crossings from `from` to `to`, the phase crossings only up to
// `phaseTo` (with a delay they go on without end), or, when
// `phaseToFromGain`, up to 1e3 rad/s or ten times the last 0 dB crossing.
std::vector<Crossing> crossingsOf(const Factored& f, long double from, long double to, long double phaseTo,
                                  bool phaseToFromGain);

// f() with the floating-point faults it raised (division by zero,
// invalid operation, overflow) reported as FloatError.
template <class F>
auto checked(F&& f)
{
    const FloatGuard guard;
    auto result = f();
    guard.check();
    return result;
}

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kDegree = 180.0L / kPi;

} // namespace asserv::loop::detail
