// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Earlier runs kept on a chart for comparison: up to five earlier responses,
// held as overlays of the chart model (newest first, which is also their
// order in the legend), each with its legend label, a light tint and a dash
// pattern of its own. They are drawn behind the two series as thin dashed
// lines in the middle of the response row.
#include "ui/chart/chartlayout.h"
#include "ui/chart/chartmodel.h"
#include "ui/chart/plotgeometry.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QString>

namespace asserv::chart {

inline constexpr int maxKeptRuns = 5;

// The look of a kept run: its tint (lighter than the setpoint blue and the
// response orange, and distinct from both and from each other) and its dash
// pattern (so that the runs can be told apart without colour). Styles 0 to
// maxKeptRuns - 1.
struct KeptStyle {
    QRgb tint;
    QList<qreal> dashes; // in pen widths, as QPen::setDashPattern takes them
};
const KeptStyle& keptStyle(int style);
// The pen of a kept run's line (drawn twice a pixel apart, so 2 pixels
// thick).
QPen keptPen(int style);

// Keeps the model's current response as the newest kept run, under label,
// shown or not; the oldest goes when there would be more than maxKeptRuns.
// A response with fewer than two points (nothing drawn) is not kept.
void keepResponse(ChartModel& model, const QString& label, bool shown);
void clearKeptRuns(ChartModel& model);
// Shows or hides every kept run (hidden ones count in no range and are not
// listed in the legend).
void showKeptRuns(ChartModel& model, bool shown);

// Drawing steps: the kept runs' lines (before the series, which lie in front
// of them), and their legend entries (after the legend's frame).
void drawKeptRuns(QPainter& p, const ChartModel& model, const PlotGeometry& geometry);
void drawKeptLegend(QPainter& p, const ChartModel& model, const ChartLayout& layout);

} // namespace asserv::chart
