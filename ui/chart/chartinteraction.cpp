// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartinteraction.h"

#include <cmath>

namespace asserv::chart {

// Turns mouse gestures into fixed axis ranges on the model, which stop the axes from following the
// data until undo clears them. A press inside the plot starts one drag, moves update it, and the
// release of the matching button ends it. The boolean results tell the caller whether something
// visible changed.
QRectF ChartInteraction::zoomRect() const
{
    return QRectF(start_, current_).normalized();
}

void ChartInteraction::pressLeft(const PlotGeometry& geometry, QPointF p)
{
    // A press of the other button during a drag is ignored, so the start point stays that of the
    // first.
    if (drag_ != Drag::None || !geometry.inPlotArea(p))
        return;
    drag_ = Drag::Zoom;
    start_ = current_ = p;
}

void ChartInteraction::pressRight(const PlotGeometry& geometry, QPointF p)
{
    if (drag_ != Drag::None || !geometry.inPlotArea(p))
        return;
    drag_ = Drag::Pan;
    start_ = current_ = p;
}

bool ChartInteraction::move(ChartModel& model, const PlotGeometry& geometry, QPointF p)
{
    const QPointF previous = current_;
    current_ = p;
    switch (drag_) {
    case Drag::None:
        return false;
    case Drag::Zoom:
        return true; // the rectangle follows the pointer
    case Drag::Pan: {
        // Only the step since the last move is applied, because the ranges already contain the
        // earlier ones.
        const QPointF d = p - previous;
        bool changed = false;
        // The data follows the pointer: rightwards lowers the bottom axis'
        // ends, downwards raises the left axis' ends.
        const Range b = model.bottomRange();
        if (d.x() != 0 && !b.degenerate()) {
            // A span of 10 over 200 pixels, dragged 20 to the right, gives -1: the range 0 to 10
            // becomes -1 to 9.
            const double dv = -d.x() * b.span() / geometry.plot.width();
            model.bottomView.fixed = Range{b.min + dv, b.max + dv};
            changed = true;
        }
        const Range v = model.leftRange();
        if (d.y() != 0 && !v.degenerate()) {
            const double dv = d.y() * v.span() / geometry.plot.height();
            model.leftView.fixed = Range{v.min + dv, v.max + dv};
            changed = true;
        }
        return changed;
    }
    }
    return false;
}

bool ChartInteraction::releaseLeft(ChartModel& model, const PlotGeometry& geometry, QPointF p)
{
    if (drag_ != Drag::Zoom)
        return false;
    drag_ = Drag::None;
    current_ = p;
    const double dx = p.x() - start_.x();
    const double dy = p.y() - start_.y();
    if (std::abs(dx) > minimumDragPixels && std::abs(dy) > minimumDragPixels) {
        // Only the horizontal direction selects undo. A zoom may go up or down, since zoomRect is
        // normalized.
        if (dx < 0) {
            undo(model);
        } else {
            const QRectF r = zoomRect();
            // An axis with equal ends maps every value to one pixel: there
            // is no range to zoom into, so it keeps following the data.
            if (!geometry.bottom.degenerate())
                model.bottomView.fixed = Range{geometry.xValue(r.left()), geometry.xValue(r.right())};
            // Pixels grow downwards, so the bottom edge holds the smaller value.
            if (!geometry.left.degenerate())
                model.leftView.fixed = Range{geometry.yValue(r.bottom()), geometry.yValue(r.top())};
        }
    }
    return true; // at least the rectangle goes away
}

bool ChartInteraction::releaseRight(ChartModel& model, const PlotGeometry& geometry, QPointF p)
{
    if (drag_ != Drag::Pan)
        return false;
    // Must come before the drag is cleared, or move would drop the last step.
    const bool changed = move(model, geometry, p);
    drag_ = Drag::None;
    return changed;
}

bool ChartInteraction::wheel(ChartModel& model, int angleDelta)
{
    const Range v = model.leftRange();
    if (angleDelta == 0 || v.degenerate())
        return false;
    // Scales with the rotation: a delta of 60 shifts half as far as 120.
    const double shift = wheelShift * v.span() * (angleDelta / 120.0);
    model.leftView.fixed = Range{v.min + shift, v.max + shift};
    return true;
}

void ChartInteraction::undo(ChartModel& model)
{
    model.leftView.fixed.reset();
    model.bottomView.fixed.reset();
}

} // namespace asserv::chart
