// SPDX-License-Identifier: GPL-3.0-or-later
// A whole response run (24 setpoint points, 192 samples) with the pause and
// the event-loop pass replaced by no-ops: what the study core itself costs.
#include "core/models.h"
#include "core/readout.h"
#include "core/study.h"

#include <benchmark/benchmark.h>

namespace {

class SilentWindow : public asserv::QuietStudyWindow {
public:
    float sliderValue(asserv::SliderId id) const override
    {
        using asserv::SliderId;
        switch (id) {
        case SliderId::gain: case SliderId::gain2: return 1.0f;
        case SliderId::tau: case SliderId::tau2: return 2.0f;
        case SliderId::coefamor: return 0.55f;
        case SliderId::vitesseangulaire: return 1000.0f;
        case SliderId::vitesseangulaire2: return 90.0f;
        case SliderId::rotationsousmarin: case SliderId::inclinaisonlampe: return 0.0f; // the scene bar's: no run reads them
        }
        return 0;
    }
    void setReadoutText(asserv::ReadoutId, const std::string& text) override
    {
        benchmark::DoNotOptimize(text.data());
    }
    void seriesAddXY(asserv::StudyOrder, asserv::SeriesRole, double x, double y) override
    {
        benchmark::DoNotOptimize(x + y);
    }
    void setLampSupportAngle(float a) override { benchmark::DoNotOptimize(a); }
};

// A whole run of one study, its gain and time constant (and damping) taken
// from the sliders first.
void wholeRun(benchmark::State& state, void (asserv::Study::*run)(),
              std::initializer_list<void (asserv::Study::*)()> handlers)
{
    SilentWindow window;
    asserv::Study study(window, ",");
    study.applyStartupState();
    // The handlers run once, before the timed loop, so only the run itself is measured. The study
    // is not rebuilt between iterations: each one starts from the state the previous one left.
    for (auto handler : handlers) (study.*handler)();
    for (auto _ : state) (study.*run)();
}

void BM_FirstOrderRun(benchmark::State& state)
{
    wholeRun(state, &asserv::Study::tracerClick, {&asserv::Study::gainChange, &asserv::Study::tauChange});
}
BENCHMARK(BM_FirstOrderRun)->Unit(benchmark::kMicrosecond);

void BM_SecondOrderRun(benchmark::State& state)
{
    wholeRun(state, &asserv::Study::tracer2Click, {&asserv::Study::gain2Change, &asserv::Study::coefamorChange});
}
BENCHMARK(BM_SecondOrderRun)->Unit(benchmark::kMicrosecond);

void BM_ReadoutText(benchmark::State& state)
{
    long double x = 999.993855787646671818L;
    for (auto _ : state) {
        std::string text = asserv::readoutText(x, ",");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ReadoutText);

void BM_SecondOrderValue(benchmark::State& state)
{
    long double l = 3.75L;
    for (auto _ : state) {
        // The damping is the exact value of the float 0.55f, which is what SilentWindow's coefamor
        // gives once widened to long double.
        long double k = asserv::secondOrderValue(l, 1.0L, 0.550000011920928955078125L, 90.0L);
        benchmark::DoNotOptimize(k);
    }
}
BENCHMARK(BM_SecondOrderValue);

} // namespace

// Stands outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
