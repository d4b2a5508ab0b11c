// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/tuning.h"

#include "core/loop/factors.h"

#include "core/floaterror.h"
#include "core/loop/frequency.h"
#include "core/loop/response.h"
#include "core/loop/scan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace asserv::loop {

using detail::kDegree;

namespace {

// Where the process's phase (decreasing: every factor lags) reaches
// `phaseDeg`; nullopt when it never gets that low.
std::optional<long double> omegaAtPhase(const detail::Factored& g, long double phaseDeg)
{
    // Positive while the phase is still above the target. The search relies on the phase falling
    // steadily, so that one sign change marks the one crossing.
    const auto f = [&](long double w) { return g.phaseDeg(w) - phaseDeg; };
    long double lo = 1e-12L, hi = 1e-12L;
    // Already at or below the target at the lowest frequency. A phase starting at -90 with a
    // target of -80 gives f = -10, hence nullopt; the negated test also catches NaN.
    if (!(f(lo) > 0)) return std::nullopt;
    // Widens by decades until the sign changes, leaving f(lo) > 0 and f(hi) <= 0 for brent. A
    // crossing at 3 rad/s ends with a bracket of about 1 to 10.
    while (f(hi) > 0) {
        lo = hi;
        hi *= 10;
        if (hi > 1e15L) return std::nullopt;
    }
    return detail::brent(f, lo, hi, f(lo), f(hi));
}

// The corrected loop judged: its gain margin, D1 and tr5, and the concerns.
void judge(GuidedTuning& t, const Process& process, const Margins& m)
{
    using Concern = GuidedTuning::Concern;
    const Loop corrected{process, t.corrector};
    t.gainMarginDb = m.gainMarginDb;
    t.phaseCrossover = m.phaseCrossover;
    // The product is in radians: 2 rad/s with a 0.1 s delay is 0.2 rad, about 11.5 degrees.
    t.delayLagDeg = t.omegaC * process.delay * kDegree;
    bool unknown = false;
    std::optional<StepValues> step;
    // Two outcomes must stay apart: an exception means the response is unknown, while an empty
    // result without one means the loop is unstable.
    try {
        step = closedLoopStepValues(corrected);
    } catch (const LoopError&) {
        unknown = true;
    }
    if (step) {
        t.overshootPercent = step->d1;
        t.responseTime = step->tr5;
    }
    if (!unknown && !step) t.concerns.push_back(Concern::unstable);
    const bool gainTooSmall = m.gainMarginDb && *m.gainMarginDb < kMinGainMarginDb;
    if (gainTooSmall) t.concerns.push_back(Concern::gainMarginTooSmall);
    if (t.overshootPercent && *t.overshootPercent > kMaxOvershootPercent) t.concerns.push_back(Concern::overshootTooLarge);
    // With tr5 = 8 s and omega_c = 5 rad/s, 40 / (2 pi) is about 6.4 periods, so the concern is
    // raised. The pushes follow the enumeration's order, which the header promises.
    if (t.responseTime && t.omegaC > 0 &&
        *t.responseTime * t.omegaC / (2 * std::numbers::pi_v<long double>) > kMaxSettlingPeriods)
        t.concerns.push_back(Concern::slowSettling);
    if (t.kind == CorrectorKind::lead && process.delay > 0 && gainTooSmall)
        t.concerns.push_back(Concern::delayLimitsLead);
    if (unknown) t.concerns.push_back(Concern::responseUnknown);
}

} // namespace

bool GuidedTuning::hasConcern(Concern c) const
{
    return std::find(concerns.begin(), concerns.end(), c) != concerns.end();
}

