// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one whole redraw of a response chart holding a full run (24
// setpoint points and 192 response points), rendered into an image the
// size of the chart. Target: median under 1 ms.
#include "bench/windowbench.h"
#include "core/models.h"
#include "ui/chart/responsechart.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using asserv::ResponseChart;
using asserv::chart::Row;

void fillRun(ResponseChart& chart, bool secondOrder, long double gain = 1)
{
    const long double setpoint = secondOrder ? 90 : 1000;
    for (int i = 0; i < 24; ++i)
        chart.addXY(Row::Setpoint, i, static_cast<double>(setpoint));
    long double l = 0, k = 0;
    for (int n = 0; n < 192; ++n) {
        chart.addXY(Row::Response, static_cast<double>(l), static_cast<double>(k));
        l = l + 0.125L;
        k = secondOrder ? asserv::secondOrderValue(l, gain, 0.55L, setpoint)
                        : asserv::firstOrderValue(l, gain, 0.5L, setpoint);
    }
}

// A left-button drag over the middle of the plot, rightwards: zooms.
void zoomToMiddle(ResponseChart& chart)
{
    const QRectF plot = chart.currentLayout().plot;
    const QPointF a = plot.topLeft() + QPointF(plot.width() / 4, plot.height() / 4);
    const QPointF b = plot.topLeft() + QPointF(plot.width() * 3 / 4, plot.height() * 3 / 4);
    QMouseEvent press(QEvent::MouseButtonPress, a, chart.mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, b, chart.mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&chart, &press);
    QApplication::sendEvent(&chart, &release);
}

// The reading aids of a finished run: final value and band, response time,
// the marked point with its label, the tangent (first order), and the
// cursor on the response.
void markRun(ResponseChart& chart, bool secondOrder)
{
    asserv::chart::Markers m;
    m.finalValue = secondOrder ? 90 : 1000;
    m.responseTime = secondOrder ? 5.29 : 5.99;
    m.responseTimeLabel = secondOrder ? QStringLiteral("tr5% = 5,29 s") : QStringLiteral("tr5% = 5,99 s");
    m.point = secondOrder ? asserv::chart::Markers::Point{QPointF(3.76, 101.4), QStringLiteral("D1 = 12,6 %"), false}
                          : asserv::chart::Markers::Point{QPointF(2, 632.1), QStringLiteral("τ = 2 s"), true};
    if (!secondOrder)
        m.tangentEnd = QPointF(2, 1000);
    chart.setMarkers(m);
    chart.setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&chart, &end);
}

// Five earlier first-order runs (gains 0.5 to 0.9) kept behind the current one.
void keepFiveRuns(ResponseChart& chart)
{
    for (int run = 5; run <= 9; ++run) {
        chart.clear(Row::Setpoint);
        chart.clear(Row::Response);
        fillRun(chart, false, run / 10.0L);
        chart.keepResponse(QStringLiteral("K = 0,%1 ; τ = 2 ; 1000 tr/mn").arg(run), true);
    }
    chart.clear(Row::Setpoint);
    chart.clear(Row::Response);
}

// Through the widget's own rendering path (QWidget::render sends a paint
// event to the chart). Cases: 0 first-order run, 1 second-order run,
// 2 first-order run zoomed (series clipped to the plot), 3 and 4 the
// first- and second-order runs with their markers and the cursor, 5 the
// first-order run with five kept runs, 6 the same zoomed.
void BM_RenderWholeRun(benchmark::State& state)
{
    const int c = int(state.range(0));
    ResponseChart chart(QStringLiteral("Vitesse angulaire"));
    if (c >= 5)
        keepFiveRuns(chart);
    fillRun(chart, c == 1 || c == 4);
    if (c == 3 || c == 4) {
        markRun(chart, c == 4);
        if (!chart.markers() || !chart.cursorIndex())
            state.SkipWithError("markers or cursor not shown");
    }
    if (c == 2 || c == 6) {
        zoomToMiddle(chart);
        if (!chart.model().zoomedOrScrolled())
            state.SkipWithError("zoom did not take");
    }
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderWholeRun)->DenseRange(0, 6)->ArgName("case")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The painting routine alone, straight into the image, for a chart
// prepared by the caller.
void paintRepeatedly(benchmark::State& state, ResponseChart& chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        chart.paintChart(p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintChartWholeRun(benchmark::State& state)
{
    ResponseChart chart(QStringLiteral("Vitesse angulaire"));
    fillRun(chart, false);
    paintRepeatedly(state, chart);
}
BENCHMARK(BM_PaintChartWholeRun)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with five earlier runs kept behind the current one.
void BM_PaintChartWholeRunFiveKept(benchmark::State& state)
{
    ResponseChart chart(QStringLiteral("Vitesse angulaire"));
    keepFiveRuns(chart);
    fillRun(chart, false);
    paintRepeatedly(state, chart);
}
BENCHMARK(BM_PaintChartWholeRunFiveKept)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return windowbench::run(argc, argv);
}
