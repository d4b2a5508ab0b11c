// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the loop core: root finding and the scan for the level crossings
// of a smooth function of omega over a log-spaced grid. Not part of the
// interface.
#include <functional>
#include <vector>

namespace asserv::loop::detail {

// A zero of f in [a, b], where f(a) and f(b) differ in sign (or one is
// zero), to full precision (Brent's method).
long double brent(const std::function<long double(long double)>& f, long double a, long double b, long double fa,
                  long double fb);

// The extremum of f in [a, b] (golden section), a maximum when `maximum`;
// at most `iterations` narrowings (by 0.618 each), fewer once the interval
// is down to the precision.
long double extremum(const std::function<long double(long double)>& f, long double a, long double b, bool maximum,
                     int iterations = 90);

// The grid of a scan: `perDecade` log-spaced points from `from` to `to`,
// both included, with the given extra points inside merged in.
std::vector<long double> scanGrid(long double from, long double to, int perDecade, std::vector<long double> extra);

// Every omega of the grid's span where f crosses one of the levels
// offset + k period (k any integer; period 0: the one level offset), in
// increasing omega. A crossing is a change of sign of f - level between
// neighbours, refined by Brent's method; each local extremum of f on the
// grid is located first and made a grid point, so that two crossings on
// either side of it within one spacing are both found.
std::vector<long double> levelCrossings(const std::function<long double(long double)>& f, std::vector<long double> grid,
                                        long double offset, long double period);

} // namespace asserv::loop::detail
