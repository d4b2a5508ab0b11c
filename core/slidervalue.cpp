// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/slidervalue.h"

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

// Two slider values are the same when they differ by at most eps times the
// smaller magnitude, and never by less than eps.
bool sameValue(long double a, long double b, long double resolution)
{
    const long double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
    return std::fabs(a - b) <= eps;
}

double clampTo(const SliderRange& r, double v) { return std::clamp(v, r.min, r.max); }

} // namespace

double normaliseSliderValue(const SliderRange& r, double v)
{
    v = clampTo(r, v);
    if (sameValue(v, r.min, 1e-12L)) return r.min;
    if (sameValue(v, r.max, 1e-16L)) return r.max;
    if (r.frequency <= 0) return v;
    const long double n = std::nearbyint(static_cast<long double>(v) / r.frequency); // ties to even
    return clampTo(r, static_cast<double>(n * r.frequency));
}

double stepProposal(const SliderRange& r, double current, int direction)
{
    const long double next = static_cast<long double>(current) + direction * static_cast<long double>(r.frequency);
    return static_cast<double>(static_cast<float>(next));
}

double pointerProposal(const SliderRange& r, double x, double trackWidth, double thumbWidth)
{
    const double span = trackWidth - thumbWidth;
    const double c = span > 0 ? std::clamp((x - thumbWidth / 2) / span, 0.0, 1.0) : 0.0;
    return r.min + (r.max - r.min) * c;
}

} // namespace asserv
