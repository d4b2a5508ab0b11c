// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot of a drawn chart: its front face, the depth rows behind it and
// the mapping between data values and pixels. Each depth row is `rowDepth`
// pixels deep, and a point at depth z is drawn z pixels right and z pixels
// up from where it would lie at the front. Whatever draws onto the plot
// (series, marks, a cursor) places itself through this mapping.
#include "ui/chart/axisrange.h"
#include "ui/chart/chartmodel.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

namespace asserv::chart {

struct PlotGeometry {
    QRectF plot; // front face
    double rowDepth = 0;
    double depth() const { return rowDepth * rowCount; }
    Range left;
    Range bottom;

    // Value to pixel at the front face; an axis with equal ends puts every
    // value at its middle.
    double xPixel(double x) const;
    double yPixel(double y) const;
    // Pixel to value (the inverse of the above; meaningless for an axis
    // with equal ends, which callers check first).
    double xValue(double px) const;
    double yValue(double py) const;
    // Depth of the front and back edges of a row.
    double rowFront(Row row) const;
    double rowBack(Row row) const;
    // The ribbon of segment i (points i and i+1) of a series.
    std::array<QPointF, 4> ribbon(const Series& s, Row row, std::size_t i) const;
    // The part of that ribbon that can show: its segment cut to the plot's
    // 3D box (with a small margin), so that points far outside a zoomed
    // view never reach the painter. None when nothing of it shows or an
    // end is not a finite number.
    std::optional<std::array<QPointF, 4>> visibleRibbon(const Series& s, Row row, std::size_t i) const;
    // The whole area in which data is drawn: front face swept over the depth.
    std::array<QPointF, 6> plotOutline() const;
    // True when p lies on the plot or its 3D extension (where drags start).
    bool inPlotArea(QPointF p) const;

private:
    std::array<QPointF, 4> sweep(QPointF a, QPointF b, Row row) const;
};

} // namespace asserv::chart
