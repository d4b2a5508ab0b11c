// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floaterror.h"
#include "core/poles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Poles, FirstOrderPoleIsMinusOneOverTau)
{
    // The comparison can be exact even for tau = 3, where 1/3 is rounded: both sides do the same
    // division and differ only in sign.
    for (long double tau : {1.0L, 2.0L, 3.0L, 5.0L}) {
        const auto poles = asserv::firstOrderPoles(1.0L / tau);
        // An assertion rather than an expectation, so that a wrong count ends the test before
        // poles[0] is read.
        ASSERT_EQ(poles.size(), 1u);
        EXPECT_EQ(poles[0].re, -1.0L / tau);
        EXPECT_EQ(poles[0].im, 0);
    }
    EXPECT_THROW(asserv::firstOrderPoles(0), asserv::FloatError);
}

TEST(Poles, SecondOrderPolesAreTheRootsOfTheCharacteristicPolynomial)
{
    // The dampings cover complex poles, the double pole at exactly 1, and two real poles.
    for (long double w0 : {1.0L, 0.5L, 1.0L / 3, 0.2L})
        for (long double z : {0.1L, (long double)0.55f, (long double)0.99f, 1.0L, 1.5L, 10.0L}) {
            SCOPED_TRACE(testing::Message() << "omega0 " << double(w0) << " zeta " << double(z));
            const auto p = asserv::secondOrderPoles(z, w0);
            ASSERT_EQ(p.size(), 2u);
            for (const asserv::Pole& pole : p) {
                // p^2 + 2 zeta omega0 p + omega0^2 = 0, real and imaginary parts.
                const long double re = pole.re * pole.re - pole.im * pole.im + 2 * z * w0 * pole.re + w0 * w0;
                const long double im = 2 * pole.re * pole.im + 2 * z * w0 * pole.im;
                // The bound grows with zeta squared because the terms that cancel do too: for zeta
                // 10 and omega0 1 the far root is near -19.95, its square near 398, and the
                // tolerance about 1e-14.
                EXPECT_NEAR(re, 0, 1e-16L * w0 * w0 * (1 + z * z));
                EXPECT_NEAR(im, 0, 1e-16L * w0 * w0);
                EXPECT_LT(pole.re, 0);
            }
            if (z < 1) {
                // On the circle of radius omega0, on the line of constant zeta, upper one first.
                EXPECT_NEAR(std::hypot(p[0].re, p[0].im), w0, 1e-18L);
                EXPECT_NEAR(-p[0].re / w0, z, 1e-18L);
                EXPECT_NEAR(p[0].im, w0 * std::sqrt(1 - z * z), 1e-18L);
                EXPECT_EQ(p[1].im, -p[0].im);
            } else {
                // A damping of exactly 1 comes here too, with both poles at -omega0, which is why
                // the order check below allows equality.
                EXPECT_EQ(p[0].im, 0);
                EXPECT_GE(p[0].re, p[1].re); // the slow one first
                EXPECT_NEAR(p[0].re * p[1].re, w0 * w0, 1e-17L); // product of the roots
            }
        }
    // A zero damping and a zero pulsation are each refused on their own, the other argument being
    // valid.
    EXPECT_THROW(asserv::secondOrderPoles(0, 1), asserv::FloatError);
    EXPECT_THROW(asserv::secondOrderPoles(0.5L, 0), asserv::FloatError);
}

} // namespace
