// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/response.h"

#include "core/loop/stability.h"
#include "core/loop/tests/loops.h"
#include "core/reducedtime.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace asserv::loop;
using looptest::make;

// The reference: num/den (strictly proper) in controllable canonical form,
// the input a polynomial in t of degree `order - 1` (1 a step, 2 a ramp)
// through chained integrators, and Eigen's matrix exponential in double.
double referenceOutput(const Polynomial& num, const Polynomial& den, int order, double t)
{
    const int n = den.degree();
    const int size = n + order;
    Eigen::MatrixXd m = Eigen::MatrixXd::Zero(size, size);
    const double lead = double(den.leading());
    for (int i = 0; i + 1 < n; ++i) m(i, i + 1) = 1;
    for (int i = 0; i < n; ++i) m(n - 1, i) = -double(den[i]) / lead;
    m(n - 1, n) = 1; // input into the last state
    for (int j = 0; j + 1 < order; ++j) m(n + j, n + j + 1) = 1;
    Eigen::VectorXd start = Eigen::VectorXd::Zero(size);
    start(size - 1) = 1;
    const Eigen::VectorXd x = (m * t).exp() * start;
    double y = 0;
    for (int i = 0; i < n; ++i) y += double(num[i]) / lead * x(i);
    return y;
}

struct ClosedLoopParts {
    Polynomial fromReference, fromDisturbance, den;
};

ClosedLoopParts partsOf(const Loop& l)
{
    const Rational c = correctorRational(l.corrector);
    const Rational g = processRational(l.process);
    return {c.num * g.num, c.den * g.num, c.den * g.den + c.num * g.num};
}

