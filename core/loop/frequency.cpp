// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/frequency.h"

#include "core/loop/factors.h"
#include "core/loop/scan.h"
#include "core/loop/stability.h"

#include "core/floaterror.h"
#include "core/frequencyresponse.h"

#include <algorithm>
#include <cmath>

namespace asserv::loop {

using detail::Factor;
using detail::Factored;
using detail::kDegree;
using detail::crossingsOf;

namespace {

// Points per decade of the crossings' scan; the factors' corners and
// resonances are added to it.
constexpr int kScanPerDecade = 40;

// The gain and phase are sums over the factors, so the phase stays continuous and may lie far
// below -180. Only the Cartesian form goes through cos and sin, where whole turns no longer
// matter: -400 and -40 degrees give the same re and im.
OpenLoopPoint pointOf(const Factored& f, long double omega)
{
    OpenLoopPoint p;
    p.omega = omega;
    p.gainDb = f.gainDb(omega);
    p.phaseDeg = f.phaseDeg(omega);
    const long double magnitude = std::pow(10.0L, p.gainDb / 20);
    const long double rad = p.phaseDeg / kDegree;
    p.re = magnitude * std::cos(rad);
    p.im = magnitude * std::sin(rad);
    return p;
}

// Points the scan must hold: each factor's corner, and a lightly damped
// second order's resonance, where the gain can rise and fall within one
// spacing.
std::vector<long double> specialPoints(const Factored& f)
{
    std::vector<long double> extra;
    for (const Factor& factor : f.factors) {
        extra.push_back(factor.corner());
        if ((factor.kind == Factor::Kind::lag2 || factor.kind == Factor::Kind::lead2) && factor.a < 0.5L) {
            // Seventeen points from b(1 - 2a) to b(1 + 2a), closer together as the damping falls:
            // a = 0.1 and b = 10 give 8 to 12 rad/s in steps of 0.25. The limit a < 0.5 above
            // keeps the lowest point positive.
            for (int k = -8; k <= 8; ++k) extra.push_back(factor.b * (1 + k * factor.a / 4));
            if (factor.a < std::sqrt(0.5L)) extra.push_back(factor.b * std::sqrt(1 - 2 * factor.a * factor.a));
        }
    }
    return extra;
}

} // namespace

namespace detail {

std::vector<Crossing> crossingsOf(const Factored& f, long double from, long double to, long double phaseTo, bool phaseToFromGain)
{
    // Written as negated comparisons so that a NaN bound is refused too.
    if (!(from > 0) || !(to > from) || !std::isfinite(to)) throw LoopError(LoopError::Kind::range);
    std::vector<long double> grid = detail::scanGrid(from, to, kScanPerDecade, specialPoints(f));
    std::vector<Crossing> found;
    const auto gain = [&](long double w) { return f.gainDb(w); };
    for (long double w : detail::levelCrossings(gain, grid, 0, 0))
        found.push_back({CrossingKind::gain, w, f.gainDb(w), f.phaseDeg(w)});
    if (phaseToFromGain) {
        // With a delay: up to 1e3 rad/s, or ten times the last 0 dB crossing
        // beyond it.
        phaseTo = std::min(to, 1e3L);
        // This must run while found still holds gain crossings alone, before the phase crossings
        // are added. A last crossing at 500 rad/s moves the limit to 5000; one at 20 leaves it at
        // 1000.
        if (!found.empty()) phaseTo = std::max(phaseTo, std::min(to, 10 * found.back().omega));
        phaseTo = std::max(phaseTo, from * 2);
    }
    if (phaseTo < to) {
        // The gain scan is finished, so the grid can be cut down for the phase. The limit itself
        // is then appended if needed, otherwise the piece between the last grid point kept and
        // phaseTo would go unscanned.
        grid.erase(std::upper_bound(grid.begin(), grid.end(), phaseTo), grid.end());
        if (grid.empty() || grid.back() < phaseTo) grid.push_back(phaseTo);
    }
    const auto phase = [&](long double w) { return f.phaseDeg(w); };
    // A single point holds no interval to cross in; this happens when phaseTo lies below from.
    if (grid.size() >= 2)
        for (long double w : detail::levelCrossings(phase, grid, -180, 360))
            found.push_back({CrossingKind::phase, w, f.gainDb(w), f.phaseDeg(w)});
    // Gain and phase crossings were collected one after the other. The stable sort merges them by
    // pulsation and keeps the gain crossing first when both fall on the same one.
    std::stable_sort(found.begin(), found.end(), [](const Crossing& a, const Crossing& b) { return a.omega < b.omega; });
    return found;
}

} // namespace detail

namespace {

// Starts from the default Band and only widens it: a decade beyond each corner, and a decade
// beyond the 0 dB crossing of each asymptote that has one. At low frequency, a gain of 4 with two
// integrators crosses at 4^(1/2) = 2 rad/s, so the band starts at 0.2 or lower.
Band bandOf(const Factored& f)
{
    Band band;
    long double lowest = band.from, highest = band.to;
    // High-frequency asymptote: |L| ~ c omega^-r.
    long double logC = std::log10(std::fabs(f.gain));
    int r = f.integrators;
    for (const Factor& factor : f.factors) {
        lowest = std::min(lowest, factor.corner() / 10);
        highest = std::max(highest, factor.corner() * 10);
        switch (factor.kind) {
        // Far above its corner each factor is a pure power of omega: its constant goes into logC,
        // its order into r. A lag1 tends to 1 / (a omega), a lag2 to b^2 / omega^2, and the leads
        // to the inverses.
        case Factor::Kind::lag1: logC -= std::log10(factor.a); ++r; break;
        case Factor::Kind::lead1: logC += std::log10(factor.a); --r; break;
        case Factor::Kind::lag2: logC += 2 * std::log10(factor.b); r += 2; break;
        case Factor::Kind::lead2: logC -= 2 * std::log10(factor.b); r -= 2; break;
        }
    }
    // c omega^-r equals 1 at omega = c^(1/r). With gain 100 and one lag1 of a = 2, c = 50 and r =
    // 1, so the crossing is near 50 rad/s and the band reaches at least 500. With r of 0 or less
    // the asymptote does not fall, and there is no such crossing to include.
    if (r > 0) highest = std::max(highest, std::pow(10.0L, logC / r) * 10);
    // Low-frequency asymptote: |L| ~ |K| omega^-n.
    if (f.integrators > 0) lowest = std::min(lowest, std::pow(std::fabs(f.gain), 1.0L / f.integrators) / 10);
    // Bounds the scan as well as the arithmetic: 200 decades at 40 points each is already 8000
    // points. A NaN bound fails these tests too.
    if (!(lowest >= 1e-100L) || !(highest <= 1e100L)) throw LoopError(LoopError::Kind::scale);
    band.from = lowest;
    band.to = highest;
    return band;
}

} // namespace

static std::vector<OpenLoopPoint> openLoopResponseUnchecked(const Loop& loop, long double from, long double to, int points)
{
    if (!(from > 0) || !(to > from) || !std::isfinite(to) || points < 2) throw LoopError(LoopError::Kind::range);
    const Factored f = detail::factored(loop);
    std::vector<long double> omegas(static_cast<std::size_t>(points));
    logSpaced(from, to, points, omegas.data());
    std::vector<OpenLoopPoint> out;
    out.reserve(omegas.size());
    for (long double w : omegas) out.push_back(pointOf(f, w));
    return out;
}

static OpenLoopPoint openLoopAtUnchecked(const Loop& loop, long double omega)
{
    if (!(omega > 0) || !std::isfinite(omega)) throw LoopError(LoopError::Kind::range);
    return pointOf(detail::factored(loop), omega);
}

static std::vector<Crossing> crossingsUnchecked(const Loop& loop, long double from, long double to)
{
    return crossingsOf(detail::factored(loop), from, to, to, false);
}

// The same band that margins() and closedLoopResonance() scan.
Band marginBand(const Loop& loop) { return bandOf(detail::factored(loop)); }

static Margins marginsUnchecked(const Loop& loop)
{
    const Factored f = detail::factored(loop);
    const Band band = bandOf(f);
    Margins m;
    // With a delay the phase falls without end and would cross -180 again and again up to the top
    // of the band, so the phase search is then limited from the gain crossings.
    m.crossings = crossingsOf(f, band.from, band.to, band.to, f.delay > 0);
    for (std::size_t i = 0; i < m.crossings.size(); ++i) {
        const Crossing& c = m.crossings[i];
        if (c.kind == CrossingKind::gain) {
            // 180 + phase, brought into (-180, 180].
            const long double x = 180 + c.phaseDeg;
            // A phase of -200 gives x = -20, kept as a negative margin; -400 gives x = -220, one
            // turn is added and the margin is 140.
            const long double pm = x - 360 * std::ceil((x - 180) / 360);
            // The smallest signed margin wins, so a negative one beats any positive one; on a tie
            // the lower pulsation stays. The headline indices point into m.crossings, whose order
            // must not change afterwards.
            if (!m.phaseMarginDeg || pm < *m.phaseMarginDeg) {
                m.phaseMarginDeg = pm;
                m.gainCrossover = c.omega;
                m.headlinePhase = static_cast<int>(i);
            }
        } else {
            const long double gm = -c.gainDb;
            if (!m.gainMarginDb || gm < *m.gainMarginDb) {
                m.gainMarginDb = gm;
                m.phaseCrossover = c.omega;
                m.headlineGain = static_cast<int>(i);
            }
        }
    }
    // The delay whose phase lag omega T uses up the margin, in radians: 60 degrees at 2 rad/s
    // gives 1.047 / 2 = 0.52 s. gainCrossover is set together with phaseMarginDeg, so it can be
    // read here.
    if (m.phaseMarginDeg) m.delayMargin = *m.phaseMarginDeg / kDegree / *m.gainCrossover;
    return m;
}

static std::optional<Resonance> closedLoopResonanceUnchecked(const Loop& loop)
{
    const Factored f = detail::factored(loop);
    if (!stability(loop).stable) return std::nullopt;
    const Band band = bandOf(f);
    const auto closedDb = [&](long double w) {
        const OpenLoopPoint p = pointOf(f, w);
        const long double re = 1 + p.re, im = p.im;
        // |L / (1 + L)| in decibels. For L = -0.5 the gain is -6.02 dB and |1 + L|^2 = 0.25 adds
        // 6.02, giving 0 dB.
        return p.gainDb - 10 * std::log10(re * re + im * im);
    };
    const std::vector<long double> grid = detail::scanGrid(band.from, band.to, kScanPerDecade, specialPoints(f));
    std::size_t best = 0;
    long double bestDb = closedDb(grid[0]);
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const long double db = closedDb(grid[i]);
        if (db > bestDb) {
            bestDb = db;
            best = i;
        }
    }
    // A maximum at either end of the band is no resonance, and the refinement below needs a grid
    // neighbour on both sides.
    if (best == 0 || best + 1 == grid.size()) return std::nullopt;
    const long double w = detail::extremum(closedDb, grid[best - 1], grid[best + 1], true);
    const long double peak = closedDb(w);
    if (!(peak > closedDb(grid[0]))) return std::nullopt;
    return Resonance{w, peak};
}

