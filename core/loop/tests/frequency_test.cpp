// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/frequency.h"

#include "core/floaterror.h"
#include "core/loop/scan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace asserv::loop;
constexpr long double kDeg = 180.0L / 3.141592653589793238462643383279502884L;

Loop integratingFirstOrder(long double k, long double tau, long double kp)
{
    Loop l;
    l.process.gain = k;
    l.process.tau = tau;
    l.process.integrator = true;
    l.corrector.kp = kp;
    return l;
}

// |L(j omega)| and arg L(j omega) from the rational transfer function
// itself, independent of the factors the core sums.
std::complex<long double> rationalAt(const Loop& l, long double omega)
{
    const std::complex<long double> v = openLoopRational(l).evaluate({0, omega});
    const long double delay = l.process.delay * omega;
    return v * std::complex<long double>(std::cos(delay), -std::sin(delay));
}

// K Kp / (p (1 + tau p)): omega_c^2 = (sqrt(1 + 4 tau^2 (K Kp)^2) - 1) / (2 tau^2),
// phase margin 90 - atan(omega_c tau), no -180 crossing (gain margin infinite).
TEST(Margins, IntegratorAndFirstOrderUnderPInClosedForm)
{
    struct Case {
        long double k, tau, kp;
    };
    for (const Case c : {Case{1, 1, 2}, Case{0.5L, 3, 0.1L}, Case{2, 0.2L, 50}, Case{1, 5, 1e-3L}}) {
        SCOPED_TRACE(testing::Message() << "K " << double(c.k) << " tau " << double(c.tau) << " Kp " << double(c.kp));
        const long double kv = c.k * c.kp;
        const long double wc = std::sqrt((std::sqrt(1 + 4 * c.tau * c.tau * kv * kv) - 1) / (2 * c.tau * c.tau));
        const Margins m = margins(integratingFirstOrder(c.k, c.tau, c.kp));
        ASSERT_TRUE(m.gainCrossover && m.phaseMarginDeg && m.delayMargin);
        EXPECT_NEAR(double(*m.gainCrossover / wc), 1, 1e-15);
        EXPECT_NEAR(double(*m.phaseMarginDeg), double(90 - std::atan(wc * c.tau) * kDeg), 1e-13);
        EXPECT_NEAR(double(*m.delayMargin), double((90 - std::atan(wc * c.tau) * kDeg) / kDeg / wc), 1e-13 / double(wc));
        EXPECT_FALSE(m.gainMarginDb);
        EXPECT_FALSE(m.phaseCrossover);
        EXPECT_EQ(m.headlineGain, -1);
        ASSERT_EQ(m.crossings.size(), 1u);
        EXPECT_EQ(m.headlinePhase, 0);
        EXPECT_EQ(m.crossings[0].kind, CrossingKind::gain);
    }
}

// PI on a first order: K Kp (1 + Ti p) / (Ti p (1 + tau p)); with x = omega_c^2,
// tau^2 x^2 + (1 - (K Kp)^2) x - (K Kp / Ti)^2 = 0, margin 90 + atan(omega_c Ti) - atan(omega_c tau).
TEST(Margins, PIOnFirstOrderInClosedForm)
{
    struct Case {
        long double k, tau, kp, ti;
    };
    for (const Case c : {Case{1, 2, 1, 2}, Case{0.8L, 1, 3, 0.5L}, Case{1, 5, 0.2L, 10}, Case{2, 1, 0.5L, 0.1L}}) {
        SCOPED_TRACE(testing::Message() << "tau " << double(c.tau) << " Ti " << double(c.ti));
        Loop l;
        l.process.gain = c.k;
        l.process.tau = c.tau;
        l.corrector = {CorrectorKind::pi, c.kp, c.ti};
        const long double g = c.k * c.kp;
        const long double a = c.tau * c.tau, b = 1 - g * g, cc = -(g / c.ti) * (g / c.ti);
        const long double x = (-b + std::sqrt(b * b - 4 * a * cc)) / (2 * a);
        const long double wc = std::sqrt(x);
        const Margins m = margins(l);
        ASSERT_TRUE(m.gainCrossover);
        EXPECT_NEAR(double(*m.gainCrossover / wc), 1, 1e-14);
        EXPECT_NEAR(double(*m.phaseMarginDeg), double(90 + (std::atan(wc * c.ti) - std::atan(wc * c.tau)) * kDeg), 1e-12);
        EXPECT_FALSE(m.gainMarginDb);
    }
}

