// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartmarkers.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace asserv::chart {

namespace {

// The result is half of rowDepth, because the response row runs from 0 to rowDepth: a depth of 8
// pixels gives 4.
double planeDepth(const PlotGeometry& g)
{
    return (g.rowFront(Row::Response) + g.rowBack(Row::Response)) / 2;
}

QPen markerPen(Qt::PenStyle style)
{
    return QPen(QColor::fromRgba(markerColour), 0, style);
}

} // namespace

QPointF ribbonPlanePixel(const PlotGeometry& g, QPointF data)
{
    // Depth goes right and up on screen while pixel y grows downwards, so the same d is added to x
    // and taken from y. With d = 4, a front-face pixel (100, 200) becomes (104, 196).
    const double d = planeDepth(g);
    return {g.xPixel(data.x()) + d, g.yPixel(data.y()) - d};
}

void clipToPlot(QPainter& p, const PlotGeometry& g)
{
    const auto outline = g.plotOutline();
    QPainterPath clip;
    clip.addPolygon(QPolygonF(QList<QPointF>(outline.begin(), outline.end())));
    // This replaces the painter's current clip and stays in force until the caller's restore.
    p.setClipPath(clip);
}

void drawBoxedLabel(QPainter& p, const QString& text, QPointF anchor, const QRectF& area, QColor frame)
{
    const QFontMetricsF fm(p.font());
    const QSizeF size(fm.horizontalAdvance(text) + 6, fm.height() + 2);
    constexpr double gap = 5;
    // The first choice is right of and below the anchor; each axis flips on its own when the box
    // would cross the area's edge. With an anchor at x 480, a 60-pixel box and a right edge at
    // 500, 485 + 60 is too far, so the box starts at 415.
    QPointF at = anchor + QPointF(gap, gap);
    if (at.x() + size.width() > area.right())
        at.setX(anchor.x() - gap - size.width());
    if (at.y() + size.height() > area.bottom())
        at.setY(anchor.y() - gap - size.height());
    // The inner max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined. A box larger than the area therefore starts at its left or top edge.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    const QRectF box(at, size);
    p.setPen(QPen(frame, 0));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(box);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
}

void drawMarkers(QPainter& p, const Markers& m, const PlotGeometry& g)
{
    p.save();
    clipToPlot(p, g);

    const auto at = [&g](double x, double y) { return ribbonPlanePixel(g, QPointF(x, y)); };
    const double x0 = g.bottom.min, x1 = g.bottom.max;
    const double d = planeDepth(g);
    // The front face shifted into the ribbon's plane: vertical lines end on its edges and labels
    // are kept inside it.
    const QRectF area = g.plot.translated(d, -d);

    // The band, then the final value over it.
    const double lo = m.finalValue * (1 - m.band), hi = m.finalValue * (1 + m.band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(markerBandColour));
    // A negative final value swaps the ends, hence max and min: -10 with a band of 0.05 gives lo =
    // -9.5 and hi = -10.5.
    p.drawRect(QRectF(at(x0, std::max(lo, hi)), at(x1, std::min(lo, hi))).normalized());
    p.setBrush(Qt::NoBrush);
    p.setPen(markerPen(Qt::DashLine));
    p.drawLine(at(x0, m.finalValue), at(x1, m.finalValue));

    if (m.tangentEnd)
        p.drawLine(at(0, 0), at(m.tangentEnd->x(), m.tangentEnd->y()));

    p.setPen(markerPen(Qt::DotLine));
    // Only x is taken from the mapped point, so the 0 passed as y has no effect.
    if (m.responseTime)
        p.drawLine(QPointF(at(*m.responseTime, 0).x(), area.top()), QPointF(at(*m.responseTime, 0).x(), area.bottom()));
    // Kept outside the block because the label drawn after the lines needs the same pixel.
    QPointF point;
    if (m.point) {
        point = at(m.point->at.x(), m.point->at.y());
        if (m.point->toAxes) {
            p.drawLine(point, QPointF(area.left(), point.y()));
            p.drawLine(point, QPointF(point.x(), area.bottom()));
        }
        p.setPen(QPen(Qt::white, 0));
        p.setBrush(QColor::fromRgba(markerPointColour));
        p.drawEllipse(point, 4, 4);
    }

    // Labels last, over every line.
    const QColor frame = QColor::fromRgba(markerColour);
    if (m.responseTime) {
        const QFontMetricsF fm(p.font());
        // Anchored this high, the box fits below its anchor without flipping: with the gap of 5
        // and a height of fm.height() + 2, it ends 3 pixels above the area's bottom.
        drawBoxedLabel(p, m.responseTimeLabel,
                       QPointF(at(*m.responseTime, 0).x(), area.bottom() - fm.height() - 10), area, frame);
    }
    if (m.point)
        drawBoxedLabel(p, m.point->label, point, area, frame);
    p.restore();
}

} // namespace asserv::chart