namespace {

// Multiplies by the conjugate of 1 - T, so T = 1 would divide by zero; callers keep off that
// point. The phase is brought into (-360, 0], the side of the chart where -180 is central: 30
// degrees becomes -330.
NicholsPoint nicholsOf(long double tRe, long double tIm)
{
    // L = T / (1 - T).
    const long double dRe = 1 - tRe, dIm = -tIm;
    const long double norm = dRe * dRe + dIm * dIm;
    const long double lRe = (tRe * dRe + tIm * dIm) / norm, lIm = (tIm * dRe - tRe * dIm) / norm;
    long double phase = std::atan2(lIm, lRe) * kDegree; // (-180, 180]
    if (phase > 0) phase -= 360;
    return {phase, 10 * std::log10(lRe * lRe + lIm * lIm)};
}

} // namespace

static std::vector<NicholsPoint> isoModuleUnchecked(long double mDb, int points)
{
    if (points < 2 || !std::isfinite(mDb)) throw LoopError(LoopError::Kind::range);
    const long double m = std::pow(10.0L, mDb / 20);
    std::vector<NicholsPoint> out;
    out.reserve(static_cast<std::size_t>(points));
    const long double pi = detail::kPi;
    for (int i = 0; i < points; ++i) {
        const long double s = -1 + 2.0L * i / (points - 1); // [-1, 1]
        if (m > 1) {
            // Closed around (-180, 0 dB): arg T over (-180, 180], denser near 0
            // where the curve reaches its top.
            const long double phi = pi * s * s * s;
            // At s = 0, T = m is real and above 1, so L is negative real: m = 2 gives L = -2, the
            // point (-180, 6.02 dB).
            out.push_back(nicholsOf(m * std::cos(phi), m * std::sin(phi)));
        } else if (m == 1) {
            // arg L = arg T / 2 - 270 degrees, |L| = 1 / (2 sin(arg T / 2)),
            // arg T in (0, 360), cut where |L| reaches +60 dB.
            const long double edge = 2 * std::asin(0.5e-3L);
            // Runs from edge to 2 pi - edge, closest together at both ends, where the curve climbs
            // steeply. The middle, phi = pi, gives (-180, -6.02 dB).
            const long double phi = pi + (pi - edge) * std::sin(pi * s / 2);
            out.push_back({phi / 2 * kDegree - 270, -20 * std::log10(2 * std::sin(phi / 2))});
        } else {
            // One period: arg T from -360 to 0 degrees, denser at the ends,
            // where L is real and largest. arg L = arg T - arg(1 - T), the
            // latter within (-90, 90) degrees: continuous, no wrapping.
            const long double phi = -pi + pi * std::sin(pi * s / 2);
            const long double re = m * std::cos(phi), im = m * std::sin(phi);
            // Only the gain is taken from here; its wrapped phase could jump by 360 degrees along
            // the curve. For m = 0.5 and phi = -pi, T = -0.5 and L = -1/3: -180 degrees and -9.54
            // dB.
            const NicholsPoint p = nicholsOf(re, im);
            out.push_back({(phi - std::atan2(-im, 1 - re)) * kDegree, p.gainDb});
        }
    }
    return out;
}

