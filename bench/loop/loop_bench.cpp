// SPDX-License-Identifier: GPL-3.0-or-later
// What the correction window computes at each parameter change: every
// crossing and the margins (under 2 ms), the stability verdict, the guided
// tuning, and the closed-loop step response, exact without a delay and
// integrated with one.
#include "core/loop/frequency.h"
#include "core/loop/response.h"
#include "core/loop/stability.h"
#include "core/loop/tuning.h"

#include <benchmark/benchmark.h>

namespace {

using namespace asserv::loop;

// A PID on a second order (five closed-loop poles, the filter's at about
// 10 rad/s), stable with a margin of 58 degrees without a delay, 38 with a
// delay of 0.5 s.
Loop typical(long double delay)
{
    Loop l;
    l.process.kind = ProcessKind::secondOrder;
    l.process.damping = 0.4L;
    l.process.omega0 = 0.5L;
    l.process.delay = delay;
    l.corrector = {CorrectorKind::pid, 2, 4, 1, 10};
    return l;
}

// The resonant loop with three 0 dB crossings.
Loop resonant()
{
    Loop l;
    l.process.kind = ProcessKind::secondOrder;
    l.process.damping = 0.05L;
    l.corrector = {CorrectorKind::pi, 0.5L, 5};
    return l;
}

void marginsOf(benchmark::State& state, Loop l)
{
    for (auto _ : state) benchmark::DoNotOptimize(margins(l));
}
BENCHMARK_CAPTURE(marginsOf, pid_no_delay, typical(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(marginsOf, pid_delay_half_s, typical(0.5L))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(marginsOf, resonant_pi, resonant())->Unit(benchmark::kMicrosecond);

void crossingsOf(benchmark::State& state, Loop l)
{
    for (auto _ : state) benchmark::DoNotOptimize(crossings(l));
}
BENCHMARK_CAPTURE(crossingsOf, pid_no_delay, typical(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(crossingsOf, pid_delay_half_s, typical(0.5L))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(crossingsOf, resonant_pi, resonant())->Unit(benchmark::kMicrosecond);

void stabilityOf(benchmark::State& state, Loop l)
{
    for (auto _ : state) benchmark::DoNotOptimize(stability(l));
}
BENCHMARK_CAPTURE(stabilityOf, poles, typical(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stabilityOf, nyquist, typical(0.5L))->Unit(benchmark::kMicrosecond);

// Kp moved a little at each call, as a slider does: the core keeps the last
// delayed response it integrated, which a call for the same loop reads.
void nudged(Loop& l, std::size_t n)
{
    l.corrector.kp = n % 2 ? 2.001L : 2.0L;
}

void stepResponse(benchmark::State& state, Loop l)
{
    const long double span = settlingSpan(l);
    std::size_t n = 0;
    for (auto _ : state) {
        nudged(l, n++);
        benchmark::DoNotOptimize(closedLoopResponse(l, Reference::step, span, 201, {0.2L, span / 2}));
    }
}
BENCHMARK_CAPTURE(stepResponse, exact_201_points, typical(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepResponse, delay_half_s_201_points, typical(0.5L))->Unit(benchmark::kMicrosecond);

void stepValues(benchmark::State& state, Loop l)
{
    std::size_t n = 0;
    for (auto _ : state) {
        nudged(l, n++);
        benchmark::DoNotOptimize(closedLoopStepValues(l));
    }
}
BENCHMARK_CAPTURE(stepValues, exact, typical(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepValues, delay_half_s, typical(0.5L))->Unit(benchmark::kMicrosecond);

void tuning(benchmark::State& state)
{
    Process p;
    p.integrator = true;
    p.tau = 2;
    for (auto _ : state) benchmark::DoNotOptimize(guidedTuning(p, CorrectorKind::lead, 45));
}
BENCHMARK(tuning)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
