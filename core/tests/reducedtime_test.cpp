// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/characteristics.h"
#include "core/floaterror.h"
#include "core/models.h"
#include "core/reducedtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950L;

// The response time read off the response itself, the way one would by
// hand: walk the normalised response on a fine grid, keep the last sample
// outside the band |s - 1| <= 0.05, then halve the step between it and the
// next sample down to the last bit. Underdamped from the window's model,
// overdamped from the textbook sum of two exponentials.
long double scannedResponseTime(long double zeta)
{
    std::function<long double(long double)> s;
    long double step, end;
    if (zeta < 1) {
        const long double w = std::sqrt(1 - zeta * zeta);
        s = [zeta](long double u) { return asserv::secondOrderValue(u, 1, zeta, 1); };
        step = kPi / w / 2000;
        end = std::log(20 / w) / zeta + 2 * kPi / w; // the envelope is inside the band from there on
    } else if (zeta == 1) {
        s = [](long double u) { return 1 - (1 + u) * std::exp(-u); };
        step = 1e-3L, end = 20;
    } else {
        const long double b = std::sqrt(zeta * zeta - 1), p1 = zeta - b, p2 = zeta + b;
        s = [=](long double u) { return 1 - (p2 * std::exp(-p1 * u) - p1 * std::exp(-p2 * u)) / (p2 - p1); };
        step = 1e-3L * zeta, end = 20 * zeta;
    }
    const auto outside = [&](long double u) { return std::fabs(s(u) - 1) > 0.05L; };
    long double last = 0;
    for (long double u = 0; u < end; u += step)
        if (outside(u)) last = u;
    long double lo = last, hi = last + step; // outside at lo, inside at hi
    while (true) {
        const long double mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi) break;
        (outside(mid) ? lo : hi) = mid;
    }
    return hi;
}

// 60 dampings log-spaced over 0.01 - 10, each moved 2 % up when it lies
// within 1 % of a jump (where a grid could miss a brief excursion).
std::vector<long double> dampingsAcrossTheChart()
{
    const auto jumps = asserv::reducedTimeJumps(0.005L, 1);
    std::vector<long double> zetas;
    for (int i = 0; i < 60; ++i) {
        long double z = 0.01L * std::pow(1000.0L, i / 59.0L);
        for (const auto& j : jumps)
            if (std::fabs(z / j.zeta - 1) < 0.01L) z *= 1.02L;
        zetas.push_back(z);
    }
    return zetas;
}

TEST(ReducedTime, AgreesWithADenseEvaluationOfTheResponsesAcrossTheChart)
{
    for (long double z : dampingsAcrossTheChart()) {
        const long double got = asserv::reducedResponseTime(z);
        EXPECT_NEAR(got, scannedResponseTime(z), 1e-12L * got) << "zeta " << double(z);
    }
    EXPECT_NEAR(asserv::reducedResponseTime(1), scannedResponseTime(1), 1e-14L);
}

TEST(ReducedTime, KnownPointsOfTheCoursesChart)
{
    EXPECT_NEAR(asserv::reducedResponseTime(1), 4.744L, 5e-4L);
    EXPECT_NEAR(asserv::reducedResponseTime(0.7L), 2.900L, 5e-4L);
    // Growing like 6 zeta: the slow pole near 1 / (2 zeta), ln 20 of its time constants.
    EXPECT_NEAR(asserv::reducedResponseTime(10) / 10, 2 * std::log(20.0L), 0.02L);
    // Continuous at zeta = 1 from either side.
    EXPECT_NEAR(asserv::reducedResponseTime(1 - 1e-9L), asserv::reducedResponseTime(1), 1e-6L);
    EXPECT_NEAR(asserv::reducedResponseTime(1 + 1e-9L), asserv::reducedResponseTime(1), 1e-6L);

    // The fastest response lies just above the first jump, near 0.69: lower
    // than every point of a dense sweep of the chart.
    const auto jumps = asserv::reducedTimeJumps(0.01L, 10);
    ASSERT_FALSE(jumps.empty());
    const asserv::ReducedTimeJump& first = jumps.back();
    EXPECT_EQ(first.extremum, 1);
    EXPECT_NEAR(first.zeta, 0.690, 5e-4);
    for (int i = 0; i <= 3000; ++i) {
        const long double z = 0.01L * std::pow(1000.0L, i / 3000.0L);
        ASSERT_GE(asserv::reducedResponseTime(z), first.after) << double(z);
    }
    EXPECT_NEAR(first.after, asserv::reducedResponseTime(first.zeta * (1 + 1e-15L)), 1e-12L);
}

