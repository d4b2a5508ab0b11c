// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/precision.h"

#include <gtest/gtest.h>

namespace {

using namespace asserv::loop;

// The precision table against the class and constant of each loop.
TEST(Precision, ErrorsFollowTheClassAndConstant)
{
    struct Case {
        const char* name;
        Loop loop;
        int loopClass;
        // The low-frequency gain left once the integrators are set aside: Kp, Kv or Ka for class
        // 0, 1 or 2. The finite error is 1 / (1 + Kp), 1 / Kv or 1 / Ka.
        long double constant;
        ErrorKind step, ramp, parabola;
        long double value; // the finite error
    };
    // Each later loop is a copy of an earlier one, so changing the gain or kp here shifts the
    // expected constants of all four cases.
    Loop p;
    p.process.gain = 2;
    p.corrector.kp = 1.5L; // Kp = 3: step error 1/4
    Loop integrating = p;
    integrating.process.integrator = true; // Kv = 3: ramp error 1/3
    Loop twice = integrating;
    twice.corrector = {CorrectorKind::pi, 1.5L, 4}; // Ka = 3/4 (Kp K / Ti)
    // A PI on an integrating first order is stable only while Ti exceeds tau. Here 4 > 0.5, and
    // tau has no effect on Ka.
    twice.process.tau = 0.5L;
    Loop lead = p;
    lead.corrector = {CorrectorKind::lead, 1.5L, 1, 0.1L, 10, 4, 0.3L}; // lead gain 1 at 0
    const std::vector<Case> cases = {
        {"class 0", p, 0, 3, ErrorKind::finite, ErrorKind::infinite, ErrorKind::infinite, 0.25L},
        {"class 1", integrating, 1, 3, ErrorKind::zero, ErrorKind::finite, ErrorKind::infinite, 1 / 3.0L},
        {"class 2", twice, 2, 0.75L, ErrorKind::zero, ErrorKind::zero, ErrorKind::finite, 1 / 0.75L},
        {"lead, class 0", lead, 0, 3, ErrorKind::finite, ErrorKind::infinite, ErrorKind::infinite, 0.25L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Precision r = precision(c.loop);
        EXPECT_FALSE(r.unstable);
        EXPECT_EQ(r.loopClass, c.loopClass);
        EXPECT_NEAR(double(r.constant), double(c.constant), 1e-18);
        EXPECT_EQ(r.step.kind, c.step);
        EXPECT_EQ(r.ramp.kind, c.ramp);
        EXPECT_EQ(r.parabola.kind, c.parabola);
        // Only one input leaves a finite, non-zero error in each class: the step for 0, the ramp
        // for 1, the parabola for 2.
        const SteadyError& finite = c.loopClass == 0 ? r.step : c.loopClass == 1 ? r.ramp : r.parabola;
        EXPECT_NEAR(double(finite.value), double(c.value), 1e-18);
    }
}

TEST(Precision, UnstableLoopHasNoSteadyState)
{
    Loop l;
    l.process.kind = ProcessKind::secondOrder;
    l.process.integrator = true;
    l.corrector.kp = 5; // above 2 zeta omega0 = 1
    const Precision r = precision(l);
    EXPECT_TRUE(r.unstable);
    // The errors are undefined, not infinite, because an output that never settles has no final
    // value to compare with.
    EXPECT_EQ(r.step.kind, ErrorKind::undefined);
    EXPECT_EQ(r.ramp.kind, ErrorKind::undefined);
    EXPECT_EQ(r.parabola.kind, ErrorKind::undefined);
    // The class comes from the integrator in the open loop, so it is reported even when the closed
    // loop is unstable.
    EXPECT_EQ(r.loopClass, 1);
}

} // namespace
