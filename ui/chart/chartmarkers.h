// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading aids drawn over a finished run: the final value as a dashed line
// with its ±5 % band lightly shaded, a dotted vertical line at the 5 %
// response time, a marked point (the time constant at 63 % with dotted
// lines to both axes, or the first peak) and the tangent at the origin.
// Everything is given in data units and drawn in the chart's current axis
// ranges, in the plane of the response ribbon, clipped to the plot.
#include "ui/chart/plotgeometry.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <optional>

namespace asserv::chart {

inline constexpr QRgb markerColour = 0xFF6A1B9A;      // lines and labels
inline constexpr QRgb markerPointColour = 0xFFD81B60; // the marked point
inline constexpr QRgb markerBandColour = 0x306A1B9A;  // the ±5 % band

struct Markers {
    double finalValue = 0;
    // Relative half-width of the band around the final value.
    double band = 0.05;
    // Time of the vertical line and its label; none when off the plot.
    std::optional<double> responseTime;
    QString responseTimeLabel;
    // The marked point and its label; with toAxes, dotted lines join it to
    // the left and bottom axes.
    struct Point {
        QPointF at;
        QString label;
        bool toAxes = false;
    };
    std::optional<Point> point;
    // The tangent at the origin, drawn from (0, 0) to this point.
    std::optional<QPointF> tangentEnd;
};

// Pixel of a data point in the plane of the response ribbon (the middle of
// its depth row): where markers and the cursor sit.
QPointF ribbonPlanePixel(const PlotGeometry& geometry, QPointF data);

// The drawing step that follows the series; sets its own pens and clip.
void drawMarkers(QPainter& p, const Markers& markers, const PlotGeometry& geometry);

// Clips the painter to the plot's 3D box (the caller saves and restores).
void clipToPlot(QPainter& p, const PlotGeometry& geometry);

// A text in a white box, placed beside `anchor` (right and above when it
// fits, else mirrored) and kept inside `area`. Shared by the marker labels
// and the cursor label.
void drawBoxedLabel(QPainter& p, const QString& text, QPointF anchor, const QRectF& area, QColor frame);

} // namespace asserv::chart
