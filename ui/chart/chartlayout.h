// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where everything of a drawn chart lies for a widget of a given size: the
// title, the legend, the left-axis caption, the plot and the axis labels.
#include "ui/chart/axislabels.h"
#include "ui/chart/chartmodel.h"
#include "ui/chart/plotgeometry.h"

#include <QLocale>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace asserv::chart {

struct LegendEntry {
    Row row;
    QRectF symbol;
    QRectF text;
    QRectF hit;
    int overlay = -1; // index into the model's overlays, or -1 for a series
    // The text drawn: the series' title, or for a kept run too long to
    // leave the plot its room, the start of it and "…" (the whole title is
    // then the entry's tooltip).
    QString shown;
    bool shortened = false;
};

struct PlacedLabel {
    AxisLabel label;
    double pixel = 0; // y for the left axis, x for the bottom axis
    QRectF rect;      // where its text is drawn
};

struct ChartLayout : PlotGeometry {
    QRectF bounds;
    QString title; // the text measured for titleRect, and drawn there
    QRectF titleRect;
    QRectF legendRect; // empty when no legend is shown
    std::vector<LegendEntry> legend;
    QRectF captionBox; // the left-axis caption, written upwards
    std::vector<PlacedLabel> leftLabels;
    std::vector<PlacedLabel> bottomLabels;

    // A sheet-like chart only (see SheetLook): the fine grid's values
    // between the labels, the time axis' caption and the setpoint's label.
    bool sheet = false;
    std::vector<double> minorLeft;
    std::vector<double> minorBottom;
    QString bottomCaption;
    QRectF bottomCaptionRect;
    QString setpointLabel;
    QRectF setpointLabelRect; // empty without a setpoint
};

// The look of a chart read by hand like a printed sheet on millimetre
// paper (the exercise window): no depth, a thin curve, a grid with major
// and minor lines, the setpoint dashed and labelled, the vertical axis a
// round step above the larger of the setpoint and the curve's peak, both
// axes captioned, no legend and a title of its own.
struct SheetLook {
    QString title;
    QString bottomCaption; // "Temps t (s)"
    QString setpointLabel; // written just above the setpoint line (below it near the top)
};

// With roundLeftSteps, the left labels follow leftAxisRoundLabels. Kept
// runs' legend entries are shortened so that the plot keeps at least
// keptLegendPlotShare of the width it has without kept runs.
inline constexpr double keptLegendPlotShare = 0.8;
ChartLayout computeLayout(const ChartModel& model, QSizeF size, const QString& leftCaption,
                          const TextMeasure& measure, const QLocale& locale = QLocale(),
                          bool roundLeftSteps = false);
// The layout of a sheet-like chart; its left labels are round 1-2-5 steps.
ChartLayout computeSheetLayout(const ChartModel& model, QSizeF size, const QString& leftCaption,
                               const SheetLook& look, const TextMeasure& measure,
                               const QLocale& locale = QLocale());

} // namespace asserv::chart
