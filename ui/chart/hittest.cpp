// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/hittest.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace asserv::chart {

namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

constexpr double segmentTolerance = 2;

bool insideRibbon(const std::array<QPointF, 4>& q, QPointF p)
{
    return QPolygonF(QList<QPointF>(q.begin(), q.end())).containsPoint(p, Qt::OddEvenFill);
}

double distanceToRibbon(const std::array<QPointF, 4>& q, QPointF p)
{
    double d = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i)
        d = std::min(d, distanceToSegment(p, q[i], q[(i + 1) % 4]));
    return d;
}

} // namespace

HoverTarget hitTest(const ChartModel& model, const ChartLayout& layout, QPointF p)
{
    using K = HoverTarget::Kind;
    for (const LegendEntry& e : layout.legend)
        if (e.overlay < 0 && e.hit.contains(p))
            return {K::LegendEntry, e.row, 0};
    for (std::size_t i = 0; i < layout.leftLabels.size(); ++i)
        if (layout.leftLabels[i].rect.contains(p))
            return {K::LeftLabel, Row::Setpoint, i};
    for (std::size_t i = 0; i < layout.bottomLabels.size(); ++i)
        if (layout.bottomLabels[i].rect.contains(p))
            return {K::BottomLabel, Row::Setpoint, i};
    if (!layout.inPlotArea(p))
        return {};
    // The front row is drawn over the back one, and later segments over
    // earlier ones: the ribbon drawn under the pointer is the last one in
    // drawing order that contains it. Off every ribbon, the one whose
    // outline is nearest within a small tolerance.
    HoverTarget nearest;
    double best = segmentTolerance;
    for (Row r : {Row::Response, Row::Setpoint}) {
        const Series& s = model.series(r);
        if (!s.active || s.size() < 2)
            continue;
        for (std::size_t i = s.size() - 1; i-- > 0;) {
            const auto q = layout.ribbon(s, r, i);
            if (insideRibbon(q, p))
                return {K::Segment, r, i};
            const double d = distanceToRibbon(q, p);
            if (d < best || (d == best && nearest.kind == K::None)) {
                best = d;
                nearest = {K::Segment, r, i};
            }
        }
    }
    return nearest;
}

} // namespace asserv::chart