// The lead's maximum: the loop's phase minus the process's is largest at
// omega_max = 1/(tau sqrt a), where it is arcsin((a-1)/(a+1)) and the gain
// added is Kp sqrt a.
TEST(Margins, LeadMaximumPhaseAndPulsation)
{
    for (const long double a : {1.5L, 4.0L, 10.0L, 30.0L}) {
        SCOPED_TRACE(double(a));
        Loop l;
        l.process.tau = 2;
        l.corrector = {CorrectorKind::lead, 3, 1, 0.1L, 10, a, 0.05L};
        const long double wmax = leadMaxOmega(a, 0.05L);
        EXPECT_NEAR(double(wmax), double(1 / (0.05L * std::sqrt(a))), 1e-15 * double(wmax));
        const auto added = [&](long double w) {
            return openLoopAt(l, w).phaseDeg - openLoopAt(uncorrected(l.process), w).phaseDeg;
        };
        const long double phiMax = std::asin((a - 1) / (a + 1)) * kDeg;
        EXPECT_NEAR(double(leadMaxPhaseDeg(a)), double(phiMax), 1e-14);
        EXPECT_NEAR(double(added(wmax)), double(phiMax), 1e-13);
        EXPECT_LT(added(wmax * 1.01L), added(wmax));
        EXPECT_LT(added(wmax / 1.01L), added(wmax));
        const long double gain = openLoopAt(l, wmax).gainDb - openLoopAt(uncorrected(l.process), wmax).gainDb;
        EXPECT_NEAR(double(gain), double(20 * std::log10(3 * std::sqrt(a))), 1e-13);
    }
}

// The delay margin is the delay that brings the phase margin to zero: adding
// it to the loop's own delay leaves a margin of 0 at the same crossover.
TEST(Margins, DelayMarginTakesThePhaseMarginToZero)
{
    for (const long double delay : {0.0L, 0.1L, 0.5L}) {
        SCOPED_TRACE(double(delay));
        Loop l = integratingFirstOrder(1, 1, 0.7L);
        l.process.delay = delay;
        const Margins m = margins(l);
        ASSERT_TRUE(m.delayMargin);
        EXPECT_GT(*m.delayMargin, 0);
        l.process.delay += *m.delayMargin;
        const Margins at = margins(l);
        ASSERT_TRUE(at.phaseMarginDeg);
        EXPECT_NEAR(double(*at.phaseMarginDeg), 0, 1e-12);
        EXPECT_NEAR(double(*at.gainCrossover / *m.gainCrossover), 1, 1e-15);
        // And the gain margin is then 0 dB at that same pulsation.
        ASSERT_TRUE(at.gainMarginDb);
        EXPECT_NEAR(double(*at.gainMarginDb), 0, 1e-11);
    }
}

// A lightly damped second order under a PI: the gain falls through 0 dB,
// the resonance lifts it back above, and it falls again. Each crossing is
// where |L| = 1 on the rational itself, and a dense reading finds no other.
TEST(Crossings, ResonantSecondOrderUnderPIHasThreeGainCrossings)
{
    Loop l;
    l.process.kind = ProcessKind::secondOrder;
    l.process.damping = 0.05L;
    l.process.omega0 = 1;
    l.corrector = {CorrectorKind::pi, 0.5L, 5};
    std::vector<Crossing> gain;
    for (const Crossing& c : crossings(l))
        if (c.kind == CrossingKind::gain) gain.push_back(c);
    ASSERT_EQ(gain.size(), 3u);
    for (const Crossing& c : gain) {
        EXPECT_NEAR(double(std::abs(rationalAt(l, c.omega))), 1, 1e-17);
        EXPECT_NEAR(double(c.gainDb), 0, 1e-15);
    }
    EXPECT_LT(gain[0].omega, 0.2L);
    EXPECT_LT(gain[1].omega, 1);
    EXPECT_GT(gain[2].omega, 1);
    int changes = 0;
    long double before = std::abs(rationalAt(l, 1e-3L)) - 1;
    for (int i = 1; i <= 200000; ++i) {
        const long double now = std::abs(rationalAt(l, std::pow(10.0L, -3 + 6.0L * i / 200000))) - 1;
        if ((now > 0) != (before > 0)) ++changes;
        before = now;
    }
    EXPECT_EQ(changes, 3);
    // The headline phase margin is the smallest of the three.
    const Margins m = margins(l);
    ASSERT_GE(m.headlinePhase, 0);
    for (const Crossing& c : m.crossings)
        if (c.kind == CrossingKind::gain) {
            const long double pm = std::remainder(180 + c.phaseDeg, 360.0L);
            EXPECT_GE(pm, *m.phaseMarginDeg - 1e-12L);
        }
}

