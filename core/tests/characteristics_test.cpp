// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/characteristics.h"
#include "core/floaterror.h"
#include "core/models.h"
#include "core/controls.h"
#include "core/slidervalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using asserv::FirstOrderCharacteristics;
using asserv::SecondOrderCharacteristics;

// Constants to 33 digits, written out rather than computed.
constexpr long double kOneMinusInvE = 0.632120558828557678404476229838539L;
constexpr long double kLn20 = 2.99573227355399099343522357614254L;
constexpr long double kLn9 = 2.19722457733621938279049047384505L;
constexpr long double kPi = 3.14159265358979323846264338327950L;

// Every value a slider can deliver, found by proposing positions all along
// its track, widened to extended as the study takes it.
std::vector<long double> sliderValues(const char* name)
{
    const asserv::SliderSetting s = *asserv::sliderSetting(name);
    std::set<float> delivered;
    for (int n = 0; n <= 4000; ++n) {
        const double proposed = s.min + (double(s.max) - s.min) * n / 4000.0;
        delivered.insert(static_cast<float>(asserv::normaliseSliderValue(s.range(), proposed)));
    }
    return {delivered.begin(), delivered.end()};
}

std::vector<long double> reciprocals(const std::vector<long double>& taus)
{
    std::vector<long double> r;
    for (long double tau : taus) r.push_back(1.0L / tau);
    return r;
}

long double relative(long double got, long double want)
{
    return got == want ? 0 : std::fabs(got - want) / std::fabs(want);
}

// got within a relative tolerance of want, in extended precision.
std::string shortNumber(long double x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3Lg", x);
    return buf;
}

testing::AssertionResult close(long double got, long double want, long double tolerance)
{
    if (relative(got, want) <= tolerance) return testing::AssertionSuccess();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.21Lg vs %.21Lg: relative error %.3Lg above %.3Lg", got, want,
                  relative(got, want), tolerance);
    return testing::AssertionFailure() << buf;
}

// The point where a function changes sign between lo (where outside(lo)
// holds) and hi (where it does not), by bisection to the last bit.
long double bisect(long double lo, long double hi, const std::function<bool(long double)>& outside)
{
    for (;;) {
        const long double mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi) return hi;
        (outside(mid) ? lo : hi) = mid;
    }
}

TEST(SliderRanges, AreTheOnesTheCharacteristicsAreCheckedOver)
{
    EXPECT_EQ(sliderValues("gain").size(), 11u);
    EXPECT_EQ(sliderValues("tau").size(), 5u);
    EXPECT_EQ(sliderValues("tau2").size(), 5u);
    EXPECT_EQ(sliderValues("coefamor").size(), 10u);
    EXPECT_EQ(sliderValues("coefamor").front(), static_cast<long double>(0.1f));
    EXPECT_EQ(sliderValues("coefamor").back(), static_cast<long double>(0.99f));
    EXPECT_EQ(sliderValues("vitesseangulaire").size(), 31u);
    EXPECT_EQ(sliderValues("vitesseangulaire2").size(), 37u);
}

// ---- First order -----------------------------------------------------------

// Over every gain, time constant and setpoint: the closed forms, and the
// times at which the model itself reaches 63 %, 95 %, 10 % and 90 % of its
// final value (bisection on the model).
TEST(FirstOrderCharacteristics, MatchTheModelOverTheSliderRanges)
{
    long double worst = 0;
    for (long double t : reciprocals(sliderValues("tau")))
        for (long double g : sliderValues("gain"))
            for (long double j : sliderValues("vitesseangulaire")) {
                SCOPED_TRACE("g=" + std::to_string(double(g)) + " t=" + std::to_string(double(t)) +
                             " j=" + std::to_string(double(j)));
                const FirstOrderCharacteristics c = asserv::firstOrderCharacteristics(g, t, j);
                const long double finalValue = g * j;
                EXPECT_EQ(c.finalValue, finalValue);
                EXPECT_TRUE(close(c.tau * t, 1, 2e-19L));
                EXPECT_TRUE(close(c.s63, kOneMinusInvE * finalValue, 4e-19L));
                if (finalValue == 0) {
                    EXPECT_FALSE(c.t63 || c.tr5 || c.rise);
                    continue;
                }
                ASSERT_TRUE(c.t63 && c.tr5 && c.rise);
                EXPECT_TRUE(std::isfinite(*c.t63) && std::isfinite(*c.tr5) && std::isfinite(*c.rise));
                const auto reaches = [&](long double fraction) {
                    return bisect(0, 100, [&](long double l) {
                        return asserv::firstOrderValue(l, g, t, j) < fraction * finalValue;
                    });
                };
                const long double checks[][2] = {
                    {*c.t63, reaches(kOneMinusInvE)},
                    {*c.tr5, reaches(0.95L)},
                    {*c.rise, reaches(0.9L) - reaches(0.1L)},
                    {*c.tr5, kLn20 / t},
                    {*c.rise, kLn9 / t},
                };
                for (const auto& [got, want] : checks) {
                    EXPECT_TRUE(close(got, want, 2e-18L));
                    worst = std::max(worst, relative(got, want));
                }
            }
    RecordProperty("worst_relative_error", shortNumber(worst));
}

