// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart widget as the window shows it, for the tests that draw it on
// screen: French numbers, the window's caption, at (40, 40), and filled
// with the runs of runs.h.
#include "ui/chart/responsechart.h"
#include "runs.h"

#include <QLocale>

namespace charttest {

// A new chart, shown (the caller waits for it to be exposed and owns it).
inline asserv::ResponseChart* showChart()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* chart = new asserv::ResponseChart(QStringLiteral("Vitesse angulaire"));
    chart->move(40, 40);
    chart->show();
    return chart;
}

// Adds a run's points to the chart, as a run adds them.
inline void fillChart(asserv::ResponseChart& c, Run run)
{
    using asserv::chart::Row;
    fill(run, [&](int row, double x, double y) { c.addXY(row == 0 ? Row::Setpoint : Row::Response, x, y); });
}

} // namespace charttest