// The phase is never folded: its low-frequency value (-90 per integrator,
// +180 for a negative gain), the delay's -omega T without bound, and
// the phase crossings each at -180 + 360 k on the rational's argument.
TEST(Crossings, PhaseIsUnwrappedAndPhaseCrossingsAreExact)
{
    Loop l = integratingFirstOrder(1, 0.5L, 0.8L);
    l.process.delay = 0.3L;
    for (long double w : {1e-3L, 0.5L, 7.0L, 300.0L}) {
        const OpenLoopPoint p = openLoopAt(l, w);
        EXPECT_NEAR(double(p.phaseDeg), double(-90 - std::atan(0.5L * w) * kDeg - 0.3L * w * kDeg), 1e-11);
        const std::complex<long double> v = rationalAt(l, w);
        EXPECT_NEAR(double(p.re), double(v.real()), 1e-15 * double(std::abs(v)));
        EXPECT_NEAR(double(p.im), double(v.imag()), 1e-15 * double(std::abs(v)));
    }
    Loop negative;
    negative.process.gain = -2;
    negative.process.integrator = true;
    negative.corrector = {CorrectorKind::pi, 1, 1};
    EXPECT_NEAR(double(openLoopAt(negative, 1e-9L).phaseDeg), 180 - 180, 1e-6); // +180 - 2 x 90
    const std::vector<Crossing> all = crossings(l);
    int phases = 0;
    for (const Crossing& c : all) {
        if (c.kind != CrossingKind::phase) continue;
        ++phases;
        const long double k = std::round((c.phaseDeg + 180) / 360);
        EXPECT_NEAR(double(c.phaseDeg), double(-180 + 360 * k), 1e-9);
        const std::complex<long double> v = rationalAt(l, c.omega);
        EXPECT_NEAR(double(std::arg(v) * kDeg), 180 * (v.imag() >= 0 ? 1 : -1), 1e-9);
    }
    // Up to 1000 rad/s the phase goes down to about -90 -90 -17189 degrees:
    // 48 crossings of -180 mod 360.
    const long double lowest = openLoopAt(l, 1e3L).phaseDeg;
    EXPECT_EQ(phases, int(std::floor((-180 - lowest) / 360)) + 1);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].omega, all[i].omega);
}

TEST(Margins, FirstOrderHasNoPhaseCrossingAndAnInfiniteGainMargin)
{
    Loop l;
    l.process.tau = 2;
    l.corrector.kp = 10;
    const Margins m = margins(l);
    EXPECT_FALSE(m.gainMarginDb);
    EXPECT_FALSE(m.phaseCrossover);
    ASSERT_TRUE(m.phaseMarginDeg);
    // |L| = 1 at omega = sqrt(99)/2, margin 180 - atan(sqrt 99).
    EXPECT_NEAR(double(*m.gainCrossover), double(std::sqrt(99.0L) / 2), 1e-15);
    EXPECT_NEAR(double(*m.phaseMarginDeg), double(180 - std::atan(std::sqrt(99.0L)) * kDeg), 1e-12);
    // Below 0 dB everywhere: no crossing at all, every margin infinite.
    l.corrector.kp = 0.5L;
    const Margins none = margins(l);
    EXPECT_TRUE(none.crossings.empty());
    EXPECT_FALSE(none.phaseMarginDeg);
    EXPECT_FALSE(none.gainCrossover);
    EXPECT_FALSE(none.delayMargin);
}

// A second order with an integrator crosses -180 once, at omega0: gain
// margin -20 log10(K Kp / (2 zeta omega0)).
TEST(Margins, GainMarginOfAnIntegratingSecondOrder)
{
    Loop l;
    l.process.kind = ProcessKind::secondOrder;
    l.process.damping = 0.3L;
    l.process.omega0 = 2;
    l.process.integrator = true;
    l.corrector.kp = 0.4L;
    const Margins m = margins(l);
    ASSERT_TRUE(m.gainMarginDb);
    EXPECT_NEAR(double(*m.phaseCrossover), 2, 1e-15);
    EXPECT_NEAR(double(*m.gainMarginDb), double(-20 * std::log10(0.4L / (2 * 0.3L * 2))), 1e-13);
}