// Without a delay the response is exact: it matches an independent matrix
// exponential for the step, the ramp and a disturbance at the process's
// input, over several correctors.
TEST(Response, RationalLoopMatchesMatrixExponential)
{
    struct Case {
        const char* name;
        Loop loop;
    };
    const std::vector<Case> cases = {
        {"P, integrating first order", make(ProcessKind::firstOrder, true, {CorrectorKind::p, 2}, 1)},
        {"PI, second order", make(ProcessKind::secondOrder, false, {CorrectorKind::pi, 1.5L, 2}, 1, 0.4L, 2)},
        {"lead, integrating second order", make(ProcessKind::secondOrder, true, {CorrectorKind::lead, 1, 1, 0.1L, 10, 4, 0.25L})},
        {"PID, first order", make(ProcessKind::firstOrder, false, {CorrectorKind::pid, 2, 1.5L, 0.3L, 8}, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClosedLoopParts parts = partsOf(c.loop);
        const Disturbance d{-0.5L, 3.3L};
        for (const Reference ref : {Reference::step, Reference::ramp}) {
            const std::vector<ResponsePoint> r = closedLoopResponse(c.loop, ref, 12, 121, d);
            ASSERT_EQ(r.size(), 121u);
            for (const ResponsePoint& p : r) {
                const double t = double(p.t);
                double expected = referenceOutput(parts.fromReference, parts.den, ref == Reference::step ? 1 : 2, t);
                if (p.t >= d.at) expected += double(d.size) * referenceOutput(parts.fromDisturbance, parts.den, 1, t - double(d.at));
                ASSERT_NEAR(double(p.output), expected, 1e-11 * std::max(1.0, std::fabs(expected))) << "t " << t;
                EXPECT_EQ(p.reference, ref == Reference::step ? 1 : p.t);
                EXPECT_EQ(p.error, p.reference - p.output);
            }
            EXPECT_EQ(r.back().t, 12);
        }
    }
}

// With a delay: G = K / (1 + tau p), C = Kp, e^(-T p), a unit step. With
// A = K Kp, the method of steps in closed form: y = 0 on [0, T];
// y = A (1 - e^(-(t - T)/tau)) on [T, 2T]; on [2T, 3T], s = t - 2T,
// y = A - A^2 + (A^2 / tau) s e^(-s/tau) + (y(2T) - A + A^2) e^(-s/tau).
TEST(Response, DelayedLoopFollowsTheMethodOfSteps)
{
    struct Case {
        long double k, tau, kp, delay;
    };
    for (const Case c : {Case{1, 1, 2, 0.5L}, Case{2, 3, 0.7L, 1.2L}, Case{1, 0.2L, 4, 0.05L}}) {
        SCOPED_TRACE(testing::Message() << "tau " << double(c.tau) << " T " << double(c.delay));
        Loop l = make(ProcessKind::firstOrder, false, {CorrectorKind::p, c.kp}, c.tau);
        l.process.gain = c.k;
        l.process.delay = c.delay;
        const long double a = c.k * c.kp, t = c.delay;
        const long double y2 = a * (1 - std::exp(-t / c.tau));
        const auto exact = [&](long double time) {
            if (time <= t) return 0.0L;
            if (time <= 2 * t) return a * (1 - std::exp(-(time - t) / c.tau));
            const long double s = time - 2 * t;
            return a - a * a + a * a / c.tau * s * std::exp(-s / c.tau) + (y2 - a + a * a) * std::exp(-s / c.tau);
        };
        const long double finalValue = a / (1 + a);
        const std::vector<ResponsePoint> r = closedLoopResponse(l, Reference::step, 3 * t, 97);
        ASSERT_EQ(r.size(), 97u);
        for (const ResponsePoint& p : r) EXPECT_NEAR(double(p.output), double(exact(p.t)), 1e-7 * double(finalValue)) << double(p.t);
    }
}

// With a delay and any corrector, the loop is open until the output
// first moves: on [0, 2T] the output is the open loop's step response
// C(p) G(p) / p delayed by T, which Eigen's exponential gives independently.
// The PID's filter (N / Td = 100 rad/s) is the fastest mode to integrate.
TEST(Response, DelayedLoopStartsAsTheDelayedOpenLoopStep)
{
    struct Case {
        const char* name;
        Loop loop;
    };
    const std::vector<Case> cases = {
        {"PID, first order", make(ProcessKind::firstOrder, false, {CorrectorKind::pid, 1.2L, 2, 0.2L, 20}, 1.5L, 0.5L, 1, 0.7L)},
        {"lead, integrating second order", make(ProcessKind::secondOrder, true, {CorrectorKind::lead, 0.8L, 1, 0.1L, 10, 6, 0.1L}, 1, 0.3L, 2, 0.25L)},
        {"PI, second order", make(ProcessKind::secondOrder, false, {CorrectorKind::pi, 0.6L, 1.5L}, 1, 0.7L, 1, 1.3L)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rational l = openLoopRational(c.loop);
        const long double t = c.loop.process.delay;
        const std::vector<ResponsePoint> r = closedLoopResponse(c.loop, Reference::step, 2 * t, 81);
        ASSERT_EQ(r.size(), 81u);
        const long double scale = std::fabs(referenceOutput(l.num, l.den, 1, double(2 * t)));
        for (const ResponsePoint& p : r) {
            const double expected = p.t <= t ? 0.0 : referenceOutput(l.num, l.den, 1, double(p.t - t));
            EXPECT_NEAR(double(p.output), expected, 1e-7 * double(scale)) << double(p.t);
        }
    }
}

// With a delay the response still settles on the final value of the
// rational loop (1e-6), and a step disturbance is rejected by the PI's
// integrator, or leaves K d / (1 + K Kp) under a P.
TEST(Response, DelayedLoopSettlesOnItsFinalValue)
{
    Loop pi = make(ProcessKind::firstOrder, false, {CorrectorKind::pi, 0.8L, 2}, 2, 0.5L, 1, 0.4L);
    ASSERT_TRUE(stability(pi).stable);
    const std::vector<ResponsePoint> r = closedLoopResponse(pi, Reference::step, 200, 401, {0.3L, 50});
    EXPECT_NEAR(double(r[99].output), 1, 1e-6);   // t = 49.5, before the disturbance
    EXPECT_NEAR(double(r.back().output), 1, 1e-6); // rejected
    Loop p = make(ProcessKind::firstOrder, false, {CorrectorKind::p, 1.5L}, 2, 0.5L, 1, 0.4L);
    const std::vector<ResponsePoint> q = closedLoopResponse(p, Reference::step, 200, 401, {0.3L, 50});
    EXPECT_NEAR(double(q[99].output), double(1.5L / 2.5L), 1e-6);
    EXPECT_NEAR(double(q.back().output), double(1.5L / 2.5L + 0.3L / 2.5L), 1e-6);
}

// The ramp error of a class-1 loop tends to 1/Kv; a class-2 loop follows
// the ramp.
TEST(Response, RampErrorOfClassOneIsOneOverKv)
{
    const Loop one = make(ProcessKind::firstOrder, true, {CorrectorKind::p, 0.8L}, 1);
    const std::vector<ResponsePoint> r = closedLoopResponse(one, Reference::ramp, 80, 81);
    EXPECT_NEAR(double(r.back().error), 1 / 0.8, 1e-12);
    Loop delayed = one;
    delayed.process.delay = 0.2L;
    const std::vector<ResponsePoint> rd = closedLoopResponse(delayed, Reference::ramp, 120, 81);
    EXPECT_NEAR(double(rd.back().error), 1 / 0.8, 1e-6);
    const Loop two = make(ProcessKind::firstOrder, true, {CorrectorKind::pi, 0.8L, 3}, 1);
    EXPECT_NEAR(double(closedLoopResponse(two, Reference::ramp, 150, 81).back().error), 0, 1e-9);
}

// The step values of K / (p (1 + tau p)) under Kp: the closed loop is a
// second order with omega0 = sqrt(K Kp / tau), zeta = 1 / (2 sqrt(K Kp tau)).
TEST(Response, StepValuesOfAClosedLoopSecondOrder)
{
    for (const long double kp : {0.6L, 2.0L, 8.0L}) {
        SCOPED_TRACE(double(kp));
        const Loop l = make(ProcessKind::firstOrder, true, {CorrectorKind::p, kp}, 1);
        const long double w0 = std::sqrt(kp), zeta = 1 / (2 * std::sqrt(kp));
        const std::optional<StepValues> v = closedLoopStepValues(l);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->finalValue, 1);
        EXPECT_EQ(v->staticError, 0);
        ASSERT_TRUE(v->tr5);
        EXPECT_NEAR(double(*v->tr5), double(asserv::reducedResponseTime(zeta) / w0), 1e-9);
        if (zeta < 1) {
            ASSERT_TRUE(v->d1 && v->t1 && v->peak);
            EXPECT_NEAR(double(*v->d1), double(100 * std::exp(-3.14159265358979323846L * zeta / std::sqrt(1 - zeta * zeta))), 1e-9);
            EXPECT_NEAR(double(*v->t1), double(3.14159265358979323846L / (w0 * std::sqrt(1 - zeta * zeta))), 1e-7);
            EXPECT_NEAR(double(*v->peak), double(1 + *v->d1 / 100), 1e-12);
        } else {
            EXPECT_FALSE(v->d1);
        }
    }
    // A class-0 loop: final value K Kp / (1 + K Kp).
    const std::optional<StepValues> p = closedLoopStepValues(make(ProcessKind::firstOrder, false, {CorrectorKind::p, 3}, 2));
    ASSERT_TRUE(p);
    EXPECT_NEAR(double(p->finalValue), 0.75, 1e-18);
    EXPECT_NEAR(double(p->staticError), 0.25, 1e-18);
    // First order closed loop: tau' = tau / 4, tr5 = tau' ln 20.
    EXPECT_NEAR(double(*p->tr5), double(0.5L * std::log(20.0L)), 1e-12);
    EXPECT_FALSE(p->d1);
}

// An unstable loop: no step values, and a response that stops before its
// numbers overflow instead of running into infinities.
TEST(Response, UnstableLoopStopsBeforeOverflow)
{
    for (const long double delay : {0.0L, 0.5L}) {
        SCOPED_TRACE(double(delay));
        const Loop l = make(ProcessKind::secondOrder, true, {CorrectorKind::p, 20}, 1, 0.2L, 3, delay);
        ASSERT_FALSE(stability(l).stable);
        EXPECT_FALSE(closedLoopStepValues(l));
        const std::vector<ResponsePoint> r = closedLoopResponse(l, Reference::step, 2000, 2001);
        ASSERT_GT(r.size(), 10u);
        EXPECT_LT(r.size(), 2001u);
        for (const ResponsePoint& p : r) {
            EXPECT_TRUE(std::isfinite(p.output) && std::isfinite(p.error));
            EXPECT_LE(std::fabs(p.output), 1e300L);
        }
        EXPECT_GT(std::fabs(r.back().output), 1e200L);
    }
}

TEST(Response, BadRangesAreRefused)
{
    const Loop l;
    EXPECT_THROW(closedLoopResponse(l, Reference::step, 0, 10), LoopError);
    EXPECT_THROW(closedLoopResponse(l, Reference::step, 10, 1), LoopError);
    EXPECT_THROW(closedLoopResponse(l, Reference::step, 10, 10, {1, -1}), LoopError);
    Loop bad = l;
    bad.corrector.kp = 0;
    EXPECT_THROW(closedLoopResponse(bad, Reference::step, 10, 10), LoopError);
    // A delayed loop is integrated at least one step a delay: beyond
    // kMaxDelays delays its response is refused, not allocated without end.
    struct Case {
        long double delay, to;
        bool refused;
    };
    for (const Case c : {Case{1, 1e12L, true}, Case{1e-3L, 1e6L, true}, Case{1, 2.9e5L, false}}) {
        SCOPED_TRACE(testing::Message() << "T " << double(c.delay) << " to " << double(c.to));
        Loop delayed = l;
        delayed.process.delay = c.delay;
        delayed.corrector.kp = 0.5L;
        if (!c.refused) {
            EXPECT_NEAR(double(closedLoopResponse(delayed, Reference::step, c.to, 3).back().output), 1 / 3.0, 1e-6);
            continue;
        }
        try {
            closedLoopResponse(delayed, Reference::step, c.to, 3);
            ADD_FAILURE() << "a response over " << double(c.to / c.delay) << " delays";
        } catch (const LoopError& e) {
            EXPECT_EQ(e.kind(), LoopError::Kind::delaySpan);
        }
    }
}

// The step values and the drawn response of a delayed loop share one
// integration, continued where the response goes further: read back from
// it, the response is the very one a fresh integration gives; a ramp, a
// disturbance or another loop are not read from it.
TEST(Response, DelayedStepReadFromTheKeptIntegrationIsTheFreshOne)
{
    const Loop l = make(ProcessKind::secondOrder, false, {CorrectorKind::pid, 1.2L, 2, 0.2L, 20}, 1, 0.5L, 1, 0.3L);
    const Loop other = make(ProcessKind::firstOrder, false, {CorrectorKind::pi, 0.8L, 2}, 2, 0.5L, 1, 0.4L);
    // Within the span the step values integrated (half the settling span),
    // then beyond it, where the kept integration goes on.
    for (const long double part : {0.3L, 0.9L}) {
        SCOPED_TRACE(double(part));
        const long double to = settlingSpan(l) * part;
        ASSERT_TRUE(closedLoopStepValues(l));
        const std::vector<ResponsePoint> kept = closedLoopResponse(l, Reference::step, to, 97);
        ASSERT_TRUE(closedLoopStepValues(other));
        const std::vector<ResponsePoint> fresh = closedLoopResponse(l, Reference::step, to, 97);
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].output, fresh[i].output) << i;
    }
    const long double to = settlingSpan(l) / 2;
    ASSERT_TRUE(closedLoopStepValues(l));
    const std::vector<ResponsePoint> kept = closedLoopResponse(l, Reference::step, to, 97);
    const std::vector<ResponsePoint> ramp = closedLoopResponse(l, Reference::ramp, to, 97);
    const std::vector<ResponsePoint> disturbed = closedLoopResponse(l, Reference::step, to, 97, {0.5L, to / 2});
    ASSERT_TRUE(closedLoopStepValues(other));
    const std::vector<ResponsePoint> fresh = closedLoopResponse(l, Reference::step, to, 97);
    EXPECT_EQ(closedLoopResponse(other, Reference::step, to, 97).back().output,
              closedLoopResponse(other, Reference::step, to, 97).back().output);
    EXPECT_NE(closedLoopResponse(other, Reference::step, to, 97).back().output, fresh.back().output);
    // The ramp's output is not the step's; the disturbance moves the end.
    EXPECT_GT(ramp.back().output, 2 * kept.back().output);
    EXPECT_GT(std::fabs(disturbed.back().output - kept.back().output), 1e-3L);
}

