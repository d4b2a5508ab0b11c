// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/plotgeometry.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace asserv::chart {

double PlotGeometry::xPixel(double x) const
{
    if (bottom.degenerate())
        return plot.center().x();
    return plot.left() + (x - bottom.min) / bottom.span() * plot.width();
}

double PlotGeometry::yPixel(double y) const
{
    if (left.degenerate())
        return plot.center().y();
    return plot.bottom() - (y - left.min) / left.span() * plot.height();
}

double PlotGeometry::xValue(double px) const
{
    return bottom.min + (px - plot.left()) / plot.width() * bottom.span();
}

double PlotGeometry::yValue(double py) const
{
    return left.min + (plot.bottom() - py) / plot.height() * left.span();
}

// The first series (setpoint) lies in the back row, the second in front.
double PlotGeometry::rowFront(Row row) const
{
    return row == Row::Response ? 0 : rowDepth;
}

double PlotGeometry::rowBack(Row row) const
{
    return rowFront(row) + rowDepth;
}

// The front-face segment a-b swept across a row's depth.
std::array<QPointF, 4> PlotGeometry::sweep(QPointF a, QPointF b, Row row) const
{
    const QPointF zf(rowFront(row), -rowFront(row));
    const QPointF zb(rowBack(row), -rowBack(row));
    return {a + zf, b + zf, b + zb, a + zb};
}

std::array<QPointF, 4> PlotGeometry::ribbon(const Series& s, Row row, std::size_t i) const
{
    const QPointF a(xPixel(s.xs[i]), yPixel(s.ys[i]));
    const QPointF b(xPixel(s.xs[i + 1]), yPixel(s.ys[i + 1]));
    return sweep(a, b, row);
}

namespace {

// Liang-Barsky: cuts the segment a-b to the rectangle r; false when no part
// of it lies inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF a0 = a;
    a = a0 + t0 * QPointF(dx, dy);
    b = a0 + t1 * QPointF(dx, dy);
    return true;
}

} // namespace

std::optional<std::array<QPointF, 4>> PlotGeometry::visibleRibbon(const Series& s, Row row, std::size_t i) const
{
    const double x0 = xPixel(s.xs[i]), y0 = yPixel(s.ys[i]);
    const double x1 = xPixel(s.xs[i + 1]), y1 = yPixel(s.ys[i + 1]);
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return std::nullopt;
    QPointF a(x0, y0), b(x1, y1);
    // A front-line point outside this box has its whole sweep across the
    // depth (up to 2 rows right and up) outside the plot's 3D box.
    const double d = depth();
    if (!clipSegment(a, b, plot.adjusted(-d - 2, -d - 2, d + 2, d + 2)))
        return std::nullopt;
    return sweep(a, b, row);
}

std::array<QPointF, 6> PlotGeometry::plotOutline() const
{
    const double d = depth();
    return {plot.bottomLeft(),
            plot.topLeft(),
            plot.topLeft() + QPointF(d, -d),
            plot.topRight() + QPointF(d, -d),
            plot.bottomRight() + QPointF(d, -d),
            plot.bottomRight()};
}

bool PlotGeometry::inPlotArea(QPointF p) const
{
    const auto o = plotOutline();
    return QPolygonF(QList<QPointF>(o.begin(), o.end())).containsPoint(p, Qt::OddEvenFill);
}

} // namespace asserv::chart
