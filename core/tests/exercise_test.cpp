// SPDX-License-Identifier: GPL-3.0-or-later
// Identification exercises: the generator is stable and stays in its
// ranges, the time axis shows the transient, the answers follow the
// characteristics, the scoring keeps its tolerances to the edge.
#include "core/exercise.h"

#include "core/floaterror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

namespace asserv {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// x has at most two significant digits (to the precision of a hundredth).
bool twoDigits(long double x)
{
    // Works in whole hundredths: 1.30 becomes 130, loses its last zero to give 13 and passes; 1.25
    // becomes 125, whose last digit is not zero, and fails.
    const long double hundredths = std::round(x * 100);
    // The slack absorbs the binary rounding of decimals such as 0.57, while a third decimal place
    // leaves a far larger remainder and is rejected.
    if (std::fabs(hundredths - x * 100) > 1e-9L) return false;
    auto n = static_cast<long long>(hundredths);
    // Only trailing zeros may be dropped, so 10.0, held as 1000, shrinks to 10. Values below one,
    // such as 0.57, are under 100 at once and need no step.
    while (n >= 100) {
        if (n % 10 != 0) return false;
        n /= 10;
    }
    return true;
}

TEST(SplitMix64, ReferenceSequenceFromZero)
{
    // The state is passed by reference and each call advances it, so the three expectations are
    // successive outputs and depend on their order.
    std::uint64_t state = 0;
    EXPECT_EQ(splitMix64(state), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(splitMix64(state), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(splitMix64(state), 0x06C45D188009454FULL);
}

// The generator is part of what teachers hand out: these must never move.
struct Pinned {
    StudyOrder study;
    int number;
    // The fields that do not belong to an order are pinned to zero: damping and omega0 for the
    // first, tau for the second.
    long double gain, tau, damping, omega0, setpoint, timeEnd;
};

TEST(ExerciseGenerator, PinnedExercises)
{
    // Rows are positional, in the order of the Pinned fields. In the first-order rows the axis end
    // is 5 tau taken up to the next round value: tau 4.10 needs 20.5 and gets 25, tau 0.73 needs
    // 3.65 and gets 4.
    const Pinned pinned[] = {
        {StudyOrder::first, 1, 0.57L, 0.73L, 0, 0, 2700, 4L},
        {StudyOrder::first, 2, 0.92L, 4.10L, 0, 0, 1700, 25L},
        {StudyOrder::first, 12, 1.30L, 7.90L, 0, 0, 2900, 40L},
        {StudyOrder::first, 500, 0.66L, 4.60L, 0, 0, 600, 25L},
        {StudyOrder::first, 9999, 0.76L, 3.40L, 0, 0, 1600, 20L},
        {StudyOrder::second, 1, 0.96L, 0, 0.63L, 1.40L, 170, 6L},
        {StudyOrder::second, 2, 0.90L, 0, 0.31L, 3.40L, 300, 5L},
        {StudyOrder::second, 12, 0.81L, 0, 0.60L, 6.80L, 290, 1.50L},
        {StudyOrder::second, 500, 0.80L, 0, 0.12L, 3.10L, 230, 15L},
        {StudyOrder::second, 9999, 1.70L, 0, 0.53L, 0.76L, 160, 15L},
    };
    for (const Pinned& p : pinned) {
        SCOPED_TRACE(testing::Message() << (p.study == StudyOrder::first ? "first " : "second ") << p.number);
        const Exercise e = makeExercise(p.study, p.number);
        EXPECT_EQ(e.study, p.study);
        EXPECT_EQ(e.number, p.number);
        // Compared without tolerance: the generator has to deliver the very long double that the
        // decimal literal denotes, not a neighbour reached by accumulated rounding.
        EXPECT_EQ(e.gain, p.gain);
        EXPECT_EQ(e.tau, p.tau);
        EXPECT_EQ(e.damping, p.damping);
        EXPECT_EQ(e.omega0, p.omega0);
        EXPECT_EQ(e.setpoint, p.setpoint);
        EXPECT_EQ(e.timeEnd, p.timeEnd);
    }
}

TEST(ExerciseGenerator, EveryNumberInRangeWithTheAxisCoveringTheTransient)
{
    for (StudyOrder study : {StudyOrder::first, StudyOrder::second}) {
        // Distinct values are counted by exact comparison, so two draws of the same decimal must
        // be bit-identical or the sizes checked at the end come out too large.
        std::set<long double> gains, taus, dampings, pulsations, setpoints;
        // The whole range is walked for each order. ASSERT stops at the first bad number instead
        // of reporting thousands of them.
        for (int n = kFirstExerciseNumber; n <= kLastExerciseNumber; ++n) {
            const Exercise e = makeExercise(study, n);
            SCOPED_TRACE(testing::Message() << "number " << n);
            ASSERT_GE(e.gain, 0.5L);
            ASSERT_LE(e.gain, 2.0L);
            ASSERT_TRUE(twoDigits(e.gain)) << static_cast<double>(e.gain);
            gains.insert(e.gain);
            const ExerciseSolution s = solve(e);
            const long double tr5 = exactAnswer(s, Quantity::tr5);
            ASSERT_GE(e.timeEnd, 1.5L * tr5);
            // A round end: a multiple of half the power of ten below it.
            const long double half = std::pow(10.0L, std::floor(std::log10(e.timeEnd))) / 2;
            // remainder measures the signed distance to the nearest multiple, so an end a hair
            // below one still gives almost zero, where fmod would give almost a full step. For an
            // end of 25 the power of ten is 10, half is 5 and the distance is 0.
            ASSERT_NEAR(std::remainder(e.timeEnd, half), 0.0L, 1e-12L) << static_cast<double>(e.timeEnd);
            if (study == StudyOrder::first) {
                ASSERT_GE(e.tau, 0.5L);
                ASSERT_LE(e.tau, 8.0L);
                ASSERT_TRUE(twoDigits(e.tau)) << static_cast<double>(e.tau);
                ASSERT_EQ(e.damping, 0);
                ASSERT_EQ(e.omega0, 0);
                ASSERT_GE(e.setpoint, 500);
                ASSERT_LE(e.setpoint, 3000);
                ASSERT_EQ(std::fmod(e.setpoint, 100.0L), 0);
                // Tighter than the common bound above: tr5 is tau ln 20, about 3 tau, so 1.5 tr5
                // asks for only about 4.5 tau.
                ASSERT_GE(e.timeEnd, 5 * e.tau);
                taus.insert(e.tau);
            } else {
                ASSERT_GE(e.damping, 0.1L);
                ASSERT_LE(e.damping, 0.8L);
                ASSERT_TRUE(twoDigits(e.damping)) << static_cast<double>(e.damping);
                ASSERT_GE(e.omega0, 0.5L);
                ASSERT_LE(e.omega0, 10.0L);
                ASSERT_TRUE(twoDigits(e.omega0)) << static_cast<double>(e.omega0);
                ASSERT_EQ(e.tau, 0);
                ASSERT_GE(e.setpoint, 30);
                ASSERT_LE(e.setpoint, 360);
                ASSERT_EQ(std::fmod(e.setpoint, 10.0L), 0);
                // D1 and t1 are read at the first peak, which tr5 alone need not cover. With
                // damping 0.8 the overshoot is about 1.5 %, so the response settles within 5 %
                // before it peaks at t1 = pi / (0.6 omega0).
                ASSERT_GE(e.timeEnd, 1.5L * exactAnswer(s, Quantity::t1));
                dampings.insert(e.damping);
                pulsations.insert(e.omega0);
            }
            setpoints.insert(e.setpoint);
        }
        // The draws reach the whole of each list: 61 gains, 121 time
        // constants, 71 dampings, 141 pulsations, 26 and 34 setpoints.
        EXPECT_EQ(gains.size(), 61u);
        // The sizes follow from two significant digits. Gains run from 0.50 to 0.99 by hundredths
        // (50 values) and from 1.0 to 2.0 by tenths (11), which makes 61.
        if (study == StudyOrder::first) {
            // Likewise 50 values below 1 and 71 from 1.0 to 8.0; the setpoints step by 100 from
            // 500 to 3000.
            EXPECT_EQ(taus.size(), 121u);
            EXPECT_EQ(setpoints.size(), 26u);
        } else {
            EXPECT_EQ(dampings.size(), 71u);
            // 50 values below 1 and 91 from 1.0 to 10.0. Dampings stay below 1, hence a single run
            // of 71 hundredths, and setpoints step by 10 from 30 to 360.
            EXPECT_EQ(pulsations.size(), 141u);
            EXPECT_EQ(setpoints.size(), 34u);
        }
    }
}

TEST(ExerciseGenerator, NumbersOutsideTheRangeAreRefused)
{
    // The neighbours just outside both ends, plus a negative number.
    for (int n : {0, -1, 10000})
        EXPECT_THROW(makeExercise(StudyOrder::first, n), std::out_of_range) << n;
    EXPECT_NO_THROW(makeExercise(StudyOrder::second, 9999));
}

TEST(ExerciseGenerator, TimeAxisEndsOnTheNextRoundValue)
{
    // The step is half the power of ten at or below the need: 7.3 moves by 0.5 to 7.5, 44.9 by 5
    // to 45, 101 by 50 to 150. A need already on a step stays put, as 0.75 and 10 do, and just
    // past 10 the step grows tenfold, so 10.01 goes to 15.
    const struct {
        long double needed, end;
    } cases[] = {{0.74L, 0.75L}, {0.75L, 0.75L}, {2.5L, 2.5L}, {2.51L, 3}, {7.3L, 7.5L}, {10, 10},
                 {10.01L, 15}, {44.9L, 45}, {91, 95}, {96, 100}, {101, 150}};
    for (const auto& c : cases)
        EXPECT_EQ(timeAxisEnd(c.needed), c.end) << static_cast<double>(c.needed);
}

TEST(ExerciseCurve, FollowsTheModelsOverTheExerciseAxis)
{
    const Exercise first = makeExercise(StudyOrder::first, 12);
    // The count is one of intervals, so 400 gives 401 points with both ends included.
    const auto a = exerciseCurve(first, 400);
    ASSERT_EQ(a.size(), 401u);
    EXPECT_EQ(a.front().first, 0);
    EXPECT_EQ(a.front().second, 0);
    EXPECT_EQ(a.back().first, first.timeEnd);
    // Number 12 is pinned above with tau 7.9 and an end of 40, about 5.06 tau. Some 0.6 % of the
    // final value is then still missing, inside the 1 % allowed below.
    const ExerciseSolution s = solve(first);
    // Past 5 tau the response lies within 1 % of its final value.
    EXPECT_NEAR(a.back().second, s.first->finalValue, 0.01L * s.first->finalValue);
    // At tau it has covered 63 % of the way (closed form).
    const long double atTau = first.gain * first.setpoint * (1 - std::exp(-1.0L));
    // The same exercise with its axis cut at tau and a single interval: the last of the two points
    // falls on tau itself, so no neighbouring sample has to stand in for it.
    EXPECT_NEAR(exerciseCurve(Exercise{first.study, 12, first.gain, first.tau, 0, 0, first.setpoint, first.tau}, 1)
                    .back()
                    .second,
                atTau, 1e-12L * atTau);

    const Exercise second = makeExercise(StudyOrder::second, 12);
    const auto b = exerciseCurve(second, 800);
    long double highest = 0;
    for (const auto& [t, v] : b) highest = std::max(highest, v);
    const ExerciseSolution s2 = solve(second);
    // A sample cannot lie above the true peak; the factor only leaves room for rounding.
    EXPECT_LE(highest, s2.second->peak * (1 + 1e-15L));
    // Nor may the samples miss the peak by much. The axis of 1.5 in 800 intervals puts a point
    // within 0.001 of t1, where the curve is almost flat.
    EXPECT_GT(highest, s2.second->peak - 0.01L * s2.second->finalValue);
}

TEST(ExerciseSolution, AnswersFollowTheCharacteristics)
{
    const Exercise first = makeExercise(StudyOrder::first, 7);
    const ExerciseSolution s = solve(first);
    // These tolerances lie below the resolution of a double near 1, so the whole path has to stay
    // in long double.
    EXPECT_NEAR(exactAnswer(s, Quantity::gain), first.gain, 1e-18L);
    EXPECT_NEAR(exactAnswer(s, Quantity::tau), first.tau, 1e-17L);
    // The 5 % band is entered when exp(-t / tau) = 1/20, hence t = tau ln 20.
    EXPECT_NEAR(exactAnswer(s, Quantity::tr5), first.tau * std::log(20.0L), 1e-16L);

    const Exercise second = makeExercise(StudyOrder::second, 7);
    const ExerciseSolution s2 = solve(second);
    const long double w = std::sqrt(1 - second.damping * second.damping);
    EXPECT_NEAR(exactAnswer(s2, Quantity::gain), second.gain, 1e-18L);
    EXPECT_NEAR(exactAnswer(s2, Quantity::d1), 100 * std::exp(-kPi * second.damping / w), 1e-15L);
    EXPECT_NEAR(exactAnswer(s2, Quantity::t1), kPi / (second.omega0 * w), 1e-15L);
    // Deduced from D1 and t1, zeta and omega0 come back as drawn.
    EXPECT_NEAR(exactAnswer(s2, Quantity::damping), second.damping, 1e-16L);
    EXPECT_NEAR(exactAnswer(s2, Quantity::omega0), second.omega0, 1e-15L);
    // As many questions as there are quantities checked above for that order.
    EXPECT_EQ(questions(StudyOrder::first).size(), 3u);
    EXPECT_EQ(questions(StudyOrder::second).size(), 5u);
}

TEST(ExerciseSolution, InversionsAgainstClosedForms)
{
    // zeta = 0.5: D1 = exp(-pi / sqrt 3) = 16.3033534821 %; D1 = 50 %:
    // zeta = ln 2 / sqrt(pi^2 + ln^2 2) = 0.215545; D1 = 100 / e^pi:
    // ln D1 = -pi, zeta = 1 / sqrt 2.
    EXPECT_NEAR(dampingFromOvershoot(16.3033534821580L), 0.5L, 1e-11L);
    // The same point as the typed decimal, but computed in full precision, which lets the
    // tolerance drop from 1e-11 to 1e-18.
    EXPECT_NEAR(dampingFromOvershoot(100 * std::exp(-kPi / std::sqrt(3.0L))), 0.5L, 1e-18L);
    EXPECT_NEAR(dampingFromOvershoot(50), 0.2154537620L, 1e-10L);
    EXPECT_NEAR(dampingFromOvershoot(100 * std::exp(-kPi)), 1 / std::sqrt(2.0L), 1e-18L);
    // omega0 = pi / (t1 sqrt(1 - zeta^2)): zeta = 0.6 gives sqrt = 0.8.
    EXPECT_NEAR(pulsationFromPeakTime(kPi / 0.8L, 0.6L), 1.0L, 1e-18L);
    // Zero damping is accepted here: the root is 1 and omega0 is simply pi / t1.
    EXPECT_NEAR(pulsationFromPeakTime(kPi / 4, 0), 4.0L, 1e-18L);
    // Round trip: D1 and t1 are built from a known zeta and omega0 = 2.5, then inverted.
    for (long double zeta : {0.1L, 0.33L, 0.55L, 0.8L}) {
        const long double w = std::sqrt(1 - zeta * zeta);
        EXPECT_NEAR(dampingFromOvershoot(100 * std::exp(-kPi * zeta / w)), zeta, 1e-17L);
        EXPECT_NEAR(pulsationFromPeakTime(kPi / (2.5L * w), zeta), 2.5L, 1e-17L);
    }
    // A peak time of zero would divide by zero; it has to surface as an error, not as an infinity.
    EXPECT_THROW(pulsationFromPeakTime(0, 0.5L), FloatError);
}

TEST(ExerciseScoring, EdgesOfEachTolerance)
{
    // Relative to the edge. Testing just inside and just outside avoids the edge itself, where the
    // rounding of the decimals would decide.
    const long double nudge = 1e-9L;
    // Gain and t1 allow 5 % of the exact value, tau, tr5 and omega0 10 %. D1 allows 10 % but at
    // least one point, so 40 gives 4 and 5 gives 1. Damping allows a fixed 0.05, the same at 0.3
    // and at 0.8.
    const struct {
        Quantity q;
        long double exact, edge; // the largest accepted distance
    } cases[] = {
        {Quantity::gain, 1.5L, 0.075L},     {Quantity::t1, 2.0L, 0.1L},      {Quantity::tau, 4.0L, 0.4L},
        {Quantity::tr5, 12.0L, 1.2L},       {Quantity::omega0, 3.0L, 0.3L},  {Quantity::d1, 40.0L, 4.0L},
        {Quantity::d1, 5.0L, 1.0L},          // 10 % is 0.5 point: 1 point counts
        {Quantity::damping, 0.3L, 0.05L},   {Quantity::damping, 0.8L, 0.05L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.q) << " exact " << static_cast<double>(c.exact));
        EXPECT_TRUE(withinTolerance(c.q, c.exact, c.exact));
        EXPECT_TRUE(withinTolerance(c.q, c.exact + c.edge * (1 - nudge), c.exact));
        EXPECT_TRUE(withinTolerance(c.q, c.exact - c.edge * (1 - nudge), c.exact));
        EXPECT_FALSE(withinTolerance(c.q, c.exact + c.edge * (1 + nudge), c.exact));
        EXPECT_FALSE(withinTolerance(c.q, c.exact - c.edge * (1 + nudge), c.exact));
    }
}

TEST(ExerciseScoring, AnswersWithCommaOrPoint)
{
    // One separator, comma or point, may lack digits on one side (",25", "3.") but not on both
    // (","). Outer blanks are ignored, inner ones refused, as are units and exponents. Blank text
    // counts as empty, not as invalid.
    const struct {
        const char* text;
        ParsedAnswer::Status status;
        long double value;
    } cases[] = {
        {"1,5", ParsedAnswer::Status::number, 1.5L},   {"1.5", ParsedAnswer::Status::number, 1.5L},
        {"  2 ", ParsedAnswer::Status::number, 2},     {",25", ParsedAnswer::Status::number, 0.25L},
        {"3.", ParsedAnswer::Status::number, 3},       {"-0,5", ParsedAnswer::Status::number, -0.5L},
        {"", ParsedAnswer::Status::empty, 0},          {"   ", ParsedAnswer::Status::empty, 0},
        {"abc", ParsedAnswer::Status::invalid, 0},     {"1,2,3", ParsedAnswer::Status::invalid, 0},
        {"1.5.", ParsedAnswer::Status::invalid, 0},    {",", ParsedAnswer::Status::invalid, 0},
        {"1 5", ParsedAnswer::Status::invalid, 0},     {"2s", ParsedAnswer::Status::invalid, 0},
        {"1e3", ParsedAnswer::Status::invalid, 0},     {"+", ParsedAnswer::Status::invalid, 0},
    };
    for (const auto& c : cases) {
        const ParsedAnswer a = parseAnswer(c.text);
        EXPECT_EQ(a.status, c.status) << '"' << c.text << '"';
        // The value is checked only for a number; the zeros in the other rows are fillers.
        if (c.status == ParsedAnswer::Status::number) {
            EXPECT_EQ(a.value, c.value) << c.text;
        }
    }
}

} // namespace
} // namespace asserv
