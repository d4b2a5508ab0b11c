// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotkit/plotaxes.h"

#include "ui/plotkit/numbers.h"
#include "ui/plotkit/plotview.h"

#include <cmath>

namespace asserv {

// Builds charts and axes in one common style and sets where their ticks fall. The add functions
// give the axis to the chart, which must come before attachAll; that one links only the series
// already in the chart.
QChart* makeNumberChart()
{
    QChart* chart = makeChart();
    chart->setLocale(shownLocale());
    chart->setLocalizeNumbers(true);
    return chart;
}

void setAxisTitle(QAbstractAxis* axis, const QString& title)
{
    axis->setTitleText(title);
    QFont f = axis->titleFont();
    f.setBold(false);
    axis->setTitleFont(scaledFont(f, 0.9));
}

QValueAxis* addValueAxis(QChart* chart, Qt::Alignment side, const QString& title)
{
    auto* axis = new QValueAxis(chart);
    setAxisTitle(axis, title);
    axis->setLabelFormat(QStringLiteral("%.4g"));
    chart->addAxis(axis, side);
    return axis;
}

QLogValueAxis* addLogAxis(QChart* chart, Qt::Alignment side, const QString& title)
{
    auto* axis = new QLogValueAxis(chart);
    setAxisTitle(axis, title);
    axis->setBase(10);
    axis->setLabelFormat(QStringLiteral("%.4g"));
    axis->setMinorTickCount(8);
    axis->setRange(0.01, 100);
    chart->addAxis(axis, side);
    return axis;
}

void attachAll(QChart* chart, QAbstractAxis* x, QAbstractAxis* y)
{
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// Rounds a fifth of the span up to 1, 2 or 5 times a power of ten: 12 gives 2.4, hence 5; 45 gives
// 9, past 5, hence 10. The span must be above zero for its logarithm to exist.
double niceStep(double span)
{
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

void setNiceTicks(QValueAxis* axis, double step)
{
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
}

void setNiceRange(QValueAxis* axis, double lo, double hi, double step)
{
    // Going from 0..1 by 0.2 to 0..1000000 by 200000, the step is set first; on the way back the
    // range is, or the old range at the new step would ask for 5 million ticks.
    const bool finer = axis->tickType() == QValueAxis::TicksDynamic && step < axis->tickInterval();
    if (finer) axis->setRange(lo, hi);
    setNiceTicks(axis, step);
    if (!finer) axis->setRange(lo, hi);
}

} // namespace asserv
