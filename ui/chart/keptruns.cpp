// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/keptruns.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace asserv::chart {

namespace {

// Tints of five hues, none near the setpoint's steel blue or the response's
// orange; dashes from long dashes to dots.
const std::array<KeptStyle, maxKeptRuns> styles{{
    {0xFF5FB760, {5, 2}},                   // green, dashes
    {0xFFB57FD0, {1, 1.5}},                 // violet, dots
    {0xFFE0607E, {5, 1.5, 1, 1.5}},         // rose, dash dot
    {0xFF3FC1CF, {2.5, 1.5}},               // cyan, short dashes
    {0xFFA88B5A, {5, 1.5, 1, 1.5, 1, 1.5}}, // tan, dash dot dot
}};

// Each line is drawn twice, a pixel apart, with a 1-pixel pen: such pens go
// through the painter's fast path (wider dashed pens cost several times as
// much), and the two strokes read as one line 2 pixels thick.
constexpr double keptWidth = 2;
const QPointF secondStroke(1, 1);

} // namespace

const KeptStyle& keptStyle(int style)
{
    return styles[static_cast<std::size_t>(std::clamp(style, 0, maxKeptRuns - 1))];
}

QPen keptPen(int style)
{
    QPen pen(QColor::fromRgba(keptStyle(style).tint), 1);
    QList<qreal> dashes = keptStyle(style).dashes;
    for (qreal& d : dashes)
        d *= keptWidth;
    pen.setDashPattern(dashes);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void keepResponse(ChartModel& model, const QString& label, bool shown)
{
    const Series& response = model.series(Row::Response);
    if (response.size() < 2)
        return;
    std::vector<Series>& kept = model.overlays;
    if (kept.size() >= static_cast<std::size_t>(maxKeptRuns))
        kept.resize(maxKeptRuns - 1);
    // The style no remaining kept run wears, so that a run keeps its look
    // while others come and go.
    int style = 0;
    while (std::any_of(kept.begin(), kept.end(), [style](const Series& s) { return s.style == style; }))
        ++style;
    Series s = response;
    s.title = label;
    s.colour = keptStyle(style).tint;
    s.style = style;
    s.active = shown;
    kept.insert(kept.begin(), std::move(s));
}

void clearKeptRuns(ChartModel& model)
{
    model.overlays.clear();
}

void showKeptRuns(ChartModel& model, bool shown)
{
    for (Series& s : model.overlays)
        s.active = shown;
}

void drawKeptRuns(QPainter& p, const ChartModel& model, const PlotGeometry& geometry)
{
    if (std::none_of(model.overlays.begin(), model.overlays.end(), [](const Series& s) { return s.active; }))
        return;
    p.save();
    // As for the series: every point lies on the plot while the axes follow
    // the data, which count the kept runs.
    if (model.zoomedOrScrolled()) {
        QPainterPath clip;
        const auto outline = geometry.plotOutline();
        clip.addPolygon(QPolygonF(QList<QPointF>(outline.begin(), outline.end())));
        p.setClipPath(clip);
    }
    p.setBrush(Qt::NoBrush);
    const double z = (geometry.rowFront(Row::Response) + geometry.rowBack(Row::Response)) / 2;
    const QPointF back(z, -z);
    // Oldest first, so that the newest lies on top.
    for (auto it = model.overlays.rbegin(); it != model.overlays.rend(); ++it) {
        const Series& s = *it;
        if (!s.active || s.size() < 2)
            continue;
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(s.size()));
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::isfinite(s.xs[i]) && std::isfinite(s.ys[i]))
                line << QPointF(geometry.xPixel(s.xs[i]), geometry.yPixel(s.ys[i])) + back;
        p.setPen(keptPen(s.style));
        p.drawPolyline(line);
        line.translate(secondStroke);
        p.drawPolyline(line);
    }
    p.restore();
}

void drawKeptLegend(QPainter& p, const ChartModel& model, const ChartLayout& l)
{
    for (const LegendEntry& e : l.legend) {
        if (e.overlay < 0 || e.overlay >= static_cast<int>(model.overlays.size()))
            continue;
        const Series& s = model.overlays[static_cast<std::size_t>(e.overlay)];
        p.setPen(keptPen(s.style));
        const QLineF symbol(e.symbol.left(), e.symbol.center().y(), e.symbol.right(), e.symbol.center().y());
        p.drawLine(symbol);
        p.drawLine(symbol.translated(0, 1));
        p.setPen(QPen(Qt::black, 0));
        p.drawText(e.text, Qt::AlignLeft | Qt::AlignVCenter, e.shown);
    }
}

} // namespace asserv::chart
