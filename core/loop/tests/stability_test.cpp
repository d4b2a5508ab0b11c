// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/stability.h"

#include "core/loop/frequency.h"
#include "core/loop/tests/loops.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace asserv::loop;
using looptest::make;

// Loops whose stability Routh's criterion gives in closed form; the
// verdict from the poles, and the Nyquist count agreeing with the poles.
TEST(Stability, PolesAndNyquistAgreeWithRouth)
{
    struct Case {
        const char* name;
        Loop loop;
        bool stable;
        int unstablePoles;
    };
    const auto pi = [](long double kp, long double ti) { return Corrector{CorrectorKind::pi, kp, ti}; };
    const auto p = [](long double kp) { return Corrector{CorrectorKind::p, kp}; };
    const std::vector<Case> cases = {
        // K Kp / (p (1 + 2 zeta p / w0 + p^2 / w0^2)): stable iff K Kp < 2 zeta w0.
        {"integrating second order, Kp below 2 zeta w0", make(ProcessKind::secondOrder, true, p(0.9L), 1, 0.5L, 1), true, 0},
        {"integrating second order, Kp above 2 zeta w0", make(ProcessKind::secondOrder, true, p(1.1L), 1, 0.5L, 1), false, 2},
        // PI on an integrating first order: stable iff Ti > tau.
        {"PI on integrator, Ti > tau", make(ProcessKind::firstOrder, true, pi(1, 2), 1), true, 0},
        {"PI on integrator, Ti < tau", make(ProcessKind::firstOrder, true, pi(1, 0.5L), 1), false, 2},
        // PI on a second order: Ti p^3 + 2 zeta Ti p^2 + Ti (1 + Kp) p + Kp:
        // stable iff 2 zeta (1 + Kp) Ti > Kp (w0 = 1).
        {"PI on second order, slow integral", make(ProcessKind::secondOrder, false, pi(4, 2), 1, 0.3L, 1), true, 0},
        {"PI on second order, fast integral", make(ProcessKind::secondOrder, false, pi(4, 0.5L), 1, 0.3L, 1), false, 2},
        {"first order, any Kp", make(ProcessKind::firstOrder, false, p(1000)), true, 0},
        // Lead (1 + p)/(1 + p/4) on 1/(p (1 + p + p^2)): 0.25 p^4 + 1.25 p^3 + 1.25 p^2
        // + (1 + Kp) p + Kp: stable for Kp = 1, marginal at 1.5, unstable above.
        {"lead on integrating second order, Kp 1", make(ProcessKind::secondOrder, true, Corrector{CorrectorKind::lead, 1, 1, 0.1L, 10, 4, 0.25L}), true, 0},
        {"lead on integrating second order, Kp 2", make(ProcessKind::secondOrder, true, Corrector{CorrectorKind::lead, 2, 1, 0.1L, 10, 4, 0.25L}), false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stability s = stability(c.loop);
        EXPECT_EQ(s.stable, c.stable);
        EXPECT_FALSE(s.byNyquist);
        EXPECT_EQ(s.closedLoopUnstable, c.unstablePoles);
        EXPECT_EQ(s.openLoopUnstable, 0);
        EXPECT_EQ(nyquistEncirclements(c.loop), c.unstablePoles);
    }
}

// Many loops without a delay: the Nyquist count from the crossings equals
// the number of unstable closed-loop poles.
TEST(Stability, NyquistCountMatchesPolesOverASweep)
{
    int checked = 0, unstable = 0;
    for (const CorrectorKind kind : {CorrectorKind::p, CorrectorKind::pi, CorrectorKind::lead, CorrectorKind::pid})
        for (const bool integrator : {false, true})
            for (const long double kp : {0.05L, 0.3L, 1.0L, 3.0L, 20.0L})
                for (const long double zeta : {0.1L, 0.7L}) {
                    Loop l = make(ProcessKind::secondOrder, integrator, Corrector{kind, kp, 0.8L, 0.3L, 10, 6, 0.2L}, 1, zeta, 1.6L);
                    int poles = 0;
                    for (const auto& z : closedLoopPoles(l)) poles += z.real() >= 0;
                    SCOPED_TRACE(testing::Message() << int(kind) << " integrator " << integrator << " Kp " << double(kp)
                                                    << " zeta " << double(zeta));
                    EXPECT_EQ(nyquistEncirclements(l), poles);
                    EXPECT_EQ(stability(l).stable, poles == 0);
                    ++checked;
                    unstable += poles > 0;
                }
    EXPECT_GT(unstable, 5); // the sweep reaches both verdicts
    EXPECT_LT(unstable, checked - 5);
}

// With a delay the Nyquist criterion decides. K Kp / (1 + tau p) e^(-T p)
// with K Kp > 1 is stable below T* = (pi - atan(w tau)) / w, w = sqrt((K Kp)^2 - 1) / tau;
// Kv e^(-T p) / (p (1 + tau p)) below T* = (pi/2 - atan(w tau)) / w.
TEST(Stability, DelayedLoopsAgainstTheirCriticalDelay)
{
    struct Case {
        const char* name;
        Loop loop;
        long double critical;
    };
    const long double w = std::sqrt(3.0L * 3.0L - 1) / 2;
    // Kv / (p (1 + tau p)): |L| = 1 where tau^2 w^4 + w^2 = Kv^2.
    const long double wi = std::sqrt((std::sqrt(1 + 4 * 0.01L * 0.01L * 0.25L) - 1) / (2 * 0.01L * 0.01L));
    const std::vector<Case> cases = {
        {"first order, K Kp = 3, tau = 2", make(ProcessKind::firstOrder, false, Corrector{CorrectorKind::p, 3}, 2),
         (3.141592653589793238L - std::atan(w * 2)) / w},
        {"integrator, Kv = 0.5, tau = 0.01", make(ProcessKind::firstOrder, true, Corrector{CorrectorKind::p, 0.5L}, 0.01L),
         (3.141592653589793238L / 2 - std::atan(wi * 0.01L)) / wi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const long double factor : {0.2L, 0.9L, 0.99L, 1.01L, 1.5L, 3.0L}) {
            Loop l = c.loop;
            l.process.delay = c.critical * factor;
            const Stability s = stability(l);
            EXPECT_TRUE(s.byNyquist);
            EXPECT_EQ(s.stable, factor < 1) << double(factor);
            EXPECT_EQ(s.closedLoopUnstable, factor < 1 ? 0 : 2) << double(factor);
            EXPECT_FALSE(s.marginsDisagree) << double(factor);
        }
    }
    Loop delayed = make(ProcessKind::firstOrder, false, Corrector{}, 1, 0.5L, 1, 0.1L);
    EXPECT_THROW(closedLoopPoles(delayed), LoopError);
    try {
        closedLoopPoles(delayed);
    } catch (const LoopError& e) {
        EXPECT_EQ(e.kind(), LoopError::Kind::delayForPoles);
    }
}

// A conditionally stable loop: a PID on an integrating, well damped second
// order whose integral action comes early: the phase dips below -180 where
// the gain is still high (a negative gain margin) and climbs back above it
// before the 0 dB crossing. The poles say stable; the margins' reading
// does not, and the flag says so.
TEST(Stability, ConditionallyStableLoopIsFlagged)
{
    Loop l = make(ProcessKind::secondOrder, true, Corrector{CorrectorKind::pid, 2, 0.5L, 3, 10}, 1, 1, 1);
    const Stability s = stability(l);
    const Margins m = margins(l);
    ASSERT_TRUE(m.gainMarginDb);
    EXPECT_LT(*m.gainMarginDb, 0);
    EXPECT_TRUE(s.stable);
    EXPECT_TRUE(s.marginsDisagree);
    int phaseCrossings = 0;
    for (const Crossing& c : m.crossings) phaseCrossings += c.kind == CrossingKind::phase;
    EXPECT_GE(phaseCrossings, 2);
    // An ordinary loop: margins and poles agree.
    const Stability plain = stability(make(ProcessKind::secondOrder, true, Corrector{CorrectorKind::p, 0.5L}));
    EXPECT_TRUE(plain.stable);
    EXPECT_FALSE(plain.marginsDisagree);
}

} // namespace
