// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frequency response of the two studied systems, as a student draws it
// in a Bode diagram: the gain in decibels and the phase in degrees at a
// pulsation omega (rad/s), and the values marked on the diagram (corner,
// -3 dB bandwidth, resonance). Extended precision; a zero gain (no level in
// decibels), a zero or negative time constant or damping are raised as
// FloatError like the models' faults.
#include <optional>

namespace asserv {

struct BodePoint {
    long double omega = 0;    // rad/s
    long double gainDb = 0;   // 20 log10 |H(j omega)|
    long double phaseDeg = 0; // arg H(j omega), continuous: from 0 down to -90 (first order) or -180 (second)
};

// First order H(p) = K / (1 + tau p), from the study's g = K and t = 1/tau:
//   gain 20 log10 K - 10 log10(1 + (omega/t)^2), phase -atan(omega/t).
BodePoint firstOrderBode(long double g, long double t, long double omega);

// Second order H(p) = K / (1 + 2 zeta p/omega0 + (p/omega0)^2), from the
// study's g2 = K, z2 = zeta and t2 = omega0; with u = omega/omega0:
//   gain 20 log10 K - 10 log10((1 - u^2)^2 + (2 zeta u)^2),
//   phase -atan2(2 zeta u, 1 - u^2) (never wraps: it stays in (-180, 0]).
BodePoint secondOrderBode(long double g2, long double z2, long double t2, long double omega);

// The values marked on a Bode diagram.
struct FrequencyCharacteristics {
    long double staticGainDb = 0;   // 20 log10 K, the low-frequency asymptote
    long double corner = 0;         // the asymptotes' meeting point: 1/tau or omega0 (rad/s)
    BodePoint atCorner;             // the response there
    long double bandwidth = 0;      // where the gain is 3 dB (a factor 1/sqrt 2) below K:
                                    // 1/tau; omega0 sqrt(1 - 2 zeta^2 + sqrt((1 - 2 zeta^2)^2 + 1))
    std::optional<long double> resonance; // for zeta < 1/sqrt 2: omega0 sqrt(1 - 2 zeta^2)
    std::optional<long double> peakDb;    // and the gain there: 20 log10(K / (2 zeta sqrt(1 - zeta^2)))
};

FrequencyCharacteristics firstOrderFrequency(long double g, long double t);
FrequencyCharacteristics secondOrderFrequency(long double g2, long double z2, long double t2);

// n pulsations spaced evenly on a logarithmic scale from `from` to `to`
// (both included, n >= 2; from > 0, to > from).
void logSpaced(long double from, long double to, int n, long double* out);

} // namespace asserv
