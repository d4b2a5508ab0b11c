// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/tuning.h"

#include "core/loop/frequency.h"
#include "core/loop/response.h"
#include "core/loop/stability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace asserv::loop;
using Failure = GuidedTuning::Failure;
using Concern = GuidedTuning::Concern;
// Checks guidedTuning, which turns a process, a corrector kind and a target phase margin into
// corrector settings, or into a reason for refusing. The tests put the returned corrector and the
// process into a loop, then compare the reported numbers with what margins, stability, openLoopAt
// and closedLoopStepValues find for it. They cover the design rules, a crossover chosen by the
// caller, the refusals and the concerns raised about a loop that reaches its margin. Angles are
// compared in degrees, so kDeg converts the radians of atan and asin.
constexpr long double kDeg = 180.0L / 3.141592653589793238462643383279502884L;

// The third number is tau for a first order and the damping for a second order; the one not set
// keeps its default. omega0 is 0.5 for every process built here, so a test that needs another
// value has to set it afterwards.
Process process(ProcessKind kind, long double gain, long double tauOrZeta, bool integrator, long double delay = 0)
{
    Process p;
    p.kind = kind;
    p.gain = gain;
    if (kind == ProcessKind::firstOrder)
        p.tau = tauOrZeta;
    else
        p.damping = tauOrZeta;
    p.omega0 = 0.5L;
    p.integrator = integrator;
    p.delay = delay;
    return p;
}

// Applied, each tuning reaches its target phase margin within 0.5 degree,
// with the steps' numbers consistent with the process at omega_c.
TEST(GuidedTuning, ReachesTheTargetMargin)
{
    struct Case {
        const char* name;
        Process process;
    };
    const std::vector<Case> cases = {
        {"integrating first order", process(ProcessKind::firstOrder, 1, 1, true)},
        {"integrating first order, slow", process(ProcessKind::firstOrder, 0.5L, 5, true)},
        {"first order with a delay", process(ProcessKind::firstOrder, 2, 2, false, 0.4L)},
        {"damped second order", process(ProcessKind::secondOrder, 1, 0.7L, false)},
        {"integrating second order", process(ProcessKind::secondOrder, 0.8L, 0.5L, true)},
    };
    for (const Case& c : cases)
        for (const long double target : {30.0L, 45.0L, 60.0L})
            for (const CorrectorKind kind : {CorrectorKind::p, CorrectorKind::pi, CorrectorKind::lead}) {
                SCOPED_TRACE(testing::Message() << c.name << ", target " << double(target) << ", corrector " << int(kind));
                const GuidedTuning t = guidedTuning(c.process, kind, target);
                // Only a lead may be refused in this sweep, and only for needing too much phase. A
                // refused P or PI fails at the assertion below.
                if (kind == CorrectorKind::lead && !t.feasible) {
                    // Twice the P crossover of a delayed or resonant process at a
                    // low target asks for more than one lead gives.
                    EXPECT_EQ(t.failure, Failure::tooMuchPhase);
                    EXPECT_GT(t.missingPhaseDeg, kMaxLeadPhaseDeg);
                    continue;
                }
                ASSERT_TRUE(t.feasible);
                EXPECT_EQ(t.failure, Failure::none);
                EXPECT_EQ(t.corrector.kind, kind);
                EXPECT_NEAR(double(t.achievedMarginDeg), double(target), 0.5);
                const Loop applied{c.process, t.corrector};
                EXPECT_TRUE(stability(applied).stable);
                const Margins m = margins(applied);
                ASSERT_TRUE(m.phaseMarginDeg);
                // Exact on purpose: the reported margin has to be the very value margins() gives
                // for the corrected loop, while the target itself is only met within half a
                // degree.
                EXPECT_EQ(*m.phaseMarginDeg, t.achievedMarginDeg);
                // The loop crosses 0 dB at omega_c.
                EXPECT_NEAR(double(openLoopAt(applied, t.omegaC).gainDb), 0, 1e-12);
                // The process without its corrector, read at the chosen crossover, is the
                // reference for the phase and gain the tuning reports.
                const OpenLoopPoint g = openLoopAt(uncorrected(c.process), t.omegaC);
                EXPECT_NEAR(double(t.processPhaseDeg), double(g.phaseDeg), 1e-12);
                EXPECT_NEAR(double(t.processGainDb), double(g.gainDb), 1e-12);
                switch (kind) {
                case CorrectorKind::p:
                    // A proportional gain adds no phase, so the process alone has to be at the
                    // target there: -135 degrees for a margin of 45.
                    EXPECT_NEAR(double(g.phaseDeg), double(-180 + target), 1e-12);
                    break;
                case CorrectorKind::pi:
                    // A PI lags by atan(1 / (Ti omega_c)). With Ti omega_c = 10 that is about 5.71
                    // degrees, so for a target of 45 the crossover is sought where the process is
                    // at -129.29 instead of -135.
                    EXPECT_NEAR(double(t.piLagDeg), double(std::atan(0.1L) * kDeg), 1e-15);
                    EXPECT_NEAR(double(g.phaseDeg), double(-180 + target + t.piLagDeg), 1e-12);
                    EXPECT_NEAR(double(t.ti * t.omegaC), 10, 1e-15);
                    EXPECT_EQ(t.corrector.ti, t.ti);
                    break;
                case CorrectorKind::lead: {
                    // Without a crossover from the caller, the lead takes twice the one a P would
                    // get for the same target, so the P tuning is computed again for comparison.
                    const GuidedTuning p = guidedTuning(c.process, CorrectorKind::p, target);
                    EXPECT_NEAR(double(t.omegaC / p.omegaC), 2, 1e-15);
                    // The missing phase is what the process lacks at omega_c: at -150 degrees with
                    // a target of 45, 45 - 180 + 150 = 15.
                    EXPECT_NEAR(double(t.missingPhaseDeg), double(target - 180 - g.phaseDeg), 1e-12);
                    EXPECT_NEAR(double(t.phiMaxDeg), double(t.missingPhaseDeg), 1e-12);
                    // A lead of ratio a peaks at asin((a - 1) / (a + 1)); a ratio of 3 gives
                    // asin(0.5) = 30 degrees.
                    EXPECT_NEAR(double(std::asin((t.leadRatio - 1) / (t.leadRatio + 1)) * kDeg), double(t.missingPhaseDeg), 1e-12);
                    // The peak of a lead lies at 1 / (leadTau sqrt(leadRatio)). A product of 1
                    // puts it right on omega_c, where the phase is needed.
                    EXPECT_NEAR(double(t.leadTau * t.omegaC * std::sqrt(t.leadRatio)), 1, 1e-15);
                    EXPECT_EQ(t.corrector.leadRatio, t.leadRatio);
                    EXPECT_EQ(t.corrector.leadTau, t.leadTau);
                    break;
                }
                // Not reached, as the loop above runs over P, PI and lead only; the refusal of a
                // PID is checked with the infeasible cases.
                case CorrectorKind::pid: break;
                }
            }
}

