// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open loop L(j omega) = C(j omega) G(j omega) in frequency: its points
// for the Bode, Black-Nichols and Nyquist charts, every crossing of 0 dB and
// of -180 degrees (mod 360), the margins, the closed-loop resonance, and
// the iso-module and iso-phase curves of the closed loop T = L / (1 + L) in
// the Black-Nichols plane.
//
// The phase is unwrapped, never folded by 360 degrees: it is the sum of the
// phases of the loop's factors, each continuous in omega, starting from its
// low-frequency value (-90 degrees per integrator, +180 for a negative
// gain) and going down without bound with a delay (-omega T). The gain in
// decibels is the sum of the factors' gains. Extended precision.
#include "core/loop/loop.h"

#include <optional>
#include <vector>

namespace asserv::loop {

struct OpenLoopPoint {
    long double omega = 0;    // rad/s
    long double gainDb = 0;   // 20 log10 |L(j omega)|
    long double phaseDeg = 0; // arg L(j omega), unwrapped
    long double re = 0;       // L(j omega) itself, for Nyquist
    long double im = 0;
};

// `points` pulsations log-spaced from `from` to `to` (both included;
// 0 < from < to, points >= 2, else LoopError range).
std::vector<OpenLoopPoint> openLoopResponse(const Loop& loop, long double from, long double to, int points);
// The open loop at one pulsation omega > 0, on the same phase branch.
OpenLoopPoint openLoopAt(const Loop& loop, long double omega);

enum class CrossingKind {
    gain, // |L| = 1 (0 dB)
    phase // arg L = -180 degrees mod 360
};

struct Crossing {
    CrossingKind kind = CrossingKind::gain;
    long double omega = 0;
    long double gainDb = 0;   // 0 for a gain crossing (to rounding)
    long double phaseDeg = 0; // unwrapped; -180 + 360 k for a phase crossing
};

// Every crossing with from <= omega <= to, sorted by omega, each refined to
// full precision on the exact expression (not interpolated): a crossing is
// a change of sign; a pair of crossings closer than the scan's spacing is
// found from the extremum between them.
std::vector<Crossing> crossings(const Loop& loop, long double from = 1e-3L, long double to = 1e3L);

// The stability margins. A margin or crossover that does not exist is
// nullopt: an infinite margin ("∞"), a crossover that is "none".
//   phase margin = 180 + phase at a 0 dB crossing, in (-180, 180] degrees;
//   gain margin = -gain (dB) at a -180 (mod 360) crossing;
//   delay margin = phase margin (rad) / omega_c, of the headline crossing.
// With several crossings of a kind, the headline margin is the smallest
// (the most negative): its crossing's index in `crossings` is headlineGain
// (for the gain margin, a phase crossing) or headlinePhase (for the phase
// margin, a gain crossing); -1 without one. The crossings are searched over
// at least 1e-3 to 1e3 rad/s, widened to a decade beyond the loop's
// corners and to where its asymptotes leave no crossing (LoopError scale
// beyond 1e-100 to 1e100 rad/s); with a delay the
// phase crossings (endless) up to 1e3 rad/s or ten times the last 0 dB
// crossing, beyond which the gain margins only grow.
struct Margins {
    std::vector<Crossing> crossings;
    std::optional<long double> gainMarginDb;
    std::optional<long double> phaseCrossover; // omega of the headline gain margin
    std::optional<long double> phaseMarginDeg;
    std::optional<long double> gainCrossover;  // omega_c of the headline phase margin
    std::optional<long double> delayMargin;    // s
    int headlineGain = -1;
    int headlinePhase = -1;
};

Margins margins(const Loop& loop);

// The range margins() searches (rad/s).
struct Band {
    long double from = 1e-3L;
    long double to = 1e3L;
};
Band marginBand(const Loop& loop);

// The closed-loop resonance: the maximum of |T(j omega)| in dB over omega > 0,
// when it lies strictly inside (above the low-frequency value); nullopt
// when |T| only decreases, or when the loop is unstable.
struct Resonance {
    long double omega = 0;
    long double peakDb = 0;
};
std::optional<Resonance> closedLoopResonance(const Loop& loop);

// The Black-Nichols curves of the closed loop, over one period of the
// phase, [-360, 0] degrees (the window repeats them every 360 degrees):
// where |T| = mDb (dB), and where arg T = phiDeg (degrees, in (-180, 180),
// not 0), L = T / (1 - T). `points` >= 2 points each. An iso-module curve
// above 0 dB is closed around (-180, 0 dB); at 0 dB it runs from -270 to
// -90 degrees, going up without bound at both ends (cut at +60 dB); below
// 0 dB it spans the whole period from arg T = -360 to 0 degrees (where a
// curve close to 0 dB turns back, its ends reach a little beyond). An iso-phase curve runs from far below
// 0 dB (|T| = 1e-4) up to the point (-180, 0 dB).
struct NicholsPoint {
    long double phaseDeg = 0;
    long double gainDb = 0;
};
std::vector<NicholsPoint> isoModule(long double mDb, int points);
std::vector<NicholsPoint> isoPhase(long double phiDeg, int points);

} // namespace asserv::loop
