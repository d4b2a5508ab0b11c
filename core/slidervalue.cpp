// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/slidervalue.h"

#include <algorithm>
#include <array>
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

constexpr std::array<SliderSetting, 9> kSliders{{
    {"gain", 0.0f, 1.0f, 0.1f, 0.0f},
    {"tau", 1.0f, 5.0f, 1.0f, 1.0f},
    {"vitesseangulaire", 0.0f, 3000.0f, 100.0f, 0.0f},
    {"gain2", 0.0f, 1.0f, 0.1f, 0.0f},
    {"tau2", 1.0f, 5.0f, 1.0f, 1.0f},
    {"coefamor", 0.1f, 0.99f, 0.11f, 0.1f},
    {"vitesseangulaire2", 0.0f, 360.0f, 10.0f, 0.0f},
    {"rotationsousmarin", 0.0f, 360.0f, 10.0f, 0.0f},
    {"inclinaisonlampe", -45.0f, 45.0f, 5.0f, 0.0f},
}};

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

std::optional<SliderSetting> sliderSetting(std::string_view name)
{
    for (const auto& s : kSliders)
        if (s.name == name) return s;
    return std::nullopt;
}

} // namespace asserv