// ---- Second order ----------------------------------------------------------

// What a dense evaluation of the model shows: the largest value and the
// time of the last exit from the 5 % band around the final value. The grid
// is refined around the point found (ternary search for the peak, bisection
// for the band's edge).
struct DenseReading {
    long double peak, peakTime, tr5;
};

DenseReading readDensely(long double g2, long double z2, long double t2, long double j2)
{
    const long double finalValue = g2 * j2, band = 0.05L * std::fabs(finalValue);
    asserv::SecondOrderEvaluator evaluate;
    const auto value = [&](long double l) { return evaluate(l, g2, z2, j2, t2); };
    const auto outside = [&](long double l) { return std::fabs(value(l) - finalValue) > band; };
    constexpr long double kStep = 1.0L / 64, kHorizon = 256; // well past the slowest response, about 150 s
    DenseReading r{0, 0, 0};
    long double lastOutside = 0;
    for (long double l = 0; l <= kHorizon; l += kStep) {
        const long double v = value(l);
        if (v > r.peak) r.peak = v, r.peakTime = l;
        if (std::fabs(v - finalValue) > band) lastOutside = l;
    }
    EXPECT_LT(lastOutside, kHorizon - 10) << "the response should have settled within the horizon";
    r.tr5 = bisect(lastOutside, lastOutside + kStep, outside);
    long double lo = r.peakTime - kStep, hi = r.peakTime + kStep;
    for (int n = 0; n < 200; ++n) {
        const long double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (value(a) < value(b))
            lo = a;
        else
            hi = b;
    }
    r.peakTime = (lo + hi) / 2;
    r.peak = std::max({r.peak, value(lo), value(hi), value(r.peakTime)});
    return r;
}

struct SecondOrderPoint {
    long double z2, t2;
};

class SecondOrderOverTheSliders : public testing::TestWithParam<SecondOrderPoint> {};

