// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reducedtime.h"

#include "core/characteristics.h"
#include "core/floaterror.h"
#include "core/frequencyresponse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace asserv {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kBand = 0.05L;

void requirePositive(long double x)
{
    if (x == 0) throw FloatError(FloatError::Kind::DivisionByZero);
    if (!(x > 0)) throw FloatError(FloatError::Kind::InvalidOperation);
}

// 1 - s(u) for zeta >= 1, and its derivative; b = sqrt(zeta^2 - 1), with
// sinh(b u) / b taken as u at b = 0 (critical damping).
struct Remainder {
    long double zeta, b;

    long double sinhOverB(long double u) const { return b == 0 ? u : std::sinh(b * u) / b; }
    long double value(long double u) const { return std::exp(-zeta * u) * (std::cosh(b * u) + zeta * sinhOverB(u)); }
    // d/du of value: -exp(-zeta u) (zeta^2 - b^2) sinh(b u) / b, with zeta^2 - b^2 = 1.
    long double slope(long double u) const { return -std::exp(-zeta * u) * sinhOverB(u); }
};

// The one u where the monotonic remainder falls to the band's half-width:
// Newton's method inside a shrinking bracket, to full precision.
long double bandEntry(const Remainder& r)
{
    long double lo = 0, hi = 1;
    while (r.value(hi) > kBand) lo = hi, hi *= 2;
    long double u = (lo + hi) / 2;
    for (int step = 0; step < 512; ++step) {
        const long double e = r.value(u) - kBand;
        if (e == 0) break;
        (e > 0 ? lo : hi) = u;
        const long double s = r.slope(u);
        long double next = lo + (hi - lo) / 2;
        if (s != 0) {
            const long double newton = u - e / s;
            if (newton > lo && newton < hi) next = newton;
        }
        if (next == u || next == lo || next == hi) break;
        u = next;
    }
    return u;
}

long double underdampedReducedTime(long double zeta)
{
    return *secondOrderCharacteristics(1.0L, zeta, 1.0L, 1.0L).tr5;
}

} // namespace

long double criticallyDampedStep(long double u)
{
    FloatGuard guard;
    const long double s = 1 - Remainder{1.0L, 0.0L}.value(u);
    guard.check();
    return s;
}

long double overdampedStep(long double zeta, long double u)
{
    FloatGuard guard;
    if (!(zeta > 1)) throw FloatError(FloatError::Kind::InvalidOperation);
    const long double s = 1 - Remainder{zeta, std::sqrt(zeta * zeta - 1)}.value(u);
    guard.check();
    return s;
}

long double reducedResponseTime(long double zeta)
{
    requirePositive(zeta);
    if (zeta < 1) return underdampedReducedTime(zeta);
    FloatGuard guard;
    const long double u = bandEntry(Remainder{zeta, zeta == 1 ? 0.0L : std::sqrt(zeta * zeta - 1)});
    guard.check();
    return u;
}

std::optional<long double> reducedOvershoot(long double zeta)
{
    requirePositive(zeta);
    if (zeta >= 1) return std::nullopt;
    return secondOrderCharacteristics(1.0L, zeta, 1.0L, 1.0L).d1;
}

std::vector<ReducedTimeJump> reducedTimeJumps(long double from, long double to)
{
    FloatGuard guard;
    std::vector<ReducedTimeJump> jumps;
    const long double ln20 = std::log(1.0L / kBand);
    // zeta_k falls as k grows; count k down from the last one at or above `from`.
    for (int k = 1;; ++k) {
        const long double c = ln20 / (k * kPi);
        const long double zeta = c / std::sqrt(1 + c * c);
        if (zeta < from) break;
        if (zeta > to) continue;
        ReducedTimeJump j;
        j.extremum = k;
        j.zeta = zeta;
        j.before = k * kPi / std::sqrt(1 - zeta * zeta);
        // At zeta_k itself the extremum only touches the edge; the value on
        // the lower branch is taken at the first extended number above
        // zeta_k where the rounding of r^k no longer counts it.
        long double z = zeta;
        do {
            j.after = underdampedReducedTime(z);
            z = std::nextafter(z, 2.0L);
        } while (j.after > j.before * (1 - 1e-9L));
        jumps.push_back(j);
    }
    std::reverse(jumps.begin(), jumps.end());
    guard.check();
    return jumps;
}

std::vector<ReducedTimePoint> reducedTimeTable(long double from, long double to, int n)
{
    std::vector<long double> zetas(n < 2 ? 2 : n);
    logSpaced(from, to, n, zetas.data());
    std::vector<ReducedTimePoint> table;
    table.reserve(zetas.size());
    for (long double z : zetas)
        table.push_back({z, reducedResponseTime(z), reducedOvershoot(z)});
    return table;
}

std::vector<ReducedTimePoint> reducedTimeCurve(long double from, long double to, int n)
{
    std::vector<ReducedTimePoint> points = reducedTimeTable(from, to, n);
    const std::vector<ReducedTimeJump> jumps = reducedTimeJumps(from, to);
    std::vector<ReducedTimePoint> curve;
    curve.reserve(points.size() + 2 * jumps.size());
    auto jump = jumps.begin();
    for (const ReducedTimePoint& p : points) {
        for (; jump != jumps.end() && jump->zeta <= p.zeta; ++jump) {
            const std::optional<long double> d1 = reducedOvershoot(jump->zeta);
            if (jump->zeta > from) curve.push_back({jump->zeta, jump->before, d1});
            curve.push_back({jump->zeta, jump->after, d1});
        }
        if (!curve.empty() && curve.back().zeta == p.zeta) continue; // a jump exactly on a sample
        curve.push_back(p);
    }
    return curve;
}

} // namespace asserv
