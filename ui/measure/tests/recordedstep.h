// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recordings for the measurement window's tests, made here from the exact
// step responses of the course's models with a seeded Gaussian noise: the
// recorded as the reader hands them over, the segment of the step, and both
// identifications as the window makes them.
#include "core/measure/identification.h"
#include "core/measure/recording.h"
#include "core/measure/steps.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <string>

namespace steptest {

struct Shape {
    asserv::measure::Model model = asserv::measure::Model::firstOrder;
    double gain = 2, tau = 1.5, delay = 0;
    int order = 1;
    double damping = 0.4, omega0 = 2;
    double baseline = 0.5, inputStep = 1, t0 = 2;
    double duration = 14;
    int samples = 561;
    double noise = 0.004;
    std::uint32_t seed = 1;
};

// The model's exact response (the course's formulas, written out here).
inline double exactResponse(const Shape& s, double t)
{
    using asserv::measure::Model;
    const double u = t - s.t0 - s.delay;
    if (u <= 0) return s.baseline;
    const double k = s.gain * s.inputStep;
    switch (s.model) {
    case Model::firstOrder:
    case Model::firstOrderDelay: return s.baseline + k * (1 - std::exp(-u / s.tau));
    case Model::strejc: {
        const double x = u / s.tau;
        double sum = 0, term = 1;
        for (int i = 0; i < s.order; ++i) {
            sum += term;
            term *= x / (i + 1);
        }
        return s.baseline + k * (1 - std::exp(-x) * sum);
    }
    case Model::integrator: return s.baseline + k * (u - s.tau * (1 - std::exp(-u / s.tau)));
    case Model::secondOrder: {
        const double a = s.damping * s.omega0, wp = s.omega0 * std::sqrt(1 - s.damping * s.damping);
        return s.baseline + k * (1 - std::exp(-a * u) * (std::cos(wp * u) + a / wp * std::sin(wp * u)));
    }
    }
    return s.baseline;
}

// A recorded step: time, output with noise, and the input column.
inline asserv::measure::Signals record(const Shape& s)
{
    std::mt19937 random(s.seed);
    // Box and Muller's transform of the generator's own uniform draws (the
    // standard's distributions differ between libraries).
    const auto gaussian = [&random] {
        const double u1 = (random() + 1.0) / 4294967297.0, u2 = random() / 4294967296.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    };
    asserv::measure::Signals recorded;
    recorded.hasInput = true;
    recorded.timeColumn = 1;
    recorded.outputColumn = 2;
    recorded.inputColumn = 3;
    // Strings moved in: GCC 12 at -O3 warns (-Wrestrict) about its own
    // inlined code when a literal is assigned to a string member.
    recorded.timeUnit = std::string("s");
    recorded.outputUnit = std::string("V");
    for (int i = 0; i < s.samples; ++i) {
        const double t = s.duration * i / (s.samples - 1);
        recorded.time.push_back(t);
        recorded.output.push_back(exactResponse(s, t) + s.noise * gaussian());
        recorded.input.push_back(t >= s.t0 ? s.inputStep : 0);
    }
    return recorded;
}

// The segment of the one step, read as the step finder reads it.
// The columns' units given to a recording. Out of line: GCC 12 at -O3,
// inlining a literal's assignment into a copied recording's strings, warns
// of an overlap that cannot happen.
[[gnu::noinline]] inline void setUnits(asserv::measure::Signals& recorded, const char* output, const char* input)
{
    recorded.outputUnit = output;
    recorded.inputUnit = input;
}

inline asserv::measure::Segment segmentOf(const asserv::measure::Signals& recorded, double t0, double inputStep)
{
    asserv::measure::Segment seg;
    seg.t0 = t0;
    seg.end = recorded.time.size();
    while (seg.begin < seg.end && recorded.time[seg.begin] < t0) ++seg.begin;
    double sum = 0;
    for (std::size_t i = 0; i < seg.begin; ++i) sum += recorded.output[i];
    seg.baseline = seg.begin ? sum / double(seg.begin) : recorded.output.front();
    const std::size_t last = seg.end - std::max<std::size_t>(1, (seg.end - seg.begin) / 10);
    sum = 0;
    for (std::size_t i = last; i < seg.end; ++i) sum += recorded.output[i];
    seg.finalValue = sum / double(seg.end - last);
    seg.inputAfter = inputStep;
    return seg;
}

// The step's data for the identification, as the window gathers them.
inline asserv::measure::StepData stepData(const asserv::measure::Signals& recorded, const asserv::measure::Segment& seg)
{
    asserv::measure::StepData d;
    d.t.assign(recorded.time.begin() + std::ptrdiff_t(seg.baselineBegin), recorded.time.begin() + std::ptrdiff_t(seg.end));
    d.y.assign(recorded.output.begin() + std::ptrdiff_t(seg.baselineBegin),
               recorded.output.begin() + std::ptrdiff_t(seg.end));
    d.t0 = seg.t0;
    d.t0Known = true;
    d.baseline = seg.baseline;
    d.finalValue = seg.finalValue;
    d.inputStep = seg.inputAfter - seg.inputBefore;
    return d;
}

struct Identified {
    asserv::measure::Identification graphical;
    std::optional<asserv::measure::Identification> leastSquares;
};

inline Identified identify(const asserv::measure::Signals& recorded, const asserv::measure::Segment& seg,
                           asserv::measure::Model model, bool fit = true)
{
    const asserv::measure::StepData d = stepData(recorded, seg);
    Identified out{asserv::measure::identifyGraphical(d, model), std::nullopt};
    if (fit) out.leastSquares = asserv::measure::identifyLeastSquares(d, model, out.graphical);
    return out;
}

} // namespace steptest
