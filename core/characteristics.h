// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a student reads off a step response (final value, time
// constant, response time at 5 %, rise time, first overshoot and its time,
// pseudo-period), computed from the study parameters as the study holds
// them. Extended precision throughout; the floating-point faults of the
// models (see floaterror.h) are raised the same way here.
#include <optional>

namespace asserv {

// First-order system of static gain K = g and time constant tau = 1/t,
// answering a step of height E = j. When the final value K E is 0 the
// response is flat and the values read off it (t63, tr5, rise) are
// undefined; tau stays defined and s63 is 0.
struct FirstOrderCharacteristics {
    long double finalValue = 0;     // K E
    long double tau = 0;            // 1 / t
    std::optional<long double> t63; // time at which 1 - 1/e of the way is covered: tau
    long double s63 = 0;            // the value then: (1 - 1/e) K E
    std::optional<long double> tr5; // response time at 5 %: tau ln 20
    std::optional<long double> rise; // rise time from 10 % to 90 %: tau ln 9
};

// Second-order system of static gain K = g2, damping zeta = z2 and natural
// pulsation omega0 = t2, answering a step of height E = j2. When the final
// value K E is 0 the values read off the response (t1, d1, tr5) are
// undefined; omega0 and the pseudo-period stay defined, the peak is 0.
struct SecondOrderCharacteristics {
    long double finalValue = 0;     // K E
    long double omega0 = 0;         // t2
    long double pseudoPeriod = 0;   // 2 pi / (omega0 sqrt(1 - zeta^2))
    std::optional<long double> t1;  // time of the first peak: pi / (omega0 sqrt(1 - zeta^2))
    std::optional<long double> d1;  // first overshoot in %: 100 exp(-pi zeta / sqrt(1 - zeta^2))
    long double peak = 0;           // value of the first peak: K E (1 + D1/100)
    std::optional<long double> tr5; // time of the last exit from the band |s - K E| <= 0.05 |K E|
};

// From g, t = 1/tau and j as the study holds them. Raises FloatError for
// t = 0 (division by zero) or t < 0 (invalid operation).
FirstOrderCharacteristics firstOrderCharacteristics(long double g, long double t, long double j);

// From g2, z2, t2 = 1/tau2 and j2 as the study holds them. Defined for
// 0 < z2 < 1 and t2 > 0; otherwise raises FloatError like the model: a
// division by zero for z2 = 0, z2 = 1 or t2 = 0, an invalid operation for
// a negative z2 or t2 or for z2 > 1.
SecondOrderCharacteristics secondOrderCharacteristics(long double g2, long double z2, long double t2, long double j2);

} // namespace asserv