TEST(ReducedTime, JumpsAreWhereTheFunctionJumpsToWithin1e9AndNoneIsMissed)
{
    const auto jumps = asserv::reducedTimeJumps(0.01L, 10);
    ASSERT_GT(jumps.size(), 50u); // a sawtooth: many teeth toward small dampings
    for (const auto& j : jumps) {
        SCOPED_TRACE(testing::Message() << "jump " << j.extremum << " at " << double(j.zeta));
        EXPECT_GT(j.before - j.after, 1.0L); // at least a third of a half-period, pi / w
        // Bisection on the response time alone.
        const long double threshold = (j.before + j.after) / 2;
        long double lo = j.zeta * (1 - 1e-4L), hi = j.zeta * (1 + 1e-4L);
        ASSERT_GT(asserv::reducedResponseTime(lo), threshold);
        ASSERT_LT(asserv::reducedResponseTime(hi), threshold);
        while (hi - lo > 1e-13L)
            ((asserv::reducedResponseTime(lo + (hi - lo) / 2) > threshold) ? lo : hi) = lo + (hi - lo) / 2;
        EXPECT_NEAR(j.zeta, lo, 1e-9L);
        // The limit from below (the exit follows the extremum by a time
        // that shrinks like the square root of the distance to the jump).
        EXPECT_NEAR(j.before, asserv::reducedResponseTime(j.zeta * (1 - 1e-14L)), 1e-5L * j.before);
        // The value above, read off the response itself for the first teeth.
        if (j.extremum <= 6) {
            EXPECT_NEAR(j.after, scannedResponseTime(j.zeta * (1 + 1e-9L)), 1e-6L * j.after);
        }
    }
    // Between two jumps the function moves smoothly: no jump left out.
    for (std::size_t n = 0; n + 1 < jumps.size(); ++n) {
        const long double a = jumps[n].zeta, b = jumps[n + 1].zeta;
        long double previous = asserv::reducedResponseTime(a * (1 + 1e-12L));
        for (int i = 1; i <= 40; ++i) {
            const long double z = a + (b - a) * i / 41;
            const long double v = asserv::reducedResponseTime(z);
            ASSERT_LT(std::fabs(v - previous), 0.04L * v) << "between " << double(a) << " and " << double(b);
            previous = v;
        }
    }
}

TEST(ReducedTime, CurveDrawsEachJumpAsAVerticalStepAndTheTableHasNone)
{
    const auto curve = asserv::reducedTimeCurve(0.01L, 10, 400);
    const auto jumps = asserv::reducedTimeJumps(0.01L, 10);
    const auto table = asserv::reducedTimeTable(0.01L, 10, 400);
    ASSERT_EQ(table.size(), 400u);
    EXPECT_EQ(curve.size(), table.size() + 2 * jumps.size());
    EXPECT_EQ(curve.front().zeta, 0.01L);
    EXPECT_EQ(curve.back().zeta, 10.0L);
    std::size_t steps = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        ASSERT_GE(curve[i].zeta, curve[i - 1].zeta);
        if (curve[i].zeta == curve[i - 1].zeta) {
            ++steps;
            EXPECT_GT(curve[i - 1].tr5Omega0, curve[i].tr5Omega0); // down as zeta grows
        }
    }
    EXPECT_EQ(steps, jumps.size());
    for (const auto& p : table) {
        EXPECT_EQ(p.tr5Omega0, asserv::reducedResponseTime(p.zeta));
        EXPECT_EQ(p.d1.has_value(), p.zeta < 1);
    }
}

TEST(ReducedTime, OvershootAndTheDampedResponses)
{
    for (long double z : {0.01L, 0.1L, 0.5L, 0.7L, 0.99L})
        EXPECT_NEAR(*asserv::reducedOvershoot(z), 100 * std::exp(-kPi * z / std::sqrt(1 - z * z)), 1e-15L * 100);
    EXPECT_NEAR(*asserv::reducedOvershoot(0.5L), 16.3033534821581L, 1e-12L);
    EXPECT_FALSE(asserv::reducedOvershoot(1));
    EXPECT_FALSE(asserv::reducedOvershoot(3));
    for (long double u : {0.5L, 1.0L, 4.0L, 10.0L}) {
        EXPECT_NEAR(asserv::criticallyDampedStep(u), 1 - (1 + u) * std::exp(-u), 1e-18L);
        // The overdamped response tends to the critical one as zeta comes down to 1.
        EXPECT_NEAR(asserv::overdampedStep(1 + 1e-12L, u), asserv::criticallyDampedStep(u), 1e-11L);
        const long double b = std::sqrt(3.0L), p1 = 2 - b, p2 = 2 + b;
        EXPECT_NEAR(asserv::overdampedStep(2, u), 1 - (p2 * std::exp(-p1 * u) - p1 * std::exp(-p2 * u)) / (p2 - p1),
                    1e-17L);
    }
    EXPECT_THROW(asserv::reducedResponseTime(0), asserv::FloatError);
    EXPECT_THROW(asserv::reducedResponseTime(-1), asserv::FloatError);
    EXPECT_THROW(asserv::overdampedStep(1, 1), asserv::FloatError);
}

} // namespace
