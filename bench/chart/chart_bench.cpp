// Time of one whole redraw of a response chart holding a full run (24
// setpoint points and 192 response points), rendered into an image the
// size of the chart. Target: median under 1 ms.
#include "core/models.h"
#include "ui/chart/responsechart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using asserv::ResponseChart;
using asserv::chart::Row;

void fillRun(ResponseChart& chart, bool secondOrder)
{
    const long double setpoint = secondOrder ? 90 : 1000;
    for (int i = 0; i < 24; ++i)
        chart.addXY(Row::Setpoint, i, static_cast<double>(setpoint));
    long double l = 0, k = 0;
    for (int n = 0; n < 192; ++n) {
        chart.addXY(Row::Response, static_cast<double>(l), static_cast<double>(k));
        l = l + 0.125L;
        k = secondOrder ? asserv::secondOrderValue(l, 1, 0.55L, setpoint) : asserv::firstOrderValue(l, 1, 0.5L, setpoint);
    }
}

// Through the widget's own rendering path (QWidget::render sends a paint
// event to the chart).
void BM_RenderWholeRun(benchmark::State& state)
{
    ResponseChart chart(QStringLiteral("Vitesse angulaire"));
    fillRun(chart, state.range(0) != 0);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderWholeRun)->Arg(0)->Arg(1)->ArgName("secondOrder")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The painting routine alone, straight into the image.
void BM_PaintChartWholeRun(benchmark::State& state)
{
    ResponseChart chart(QStringLiteral("Vitesse angulaire"));
    fillRun(chart, false);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        chart.paintChart(p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintChartWholeRun)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
