// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pointer and wheel handling of the chart, as a state machine over the
// model's axis views: a left drag rightwards zooms, leftwards undoes, a
// right drag pans and the wheel scrolls the vertical axis. Pixels are
// widget coordinates.
#include "ui/chart/chartmodel.h"
#include "ui/chart/plotgeometry.h"

#include <QPointF>
#include <QRectF>

namespace asserv::chart {

class ChartInteraction {
public:
    // A left-button drag must span more than this both across and up or
    // down to zoom (rightwards) or undo (leftwards).
    static constexpr double minimumDragPixels = 16;
    // A wheel notch shifts the vertical axis by this fraction of its range.
    static constexpr double wheelShift = 0.03;

    enum class Drag { None, Zoom, Pan };

    Drag drag() const { return drag_; }
    QPointF dragStart() const { return start_; }
    QPointF dragCurrent() const { return current_; }
    // The rectangle shown while a zoom drag is in progress.
    QRectF zoomRect() const;

    // Presses start a drag only on the plot. move and the releases return
    // true when the chart must be redrawn (view changed or zoom rectangle
    // moved).
    void pressLeft(const PlotGeometry& geometry, QPointF p);
    void pressRight(const PlotGeometry& geometry, QPointF p);
    bool move(ChartModel& model, const PlotGeometry& geometry, QPointF p);
    bool releaseLeft(ChartModel& model, const PlotGeometry& geometry, QPointF p);
    bool releaseRight(ChartModel& model, const PlotGeometry& geometry, QPointF p);
    // angleDelta in eighths of a degree, 120 per notch; positive moves the
    // vertical axis towards higher values.
    static bool wheel(ChartModel& model, int angleDelta);
    static void undo(ChartModel& model);

private:
    Drag drag_ = Drag::None;
    QPointF start_;
    QPointF current_;
};

} // namespace asserv::chart