TEST(Frequency, BadRangesAreRefused)
{
    const Loop l;
    EXPECT_THROW(openLoopResponse(l, 0, 1, 10), LoopError);
    EXPECT_THROW(openLoopResponse(l, 1, 1, 10), LoopError);
    EXPECT_THROW(openLoopResponse(l, 1, 10, 1), LoopError);
    EXPECT_THROW(openLoopAt(l, -1), LoopError);
    const std::vector<OpenLoopPoint> r = openLoopResponse(l, 0.1L, 10, 3);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(double(r[1].omega), 1, 1e-18);
    EXPECT_NEAR(double(r[1].gainDb), double(-10 * std::log10(2.0L)), 1e-15);
    EXPECT_NEAR(double(r[1].phaseDeg), -45, 1e-15);
}

// K/(p (1 + tau p)) closes into K / (tau p^2 + p + K): omega0 = sqrt(K/tau),
// zeta = 1 / (2 sqrt(K tau)); resonance at omega0 sqrt(1 - 2 zeta^2), peak
// 1 / (2 zeta sqrt(1 - zeta^2)).
TEST(Resonance, ClosedLoopPeakOfAnIntegratingFirstOrder)
{
    for (const long double kp : {1.0L, 2.0L, 10.0L}) {
        SCOPED_TRACE(double(kp));
        const Loop l = integratingFirstOrder(1, 1, kp);
        const long double w0 = std::sqrt(kp), zeta = 1 / (2 * std::sqrt(kp));
        const std::optional<Resonance> r = closedLoopResonance(l);
        ASSERT_TRUE(r);
        EXPECT_NEAR(double(r->omega), double(w0 * std::sqrt(1 - 2 * zeta * zeta)), 1e-8);
        EXPECT_NEAR(double(r->peakDb), double(-20 * std::log10(2 * zeta * std::sqrt(1 - zeta * zeta))), 1e-14);
    }
    // zeta >= 1/sqrt 2: |T| only decreases.
    EXPECT_FALSE(closedLoopResonance(integratingFirstOrder(1, 1, 0.4L)));
}

// Points of the iso-module curve have |L / (1 + L)| = M, those of the
// iso-phase curve arg(L / (1 + L)) = phi; the phases lie in one period.
TEST(Nichols, IsoCurvesHoldTheirClosedLoopValue)
{
    const auto closed = [](const NicholsPoint& p) {
        const std::complex<long double> l = std::polar(std::pow(10.0L, p.gainDb / 20), p.phaseDeg / kDeg);
        return l / (1.0L + l);
    };
    for (const long double mDb : {-6.0L, -0.5L, 0.0L, 0.5L, 2.3L, 12.0L}) {
        SCOPED_TRACE(double(mDb));
        const std::vector<NicholsPoint> curve = isoModule(mDb, 101);
        ASSERT_EQ(curve.size(), 101u);
        for (const NicholsPoint& p : curve) {
            EXPECT_NEAR(double(20 * std::log10(std::abs(closed(p)))), double(mDb), 1e-9);
            EXPECT_GE(p.phaseDeg, -400);
            EXPECT_LE(p.phaseDeg, 40);
        }
        if (mDb > 0) { // closed around -180
            EXPECT_NEAR(double(curve.front().phaseDeg), double(curve.back().phaseDeg), 1e-9);
            for (const NicholsPoint& p : curve) EXPECT_TRUE(p.phaseDeg > -270 && p.phaseDeg < -90);
        }
        if (mDb < 0) { // the whole period
            EXPECT_NEAR(double(curve.front().phaseDeg), -360, 1e-9);
            EXPECT_NEAR(double(curve.back().phaseDeg), 0, 1e-9);
        }
        if (mDb == 0) {
            EXPECT_NEAR(double(curve.front().gainDb), 60, 1e-6);
            EXPECT_NEAR(double(curve.front().phaseDeg), -270, 0.1);
            EXPECT_NEAR(double(curve.back().phaseDeg), -90, 0.1);
        }
    }
    for (const long double phi : {-150.0L, -45.0L, -5.0L, 30.0L}) {
        SCOPED_TRACE(double(phi));
        const std::vector<NicholsPoint> curve = isoPhase(phi, 81);
        for (const NicholsPoint& p : curve) {
            EXPECT_NEAR(double(std::arg(closed(p)) * kDeg), double(phi), 1e-9);
            EXPECT_TRUE(p.phaseDeg >= -360 && p.phaseDeg <= 0);
        }
        EXPECT_NEAR(double(curve.back().phaseDeg), -180, 0.1); // ends near (-180, 0 dB)
        EXPECT_NEAR(double(curve.back().gainDb), 0, 0.1);
    }
    EXPECT_THROW(isoPhase(0, 10), LoopError);
    EXPECT_THROW(isoModule(3, 1), LoopError);
}

} // namespace

