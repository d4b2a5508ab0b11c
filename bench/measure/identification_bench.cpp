// SPDX-License-Identifier: GPL-3.0-or-later
// Identifying a model on a recording of 10,000 points with 1 % noise: the
// graphical constructions, and the least-squares fit from their values
// (target: under 50 ms for the fit).
#include "core/measure/identification.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace asserv::measure;

// A step at 1.3 s from 2.5, gain 2 for a step of 1.5, 10,000 samples over
// 12 s, noise of 1 % of the change.
StepData recording(Model model)
{
    StepData d;
    // The fixed seed gives the same noise on every run, so timings and solver iteration counts can
    // be compared between runs.
    std::mt19937 engine(5);
    // The output changes by 2 * 1.5 = 3, so 1 % of it is a deviation of 0.03.
    std::normal_distribution<double> noise(0.0, 0.03);
    for (int i = 0; i < 10000; ++i) {
        // Dividing by 9999, not 10000, puts the last sample at exactly 12 s; s is the time since
        // the step.
        const double t = 12.0 * i / 9999, s = t - 1.3;
        double u = 0;
        if (s > 0) {
            switch (model) {
            case Model::secondOrder: {
                const double z = 0.3, w = 3, wd = w * std::sqrt(1 - z * z);
                u = 1 - std::exp(-z * w * s) * (std::cos(wd * s) + z / std::sqrt(1 - z * z) * std::sin(wd * s));
                break;
            }
            case Model::strejc: {
                // Third order with three equal time constants of 0.5 s, starting 0.1 s after the
                // step: until t = 1.4 s x is not positive and the output must stay at its
                // baseline.
                const double x = (s - 0.1) / 0.5;
                u = x > 0 ? 1 - std::exp(-x) * (1 + x + x * x / 2) : 0;
                break;
            }
            // Also taken for firstOrderDelay, whose recording therefore has no delay beyond the
            // step's own time.
            default: u = 1 - std::exp(-s / 1.2);
            }
        }
        d.t.push_back(t);
        d.y.push_back(2.5 + 3 * u + noise(engine));
    }
    d.t0 = 1.3;
    d.t0Known = true;
    d.inputStep = 1.5;
    estimateLevels(d);
    return d;
}

void graphical(benchmark::State& state, Model model)
{
    const StepData d = recording(model);
    for (auto _ : state) benchmark::DoNotOptimize(identifyGraphical(d, model).parameters.data());
}

void leastSquares(benchmark::State& state, Model model, bool t0Known)
{
    StepData d = recording(model);
    // Changed after recording() has estimated the levels but before the seed is computed, so both
    // the seed and the fit see the flag.
    d.t0Known = t0Known;
    // Computed once outside the timed loop: only the fit is measured, and each pass starts from
    // the same values.
    const Identification seed = identifyGraphical(d, model);
    int iterations = 0;
    for (auto _ : state) {
        const Identification id = identifyLeastSquares(d, model, seed);
        iterations = id.iterations;
        benchmark::DoNotOptimize(id.parameters.data());
    }
    state.counters["solver_iterations"] = iterations;
}

BENCHMARK_CAPTURE(graphical, first_order, Model::firstOrder)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphical, strejc, Model::strejc)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphical, second_order, Model::secondOrder)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(leastSquares, first_order, Model::firstOrder, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(leastSquares, first_order_t0_fitted, Model::firstOrder, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(leastSquares, first_order_delay, Model::firstOrderDelay, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(leastSquares, strejc_three_orders, Model::strejc, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(leastSquares, second_order, Model::secondOrder, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
