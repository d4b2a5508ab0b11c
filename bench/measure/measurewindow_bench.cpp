// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement window, from a file to its picture: a recording of a
// motor's step response (decimal commas, semicolons, a unit in each name)
// is read, its columns picked, its step found, identified both ways and
// drawn, the window repainted at once at its default size; and the final
// value's marker dragged in the window: each move reads the segment again,
// identifies it graphically (the least-squares fit, which does not depend
// on the levels set by hand, is kept) and draws the chart and the table.
// Targets: 100,000 rows read and drawn in well under a second, a million
// within a second; a drag's move within a frame (16 ms at 60 Hz) at the
// recordings' usual sizes.
//   QT_QPA_PLATFORM=offscreen build/bench/measure/bench_measurewindow
#include "bench/windowbench.h"
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/measurewindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// K = 150 tr/min/V, τ = 0.8 s, a 2 V step at a tenth of the recording.
QString writeRecording(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("moteur-%1.csv").arg(rows));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    const double dt = 10.0 / rows, t0 = 1.0;
    QByteArray text = "Temps (s);Tension (V);Vitesse (tr/min)\n";
    text.reserve(rows * 28);
    for (int i = 0; i < rows; ++i) {
        const double t = i * dt;
        const double u = t >= t0 ? 2 : 0;
        const double y = (t >= t0 ? 300 * (1 - std::exp(-(t - t0) / 0.8)) : 0) + 0.8 * std::sin(i * 12.9898);
        QByteArray line = QByteArray::number(t, 'f', 5) + ';' + QByteArray::number(u, 'f', 1) + ';' +
                          QByteArray::number(y, 'f', 3) + '\n';
        line.replace('.', ',');
        text += line;
    }
    f.write(text);
    return path;
}

void BM_OpenAndDraw(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString path = writeRecording(dir, rows);
    asserv::MeasureWindow window(asserv::StudyOrder::first);
    window.open();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!window.openFile(path)) state.SkipWithError("the recording was not read");
        window.repaint(); // the paint the next frame would do, done now
    }
    state.SetLabel(window.leastSquares() ? "identified both ways" : "no least squares");
}

void BM_MarkerDragInWindow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString path = writeRecording(dir, rows);
    asserv::MeasureWindow window(asserv::StudyOrder::first);
    window.open();
    if (!window.openFile(path)) state.SkipWithError("the recording was not read");
    QApplication::processEvents();
    const double finalValue = window.segment()->finalValue;
    int n = 0;
    for (auto _ : state) {
        // What a mouse move on the final value's line hands the window.
        emit window.view()->markerMoved(asserv::MeasureMarker::finalValue, finalValue - 1 - (n++ % 20));
        QApplication::processEvents(); // the window identifies again in this pass
        // What changed, painted now as the next frame would: the chart and the table.
        window.view()->repaint();
        window.table()->repaint();
    }
}

} // namespace

BENCHMARK(BM_OpenAndDraw)->Arg(10000)->Arg(100000)->Arg(1000000)->ArgNames({"rows"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkerDragInWindow)->Arg(2000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv);
}
