// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing steps of a response chart, in the order the widget paints
// them: panel, title, walls (with the grid), axes, caption, series, legend
// and, during a zoom drag, the zoom rectangle. Each step draws from what it
// is handed and sets the pen and brush it uses, so that further steps
// (marks on the plot, overlays) can be added between them.
#include "ui/chart/chartlayout.h"
#include "ui/chart/chartmodel.h"
#include "ui/chart/hittest.h"
#include "ui/chart/plotgeometry.h"

#include <QPainter>
#include <QRectF>
#include <QString>

namespace asserv::chart {

// The background with a raised 1-pixel bevel.
void drawPanel(QPainter& p, const QRectF& bounds);
void drawTitle(QPainter& p, const QString& title, const QRectF& titleRect);
// The left wall and the floor across both depth rows (the back wall is
// clear), and a grid line at every axis label.
void drawWalls(QPainter& p, const ChartLayout& layout);
// The axis lines, their ticks and labels; the hovered label is highlighted.
void drawAxes(QPainter& p, const ChartLayout& layout, const HoverTarget& hover);
// The left-axis caption in its framed box, reading upwards.
void drawCaption(QPainter& p, const QRectF& captionBox, const QString& caption);
// Each series a ribbon per segment across its row, back row first; the
// hovered segment is highlighted.
void drawSeries(QPainter& p, const ChartModel& model, const PlotGeometry& geometry, const HoverTarget& hover);
void drawLegend(QPainter& p, const ChartModel& model, const ChartLayout& layout, const HoverTarget& hover);
// A sheet-like chart's steps (see SheetLook): the plot on white with its
// minor and major grid lines; the captions of both axes as plain text; the
// setpoint dashed with its label and the response as one thin line,
// clipped to the plot.
void drawSheetGrid(QPainter& p, const ChartLayout& layout);
void drawSheetCaptions(QPainter& p, const ChartLayout& layout, const QString& leftCaption);
void drawSheetSeries(QPainter& p, const ChartModel& model, const ChartLayout& layout);
// The rectangle of a zoom drag: white outline, no fill.
void drawZoomRectangle(QPainter& p, const QRectF& rect);

} // namespace asserv::chart
