// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using asserv::loop::Polynomial;
using asserv::loop::Rational;
using Root = std::complex<long double>;

// Checks polynomial arithmetic, evaluation and root finding against values worked out by hand.
// Coefficients run from the constant term up, so {1, 2} is 1 + 2p. Small integer coefficients
// allow exact comparison; tolerances appear only where a division or the root search rounds. The
// tests share no state and can run in any order.
TEST(Polynomial, AlgebraInAscendingPowers)
{
    const Polynomial a{1, 2};       // 1 + 2p
    const Polynomial b{-1, 0, 3};   // -1 + 3p^2
    EXPECT_EQ(a * b, (Polynomial{-1, -2, 3, 6}));
    EXPECT_EQ(a + b, (Polynomial{0, 2, 3}));
    EXPECT_EQ(b - b, Polynomial{});
    // Cancelling every coefficient leaves the zero polynomial, whose degree is -1 and so differs
    // from the 0 of a non-zero constant.
    EXPECT_EQ((b - b).degree(), -1);
    EXPECT_EQ((Polynomial{1, 2, 0, 0}).degree(), 1); // zero leading coefficients dropped
    EXPECT_EQ(b.derivative(), (Polynomial{0, 6}));
    EXPECT_EQ(b[2], 3);
    // An index past the degree, or a negative one, reads as a zero coefficient and is not an
    // error.
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(b[-1], 0);
    // 4p^2 + p^3 = p^2 (4 + p), hence two roots at zero.
    EXPECT_EQ((Polynomial{0, 0, 4, 1}).zeroRoots(), 2);
    EXPECT_EQ(2.0L * a, (Polynomial{2, 4}));
}

TEST(Polynomial, EvaluatesAtComplexPoints)
{
    const Polynomial p{2, -3, 1}; // (p - 1)(p - 2)
    EXPECT_EQ(p.evaluate(Root(1, 0)), Root(0, 0));
    EXPECT_EQ(p.evaluate(2.0L), 0);
    // p(j) = 2 - 3j - 1 = 1 - 3j
    EXPECT_EQ(p.evaluate(Root(0, 1)), Root(1, -3));
    const Rational r{Polynomial{1}, Polynomial{1, 1}}; // 1 / (1 + p)
    const Root v = r.evaluate(Root(0, 1));
    // Doubles near 0.5 are more than 1e-18 apart, so the extended result has to round to exactly
    // 0.5.
    EXPECT_NEAR(static_cast<double>(v.real()), 0.5, 1e-18);
    EXPECT_NEAR(static_cast<double>(v.imag()), -0.5, 1e-18);
}

// Polynomials built from known roots: the roots come back, in order, to
// extended precision.
TEST(Polynomial, RootsOfKnownFactors)
{
    struct Case {
        const char* name;
        std::vector<Root> roots;
    };
    const std::vector<Case> cases = {
        {"real distinct", {Root(-3, 0), Root(-1, 0), Root(0.5L, 0)}},
        {"complex pair and zero", {Root(-0.2L, 0.9L), Root(-0.2L, -0.9L), Root(0, 0)}},
        {"double zero and a pair", {Root(-1, 2), Root(-1, -2), Root(0, 0), Root(0, 0)}},
        {"spread scales", {Root(-100, 0), Root(-0.01L, 0.02L), Root(-0.01L, -0.02L), Root(-1, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Multiply out (p - r) with the conjugates together, keeping it real.
        Polynomial p{1};
        for (const Root& r : c.roots) {
            if (r.imag() == 0) {
                p = p * Polynomial{-r.real(), 1};
            } else if (r.imag() > 0) {
                // One quadratic stands for both members of a pair, and the member with negative
                // imaginary part is skipped. For -0.2 +- 0.9j, norm gives 0.04 + 0.81 = 0.85 and
                // the factor is 0.85 + 0.4p + p^2.
                p = p * Polynomial{std::norm(r), -2 * r.real(), 1};
            }
        }
        std::vector<Root> expected = c.roots;
        // This is the order roots() has to return, since the comparison goes index by index: real
        // part ascending, then the positive imaginary part first within a pair.
        std::sort(expected.begin(), expected.end(), [](const Root& a, const Root& b) {
            return a.real() != b.real() ? a.real() < b.real() : a.imag() > b.imag();
        });
        const std::vector<Root> found = asserv::loop::roots(p);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            // The tolerance is absolute for roots of modulus up to 1 and relative above: the root
            // at -100 may be off by 1e-13.
            EXPECT_LT(std::abs(found[i] - expected[i]), 1e-15L * std::max(1.0L, std::abs(expected[i])))
                << i << ": " << static_cast<double>(found[i].real()) << ", " << static_cast<double>(found[i].imag());
            if (i > 0 && found[i].imag() < 0) {
                EXPECT_EQ(found[i], std::conj(found[i - 1])); // exact pairs
            }
        }
    }
}

TEST(Polynomial, RootsOfAConstantAreAnError)
{
    // A non-zero constant has no root and the zero polynomial vanishes everywhere, so neither has
    // a finite list to return.
    EXPECT_THROW(asserv::loop::roots(Polynomial{3}), std::exception);
    EXPECT_THROW(asserv::loop::roots(Polynomial{}), std::exception);
}

} // namespace
