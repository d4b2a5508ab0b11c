// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter change with the correction window open: a page slider or the
// corrector's Kp moves, the window reads the loop again, redraws its lines
// and the shown view (the others are redrawn as they are shown), and that
// view is repainted at once, at the window's default size; each view's own
// share; and every view redrawn at once. Target: under 16 ms (one frame at
// 60 Hz) for a change and for each view shown.
//   QT_QPA_PLATFORM=offscreen build/bench/correction/correction_bench
#include "bench/windowbench.h"
#include "ui/correction/correctionwindow.h"
#include "ui/correction/loopview.h"

#include "core/study.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using windowbench::BenchStudyWindow;
using windowbench::kDampings;
using windowbench::kTaus;

// The second order's correction window (K = 1, tau2 = 1 s, zeta = 0.3)
// open on a tab at its default size, the loop integrating under the
// corrector, with a delay of 0.2 s or none.
struct OpenWindow {
    BenchStudyWindow quiet;
    asserv::Study study{quiet, ","};
    std::unique_ptr<asserv::CorrectionWindow> window;
    asserv::LoopView* view = nullptr;

    OpenWindow(const asserv::loop::Corrector& c, int tab, bool delay)
    {
        study.g2 = 1;
        study.t2 = 1;
        study.z2 = 0.3f;
        window = std::make_unique<asserv::CorrectionWindow>(study, asserv::StudyOrder::second);
        window->setCorrector(c);
        window->integratorBox()->setChecked(true);
        window->delayBox()->setValue(delay ? 0.2 : 0);
        window->tabs()->setCurrentIndex(tab);
        window->open();
        QApplication::processEvents();
        view = window->views()[size_t(tab)];
    }
};

// range(0): 1 a page slider (second order), 2 Kp; range(1): the corrector
// (0 P, 1 PI, 2 lead, 3 PID); range(2): the shown tab; range(3): 1 with a
// delay. `all`: every tab redrawn, not only the shown one.
void parameterChange(benchmark::State& state, bool all)
{
    const bool page = state.range(0) == 1;
    asserv::loop::Corrector c;
    c.kind = asserv::loop::CorrectorKind(state.range(1));
    c.kp = 0.5L;
    c.ti = 5;
    c.td = 0.5L;
    c.leadRatio = 4;
    c.leadTau = 0.5L;
    const int tab = int(state.range(2));
    OpenWindow open(c, tab, state.range(3) == 1);
    asserv::Study& study = open.study;
    asserv::CorrectionWindow& window = *open.window;
    asserv::LoopView* view = open.view;
    std::size_t n = 0;
    for (auto _ : state) {
        ++n;
        if (page) {
            study.z2 = kDampings[n % 9];
            study.t2 = 1.0L / kTaus[(n / 9) % 5];
        } else {
            c.kp = 0.1L + 0.05L * (n % 20);
            window.setCorrector(c);
        }
        if (all) window.refreshAll();
        else window.refreshNow();
        view->repaint(); // the paint the next frame would do, done now
    }
    state.SetLabel(QString("%1, %2, %3%4")
                       .arg(page ? "page slider" : "Kp", QString::number(state.range(1)), window.tabs()->tabText(tab),
                            state.range(3) == 1 ? ", delay" : "")
                       .toStdString());
}

// What a change costs: the lines and the shown tab.
void BM_ParameterChangeRedraw(benchmark::State& state)
{
    parameterChange(state, false);
}

// Every tab redrawn, as if each were shown after the change.
void BM_ParameterChangeRedrawAll(benchmark::State& state)
{
    parameterChange(state, true);
}

// One view's share: the window open on it, Kp changed, that view alone
// redrawn and repainted. range(0): the view's index; range(1): 1 with a delay.
void BM_ViewRedraw(benchmark::State& state)
{
    asserv::loop::Corrector c;
    c.kind = asserv::loop::CorrectorKind::pi;
    c.kp = 0.5L;
    c.ti = 5;
    const int tab = int(state.range(0));
    OpenWindow open(c, tab, state.range(1) == 1);
    asserv::CorrectionWindow& window = *open.window;
    asserv::LoopView* view = open.view;
    std::size_t n = 0;
    for (auto _ : state) {
        ++n;
        c.kp = 0.1L + 0.05L * (n % 20);
        window.setCorrector(c);
        try {
            view->refresh(window.currentLoop());
        } catch (const std::exception&) {
        }
        view->repaint();
    }
    state.SetLabel(QString("%1%2").arg(window.tabs()->tabText(tab), state.range(1) == 1 ? ", delay" : "").toStdString());
}

} // namespace

BENCHMARK(BM_ViewRedraw)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"view", "delay"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ParameterChangeRedraw)
    ->ArgsProduct({{1, 2}, {0, 3}, {0, 1, 2}, {0}})
    ->Args({2, 2, 1, 1})
    ->Args({2, 1, 0, 1})
    ->Args({2, 3, 3, 0}) // the closed-loop response under a PID, without and with a delay
    ->Args({2, 3, 3, 1})
    ->ArgNames({"source", "corrector", "tab", "delay"}) // source 1: page slider, 2: Kp
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ParameterChangeRedrawAll)
    ->ArgsProduct({{1, 2}, {0, 3}, {0}, {0, 1}})
    ->ArgNames({"source", "corrector", "tab", "delay"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv);
}
