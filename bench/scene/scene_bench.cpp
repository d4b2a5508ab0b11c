// SPDX-License-Identifier: GPL-3.0-or-later
// Frame times of the scene view (run under an X server; with Mesa's software
// GL: LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb), and the frames the view
// asks for while the scene is idle.
#include "scene/rasteriserthreads.h"
#include "scene/scene.h"
#include "scene/sceneview.h"
#include "scene/tests/framing.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <ctime>
#include <memory>

using namespace scene;
using scene::testing::kBand;
using scene::testing::kViewSize;

namespace {

// The scene with its materials, shown through a view of the given band; on
// the clock now, or on the real clock and timer when realTime.
struct Fixture {
    double now = 0;
    Scene scene;
    std::unique_ptr<SceneView> view;
    explicit Fixture(const QRect& band, bool realTime = false)
        : scene(SceneAssets::embedded(), realTime ? Scene::Clock() : Scene::Clock([this] { return now; }))
    {
        scene.bindMaterials();
        view = std::make_unique<SceneView>(scene, kViewSize, band);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) qWarning("scene_bench: the view was never exposed");
        QCoreApplication::processEvents();
    }
};

// Frames the view paints per second, over iterations of 2 s each.
double framesPerSecond(benchmark::State& state, const SceneView& view)
{
    double frames = 0, seconds = 0;
    for (auto _ : state) {
        const int before = view.framesPainted();
        QElapsedTimer t;
        t.start();
        QTest::qWait(2000);
        frames += view.framesPainted() - before;
        seconds += double(t.nsecsElapsed()) * 1e-9;
    }
    return frames / seconds;
}

// CPU time of the whole process (the GL's own threads included), in ms.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

QRect bandFor(int which) { return which == 0 ? kBand : scene::testing::kWholeView; }

void BM_FrameAtRest(benchmark::State& state)
{
    Fixture f(bandFor(int(state.range(0))));
    const double cpu0 = processCpuMs();
    for (auto _ : state) f.view->renderFrameAndFinish();
    state.counters["samples"] = f.view->samples();
    // Every frame benchmark has the same counters (one table of results).
    state.counters["process_cpu_ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}

// The fish crossing in 10 s with the propeller turning once a second, one
// 20 ms step per frame; each frame drawn whole, or (FishCrossingChanges)
// only where the fish and the propeller were and are.
void fishCrossing(benchmark::State& state, SceneView::Frame frame)
{
    Fixture f(bandFor(int(state.range(0))));
    f.scene.setFishCrossingPeriod(10);
    f.scene.setPropellerPeriod(1);
    f.scene.setFishCrossing(true);
    f.scene.setPropellerTurning(true);
    f.now += 3; // the fish is over the hull
    f.scene.step();
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        f.now += 0.02;
        if (f.scene.node("poisson")->position.x() > 13) f.now += 7; // keep it in view
        f.scene.step();
        f.view->renderFrameAndFinish(frame);
    }
    state.counters["samples"] = f.view->samples();
    // CPU of all the process's threads per frame (llvmpipe draws on its own).
    state.counters["process_cpu_ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}

void BM_FrameFishCrossing(benchmark::State& state) { fishCrossing(state, SceneView::Frame::Whole); }
void BM_FrameFishCrossingChanges(benchmark::State& state) { fishCrossing(state, SceneView::Frame::Changes); }

// Frames painted per second on the real clock and timer, with nothing moving
// but the stretching fish out of view, then with the fish crossing.
void BM_FramesPerSecondIdle(benchmark::State& state)
{
    Fixture f(kBand, true);
    QTest::qWait(200);
    state.counters["frames_per_s"] = framesPerSecond(state, *f.view);
    state.counters["timer_active"] = f.scene.timerActive();
}

void BM_FramesPerSecondCrossing(benchmark::State& state)
{
    Fixture f(kBand, true);
    f.scene.setFishCrossingPeriod(10);
    f.scene.setFishCrossing(true);
    QTest::qWait(2000); // into view
    state.counters["frames_per_s"] = framesPerSecond(state, *f.view);
}

} // namespace

BENCHMARK(BM_FrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_FrameFishCrossing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_FrameFishCrossingChanges)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_FramesPerSecondIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramesPerSecondCrossing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The program's rasteriser threads (ui/main.cpp).
    scene::limitRasteriserThreads();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
