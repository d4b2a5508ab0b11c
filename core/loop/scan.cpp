// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/scan.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace asserv::loop::detail {

// Finds where a function meets one level, or a periodic family of levels, along a positive axis.
// scanGrid lays out sorted sample points; levelCrossings samples the function there, splits cells
// around a peak or dip with extremum, then hands each cell and level to brent for the abscissa.
// Nothing is kept between calls, so a bracket given to brent must come with the function's values
// at both ends.
long double brent(const std::function<long double(long double)>& f, long double a, long double b, long double fa,
                  long double fb)
{
    if (fa == 0) return a;
    if (fb == 0) return b;
    long double c = a, fc = fa, d = b - a, e = d;
    for (int iteration = 0; iteration < 200; ++iteration) {
        // b is the estimate, a the one before, c the end across the root. When a step leaves b and
        // c on the same side, a lies on the other, so c takes it and the step history restarts.
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b; b = c; c = a;
            fa = fb; fb = fc; fc = fa;
        }
        const long double tol = 2 * LDBL_EPSILON * std::fabs(b);
        const long double m = (c - b) / 2;
        if (std::fabs(m) <= tol || fb == 0) return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            long double p, q;
            const long double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const long double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            // The quotient changes sign in both branches and p ends non-negative, so the test
            // below needs an upper bound only.
            if (p > 0) q = -q;
            else p = -p;
            // The interpolated step must stay within about three quarters of the way to c and
            // under half the step before last; otherwise the interval is halved.
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        // A smaller step might not move b at all, so it goes at least tol towards c.
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

long double extremum(const std::function<long double(long double)>& f, long double a, long double b, bool maximum,
                     int iterations)
{
    const long double g = 0.6180339887498948482045868343656381177L;
    // A maximum is sought as the minimum of -f, so one comparison serves both cases.
    const auto v = [&](long double x) { return maximum ? -f(x) : f(x); };
    long double x1 = b - g * (b - a), x2 = a + g * (b - a);
    long double f1 = v(x1), f2 = v(x2);
    for (int i = 0; i < iterations && b - a > 4 * LDBL_EPSILON * std::fabs(b); ++i) {
        // Since 1 - g = g * g, the inner point kept already sits where the narrower interval needs
        // it, and each pass calls f once.
        if (f1 < f2) {
            b = x2; x2 = x1; f2 = f1;
            x1 = b - g * (b - a);
            f1 = v(x1);
        } else {
            a = x1; x1 = x2; f1 = f2;
            x2 = a + g * (b - a);
            f2 = v(x2);
        }
    }
    return f1 < f2 ? x1 : x2;
}

std::vector<long double> scanGrid(long double from, long double to, int perDecade, std::vector<long double> extra)
{
    const long double decades = std::log10(to / from);
    // Four decades at 10 per decade give 41 points; the minimum of 2 keeps n - 1 from being zero
    // below.
    const int n = std::max(2, static_cast<int>(std::ceil(decades * perDecade)) + 1);
    std::vector<long double> grid;
    grid.reserve(static_cast<std::size_t>(n) + extra.size());
    const long double lf = std::log10(from);
    for (int i = 0; i < n; ++i) grid.push_back(i == n - 1 ? to : std::pow(10.0L, lf + decades * i / (n - 1)));
    grid.front() = from;
    for (long double x : extra)
        if (x > from && x < to) grid.push_back(x);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    return grid;
}

std::vector<long double> levelCrossings(const std::function<long double(long double)>& f, std::vector<long double> grid,
                                        long double offset, long double period)
{
    std::vector<long double> values(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) values[i] = f(grid[i]);
    // The extrema between grid points become grid points.
    std::vector<std::pair<long double, long double>> points;
    points.reserve(grid.size() + 16);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (i > 0 && i + 1 < grid.size()) {
            // Strict on the left only, so values 1, 3, 3, 1 give one peak, not two.
            const bool peak = values[i] > values[i - 1] && values[i] >= values[i + 1];
            const bool dip = values[i] < values[i - 1] && values[i] <= values[i + 1];
            if (peak || dip) {
                // Located to about 1e-8 of the spacing: enough to split the cell.
                const long double x = extremum(f, grid[i - 1], grid[i + 1], peak, 40);
                const long double fx = f(x);
                if (x < grid[i] && x > grid[i - 1]) points.emplace_back(x, fx);
                points.emplace_back(grid[i], values[i]);
                if (x > grid[i] && x < grid[i + 1]) points.emplace_back(x, fx);
                continue;
            }
        }
        points.emplace_back(grid[i], values[i]);
    }
    // The levels crossed between neighbours: in (fa, fb] or [fb, fa), and a
    // level met exactly at the first point.
    std::vector<long double> found;
    const auto levelBelow = [&](long double v) { // the highest level <= v
        if (period == 0) return offset;
        return offset + period * std::floor((v - offset) / period);
    };
    // The half-open cells below leave out their starting end, so a level met at the very first
    // point is recorded here.
    if (points.front().second == levelBelow(points.front().second)) found.push_back(points.front().first);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto [a, fa] = points[i - 1];
        const auto [b, fb] = points[i];
        if (fa == fb) continue;
        const long double lo = std::min(fa, fb), hi = std::max(fa, fb);
        // Levels L with lo < L <= hi when rising (fb = hi), lo <= L < hi when falling.
        std::vector<long double> levels;
        if (period == 0) {
            if ((fb > fa && offset > lo && offset <= hi) || (fb < fa && offset >= lo && offset < hi)) levels.push_back(offset);
        } else {
            // Falling from 2000 to 1900 with offset -180 and period 360, this starts at 1980,
            // keeps it, and stops at 1620.
            for (long double level = levelBelow(hi); level >= lo; level -= period) {
                if ((fb > fa && level > lo) || (fb < fa && level < hi)) levels.push_back(level);
                if (levels.size() > 100000) break;
            }
            if (fb > fa) std::reverse(levels.begin(), levels.end());
        }
        for (long double level : levels) {
            const auto g = [&](long double x) { return f(x) - level; };
            // A level equal to fb makes brent return b at once; otherwise the two differences have
            // opposite signs, as it requires.
            found.push_back(brent(g, a, b, fa - level, fb - level));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace asserv::loop::detail
