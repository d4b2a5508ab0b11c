// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guided tuning ("Réglage guidé"): a corrector for a process from a
// target phase margin, step by step with the numbers the window shows.
//   P: omega_c where arg G = -180 + M; Kp = 1 / |G(j omega_c)|.
//   PI: omega_c where arg G = -180 + M + arctan(1/10), the PI's own lag at
//       omega_c when Ti = 10 / omega_c; Ti = 10 / omega_c;
//       Kp = 1 / (|G(j omega_c)| sqrt(1 + 1/100)).
//   phase lead: omega_c chosen (by default twice the P tuning's); the
//       missing phase phi_m = M - (180 + arg G(j omega_c)); a from
//       sin phi_m = (a - 1)/(a + 1); tau = 1 / (omega_c sqrt a);
//       Kp = 1 / (|G(j omega_c)| sqrt a), the lead's gain at its maximum.
// The achieved margin is the headline phase margin of the corrected loop.
// A target phase margin alone does not make a usable loop: the corrected
// loop is judged as the course does, by its headline gain margin (at least
// kMinGainMarginDb), the closed-loop step response's first overshoot D1
// (at most kMaxOvershootPercent) and its 5 % response time (within
// kMaxSettlingPeriods periods 2 pi / omega_c), each failure a Concern. A
// lead on a delayed process is told why it breaks the gain margin: the
// delay's lag omega T grows with omega while the lead's phase falls off
// past omega_c, so that the phase reaches -180 degrees close to omega_c.
#include "core/loop/loop.h"

#include <optional>
#include <vector>

namespace asserv::loop {

struct GuidedTuning {
    enum class Failure {
        none,
        badTarget,         // the target margin is not in (0, 180) degrees
        badOmegaC,         // the chosen omega_c is not a positive finite number
        negativeGain,      // the process gain is negative: the routine needs K > 0
        phaseNeverReached, // arg G never gets down to -180 + M (+ the PI's lag): any Kp gives more margin
        omegaCRequired,    // lead: no P omega_c to start from, choose omega_c
        noLeadNeeded,      // lead: the missing phase is <= 0
        tooMuchPhase,      // lead: missing phase above 70 degrees (a > about 32), too much for one lead
        notGuided,         // PID: not part of the routine
    };

    CorrectorKind kind = CorrectorKind::p;
    long double targetMarginDeg = 45;
    bool feasible = false;
    Failure failure = Failure::none;
    long double omegaC = 0;          // rad/s
    long double processPhaseDeg = 0; // arg G(j omega_c), unwrapped
    long double processGainDb = 0;   // 20 log10 |G(j omega_c)|
    long double missingPhaseDeg = 0; // lead: phi_m
    long double piLagDeg = 0;        // PI: arctan(1/10) in degrees
    long double leadRatio = 0;       // lead: a
    long double phiMaxDeg = 0;       // lead: arcsin((a - 1)/(a + 1)) = phi_m
    long double leadTau = 0;         // lead: tau
    long double ti = 0;              // PI: Ti
    long double kp = 0;
    Corrector corrector;             // what "Appliquer" sets
    long double achievedMarginDeg = 0; // headline phase margin with `corrector` (infinite without a 0 dB crossing)

    // What keeps the corrected loop from being acceptable.
    enum class Concern {
        unstable,           // the closed loop is unstable
        gainMarginTooSmall, // the headline gain margin is below kMinGainMarginDb
        overshootTooLarge,  // D1 above kMaxOvershootPercent
        slowSettling,       // tr5 beyond kMaxSettlingPeriods periods 2 pi / omega_c: lasting oscillations
        delayLimitsLead,    // lead on a delayed process whose gain margin breaks: the delay's lag omega_c T
        responseUnknown,    // the step response could not be computed (D1 and tr5 unknown)
    };
    // The corrected loop's numbers (when feasible): the headline gain margin
    // and its omega (none without a -180 degrees crossing), D1 (%) and tr5
    // (s) of the closed-loop unit step (none when it has no overshoot, or
    // is unstable), the delay's phase lag at omega_c (degrees).
    std::optional<long double> gainMarginDb;
    std::optional<long double> phaseCrossover;
    std::optional<long double> overshootPercent;
    std::optional<long double> responseTime;
    long double delayLagDeg = 0;
    std::vector<Concern> concerns; // in the order of the enumeration
    bool acceptable() const { return feasible && concerns.empty(); }
    bool hasConcern(Concern c) const;
};

// The course's limits for an acceptable corrected loop.
inline constexpr long double kMinGainMarginDb = 6;      // 10 to 12 dB in most courses
inline constexpr long double kMaxOvershootPercent = 30; // D1
inline constexpr long double kMaxSettlingPeriods = 5;   // tr5 omega_c / (2 pi)

// The largest missing phase one lead is asked to give (degrees).
inline constexpr long double kMaxLeadPhaseDeg = 70;

GuidedTuning guidedTuning(const Process& process, CorrectorKind kind, long double targetMarginDeg = 45,
                          std::optional<long double> chosenOmegaC = {});

} // namespace asserv::loop
