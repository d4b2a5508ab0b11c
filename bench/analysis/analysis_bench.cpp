// SPDX-License-Identifier: GPL-3.0-or-later
// A slider move with the analysis window open: the parameters change, the
// window reads them again and the shown view is repainted at once, at the
// window's default size. Target: under 16 ms (one frame at 60 Hz).
//   QT_QPA_PLATFORM=offscreen build/bench/analysis/analysis_bench
#include "bench/windowbench.h"
#include "ui/analysis/analysisview.h"
#include "ui/analysis/analysiswindow.h"

#include "core/study.h"

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

using windowbench::BenchStudyWindow;
using windowbench::kDampings;
using windowbench::kTaus;

void BM_SliderMoveRedraw(benchmark::State& state)
{
    const bool first = state.range(0) == 1;
    const int tab = int(state.range(1));
    BenchStudyWindow quiet;
    asserv::Study study(quiet, ",");
    study.g = study.g2 = 0.5L;
    study.t = study.t2 = 1;
    study.z2 = 0.1f;
    asserv::AnalysisWindow window(study, first ? asserv::StudyOrder::first : asserv::StudyOrder::second);
    window.tabs()->setCurrentIndex(tab);
    window.open();
    QApplication::processEvents();
    asserv::AnalysisView* view = window.views()[tab];
    std::size_t n = 0;
    for (auto _ : state) {
        ++n;
        if (first) {
            study.t = 1.0L / kTaus[n % 5];
        } else {
            study.z2 = kDampings[n % 9];
            study.t2 = 1.0L / kTaus[(n / 9) % 5];
        }
        window.refresh();
        view->repaint(); // the paint the next frame would do, done now
    }
    state.SetLabel(QString("%1 %2").arg(first ? "first" : "second", window.tabs()->tabText(tab)).toStdString());
}

} // namespace

BENCHMARK(BM_SliderMoveRedraw)
    ->ArgsProduct({{1, 2}, {0, 1, 2}})
    ->ArgNames({"order", "tab"}) // order 1: first, 2: second
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv);
}