static std::vector<NicholsPoint> isoPhaseUnchecked(long double phiDeg, int points)
{
    // Zero is refused because that ray passes through T = 1, where L is infinite.
    if (points < 2 || !std::isfinite(phiDeg) || !(phiDeg > -180 && phiDeg < 180) || phiDeg == 0)
        throw LoopError(LoopError::Kind::range);
    const long double phi = phiDeg / kDegree;
    std::vector<NicholsPoint> out;
    out.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        // |T| goes from -80 to +80 dB in equal decibel steps; nine points make one per decade.
        const long double m = std::pow(10.0L, -4 + 8.0L * i / (points - 1));
        out.push_back(nicholsOf(m * std::cos(phi), m * std::sin(phi)));
    }
    return out;
}

std::vector<OpenLoopPoint> openLoopResponse(const Loop& loop, long double from, long double to, int points)
{
    // The public functions wrap their Unchecked twins this way: the fault flags are examined once,
    // after the whole result is computed, while a LoopError leaves at once.
    return detail::checked([&] { return openLoopResponseUnchecked(loop, from, to, points); });
}

OpenLoopPoint openLoopAt(const Loop& loop, long double omega)
{
    return detail::checked([&] { return openLoopAtUnchecked(loop, omega); });
}

std::vector<Crossing> crossings(const Loop& loop, long double from, long double to)
{
    return detail::checked([&] { return crossingsUnchecked(loop, from, to); });
}

Margins margins(const Loop& loop)
{
    return detail::checked([&] { return marginsUnchecked(loop); });
}

std::optional<Resonance> closedLoopResonance(const Loop& loop)
{
    return detail::checked([&] { return closedLoopResonanceUnchecked(loop); });
}

std::vector<NicholsPoint> isoModule(long double mDb, int points)
{
    // A finite mDb can still overflow: 1e6 dB asks for 10^50000, which ends as a FloatError.
    return detail::checked([&] { return isoModuleUnchecked(mDb, points); });
}

std::vector<NicholsPoint> isoPhase(long double phiDeg, int points)
{
    return detail::checked([&] { return isoPhaseUnchecked(phiDeg, points); });
}

} // namespace asserv::loop
