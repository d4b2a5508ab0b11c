// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartlayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace asserv::chart {

namespace {

// Fixed pixel measures of the chart's frame (the label measures come from
// the font).
constexpr double bevel = 1;
constexpr double outerMargin = 6;
constexpr double tick = 4;
constexpr double labelPad = 2;
constexpr double depthPerRow = 0.015; // of the plot width
constexpr double legendSymbol = 16;
constexpr double legendPad = 4;

// The title every response chart shows above its plot.
QString chartTitle()
{
    return QStringLiteral("TChart");
}

// The longest start of `text` that, followed by "…", is at most `width`
// wide ("…" alone when none is).
QString shortened(const QString& text, double width, const TextMeasure& measure)
{
    const QString ellipsis(QChar(0x2026));
    qsizetype low = 0, high = text.size();
    while (low < high) { // the longest fitting prefix, by bisection
        const qsizetype mid = (low + high + 1) / 2;
        if (measure.width(text.left(mid).trimmed() + ellipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low).trimmed() + ellipsis;
}

// Lays out the legend at the top right, listing the active series in
// creation order, then the active overlays, whose texts are shortened to
// at most overlayText wide; returns the right edge left for the plot.
double placeLegend(ChartLayout& l, const ChartModel& model, const TextMeasure& measure, double top, double right,
                   double overlayText)
{
    std::vector<LegendEntry> entries;
    for (Row r : {Row::Setpoint, Row::Response})
        if (model.series(r).active)
            entries.push_back({r, {}, {}, {}, -1, model.series(r).title});
    for (std::size_t i = 0; i < model.overlays.size(); ++i)
        if (model.overlays[i].active) {
            LegendEntry e{Row::Response, {}, {}, {}, static_cast<int>(i), model.overlays[i].title};
            if (measure.width(e.shown) > overlayText) {
                e.shown = shortened(e.shown, overlayText, measure);
                e.shortened = true;
            }
            entries.push_back(e);
        }
    if (entries.empty())
        return right;
    const double fh = measure.height;
    double widest = 0;
    for (const LegendEntry& e : entries)
        widest = std::max(widest, measure.width(e.shown));
    const double w = legendPad + legendSymbol + legendPad + widest + legendPad + 2;
    const double h = static_cast<double>(entries.size()) * (fh + 2) + 2 * legendPad;
    l.legendRect = QRectF(right - w, top, w, h);
    double y = top + legendPad;
    for (LegendEntry& e : entries) {
        const double x = l.legendRect.left() + legendPad;
        e.symbol = QRectF(x, y + fh / 2 - 4, legendSymbol, 8);
        e.text = QRectF(x + legendSymbol + legendPad, y, widest + 2, fh);
        e.hit = QRectF(l.legendRect.left() + 1, y, l.legendRect.width() - 2, fh + 2);
        l.legend.push_back(e);
        y += fh + 2;
    }
    return l.legendRect.left() - 8;
}

// Lays out the plot, its depth and the left labels between the given
// edges (`axisLeft` is where the left labels may start, `top` the top of
// the 3D box).
void placePlot(ChartLayout& l, const TextMeasure& measure, const QLocale& locale, double axisLeft, double top,
               double right, double bottom, bool roundLeftSteps)
{
    const double fh = measure.height;
    double labelW = measure.width(QStringLiteral("0"));
    // The plot's left edge depends on the widest left label, which depends
    // on the plot's height, which depends on the depth, which depends on the
    // width: two passes settle it.
    for (int pass = 0; pass < 2; ++pass) {
        const double plotLeft = axisLeft + labelW + labelPad + tick;
        const double width = std::max(1.0, (right - plotLeft) / (1 + rowCount * depthPerRow));
        l.rowDepth = std::round(width * depthPerRow);
        const double plotTop = top + l.depth();
        l.plot = QRectF(plotLeft, plotTop, width, std::max(1.0, bottom - plotTop));
        l.leftLabels.clear();
        double widest = 0;
        const std::vector<AxisLabel> labels = roundLeftSteps
                                                  ? leftAxisRoundLabels(l.left, l.plot.height(), measure, locale)
                                                  : leftAxisLabels(l.left, l.plot.height(), measure, locale);
        for (const AxisLabel& a : labels) {
            const double w = measure.width(a.text);
            widest = std::max(widest, w);
            l.leftLabels.push_back({a, 0, QRectF(0, 0, w, fh)});
        }
        if (widest <= labelW)
            break;
        labelW = widest;
    }
    for (PlacedLabel& p : l.leftLabels) {
        p.pixel = l.yPixel(p.label.value);
        p.rect.moveTopLeft(QPointF(l.plot.left() - tick - labelPad - p.rect.width(), p.pixel - fh / 2));
    }
}

void placeBottomLabels(ChartLayout& l, const TextMeasure& measure, const QLocale& locale)
{
    for (const AxisLabel& a : bottomAxisLabels(l.bottom, l.plot.width(), measure, locale)) {
        const double w = measure.width(a.text);
        const double x = l.xPixel(a.value);
        l.bottomLabels.push_back({a, x, QRectF(x - w / 2, l.plot.bottom() + tick + 1, w, measure.height)});
    }
}

// The step between the first two labels; 0 with fewer than two.
double labelStep(const std::vector<PlacedLabel>& labels)
{
    return labels.size() < 2 ? 0 : labels[1].label.value - labels[0].label.value;
}

// The fine grid between labels `step` apart: each step cut in five (in four
// for a step of 2·10^n, so that the lines fall on round values), in two
// when those lines would lie closer than minorGap pixels, none when even
// those would. Multiples of the step (the major lines) are left out.
constexpr double minorGap = 4;

std::vector<double> minorValues(Range r, double step, double pixelsPerUnit)
{
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(step) || r.degenerate() || !std::isfinite(r.span()))
        return out;
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const int mantissa = static_cast<int>(std::lround(step / decade));
    int parts = mantissa == 2 ? 4 : 5;
    if (step / parts * pixelsPerUnit < minorGap)
        parts = 2;
    if (step / parts * pixelsPerUnit < minorGap)
        return out;
    const double minor = step / parts;
    const double first = std::ceil(r.min / minor - 1e-9);
    const double last = std::floor(r.max / minor + 1e-9);
    if (last - first > 10000)
        return out;
    for (double k = first; k <= last; k += 1) {
        if (std::fmod(std::abs(k), parts) < 0.5)
            continue; // a major line
        out.push_back(k * minor);
    }
    return out;
}

// The plot and the left labels of a sheet-like chart between the given
// edges. While the user has not fixed the left axis, its top is the first
// label step strictly above the data's top (the larger of the setpoint and
// the curve's peak), so that both lie inside the plot with room for the
// setpoint's label; the widest label and the step settle in a few passes.
void placeSheetPlot(ChartLayout& l, const ChartModel& model, const TextMeasure& measure, const QLocale& locale,
                    double axisLeft, double top, double right, double bottom)
{
    const double fh = measure.height;
    const double dataTop = model.leftRange().max;
    double labelW = measure.width(QStringLiteral("0"));
    std::vector<AxisLabel> labels;
    for (int pass = 0; pass < 4; ++pass) {
        const double plotLeft = axisLeft + labelW + labelPad + tick;
        l.plot = QRectF(plotLeft, top, std::max(1.0, right - plotLeft), std::max(1.0, bottom - top));
        labels = leftAxisRoundLabels(l.left, l.plot.height(), measure, locale);
        bool settled = true;
        if (!model.leftView.fixed && labels.size() >= 2) {
            const double step = labels[1].value - labels[0].value;
            const double above = (std::floor(dataTop / step + 1e-9) + 1) * step;
            if (above != l.left.max) {
                l.left.max = above;
                settled = false;
            }
        }
        double widest = 0;
        for (const AxisLabel& a : labels)
            widest = std::max(widest, measure.width(a.text));
        if (widest > labelW) {
            labelW = widest;
            settled = false;
        }
        if (settled)
            break;
    }
    l.leftLabels.clear();
    for (const AxisLabel& a : labels) {
        const double w = measure.width(a.text);
        const double y = l.yPixel(a.value);
        l.leftLabels.push_back({a, y, QRectF(l.plot.left() - tick - labelPad - w, y - fh / 2, w, fh)});
    }
}

} // namespace

ChartLayout computeSheetLayout(const ChartModel& model, QSizeF size, const QString& leftCaption,
                               const SheetLook& look, const TextMeasure& measure, const QLocale& locale)
{
    ChartLayout l;
    l.sheet = true;
    l.bounds = QRectF(QPointF(0, 0), size);
    l.left = model.leftRange();
    l.bottom = model.bottomRange();
    l.rowDepth = 0;
    const double fh = measure.height;
    const double inner = bevel + outerMargin;
    const double titleTop = bevel + 3;
    // Half a label above the plot and beside it, so that the end labels
    // are not cut.
    const double plotTop = titleTop + fh + 4 + fh / 2;
    const double lastLabel = measure.width(formatAxisLabel(l.bottom.max, locale));
    const double right = size.width() - inner - lastLabel / 2;
    const double plotBottom = size.height() - inner - fh - 2 - fh - tick - labelPad;

    const double captionW = measure.width(leftCaption) + 8;
    const double captionH = fh + 4;
    placeSheetPlot(l, model, measure, locale, inner + captionH + 4, plotTop, right, plotBottom);
    placeBottomLabels(l, measure, locale);
    l.captionBox = QRectF(inner, l.plot.center().y() - captionW / 2, captionH, captionW);

    l.minorLeft = minorValues(l.left, labelStep(l.leftLabels), l.plot.height() / l.left.span());
    l.minorBottom = minorValues(l.bottom, labelStep(l.bottomLabels), l.plot.width() / l.bottom.span());

    l.bottomCaption = look.bottomCaption;
    const double bottomW = measure.width(look.bottomCaption) + 4;
    l.bottomCaptionRect = QRectF(l.plot.right() - bottomW, l.plot.bottom() + tick + 1 + fh + 2, bottomW, fh);

    // The setpoint's label just above its line, at the left where the
    // response is still low; below it when the line is too near the top.
    const Series& setpoint = model.series(Row::Setpoint);
    l.setpointLabel = look.setpointLabel;
    if (setpoint.active && setpoint.size() > 0 && !look.setpointLabel.isEmpty()) {
        const double y = l.yPixel(setpoint.ys.back());
        if (y >= l.plot.top() && y <= l.plot.bottom()) {
            const double w = measure.width(look.setpointLabel) + 4;
            QRectF r(l.plot.left() + 6, y - 2 - fh, w, fh);
            if (r.top() < l.plot.top())
                r.moveTop(y + 2);
            l.setpointLabelRect = r;
        }
    }

    l.title = look.title;
    const double titleW = std::min(measure.width(l.title) + 4, size.width() - 2 * inner);
    l.titleRect = QRectF(l.plot.center().x() - titleW / 2, titleTop, titleW, fh);
    l.titleRect.moveLeft(std::clamp(l.titleRect.left(), inner, size.width() - inner - titleW));
    return l;
}

namespace {

ChartLayout layoutWithLegend(const ChartModel& model, QSizeF size, const QString& leftCaption,
                             const TextMeasure& measure, const QLocale& locale, bool roundLeftSteps,
                             double overlayText)
{
    ChartLayout l;
    l.bounds = QRectF(QPointF(0, 0), size);
    l.left = model.leftRange();
    l.bottom = model.bottomRange();
    const double fh = measure.height;
    const double inner = bevel + outerMargin;
    const double titleTop = bevel + 3;
    const double boxTop = titleTop + fh + 4;

    const double right = placeLegend(l, model, measure, boxTop, size.width() - inner, overlayText);

    // Left-axis caption box, text upwards, at the left edge.
    const double captionW = measure.width(leftCaption) + 8;
    const double captionH = fh + 4;
    const double captionLeft = inner;

    const double plotBottom = size.height() - inner - fh - tick - labelPad;
    placePlot(l, measure, locale, captionLeft + captionH + 4, boxTop, right, plotBottom, roundLeftSteps);
    placeBottomLabels(l, measure, locale);

    l.captionBox = QRectF(captionLeft, l.plot.center().y() - captionW / 2, captionH, captionW);

    // The title, centred over the 3D box.
    l.title = chartTitle();
    const double titleW = measure.width(l.title) + 4;
    const double centre = l.plot.left() + (l.plot.width() + l.depth()) / 2;
    l.titleRect = QRectF(centre - titleW / 2, titleTop, titleW, fh);
    return l;
}

} // namespace

ChartLayout computeLayout(const ChartModel& model, QSizeF size, const QString& leftCaption,
                          const TextMeasure& measure, const QLocale& locale, bool roundLeftSteps)
{
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    const bool kept = std::any_of(model.overlays.begin(), model.overlays.end(), [](const Series& s) { return s.active; });
    ChartLayout l = layoutWithLegend(model, size, leftCaption, measure, locale, roundLeftSteps, unlimited);
    if (!kept)
        return l;
    // The kept runs' texts may take what leaves the plot its share of the
    // width it has without them; the layout is made again, narrower each
    // time, until it does (the labels' widths may change with the ranges).
    ChartModel bare = model;
    bare.overlays.clear();
    const double wanted =
        keptLegendPlotShare * layoutWithLegend(bare, size, leftCaption, measure, locale, roundLeftSteps, unlimited).plot.width();
    double seriesText = 0;
    for (Row r : {Row::Setpoint, Row::Response})
        if (model.series(r).active)
            seriesText = std::max(seriesText, measure.width(model.series(r).title));
    double overlayText = unlimited;
    for (int pass = 0; pass < 4 && l.plot.width() < wanted; ++pass) {
        double widest = 0;
        for (const LegendEntry& e : l.legend)
            widest = std::max(widest, measure.width(e.shown));
        // Narrowing the legend by d widens the plot by d over its depth factor.
        const double excess = (wanted - l.plot.width()) * (1 + rowCount * depthPerRow) + 1;
        overlayText = std::max({seriesText, measure.width(QString(QChar(0x2026))), widest - excess});
        l = layoutWithLegend(model, size, leftCaption, measure, locale, roundLeftSteps, overlayText);
    }
    return l;
}

} // namespace asserv::chart