// Every damping and every time constant of the sliders; every gain and
// setpoint for the closed forms, the smallest non-zero, a middle and the
// largest gain and setpoint for the dense evaluation.
TEST_P(SecondOrderOverTheSliders, MatchTheClosedFormsAndADenseEvaluation)
{
    const auto [z2, t2] = GetParam();
    // sqrt(1 - zeta^2) as the sine of the angle whose cosine is zeta.
    const long double w = std::sin(std::acos(z2));
    const long double halfPeriod = kPi / w / t2;
    const long double overshoot = std::exp(-kPi / std::tan(std::acos(z2)));
    const std::vector<long double> gains = sliderValues("gain"), setpoints = sliderValues("vitesseangulaire2");
    for (long double g2 : gains)
        for (long double j2 : setpoints) {
            SCOPED_TRACE("g2=" + std::to_string(double(g2)) + " j2=" + std::to_string(double(j2)));
            const SecondOrderCharacteristics c = asserv::secondOrderCharacteristics(g2, z2, t2, j2);
            const long double finalValue = g2 * j2;
            EXPECT_EQ(c.finalValue, finalValue);
            EXPECT_EQ(c.omega0, t2);
            EXPECT_TRUE(close(c.pseudoPeriod, 2 * halfPeriod, 1e-18L));
            EXPECT_TRUE(close(c.peak, finalValue * (1 + overshoot), 1e-18L));
            if (finalValue == 0) {
                EXPECT_FALSE(c.t1 || c.d1 || c.tr5);
                continue;
            }
            ASSERT_TRUE(c.t1 && c.d1 && c.tr5);
            EXPECT_TRUE(std::isfinite(*c.t1) && std::isfinite(*c.d1) && std::isfinite(*c.tr5) && std::isfinite(c.peak));
            EXPECT_TRUE(close(*c.t1, halfPeriod, 1e-18L));
            EXPECT_TRUE(close(*c.d1, 100 * overshoot, 1e-17L));
            EXPECT_GT(*c.tr5, 0);
        }

    long double worstTr5 = 0, worstPeak = 0, worstPeakTime = 0;
    const std::pair<long double, long double> denseCases[] = {
        {gains[1], setpoints[1]}, {gains[5], setpoints[9]}, {gains.back(), setpoints.back()}};
    for (const auto& [g2, j2] : denseCases) {
        SCOPED_TRACE("g2=" + std::to_string(double(g2)) + " j2=" + std::to_string(double(j2)));
        const SecondOrderCharacteristics c = asserv::secondOrderCharacteristics(g2, z2, t2, j2);
        const DenseReading dense = readDensely(g2, z2, t2, j2);
        const long double finalValue = g2 * j2;
        EXPECT_TRUE(close(*c.tr5, dense.tr5, 4e-18L));
        EXPECT_TRUE(close(c.peak, dense.peak, 2e-18L));
        // The overshoot as read off the curve, to the rounding of its values
        // (in percentage points), and the peak's time, which a flat top
        // only locates to about the square root of that rounding.
        EXPECT_NEAR(double(*c.d1), double(100 * (dense.peak - finalValue) / finalValue), 1e-12);
        EXPECT_TRUE(close(*c.t1, dense.peakTime, 1e-5L));
        worstTr5 = std::max(worstTr5, relative(*c.tr5, dense.tr5));
        worstPeak = std::max(worstPeak, relative(c.peak, dense.peak));
        worstPeakTime = std::max(worstPeakTime, relative(*c.t1, dense.peakTime));
    }
    RecordProperty("worst_tr5_relative_error", shortNumber(worstTr5));
    RecordProperty("worst_peak_relative_error", shortNumber(worstPeak));
    RecordProperty("worst_peak_time_relative_error", shortNumber(worstPeakTime));
}

std::vector<SecondOrderPoint> sliderGrid()
{
    std::vector<SecondOrderPoint> points;
    for (long double z2 : sliderValues("coefamor"))
        for (long double t2 : reciprocals(sliderValues("tau2"))) points.push_back({z2, t2});
    return points;
}

INSTANTIATE_TEST_SUITE_P(AllDampingsAndTimeConstants, SecondOrderOverTheSliders, testing::ValuesIn(sliderGrid()),
    [](const testing::TestParamInfo<SecondOrderPoint>& info) {
        // Appended piece by piece: GCC 12 at -O3 takes "z" + std::string&&
        // for an overlapping copy and warns (-Wrestrict) about its own code.
        std::string name = "z";
        name += std::to_string(int(std::lround(info.param.z2 * 100)));
        name += "_tau";
        name += std::to_string(int(std::lround(1 / info.param.t2)));
        return name;
    });

// The time scale: every time is tau2 times that at tau2 = 1; values and the
// overshoot do not change.
TEST(SecondOrderCharacteristics, TimesScaleWithTheTimeConstant)
{
    const long double z2 = static_cast<long double>(0.55f), g2 = 1, j2 = 90;
    const SecondOrderCharacteristics one = asserv::secondOrderCharacteristics(g2, z2, 1, j2);
    for (long double tau2 : {2.0L, 3.0L, 4.0L, 5.0L}) {
        const SecondOrderCharacteristics c = asserv::secondOrderCharacteristics(g2, z2, 1 / tau2, j2);
        EXPECT_TRUE(close(*c.t1, tau2 * *one.t1, 4e-19L));
        EXPECT_TRUE(close(c.pseudoPeriod, tau2 * one.pseudoPeriod, 4e-19L));
        EXPECT_TRUE(close(*c.tr5, tau2 * *one.tr5, 4e-19L));
        EXPECT_EQ(c.peak, one.peak);
        EXPECT_EQ(*c.d1, *one.d1);
    }
}

