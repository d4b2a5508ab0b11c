#include "ui/chart/chartmodel.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace asserv::chart {

QString formatAxisLabel(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    // Anything that rounds to zero at three decimals is shown as "0", not "-0".
    if (std::abs(value) < 0.0005)
        value = 0;
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = grouped.toString(value, 'f', 3);
    const QString point = grouped.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at >= 0) {
        qsizetype end = text.size();
        while (end > at + point.size() && text[end - 1] == QLatin1Char('0'))
            --end;
        if (end == at + point.size())
            end = at;
        text.truncate(end);
    }
    return text;
}

namespace {

// Number of multiples of step lying in [min, max], with a tolerance for
// the rounding of the ends.
double multiplesIn(Range r, double step)
{
    const double first = std::ceil(r.min / step - 1e-9);
    const double last = std::floor(r.max / step + 1e-9);
    return last >= first ? last - first + 1 : 0;
}

std::vector<AxisLabel> labelsAt(Range r, double step, const QLocale& locale)
{
    std::vector<AxisLabel> out;
    const double first = std::ceil(r.min / step - 1e-9);
    const double last = std::floor(r.max / step + 1e-9);
    for (double k = first; k <= last; k += 1) {
        double v = k * step;
        if (v == 0)
            v = 0; // no negative zero
        out.push_back({v, formatAxisLabel(v, locale)});
    }
    return out;
}

std::vector<AxisLabel> single(Range r, const QLocale& locale)
{
    return {{r.min, formatAxisLabel(r.min, locale)}};
}

bool usable(Range r)
{
    return std::isfinite(r.min) && std::isfinite(r.max) && std::isfinite(r.span());
}

constexpr double leftLabelGap = 2;   // between two stacked left labels
constexpr double bottomLabelGap = 4; // between two bottom labels
constexpr double smallestBottomStep = 0.001;

} // namespace

std::vector<AxisLabel> leftAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                      const QLocale& locale)
{
    if (!usable(range))
        return {};
    if (range.degenerate())
        return single(range, locale);
    const double fit = std::max(1.0, std::floor(lengthPx / (measure.height + leftLabelGap)));
    double step = 10;
    while (multiplesIn(range, step) > fit && std::isfinite(step * 2))
        step *= 2;
    return labelsAt(range, step, locale);
}

namespace {

// The 1-2-5 sequence: m x 10^e with m in {1, 2, 5}.
struct Step125 {
    int mantissa = 1;
    int exponent = 0;
    double value() const
    {
        return exponent >= 0 ? mantissa * std::pow(10.0, exponent)
                             : mantissa / std::pow(10.0, -exponent);
    }
    void next()
    {
        if (mantissa == 1)
            mantissa = 2;
        else if (mantissa == 2)
            mantissa = 5;
        else {
            mantissa = 1;
            ++exponent;
        }
    }
    // The largest step of the sequence not above `bound` (at least 0.001).
    static Step125 atMost(double bound)
    {
        Step125 s{1, -3};
        if (!(bound > smallestBottomStep))
            return s;
        s.exponent = static_cast<int>(std::floor(std::log10(bound)));
        const double decade = Step125{1, s.exponent}.value();
        s.mantissa = bound >= 5 * decade ? 5 : bound >= 2 * decade ? 2 : 1;
        return s;
    }
};

} // namespace