// The span shown of a step response: about ten time constants of the
// slowest closed-loop mode, an oscillation all but undamped counted for
// five of its periods. An integrating second order under Kp = 2 zeta
// omega0 has its closed-loop pair on the imaginary axis at +-j omega0 (to
// rounding), and with a delay, once refused for a span of 1e9 s, its
// response is drawn.
TEST(Response, SettlingSpanOfSlowAndAlmostUndampedLoops)
{
    const Loop first = make(ProcessKind::firstOrder, false, {CorrectorKind::p, 3}, 2); // pole -2
    EXPECT_NEAR(double(settlingSpan(first)), 5, 1e-15);
    const Loop integrating = make(ProcessKind::firstOrder, true, {CorrectorKind::p, 1e-3L}, 1); // poles near -1e-3 and -1
    EXPECT_NEAR(double(settlingSpan(integrating) / 1e4L), 1, 2e-3);
    for (const long double delay : {0.0L, 0.2L}) {
        SCOPED_TRACE(double(delay));
        const Loop marginal = make(ProcessKind::secondOrder, true, {CorrectorKind::p, 0.6L}, 1, 0.3L, 1, delay);
        const long double span = settlingSpan(marginal);
        EXPECT_LE(span, 10 * 5 * 2 * std::numbers::pi_v<long double> / 1 + 10 * delay + 1e-9L);
        EXPECT_GT(span, 10);
        const std::vector<ResponsePoint> r = closedLoopResponse(marginal, Reference::step, span, 301);
        EXPECT_GT(r.size(), 10u);
    }
}

} // namespace