TEST(GuidedTuning, ChosenCrossoverForTheLead)
{
    const Process p = process(ProcessKind::firstOrder, 1, 1, true);
    const GuidedTuning t = guidedTuning(p, CorrectorKind::lead, 50, 3.0L);
    ASSERT_TRUE(t.feasible);
    // The caller's crossover is used as given, replacing the doubled P crossover.
    EXPECT_EQ(t.omegaC, 3);
    // arg G(3j) = -90 - atan 3: missing 50 - 90 + atan 3.
    EXPECT_NEAR(double(t.missingPhaseDeg), double(50 - 90 + std::atan(3.0L) * kDeg), 1e-12);
    EXPECT_NEAR(double(t.achievedMarginDeg), 50, 0.5);
}

// Cases the routine refuses, each with its reason.
TEST(GuidedTuning, InfeasibleCasesSayWhy)
{
    struct Case {
        const char* name;
        Process process;
        CorrectorKind kind;
        long double target;
        // Empty lets the routine choose. For a lead that needs a P crossover to double, which the
        // plain first order cannot supply for 45 degrees, hence omegaCRequired.
        std::optional<long double> omegaC;
        Failure failure;
    };
    // Its phase stays between 0 and -90 degrees, so -135 is out of reach. At omega_c = 1 it is at
    // -45, already 90 degrees better than the target needs, hence noLeadNeeded.
    const Process first = process(ProcessKind::firstOrder, 1, 1, false);
    const Process integrating = process(ProcessKind::firstOrder, 1, 1, true);
    const std::vector<Case> cases = {
        {"first order never reaches -135: any Kp", first, CorrectorKind::p, 45, {}, Failure::phaseNeverReached},
        {"nor -135 + 5.7 for the PI", first, CorrectorKind::pi, 45, {}, Failure::phaseNeverReached},
        {"lead on a first order without omega_c", first, CorrectorKind::lead, 45, {}, Failure::omegaCRequired},
        {"lead where the phase is already enough", first, CorrectorKind::lead, 45, 1.0L, Failure::noLeadNeeded},
        {"lead asked for 80 degrees", integrating, CorrectorKind::lead, 80, 100.0L, Failure::tooMuchPhase},
        {"PID", integrating, CorrectorKind::pid, 45, {}, Failure::notGuided},
        {"target 0", integrating, CorrectorKind::p, 0, {}, Failure::badTarget},
        {"target 180", integrating, CorrectorKind::p, 180, {}, Failure::badTarget},
        {"omega_c negative", integrating, CorrectorKind::lead, 45, -1.0L, Failure::badOmegaC},
        {"negative process gain", process(ProcessKind::firstOrder, -1, 1, true), CorrectorKind::p, 45, {}, Failure::negativeGain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuidedTuning t = guidedTuning(c.process, c.kind, c.target, c.omegaC);
        EXPECT_FALSE(t.feasible);
        EXPECT_EQ(t.failure, c.failure);
    }
    // The missing phase's limit: 70 degrees is given, just above is not.
    const long double phaseAt100 = -90 - std::atan(100.0L) * kDeg; // arg G(100j)
    // Solves missing = target - 180 - phase for a missing phase of exactly 70. The phase at 100
    // rad/s is about -179.43, which gives a target near 70.57.
    const long double target = 70 + 180 + phaseAt100;
    // The two targets lie just either side of the limit and not on it, where rounding could decide
    // the outcome.
    EXPECT_TRUE(guidedTuning(integrating, CorrectorKind::lead, target - 1e-9L, 100.0L).feasible);
    EXPECT_EQ(guidedTuning(integrating, CorrectorKind::lead, target + 1e-6L, 100.0L).failure, Failure::tooMuchPhase);
}

// The corrected loop judged as the course does: the target phase margin is
// reached in every case, yet a lead at twice the P crossover of a delayed
// first order (a Broïda model of a lab recording) leaves almost no gain
// margin, a large overshoot and lasting oscillations; the course's
// integrating first order behind a P for 45 degrees is acceptable.
TEST(GuidedTuning, JudgesTheCorrectedLoop)
{
    struct Case {
        const char* name;
        Process process;
        CorrectorKind kind;
        long double target;
        std::vector<Concern> concerns;
    };
    const Process broida = process(ProcessKind::firstOrder, 153.5L, 1.502L, false, 0.33L);
    const std::vector<Case> cases = {
        {"Broïda model, lead for 50 degrees", broida, CorrectorKind::lead, 50,
         {Concern::gainMarginTooSmall, Concern::overshootTooLarge, Concern::slowSettling, Concern::delayLimitsLead}},
        {"Broïda model, P for 45 degrees", broida, CorrectorKind::p, 45,
         {Concern::gainMarginTooSmall, Concern::overshootTooLarge}},
        {"K/(p(1 + tau p)), P for 45 degrees", process(ProcessKind::firstOrder, 1, 1, true), CorrectorKind::p, 45, {}},
        {"K/(p(1 + tau p)), lead for 45 degrees", process(ProcessKind::firstOrder, 1, 1, true), CorrectorKind::lead, 45, {}},
        {"integrating second order, lead for 45 degrees", process(ProcessKind::secondOrder, 1, 0.7L, true),
         CorrectorKind::lead, 45, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuidedTuning t = guidedTuning(c.process, c.kind, c.target);
        ASSERT_TRUE(t.feasible);
        EXPECT_NEAR(double(t.achievedMarginDeg), double(c.target), 0.5);
        // The vectors are compared element by element, so the order in which concerns are reported
        // matters as well as which ones are.
        EXPECT_EQ(t.concerns, c.concerns);
        EXPECT_EQ(t.acceptable(), c.concerns.empty());
        // The numbers judged are the corrected loop's own.
        const Loop applied{c.process, t.corrector};
        const Margins m = margins(applied);
        // These compare optionals, so two empty values also match. The integrating first order
        // under a P nears -180 degrees without reaching it, and must then report no gain margin.
        EXPECT_EQ(t.gainMarginDb, m.gainMarginDb);
        EXPECT_EQ(t.phaseCrossover, m.phaseCrossover);
        const std::optional<StepValues> step = closedLoopStepValues(applied);
        ASSERT_TRUE(step);
        EXPECT_EQ(t.overshootPercent, step->d1);
        EXPECT_EQ(t.responseTime, step->tr5);
        // A delay T lags by omega_c T radians. It is zero for the processes without a delay, and
        // with T = 0.33 it passes 90 degrees once omega_c exceeds about 4.76 rad/s.
        EXPECT_NEAR(double(t.delayLagDeg), double(t.omegaC * c.process.delay * kDeg), 1e-9);
        // Checked in both directions: a concern implies a value beyond the limit, and no concern
        // implies a value within it. A value exactly at the limit raises none, and an absent one
        // is left unchecked.
        if (t.hasConcern(Concern::gainMarginTooSmall)) {
            EXPECT_LT(*t.gainMarginDb, kMinGainMarginDb);
        } else if (t.gainMarginDb) {
            EXPECT_GE(*t.gainMarginDb, kMinGainMarginDb);
        }
        if (t.hasConcern(Concern::overshootTooLarge)) {
            EXPECT_GT(*t.overshootPercent, kMaxOvershootPercent);
        } else if (t.overshootPercent) {
            EXPECT_LE(*t.overshootPercent, kMaxOvershootPercent);
        }
    }
    // The lead's failure with the delay: the phase reaches -180 degrees
    // soon after omega_c, where the delay alone lags by over 90 degrees.
    const GuidedTuning lead = guidedTuning(broida, CorrectorKind::lead, 50);
    ASSERT_TRUE(lead.phaseCrossover);
    EXPECT_LT(*lead.phaseCrossover, 2 * lead.omegaC);
    EXPECT_GT(lead.delayLagDeg, 90);
    // The P for the same target keeps the delay's lag at its smaller omega_c lower.
    EXPECT_LT(guidedTuning(broida, CorrectorKind::p, 50).delayLagDeg, lead.delayLagDeg);
}

} // namespace
