// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the chart's logic tests share: a fixed-pitch text measure, an
// English locale, models filled with the runs of runs.h, and the layout of
// a chart of the size the window gives it.
#include "ui/chart/axislabels.h"
#include "ui/chart/chartlayout.h"
#include "ui/chart/chartmodel.h"
#include "runs.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace charttest {

// A fixed-pitch font: 6 pixels a character, 13 high.
inline asserv::chart::TextMeasure fixedMeasure()
{
    return {[](const QString& s) { return 6.0 * s.size(); }, 13};
}

inline const QLocale english(QLocale::English, QLocale::UnitedStates);

inline void fillModel(asserv::chart::ChartModel& m, Run run)
{
    using asserv::chart::Row;
    fill(run, [&](int row, double x, double y) { m.addXY(row == 0 ? Row::Setpoint : Row::Response, x, y); });
}

inline QStringList texts(const std::vector<asserv::chart::AxisLabel>& labels)
{
    QStringList out;
    for (const asserv::chart::AxisLabel& l : labels)
        out << l.text;
    return out;
}

inline QStringList texts(const std::vector<asserv::chart::PlacedLabel>& labels)
{
    QStringList out;
    for (const asserv::chart::PlacedLabel& l : labels)
        out << l.label.text;
    return out;
}

inline asserv::chart::ChartLayout layoutOf(const asserv::chart::ChartModel& m)
{
    return computeLayout(m, QSizeF(449, 200), QStringLiteral("Vitesse angulaire"), fixedMeasure(), english);
}

} // namespace charttest