std::vector<AxisLabel> bottomAxisLabels(Range range, double lengthPx, const TextMeasure& measure,
                                        const QLocale& locale)
{
    if (!usable(range))
        return {};
    if (range.degenerate())
        return single(range, locale);
    // Every label is at least one digit wide: start the search where that
    // much would fit, so that no step below it is ever laid out.
    const double digit = measure.width(QStringLiteral("0")) + bottomLabelGap;
    const double length = std::max(1.0, lengthPx);
    Step125 step = Step125::atMost(range.span() * digit / length);
    for (int guard = 0; guard < 1000; ++guard, step.next()) {
        const double s = step.value();
        if (!std::isfinite(s))
            break;
        const double count = multiplesIn(range, s);
        if (count > 1 && count * digit > length)
            continue;
        if (count > 1) {
            // The end labels are cheap to measure and usually the widest:
            // when they do not fit, no need to lay out the others.
            const double first = std::ceil(range.min / s - 1e-9) * s;
            const double last = std::floor(range.max / s + 1e-9) * s;
            const double ends = std::max(measure.width(formatAxisLabel(first, locale)),
                                         measure.width(formatAxisLabel(last, locale)));
            if (count * (ends + bottomLabelGap) > length)
                continue;
        }
        std::vector<AxisLabel> labels = labelsAt(range, s, locale);
        double widest = 0;
        for (const AxisLabel& l : labels)
            widest = std::max(widest, measure.width(l.text));
        if (labels.size() <= 1 || labels.size() * (widest + bottomLabelGap) <= length)
            return labels;
    }
    return {};
}

ChartModel::ChartModel()
{
    series_[rowIndex(Row::Setpoint)].title = QStringLiteral("consigne");
    series_[rowIndex(Row::Setpoint)].colour = setpointColour;
    series_[rowIndex(Row::Response)].title = QStringLiteral("Valeur sortie");
    series_[rowIndex(Row::Response)].colour = responseColour;
}

void ChartModel::clear(Row row)
{
    Series& s = series(row);
    s.xs.clear();
    s.ys.clear();
}

void ChartModel::setActive(Row row, bool active)
{
    series(row).active = active;
}

std::size_t ChartModel::addXY(Row row, double x, double y)
{
    Series& s = series(row);
    s.xs.push_back(x);
    s.ys.push_back(y);
    return s.xs.size() - 1;
}

int ChartModel::activeCount() const
{
    return static_cast<int>(std::count_if(series_.begin(), series_.end(),
                                          [](const Series& s) { return s.active; }));
}

Range ChartModel::dataLeftRange() const
{
    double top = -std::numeric_limits<double>::infinity();
    for (const Series& s : series_) {
        if (!s.active)
            continue;
        for (double y : s.ys)
            if (std::isfinite(y) && y > top)
                top = y;
    }
    if (!std::isfinite(top))
        return {0, 0};
    // The minimum is fixed at 0; a largest value below it would give
    // inverted ends, which are put back in order.
    return {std::min(0.0, top), std::max(0.0, top)};
}

Range ChartModel::dataBottomRange() const
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const Series& s : series_) {
        if (!s.active)
            continue;
        for (double x : s.xs) {
            if (!std::isfinite(x))
                continue;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    if (!(lo <= hi))
        return {0, 0};
    return {lo, hi};
}

Range ChartModel::leftRange() const
{
    return leftView.fixed ? *leftView.fixed : dataLeftRange();
}

Range ChartModel::bottomRange() const
{
    return bottomView.fixed ? *bottomView.fixed : dataBottomRange();
}

// ---------------------------------------------------------------------------
// Layout

double ChartLayout::xPixel(double x) const
{
    if (bottom.degenerate())
        return plot.center().x();
    return plot.left() + (x - bottom.min) / bottom.span() * plot.width();
}

double ChartLayout::yPixel(double y) const
{
    if (left.degenerate())
        return plot.center().y();
    return plot.bottom() - (y - left.min) / left.span() * plot.height();
}

double ChartLayout::xValue(double px) const
{
    return bottom.min + (px - plot.left()) / plot.width() * bottom.span();
}

double ChartLayout::yValue(double py) const
{
    return left.min + (plot.bottom() - py) / plot.height() * left.span();
}

// The first series (setpoint) lies in the back row, the second in front.
double ChartLayout::rowFront(Row row) const
{
    return row == Row::Response ? 0 : rowDepth;
}

double ChartLayout::rowBack(Row row) const
{
    return rowFront(row) + rowDepth;
}

std::array<QPointF, 4> ChartLayout::ribbon(const Series& s, Row row, std::size_t i) const
{
    const QPointF a(xPixel(s.xs[i]), yPixel(s.ys[i]));
    const QPointF b(xPixel(s.xs[i + 1]), yPixel(s.ys[i + 1]));
    const QPointF zf(rowFront(row), -rowFront(row));
    const QPointF zb(rowBack(row), -rowBack(row));
    return {a + zf, b + zf, b + zb, a + zb};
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

std::optional<std::array<QPointF, 4>> ChartLayout::visibleRibbon(const Series& s, Row row, std::size_t i) const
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
    const QPointF zf(rowFront(row), -rowFront(row));
    const QPointF zb(rowBack(row), -rowBack(row));
    return std::array<QPointF, 4>{a + zf, b + zf, b + zb, a + zb};
}

std::array<QPointF, 6> ChartLayout::plotOutline() const
{
    const double d = depth();
    return {plot.bottomLeft(),
            plot.topLeft(),
            plot.topLeft() + QPointF(d, -d),
            plot.topRight() + QPointF(d, -d),
            plot.bottomRight() + QPointF(d, -d),
            plot.bottomRight()};
}

bool ChartLayout::inPlotArea(QPointF p) const
{
    const auto o = plotOutline();
    return QPolygonF(QList<QPointF>(o.begin(), o.end())).containsPoint(p, Qt::OddEvenFill);
}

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

} // namespace