// The usual 3 / (zeta omega0) is only an estimate: at zeta = 0.7 the
// overshoot stays inside the band and the response enters it for good on
// its way up, well before that estimate.
TEST(SecondOrderCharacteristics, ResponseTimeIsExactNotTheEnvelopeEstimate)
{
    const long double z2 = 0.7L;
    const SecondOrderCharacteristics c = asserv::secondOrderCharacteristics(1, z2, 1, 100);
    EXPECT_LT(*c.tr5, 0.75L * (3 / z2));
    EXPECT_TRUE(close(asserv::secondOrderValue(*c.tr5, 1, z2, 100), 95, 1e-17L));
    EXPECT_LT(asserv::secondOrderValue(*c.tr5 * (1 - 1e-12L), 1, z2, 100), 95);
    EXPECT_GT(asserv::secondOrderValue(*c.tr5 * (1 + 1e-12L), 1, z2, 100), 95);
}

// Setpoint 0 or gain 0: a flat response. What is read off it is undefined;
// the system's constants are not.
TEST(Characteristics, FlatResponseLeavesReadingsUndefined)
{
    struct Flat {
        long double gain, setpoint;
    };
    for (const Flat f : {Flat{0, 1000}, Flat{1, 0}, Flat{0, 0}}) {
        const FirstOrderCharacteristics first = asserv::firstOrderCharacteristics(f.gain, 0.5L, f.setpoint);
        EXPECT_EQ(first.finalValue, 0.0L);
        EXPECT_EQ(first.s63, 0.0L);
        EXPECT_EQ(first.tau, 2.0L);
        EXPECT_FALSE(first.t63.has_value());
        EXPECT_FALSE(first.tr5.has_value());
        EXPECT_FALSE(first.rise.has_value());

        const SecondOrderCharacteristics second = asserv::secondOrderCharacteristics(f.gain, 0.5L, 0.5L, f.setpoint);
        EXPECT_EQ(second.finalValue, 0.0L);
        EXPECT_EQ(second.peak, 0.0L);
        EXPECT_EQ(second.omega0, 0.5L);
        EXPECT_TRUE(close(second.pseudoPeriod, 4 * kPi / std::sqrt(0.75L), 2e-19L));
        EXPECT_FALSE(second.t1.has_value());
        EXPECT_FALSE(second.d1.has_value());
        EXPECT_FALSE(second.tr5.has_value());
    }
}

// Parameters no slider gives fail as the model fails, never with a quiet
// infinity or NaN.
TEST(Characteristics, ParametersOutsideTheModelAreFloatErrors)
{
    using Kind = asserv::FloatError::Kind;
    struct Bad {
        const char* what;
        std::function<void()> call;
        Kind kind;
    };
    const Bad cases[] = {
        {"first order, t = 0", [] { asserv::firstOrderCharacteristics(1, 0, 1000); }, Kind::DivisionByZero},
        {"first order, t < 0", [] { asserv::firstOrderCharacteristics(1, -1, 1000); }, Kind::InvalidOperation},
        {"damping 0", [] { asserv::secondOrderCharacteristics(1, 0, 1, 90); }, Kind::DivisionByZero},
        {"damping 1", [] { asserv::secondOrderCharacteristics(1, 1, 1, 90); }, Kind::DivisionByZero},
        {"damping above 1", [] { asserv::secondOrderCharacteristics(1, 1.5L, 1, 90); }, Kind::InvalidOperation},
        {"negative damping", [] { asserv::secondOrderCharacteristics(1, -0.5L, 1, 90); }, Kind::InvalidOperation},
        {"pulsation 0", [] { asserv::secondOrderCharacteristics(1, 0.5L, 0, 90); }, Kind::DivisionByZero},
        {"negative pulsation", [] { asserv::secondOrderCharacteristics(1, 0.5L, -1, 90); }, Kind::InvalidOperation},
    };
    for (const Bad& b : cases) {
        try {
            b.call();
            ADD_FAILURE() << b.what << ": expected a floating-point error";
        } catch (const asserv::FloatError& e) {
            EXPECT_EQ(e.kind(), b.kind) << b.what;
        }
    }
}

} // namespace
