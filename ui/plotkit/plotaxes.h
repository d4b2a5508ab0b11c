// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Axes and ticks as the windows' charts draw them: titled axes with numbers
// in the regional settings' form, logarithmic pulsation axes with their
// minor ticks, ticks on 1-2-5 steps.
#include <QChart>
#include <QLogValueAxis>
#include <QValueAxis>

namespace asserv {

// A chart (makeChart) whose axes write numbers with the shown locale.
QChart* makeNumberChart();

// An axis title in the charts' plain, slightly smaller font.
void setAxisTitle(QAbstractAxis* axis, const QString& title);
// A value axis on that side of the chart, with its title.
QValueAxis* addValueAxis(QChart* chart, Qt::Alignment side, const QString& title);
// A base-10 logarithmic axis (0.01 to 100 until set) with 8 minor ticks a decade.
QLogValueAxis* addLogAxis(QChart* chart, Qt::Alignment side, const QString& title);
// Attaches every series of the chart to both axes.
void attachAll(QChart* chart, QAbstractAxis* x, QAbstractAxis* y);

// A step of 1, 2 or 5 times a power of ten, near span / 5.
double niceStep(double span);
// Ticks every `step`, anchored at 0.
void setNiceTicks(QValueAxis* axis, double step);
// The axis's range from lo to hi with ticks every `step` (anchored at 0),
// set in the order that never has the axis lay out more ticks than the old
// or the new setting gives (a range widened a millionfold under the old
// step would ask for millions of ticks).
void setNiceRange(QValueAxis* axis, double lo, double hi, double step);

} // namespace asserv
