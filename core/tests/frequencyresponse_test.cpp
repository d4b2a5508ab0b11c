// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floaterror.h"
#include "core/frequencyresponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using asserv::FloatError;

// The loss in dB at 1/sqrt 2 of the gain, since 20 log10(sqrt 2) = 10 log10 2.
constexpr long double kTenLog10Of2 = 3.01029995663981195213738894724493L; // 10 log10 2

// Gains, time constants and dampings the sliders deliver (as 32-bit reals).
const std::vector<long double> kGains{0.1f, 0.5f, 0.9f, 1.0f};
const std::vector<long double> kTaus{1, 2, 3, 5};
// The values straddle the resonance limit 1/sqrt 2: 0.66 still resonates, 0.77 and 0.99 do not.
// Widened from float, 0.1f is not 0.1L, so expected values are computed from these variables and
// not typed in.
const std::vector<long double> kDampings{0.1f, 0.22f, 0.55f, 0.66f, 0.77f, 0.99f};

TEST(FirstOrderBode, CornerBandwidthAndAsymptotesMatchTheClosedForms)
{
    for (long double g : kGains)
        for (long double tau : kTaus) {
            // The functions take the corner pulsation, not the time constant.
            const long double t = 1.0L / tau;
            const asserv::FrequencyCharacteristics c = asserv::firstOrderFrequency(g, t);
            EXPECT_EQ(c.corner, t);
            EXPECT_EQ(c.bandwidth, t);
            EXPECT_FALSE(c.resonance);
            EXPECT_NEAR(c.staticGainDb, 20 * std::log10(g), 1e-16L);
            // At the corner: 3 dB below the static gain, -45 degrees.
            EXPECT_NEAR(c.atCorner.gainDb, 20 * std::log10(g) - kTenLog10Of2, 1e-15L);
            EXPECT_NEAR(c.atCorner.phaseDeg, -45.0L, 1e-15L);
            // Two decades above: close to the -20 dB/decade asymptote, -89.4 degrees.
            const asserv::BodePoint far = asserv::firstOrderBode(g, t, 100 * t);
            // The exact gain lies 10 log10(1.0001), about 4.3e-4 dB, below the asymptote, which is
            // why the tolerance is 5e-4 and not a rounding error.
            EXPECT_NEAR(far.gainDb, 20 * std::log10(g) - 40, 5e-4L);
            EXPECT_NEAR(far.phaseDeg, -90 + std::atan(0.01L) * 180 / 3.14159265358979323846L, 1e-13L);
        }
}

TEST(SecondOrderBode, CornerResonanceAndBandwidthMatchTheClosedForms)
{
    for (long double g2 : kGains)
        for (long double tau : kTaus)
            for (long double z : kDampings) {
                SCOPED_TRACE(testing::Message() << "g2 " << double(g2) << " tau " << double(tau) << " zeta " << double(z));
                const long double w0 = 1.0L / tau;
                const asserv::FrequencyCharacteristics c = asserv::secondOrderFrequency(g2, z, w0);
                EXPECT_EQ(c.corner, w0);
                // At omega0: |H| = K / (2 zeta), -90 degrees.
                EXPECT_NEAR(c.atCorner.gainDb, 20 * std::log10(g2 / (2 * z)), 1e-14L);
                EXPECT_NEAR(c.atCorner.phaseDeg, -90.0L, 1e-14L);
                // The bandwidth is where the gain is 1/sqrt 2 of K.
                const asserv::BodePoint atBandwidth = asserv::secondOrderBode(g2, z, w0, c.bandwidth);
                // The bandwidth is checked by feeding it back into the response, independently of
                // the formula that produced it.
                EXPECT_NEAR(atBandwidth.gainDb, c.staticGainDb - kTenLog10Of2, 1e-13L);
                // A peak needs 1 - 2 zeta^2 > 0. For 0.77 that is about -0.19, so there is no real
                // resonant pulsation and both optionals must be empty.
                const bool resonant = z * z < 0.5L;
                // ASSERT, because the lines below dereference both optionals.
                ASSERT_EQ(c.resonance.has_value(), resonant);
                ASSERT_EQ(c.peakDb.has_value(), resonant);
                if (!resonant) {
                    continue;
                }
                EXPECT_NEAR(*c.resonance, w0 * std::sqrt(1 - 2 * z * z), 1e-17L);
                EXPECT_NEAR(*c.peakDb, 20 * std::log10(g2 / (2 * z * std::sqrt(1 - z * z))), 1e-14L);
                // The peak is the gain there, and the highest one: a dense sweep finds nothing above it.
                EXPECT_NEAR(asserv::secondOrderBode(g2, z, w0, *c.resonance).gainDb, *c.peakDb, 1e-14L);
                // The exponent runs from -0.5 to 0.5, one decade centred on the resonance. At i =
                // 0 the sweep meets the peak itself, hence the small slack for rounding.
                for (int i = -1000; i <= 1000; ++i) {
                    const long double w = *c.resonance * std::pow(10.0L, i / 2000.0L);
                    ASSERT_LE(asserv::secondOrderBode(g2, z, w0, w).gainDb, *c.peakDb + 1e-15L) << double(w);
                }
            }
}