ChartLayout computeLayout(const ChartModel& model, QSizeF size, const QString& leftCaption,
                          const TextMeasure& measure, const QLocale& locale)
{
    ChartLayout l;
    l.bounds = QRectF(QPointF(0, 0), size);
    l.left = model.leftRange();
    l.bottom = model.bottomRange();
    const double fh = measure.height;
    const double inner = bevel + outerMargin;

    l.titleRect = QRectF(0, bevel + 3, 0, fh); // x placed below
    const double boxTop = l.titleRect.bottom() + 4;

    // Legend at the right, listing the active series in creation order.
    double right = size.width() - inner;
    if (model.activeCount() > 0) {
        double widest = 0;
        for (Row r : {Row::Setpoint, Row::Response})
            if (model.series(r).active)
                widest = std::max(widest, measure.width(model.series(r).title));
        const double w = legendPad + legendSymbol + legendPad + widest + legendPad + 2;
        const double h = model.activeCount() * (fh + 2) + 2 * legendPad;
        l.legendRect = QRectF(right - w, boxTop, w, h);
        double y = boxTop + legendPad;
        for (Row r : {Row::Setpoint, Row::Response}) {
            if (!model.series(r).active)
                continue;
            LegendEntry e{r, {}, {}, {}};
            const double x = l.legendRect.left() + legendPad;
            e.symbol = QRectF(x, y + fh / 2 - 4, legendSymbol, 8);
            e.text = QRectF(x + legendSymbol + legendPad, y, widest + 2, fh);
            e.hit = QRectF(l.legendRect.left() + 1, y, l.legendRect.width() - 2, fh + 2);
            l.legend.push_back(e);
            y += fh + 2;
        }
        right = l.legendRect.left() - 8;
    }

    // Left-axis caption box, text upwards.
    const double captionW = measure.width(leftCaption) + 8;
    const double captionH = fh + 4;
    const double captionLeft = inner;

    const double plotBottom = size.height() - inner - fh - tick - labelPad;
    double labelW = measure.width(QStringLiteral("0"));
    // The plot's left edge depends on the widest left label, which depends
    // on the plot's height, which depends on the depth, which depends on the
    // width: two passes settle it.
    for (int pass = 0; pass < 2; ++pass) {
        const double plotLeft = captionLeft + captionH + 4 + labelW + labelPad + tick;
        const double width = std::max(1.0, (right - plotLeft) / (1 + rowCount * depthPerRow));
        l.rowDepth = std::round(width * depthPerRow);
        const double plotTop = boxTop + l.depth();
        l.plot = QRectF(plotLeft, plotTop, width, std::max(1.0, plotBottom - plotTop));
        l.leftLabels.clear();
        double widest = 0;
        for (const AxisLabel& a : leftAxisLabels(l.left, l.plot.height(), measure, locale)) {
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
    for (const AxisLabel& a : bottomAxisLabels(l.bottom, l.plot.width(), measure, locale)) {
        const double w = measure.width(a.text);
        const double x = l.xPixel(a.value);
        l.bottomLabels.push_back({a, x, QRectF(x - w / 2, l.plot.bottom() + tick + 1, w, fh)});
    }

    l.captionBox = QRectF(captionLeft, l.plot.center().y() - captionW / 2, captionH, captionW);

    const double titleW = measure.width(QStringLiteral("TChart")) + 4;
    const double centre = l.plot.left() + (l.plot.width() + l.depth()) / 2;
    l.titleRect = QRectF(centre - titleW / 2, l.titleRect.top(), titleW, fh);
    return l;
}

// ---------------------------------------------------------------------------
// Hit-testing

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
        if (e.hit.contains(p))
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

// ---------------------------------------------------------------------------
// Pointer and wheel

QRectF ChartInteraction::zoomRect() const
{
    return QRectF(start_, current_).normalized();
}

void ChartInteraction::pressLeft(const ChartLayout& layout, QPointF p)
{
    if (drag_ != Drag::None || !layout.inPlotArea(p))
        return;
    drag_ = Drag::Zoom;
    start_ = current_ = p;
}

void ChartInteraction::pressRight(const ChartLayout& layout, QPointF p)
{
    if (drag_ != Drag::None || !layout.inPlotArea(p))
        return;
    drag_ = Drag::Pan;
    start_ = current_ = p;
}

bool ChartInteraction::move(ChartModel& model, const ChartLayout& layout, QPointF p)
{
    const QPointF previous = current_;
    current_ = p;
    switch (drag_) {
    case Drag::None:
        return false;
    case Drag::Zoom:
        return true; // the rectangle follows the pointer
    case Drag::Pan: {
        const QPointF d = p - previous;
        bool changed = false;
        // The data follows the pointer: rightwards lowers the bottom axis'
        // ends, downwards raises the left axis' ends.
        const Range b = model.bottomRange();
        if (d.x() != 0 && !b.degenerate()) {
            const double dv = -d.x() * b.span() / layout.plot.width();
            model.bottomView.fixed = Range{b.min + dv, b.max + dv};
            changed = true;
        }
        const Range v = model.leftRange();
        if (d.y() != 0 && !v.degenerate()) {
            const double dv = d.y() * v.span() / layout.plot.height();
            model.leftView.fixed = Range{v.min + dv, v.max + dv};
            changed = true;
        }
        return changed;
    }
    }
    return false;
}

bool ChartInteraction::releaseLeft(ChartModel& model, const ChartLayout& layout, QPointF p)
{
    if (drag_ != Drag::Zoom)
        return false;
    drag_ = Drag::None;
    current_ = p;
    const double dx = p.x() - start_.x();
    const double dy = p.y() - start_.y();
    if (std::abs(dx) > minimumDragPixels && std::abs(dy) > minimumDragPixels) {
        if (dx < 0) {
            undo(model);
        } else {
            const QRectF r = zoomRect();
            // An axis with equal ends maps every value to one pixel: there
            // is no range to zoom into, so it keeps following the data.
            if (!layout.bottom.degenerate())
                model.bottomView.fixed = Range{layout.xValue(r.left()), layout.xValue(r.right())};
            if (!layout.left.degenerate())
                model.leftView.fixed = Range{layout.yValue(r.bottom()), layout.yValue(r.top())};
        }
    }
    return true; // at least the rectangle goes away
}

bool ChartInteraction::releaseRight(ChartModel& model, const ChartLayout& layout, QPointF p)
{
    if (drag_ != Drag::Pan)
        return false;
    const bool changed = move(model, layout, p);
    drag_ = Drag::None;
    return changed;
}

bool ChartInteraction::wheel(ChartModel& model, int angleDelta)
{
    const Range v = model.leftRange();
    if (angleDelta == 0 || v.degenerate())
        return false;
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
