// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floaterror.h"
#include "core/models.h"
#include "core/readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using asserv::firstOrderValue;
using asserv::secondOrderValue;

// Twelve significant digits, the precision of the reference values.
std::string twelve(long double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.11Le", x);
    return buf;
}

struct ModelCase {
    const char* name;
    long double time;
    long double expected; // 12 significant digits
};

class FirstOrder : public testing::TestWithParam<ModelCase> {};
TEST_P(FirstOrder, GainOneRateOneSetpoint1000)
{
    EXPECT_EQ(twelve(firstOrderValue(GetParam().time, 1, 1, 1000)), twelve(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Samples, FirstOrder, testing::Values(
    ModelCase{"first_sample", 0.125L, 117.503097415L},
    ModelCase{"time_constant", 1.0L, 632.120558829L},
    ModelCase{"end", 24.0L, 999.999999962L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstOrderModel, ZeroRateGivesZeroEverywhere)
{
    for (long double l = 0; l <= 24; l += 0.125L) EXPECT_EQ(firstOrderValue(l, 0.7L, 0, 3000), 0.0L);
}

TEST(FirstOrderModel, StartsAtZero) { EXPECT_EQ(firstOrderValue(0, 1, 1, 1000), 0.0L); }

class SecondOrder : public testing::TestWithParam<ModelCase> {};
TEST_P(SecondOrder, GainOneDampingHalfSetpoint90)
{
    EXPECT_EQ(twelve(secondOrderValue(GetParam().time, 1, 0.5L, 90)), twelve(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Samples, SecondOrder, testing::Values(
    ModelCase{"first_sample", 0.125L, 0.673850536478L},
    ModelCase{"time_one", 1.0L, 30.6269861947L},
    ModelCase{"peak", 3.625L, 104.672968545L},
    ModelCase{"end", 24.0L, 89.9998986865L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SecondOrderModel, LargestGridValueIsAtThePeakTime)
{
    long double best = -1, bestTime = -1;
    for (long double l = 0.125L; l <= 24; l += 0.125L) {
        const long double v = secondOrderValue(l, 1, 0.5L, 90);
        if (v > best) best = v, bestTime = l;
    }
    EXPECT_EQ(bestTime, 3.625L);
}

TEST(SecondOrderModel, ExtendedPrecisionDecidesTheLastDigit)
{
    const long double z2 = static_cast<long double>(0.55f);
    EXPECT_EQ(asserv::readoutText(secondOrderValue(0.125L, 1, z2, 90), ","), "0,671110035091169");
}

TEST(SecondOrderModel, ZeroDampingIsADivisionByZero)
{
    try {
        secondOrderValue(0.125L, 1, 0, 90);
        FAIL() << "expected a floating-point error";
    } catch (const asserv::FloatError& e) {
        EXPECT_EQ(e.kind(), asserv::FloatError::Kind::DivisionByZero);
        EXPECT_STREQ(e.what(), "Division par zéro en virgule flottante");
    }
}

TEST(SecondOrderModel, DampingAboveOneIsAnInvalidOperation)
{
    try {
        secondOrderValue(1, 1, 1.5L, 90);
        FAIL() << "expected a floating-point error";
    } catch (const asserv::FloatError& e) {
        EXPECT_EQ(e.kind(), asserv::FloatError::Kind::InvalidOperation);
        EXPECT_STREQ(e.what(), "Opération en virgule flottante incorrecte");
    }
}

TEST(FloatErrors, OverflowAndNarrowing)
{
    EXPECT_THROW(firstOrderValue(1, 1e4000L, 1, 1e4000L), asserv::FloatError);
    try {
        asserv::toSingle(1e300L);
        FAIL();
    } catch (const asserv::FloatError& e) {
        EXPECT_STREQ(e.what(), "Débordement de virgule flottante");
    }
    EXPECT_EQ(asserv::toSingle(0.5L), 0.5f);
    EXPECT_THROW(asserv::divide(0, 0), asserv::FloatError);
    EXPECT_EQ(asserv::divide(1, 4), 0.25L);
}

} // namespace

// The evaluator a run keeps across its samples must give the very values of
// a fresh evaluation, also when the gain or the damping change between two
// samples, and must still fail on a damping of 0 after good samples.
TEST(SecondOrderEvaluator, MatchesFreshEvaluationAcrossParameterChanges)
{
    asserv::SecondOrderEvaluator evaluate;
    struct Step { long double l2, g2, z2, j2; };
    const Step steps[] = {
        {0.125L, 1, 0.550000011920928955078125L, 90}, {0.25L, 1, 0.550000011920928955078125L, 90},
        {0.375L, 0.5L, 0.550000011920928955078125L, 90}, {0.5L, 0.5L, 0.219999998807907104L, 90},
        {0.625L, 1, 0.219999998807907104L, 45}, {0.75L, 1, 0.550000011920928955078125L, 45},
    };
    for (const Step& s : steps) {
        const long double fresh = asserv::secondOrderValue(s.l2, s.g2, s.z2, s.j2);
        const long double kept = evaluate(s.l2, s.g2, s.z2, s.j2);
        EXPECT_EQ(std::memcmp(&fresh, &kept, 10), 0) << static_cast<double>(s.l2);
    }
    EXPECT_THROW(evaluate(0.875L, 1, 0, 45), asserv::FloatError);
    EXPECT_THROW(evaluate(1.0L, 1, 0, 45), asserv::FloatError);
    const long double again = evaluate(1.0L, 1, 0.550000011920928955078125L, 45);
    EXPECT_EQ(again, asserv::secondOrderValue(1.0L, 1, 0.550000011920928955078125L, 45));
}

namespace {

// The "Taux" slider sets the time scale of the second order: at tau2 the
// response reaches at time tau2 * l what it reaches at l with tau2 = 1.
// With tau2 = 2 or 4, t2 is exact and so is the scaled time, bit for bit.
TEST(SecondOrderTimeScale, ResponseIsStretchedByTheTimeConstant)
{
    const long double z2 = static_cast<long double>(0.55f);
    for (long double tau2 : {2.0L, 4.0L})
        for (long double l = 0.125L; l <= 24; l += 0.125L) {
            const long double one = secondOrderValue(l, 1, z2, 90, 1);
            const long double stretched = secondOrderValue(tau2 * l, 1, z2, 90, 1 / tau2);
            EXPECT_EQ(std::memcmp(&one, &stretched, 10), 0) << static_cast<double>(l);
        }
    // tau2 = 3: 1/3 is rounded, the values agree to that rounding.
    for (long double l = 0.125L; l <= 8; l += 0.125L)
        EXPECT_NEAR(static_cast<double>(secondOrderValue(3 * l, 1, z2, 90, 1.0L / 3)),
                    static_cast<double>(secondOrderValue(l, 1, z2, 90, 1)), 1e-13);
}

// On the run's grid of 0.125, the largest value of a run with tau2 = 2 lies
// at twice the time of the run with tau2 = 1.
TEST(SecondOrderTimeScale, FirstPeakOfTheRunComesTwiceAsLate)
{
    struct Case {
        long double z2, peakTimeAtOne;
    };
    for (const Case c : {Case{0.5L, 3.625L}, Case{static_cast<long double>(0.55f), 3.75L}}) {
        long double peakTime[2] = {0, 0};
        for (int n = 0; n < 2; ++n) {
            const long double t2 = n == 0 ? 1.0L : 0.5L;
            long double best = -1;
            for (long double l = 0.125L; l <= 24; l += 0.125L) {
                const long double v = secondOrderValue(l, 1, c.z2, 90, t2);
                if (v > best) best = v, peakTime[n] = l;
            }
        }
        EXPECT_EQ(peakTime[0], c.peakTimeAtOne);
        EXPECT_EQ(peakTime[1], 2 * c.peakTimeAtOne);
    }
}

// The pulsation is not among the terms the evaluator keeps: changing it
// between two samples gives the fresh value at once.
TEST(SecondOrderTimeScale, EvaluatorFollowsTheTimeConstantAtEverySample)
{
    asserv::SecondOrderEvaluator evaluate;
    const long double z2 = static_cast<long double>(0.22f);
    const long double pulsations[] = {1, 0.5L, 1.0L / 3, 1.0L / 3, 0.2L, 1};
    long double l = 0;
    for (long double t2 : pulsations) {
        l += 0.125L;
        const long double fresh = secondOrderValue(l, 0.7L, z2, 120, t2);
        const long double kept = evaluate(l, 0.7L, z2, 120, t2);
        EXPECT_EQ(std::memcmp(&fresh, &kept, 10), 0) << static_cast<double>(t2);
    }
    EXPECT_NE(secondOrderValue(1, 0.7L, z2, 120, 0.5L), secondOrderValue(1, 0.7L, z2, 120, 1));
}

} // namespace
