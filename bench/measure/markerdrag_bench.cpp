// SPDX-License-Identifier: GPL-3.0-or-later
// A marker dragged on the measurement window's chart: each move hands the
// chart (and the table) a new segment and its identification, and the chart
// is repainted at once, at the window's size. Measured alone (the redraw of
// the view and the table) and with the identification the window does on
// every move (graphical method and least squares). Target: the redraw under
// 16 ms (one frame at 60 Hz).
//   QT_QPA_PLATFORM=offscreen build/bench/measure/bench_markerdrag
#include "bench/windowbench.h"
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/tests/recordedstep.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_MarkerDragRedraw(benchmark::State& state)
{
    const int samples = int(state.range(0));
    const bool identifying = state.range(1) == 1;
    steptest::Shape shape;
    shape.samples = samples;
    const asserv::measure::Signals recorded = steptest::record(shape);
    const asserv::measure::Segment segment = steptest::segmentOf(recorded, shape.t0, shape.inputStep);
    const steptest::Identified first = steptest::identify(recorded, segment, shape.model);

    asserv::IdentificationView view(asserv::StudyOrder::first);
    asserv::IdentificationTable table;
    view.resize(760, 560);
    table.resize(420, 300);
    view.show(recorded, segment, first.graphical, first.leastSquares);
    table.show(first.graphical, first.leastSquares, 1);
    view.show();
    QApplication::processEvents();

    // The final value dragged up and down over a tenth of the change.
    std::vector<asserv::measure::Segment> moves;
    for (int i = 0; i < 20; ++i)
        moves.push_back(asserv::measure::adjusted(recorded, segment, std::nullopt, std::nullopt,
                                                  segment.finalValue + (i % 10 - 5) * 0.02 * (segment.finalValue - segment.baseline)));
    std::vector<steptest::Identified> identified;
    if (!identifying)
        for (const auto& m : moves) identified.push_back(steptest::identify(recorded, m, shape.model));
    std::size_t n = 0;
    for (auto _ : state) {
        const std::size_t k = n++ % moves.size();
        const steptest::Identified ids = identifying ? steptest::identify(recorded, moves[k], shape.model) : identified[k];
        view.show(recorded, moves[k], ids.graphical, ids.leastSquares);
        table.show(ids.graphical, ids.leastSquares, 1);
        view.repaint(); // the paint the next frame would do, done now
    }
    state.SetLabel(identifying ? "identified and redrawn" : "redrawn");
}

} // namespace

BENCHMARK(BM_MarkerDragRedraw)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"samples", "identifying"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv);
}