static GuidedTuning guidedTuningUnchecked(const Process& process, CorrectorKind kind, long double targetMarginDeg,
                                          std::optional<long double> chosenOmegaC)
{
    const detail::Factored g = detail::factored(process);
    GuidedTuning t;
    t.kind = kind;
    t.targetMarginDeg = targetMarginDeg;
    t.corrector.kind = kind;
    // Returns a copy of t as filled so far, so numbers computed before the failure, such as the
    // missing phase, still reach the caller.
    const auto fail = [&](GuidedTuning::Failure failure) {
        t.feasible = false;
        t.failure = failure;
        return t;
    };
    if (kind == CorrectorKind::pid) return fail(GuidedTuning::Failure::notGuided);
    if (!std::isfinite(targetMarginDeg) || !(targetMarginDeg > 0 && targetMarginDeg < 180))
        return fail(GuidedTuning::Failure::badTarget);
    // Checked for every kind, although only the lead reads the chosen omega_c.
    if (chosenOmegaC && !(std::isfinite(*chosenOmegaC) && *chosenOmegaC > 0)) return fail(GuidedTuning::Failure::badOmegaC);
    if (process.gain < 0) return fail(GuidedTuning::Failure::negativeGain);

    // Must run before kp is computed, since each gain formula reads the processGainDb stored here.
    const auto processAt = [&](long double w) {
        t.omegaC = w;
        t.processPhaseDeg = g.phaseDeg(w);
        t.processGainDb = g.gainDb(w);
    };
    switch (kind) {
    case CorrectorKind::p: {
        const std::optional<long double> w = omegaAtPhase(g, -180 + targetMarginDeg);
        if (!w) return fail(GuidedTuning::Failure::phaseNeverReached);
        processAt(*w);
        // Undoes the decibels: a process gain of 20 dB gives kp = 0.1, which puts the corrected
        // loop at 0 dB.
        t.kp = std::pow(10.0L, -t.processGainDb / 20);
        t.corrector.kp = t.kp;
        break;
    }
    case CorrectorKind::pi: {
        t.piLagDeg = std::atan(0.1L) * kDegree;
        // The PI's lag, about 5.7 degrees, is reserved in advance: a 45 degree target looks for
        // -129.3 instead of -135.
        const std::optional<long double> w = omegaAtPhase(g, -180 + targetMarginDeg + t.piLagDeg);
        if (!w) return fail(GuidedTuning::Failure::phaseNeverReached);
        processAt(*w);
        t.ti = 10 / *w;
        t.kp = std::pow(10.0L, -t.processGainDb / 20) / std::sqrt(1.01L);
        t.corrector.kp = t.kp;
        t.corrector.ti = t.ti;
        break;
    }
    case CorrectorKind::lead: {
        long double w = 0;
        if (chosenOmegaC) {
            w = *chosenOmegaC;
        } else {
            const std::optional<long double> p = omegaAtPhase(g, -180 + targetMarginDeg);
            if (!p) return fail(GuidedTuning::Failure::omegaCRequired);
            w = 2 * *p;
        }
        processAt(w);
        // A 45 degree target with the process at -150 leaves 45 - 30 = 15 degrees to supply.
        t.missingPhaseDeg = targetMarginDeg - (180 + t.processPhaseDeg);
        if (!(t.missingPhaseDeg > 0)) return fail(GuidedTuning::Failure::noLeadNeeded);
        // This cap also keeps s below 1, so the division for leadRatio cannot reach zero. At 30
        // degrees s = 0.5 and the ratio is 3.
        if (t.missingPhaseDeg > kMaxLeadPhaseDeg) return fail(GuidedTuning::Failure::tooMuchPhase);
        const long double s = std::sin(t.missingPhaseDeg / kDegree);
        t.leadRatio = (1 + s) / (1 - s);
        t.phiMaxDeg = leadMaxPhaseDeg(t.leadRatio);
        t.leadTau = 1 / (w * std::sqrt(t.leadRatio));
        t.kp = std::pow(10.0L, -t.processGainDb / 20) / std::sqrt(t.leadRatio);
        t.corrector.kp = t.kp;
        t.corrector.leadRatio = t.leadRatio;
        t.corrector.leadTau = t.leadTau;
        break;
    }
    case CorrectorKind::pid: break;
    }
    t.feasible = true;
    t.failure = GuidedTuning::Failure::none;
    // Measured again on the complete corrected loop rather than copied from the target.
    const Margins m = margins(Loop{process, t.corrector});
    t.achievedMarginDeg = m.phaseMarginDeg ? *m.phaseMarginDeg : std::numeric_limits<long double>::infinity();
    // Comes last because judge reads the corrector, kind and omegaC set above. Concerns leave
    // feasible true; only acceptable() turns false.
    judge(t, process, m);
    return t;
}

GuidedTuning guidedTuning(const Process& process, CorrectorKind kind, long double targetMarginDeg,
                          std::optional<long double> chosenOmegaC)
{
    return detail::checked([&] { return guidedTuningUnchecked(process, kind, targetMarginDeg, chosenOmegaC); });
}

} // namespace asserv::loop