TEST(Bode, PhaseIsContinuousAndWithinItsRangeAcrossSixDecades)
{
    for (long double z : kDampings) {
        long double previous = 0;
        for (int i = 0; i <= 6000; ++i) {
            // From 10^-3 to 10^3 in steps of a thousandth of a decade, around a corner at 1.
            const long double w = std::pow(10.0L, -3 + i / 1000.0L);
            const long double second = asserv::secondOrderBode(1, z, 1, w).phaseDeg;
            const long double first = asserv::firstOrderBode(1, 1, w).phaseDeg;
            ASSERT_LE(second, 0);
            ASSERT_GT(second, -180);
            ASSERT_LE(first, 0);
            ASSERT_GT(first, -90);
            if (i > 0) {
                // The steepest step is at the corner with damping 0.1, about 1.3 degrees; a wrap
                // would jump by 360, so 8 separates the two clearly.
                ASSERT_LT(std::fabs(second - previous), 8) << "a wrap at omega " << double(w);
            }
            previous = second;
        }
        // Even the largest damping, 0.99, leaves only about 0.11 degrees to -180 here. An
        // arctangent without quadrant correction would end near 0 instead.
        EXPECT_LT(previous, -179); // three decades above the corner
    }
}

TEST(Bode, UndefinedParametersAreErrors)
{
    const struct {
        const char* what;
        long double g, z, t;
        FloatError::Kind kind;
    } cases[] = {
        {"zero gain", 0, 0.5L, 1, FloatError::Kind::DivisionByZero},
        {"damping never set", 1, 0, 1, FloatError::Kind::DivisionByZero},
        {"time constant never set", 1, 0.5L, 0, FloatError::Kind::DivisionByZero},
        {"negative damping", 1, -0.5L, 1, FloatError::Kind::InvalidOperation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            asserv::secondOrderFrequency(c.g, c.z, c.t);
            // Without this a call that returns normally would pass, since the kind is checked only
            // in the handler.
            ADD_FAILURE() << "no error";
        } catch (const FloatError& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
    // The first-order functions refuse a zero gain and a zero corner as well.
    EXPECT_THROW(asserv::firstOrderFrequency(0, 1), FloatError);
    EXPECT_THROW(asserv::firstOrderBode(1, 0, 1), FloatError);
}

TEST(LogSpaced, EndsExactAndEvenRatios)
{
    // The caller provides the storage, at least as many elements as the count passed. Four decades
    // in 200 steps make 0.02 decade each, so element 100 sits at 1.
    std::vector<long double> w(201);
    asserv::logSpaced(0.01L, 100.0L, 201, w.data());
    EXPECT_EQ(w.front(), 0.01L);
    EXPECT_EQ(w.back(), 100.0L);
    EXPECT_NEAR(w[100], 1.0L, 1e-17L);
    for (std::size_t i = 1; i < w.size(); ++i) EXPECT_NEAR(w[i] / w[i - 1], std::pow(10.0L, 0.02L), 1e-16L);
    // Zero has no logarithm to start from, and the next case has its bounds in descending order.
    EXPECT_THROW(asserv::logSpaced(0, 1, 10, w.data()), FloatError);
    EXPECT_THROW(asserv::logSpaced(2, 1, 10, w.data()), FloatError);
}

} // namespace