namespace {

// A loop gain beyond the extended range is a floating-point error the
// window can show, not an infinite margin.
TEST(Margins, OverflowIsAnErrorNotAnInfinity)
{
    Loop l;
    l.process.gain = 1e3000L;
    l.corrector.kp = 1e3000L;
    EXPECT_THROW(margins(l), asserv::FloatError);
    EXPECT_THROW(openLoopAt(l, 1), asserv::FloatError);
    // Alone it is finite, but its 0 dB crossing lies near 1e3000 rad/s:
    // no margin is made up for it.
    l.corrector.kp = 1;
    EXPECT_NO_THROW(openLoopAt(l, 1));
    try {
        margins(l);
        ADD_FAILURE() << "margins beyond the scale";
    } catch (const LoopError& e) {
        EXPECT_EQ(e.kind(), LoopError::Kind::scale);
    }
}

} // namespace

namespace {

// A sharp resonance whose peak just reaches above 0 dB: two crossings a
// hair apart on either side of the peak, both found; just below, none.
TEST(Crossings, PeakJustAboveZeroDecibelGivesTwoCrossings)
{
    const long double zeta = 0.01L;
    const long double peak = 1 / (2 * zeta * std::sqrt(1 - zeta * zeta)); // |G| at omega0 sqrt(1 - 2 zeta^2)
    for (const long double above : {1e-2L, 1e-4L, -1e-4L}) {
        SCOPED_TRACE(double(above));
        Loop l;
        l.process.kind = ProcessKind::secondOrder;
        l.process.damping = zeta;
        l.process.omega0 = 3;
        l.corrector.kp = (1 + above) / peak;
        std::vector<Crossing> gain;
        for (const Crossing& c : crossings(l))
            if (c.kind == CrossingKind::gain) gain.push_back(c);
        if (above < 0) {
            EXPECT_TRUE(gain.empty());
            continue;
        }
        ASSERT_EQ(gain.size(), 2u);
        const long double top = 3 * std::sqrt(1 - 2 * zeta * zeta);
        EXPECT_LT(gain[0].omega, top);
        EXPECT_GT(gain[1].omega, top);
        for (const Crossing& c : gain) EXPECT_NEAR(double(std::abs(rationalAt(l, c.omega))), 1, 1e-17);
    }
}

} // namespace

namespace {

// The scan itself: a bump whose top pokes above the level between two grid
// points (both crossings within one spacing, every grid value below the
// level) is found from its extremum; the levels repeat with a period.
TEST(Crossings, ScanFindsAPairWithinOneSpacing)
{
    using asserv::loop::detail::levelCrossings;
    using asserv::loop::detail::scanGrid;
    const std::vector<long double> grid = scanGrid(1e-2L, 1e2L, 10, {});
    // Top at log10 x = 0.04 (between the grid points 0 and 0.1), 1e-6 above
    // the level 2: crossings at 0.04 -+ 1e-3.
    const auto bump = [](long double x) {
        const long double d = std::log10(x) - 0.04L;
        return 2 + 1e-6L - d * d;
    };
    for (long double x : grid) ASSERT_LT(bump(x), 2);
    const std::vector<long double> pair = levelCrossings(bump, grid, 2, 0);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(double(std::log10(pair[0])), 0.039, 1e-12);
    EXPECT_NEAR(double(std::log10(pair[1])), 0.041, 1e-12);
    // Periodic levels: a ramp of 1000 degrees per decade crosses -180 + 360 k
    // at each of them, in order.
    const auto ramp = [](long double x) { return -1000 * std::log10(x); };
    const std::vector<long double> levels = levelCrossings(ramp, grid, -180, 360);
    ASSERT_EQ(levels.size(), 12u); // from +2000 down to -2000: 1980, 1620 ... -1980
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(double(ramp(levels[i])), double(1980 - 360.0L * i), 1e-9);
}

} // namespace
