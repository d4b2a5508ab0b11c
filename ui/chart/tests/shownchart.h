#pragma once
// The chart widget as the window shows it, for the tests that draw it on
// screen: French numbers, the window's caption, at (40, 40).
#include "ui/chart/responsechart.h"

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

} // namespace charttest
