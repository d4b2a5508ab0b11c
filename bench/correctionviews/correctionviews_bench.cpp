// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter change in the correction window: the corrector's gain moves,
// and a view (closed-loop response, precision, poles) or the guided tuning
// is given the new loop, then (paint 1) repainted at once, at about the
// size of the window's tab. The window gives every view the new loop and
// repaints the one shown: the sum is part of its 16 ms (one frame at 60 Hz).
//   QT_QPA_PLATFORM=offscreen build/bench/correctionviews/correctionviews_bench
#include "bench/windowbench.h"
#include "ui/correction/guidedtuning.h"
#include "ui/correction/timeviews.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace asserv;

// The loops measured: 0 a second order with its integrator under a PI, 1 a
// first order with a delay under a phase lead (the response integrated by
// steps), 2 the second order under a PID.
loop::Loop loopOf(int which)
{
    loop::Loop l;
    switch (which) {
    case 0:
        l.process.kind = loop::ProcessKind::secondOrder;
        l.process.damping = 0.5L;
        l.process.integrator = true;
        l.corrector.kind = loop::CorrectorKind::pi;
        l.corrector.ti = 10;
        break;
    case 1:
        l.process.tau = 2;
        l.process.delay = 0.3L;
        l.corrector.kind = loop::CorrectorKind::lead;
        break;
    default:
        l.process.kind = loop::ProcessKind::secondOrder;
        l.process.damping = 0.3L;
        l.corrector.kind = loop::CorrectorKind::pid;
        l.corrector.ti = 3;
        l.corrector.td = 0.3L;
        break;
    }
    return l;
}

// The gains a slider gives, in turn, all of them stable loops.
constexpr long double kGains[] = {0.1L, 0.15L, 0.2L, 0.25L, 0.3L, 0.35L, 0.4L};

// 0 the response to a step, 1 to a ramp, 2 precision, 3 poles, 4 the guided tuning.
std::unique_ptr<QWidget> viewOf(int kind)
{
    switch (kind) {
    case 0:
    case 1: {
        auto v = std::make_unique<ClosedLoopResponseView>(StudyOrder::second);
        v->inputChoice()->setCurrentIndex(kind);
        return v;
    }
    case 2: return std::make_unique<PrecisionView>(StudyOrder::second);
    case 3: return std::make_unique<LoopPolesView>(StudyOrder::second);
    default: return std::make_unique<GuidedTuningPanel>();
    }
}

void refresh(QWidget* w, const loop::Loop& l)
{
    if (auto* v = qobject_cast<LoopView*>(w))
        v->refresh(l);
    else
        static_cast<GuidedTuningPanel*>(w)->refresh(l);
}

void BM_ParameterChangeRedraw(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const int which = int(state.range(1));
    const bool paint = state.range(2) == 1;
    std::unique_ptr<QWidget> w = viewOf(kind);
    w->resize(980, 560);
    loop::Loop l = loopOf(which);
    refresh(w.get(), l);
    w->show();
    QApplication::processEvents();
    std::size_t n = 0;
    for (auto _ : state) {
        l.corrector.kp = kGains[n++ % std::size(kGains)];
        refresh(w.get(), l);
        if (paint) w->repaint(); // the paint the next frame would do, done now
    }
    static const char* names[] = {"step response", "ramp response", "precision", "poles", "tuning"};
    state.SetLabel(std::string(names[kind]) + (paint ? ", painted" : ""));
}

} // namespace

BENCHMARK(BM_ParameterChangeRedraw)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"view", "loop", "paint"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv);
}
