// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/identificationview.h"

#include "ui/language.h"
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationtexts.h"
#include "ui/measure/labreport.h"
#include "ui/plotkit/plotaxes.h"

#include <QChartView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace asserv {

namespace {

const QColor kData(0x1f, 0x4e, 0x9c);
// The fourth number is the opacity out of 255. The fitted line is the broader one (4 against 2.5)
// and is drawn over the graphical one, so it is the more transparent: 120 against 210. Both stay
// visible where they coincide.
const QColor kGraphicalModel(0xef, 0x6c, 0x00, 210);
const QColor kFittedModel(0xe5, 0x39, 0x35, 120);
const QColor kConstruction(0x2e, 0x7d, 0x32);
const QColor kBand(0x90, 0x90, 0x90);
const QColor kPoint(0x6a, 0x1b, 0x9a);
const QColor kMarker(0x00, 0x83, 0x8f);
const QColor kResidual(0x45, 0x45, 0x45);

// Widths of a marker's pen at rest and while it is the chosen one of a focused view, see select.
constexpr qreal kMarkerWidth = 1.5;
constexpr qreal kSelectedMarkerWidth = 3;
// How far from a marker line, in pixels, a press takes it.
constexpr qreal kGrip = 6;

// Exact comparison of keys and values, in order. No tolerance is wanted: it decides whether
// residuals already drawn still belong to the fit, and a NaN value, unequal to itself, simply has
// them drawn again. What else a parameter holds is not compared.
bool sameParameters(const std::vector<measure::Parameter>& a, const std::vector<measure::Parameter>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value) return false;
    return true;
}

// An identification without its residuals (kept for the CSV, redrawn on
// every marker move: the residuals are as long as the recording).
measure::Identification withoutResiduals(const measure::Identification& id)
{
    // Copied field by field so that the long residual vector is never duplicated on the way. A
    // field added to Identification must be added here too, or the kept copy holds only its
    // default.
    measure::Identification copy;
    copy.model = id.model;
    copy.leastSquares = id.leastSquares;
    copy.inputStep = id.inputStep;
    copy.parameters = id.parameters;
    copy.construction = id.construction;
    copy.warnings = id.warnings;
    copy.rms = id.rms;
    copy.r2 = id.r2;
    copy.iterations = id.iterations;
    return copy;
}

// The samples are chosen on y alone and their indices then read t, so t must be at least as long
// as y.
QList<QPointF> thinned(const std::vector<double>& t, const std::vector<double>& y, int buckets)
{
    QList<QPointF> points;
    for (std::size_t i : drawnSamples(y, std::size_t(buckets))) points.append(QPointF(t[i], y[i]));
    return points;
}

} // namespace

IdentificationView::IdentificationView(StudyOrder order, QWidget* parent)
    : PlotView(order == StudyOrder::first ? translate("asserv::Measure", "Réponse mesurée, modèle du premier ordre")
                                          : translate("asserv::Measure", "Réponse mesurée, modèle du second ordre"),
               parent),
      order_(order)
{
    // Order matters from here on: the series are drawn in the order they are added, and the marker
    // notes below need the marker series to exist.
    chart_ = makeNumberChart();
    // The models under the data, broad and half transparent, so that the
    // recording shows through where they fit it.
    graphicalModel_ = addLine(chart_, kGraphicalModel, 2.5, true);
    fittedModel_ = addLine(chart_, kFittedModel, 4);
    data_ = addLine(chart_, kData, 1);
    // Construction lines under the markers and points (series are drawn in
    // the order they were added): as many as a construction draws.
    for (int i = 0; i < kConstructionLines; ++i) lines_.push_back(addLine(chart_, kConstruction, 1.4));
    // By reference, so that each new series lands in the array. The array is read through index(),
    // that is by the enumerator's value.
    for (QLineSeries*& m : markers_) m = addLine(chart_, kMarker, kMarkerWidth);
    points_ = addPoints(chart_, kPoint, 9);
    x_ = addValueAxis(chart_, Qt::AlignBottom, translate("asserv::Measure", "Temps (s)"));
    y_ = addValueAxis(chart_, Qt::AlignLeft, translate("asserv::Measure", "Sortie"));
    // The series made so far get their axes here. One added later has to be attached by hand, as
    // drawConstruction does for an extra line.
    attachAll(chart_, x_, y_);
    // The step instant named left of its line, where the output still rests
    // on its baseline.
    markerNotes_[index(MeasureMarker::stepInstant)] =
        note(chart_, markerSeries(MeasureMarker::stepInstant), {}, {}, QPointF(-5, -8));
    // The baseline named at the right end under its line, the final value at
    // the left end over it: where a step response leaves room.
    markerNotes_[index(MeasureMarker::baseline)] = note(chart_, markerSeries(MeasureMarker::baseline), {}, {}, QPointF(-4, 3));
    markerNotes_[index(MeasureMarker::finalValue)] =
        note(chart_, markerSeries(MeasureMarker::finalValue), {}, {}, QPointF(4, -18));
    for (ChartNote* n : markerNotes_) n->item->setBrush(kMarker.darker(130));
    QChartView* main = addChart(chart_, 3);
    keepPlotSize(main, kMinimumPlot);
    // A graphics view receives its mouse events on its viewport, so the filter goes there and not
    // on the view. Tracking delivers moves without a pressed button, which the cursor's change
    // over a marker needs.
    main->viewport()->installEventFilter(this);
    main->viewport()->setMouseTracking(true);

    residualChart_ = makeNumberChart();
    residualZero_ = addLine(residualChart_, kBand, 1);
    residuals_ = addPoints(residualChart_, kResidual, 4);
    // Without this, each point's outline would cover much of a mark only 4 wide.
    residuals_->setBorderColor(Qt::transparent);
    residualX_ = addValueAxis(residualChart_, Qt::AlignBottom, {});
    residualY_ = addValueAxis(residualChart_, Qt::AlignLeft, translate("asserv::Measure", "Résidu"));
    attachAll(residualChart_, residualX_, residualY_);
    QFont title = residualChart_->titleFont();
    residualChart_->setTitleFont(scaledFont(title, 0.85));
    // Room for its zero and a tick either side, a third of the response's
    // height or less: the response is the chart read.
    keepPlotSize(addChart(residualChart_, 1), kMinimumResidualPlot);
    // Gives the three markers their pens. As long as no values are shown, select stops after the
    // pens and leaves the text alone.
    select(MeasureMarker::stepInstant);
}

QChartView* IdentificationView::chartView() const
{
    // The response's chart is added first in the constructor, so it is the front one. There must
    // be at least one chart: eventFilter checks that before it calls this.
    return chartViews().front();
}

std::vector<QLineSeries*> IdentificationView::constructionLines() const
{
    // Only the first linesUsed_ series carry a line. The ones after them are emptied spares, kept
    // for the next construction.
    return {lines_.begin(), lines_.begin() + std::ptrdiff_t(linesUsed_)};
}

QStringList IdentificationView::noteTexts() const
{
    QStringList texts;
    for (ChartNote* n : markerNotes_)
        if (!n->item->text().isEmpty()) texts << n->item->text();
    for (std::size_t i = 0; i < notesUsed_; ++i) texts << notes_[i]->item->text();
    return texts;
}

QPointF IdentificationView::pixelOf(QPointF value) const
{
    // From chart to scene, to the view's viewport, then to this widget. data_ only tells the chart
    // which axes to use. markerNear and the drag in eventFilter go the opposite way, from viewport
    // to chart.
    const QPointF scene = chart_->mapToScene(chart_->mapToPosition(value, data_));
    const QPointF inViewport = chartView()->viewportTransform().map(scene);
    return inViewport + QPointF(chartView()->viewport()->mapTo(this, QPoint(0, 0)));
}

// The order of the steps counts. setData fixes the axes that the later steps read, and the marker
// values must be in place before drawModels and drawConstruction use them. placeMarkers comes
// after the construction because it ends by placing the notes. drawResiduals gets the caller's
// fit, since the kept copy has no residuals.
void IdentificationView::show(const measure::Signals& recorded, const measure::Segment& segment,
                              const measure::Identification& graphical,
                              const std::optional<measure::Identification>& leastSquares)
{
    timeUnit_ = recorded.timeUnit;
    outputUnit_ = recorded.outputUnit;
    units_ = identificationUnits(recorded);
    // Clamped to what the recording really holds, and the beginning is clamped to this end in
    // turn. A segment ending at 1200 in a recording of 1000 samples stops at 1000, and the range
    // can be empty but never negative.
    const std::size_t end = std::min({segment.end, recorded.time.size(), recorded.output.size()});
    setData(recorded, std::min(segment.baselineBegin, end), end);
    markerValues_[index(MeasureMarker::stepInstant)] = segment.t0;
    markerValues_[index(MeasureMarker::baseline)] = segment.baseline;
    markerValues_[index(MeasureMarker::finalValue)] = segment.finalValue;
    graphical_ = withoutResiduals(graphical);
    if (leastSquares)
        leastSquares_ = withoutResiduals(*leastSquares);
    else
        leastSquares_.reset();
    drawModels(graphical, leastSquares);
    drawResiduals(leastSquares);
    drawConstruction(graphical.construction);
    placeMarkers();
    showCharts(valuesText());
}

void IdentificationView::setData(const measure::Signals& recorded, std::size_t from, std::size_t to)
{
    const std::size_t n = to - from;
    // The size is compared first, so std::equal reads exactly n values of the source, which the
    // caller's clamping guarantees to exist.
    const auto same = [&](const std::vector<double>& kept, const std::vector<double>& source) {
        return kept.size() == n && std::equal(kept.begin(), kept.end(), source.begin() + std::ptrdiff_t(from));
    };
    // While a marker is dragged the samples usually stay the same, and this return then spares the
    // thinning. It also leaves the axes still, so the chart does not shift under the mouse.
    if (same(t_, recorded.time) && same(y_data_, recorded.output)) return;
    t_.assign(recorded.time.begin() + std::ptrdiff_t(from), recorded.time.begin() + std::ptrdiff_t(to));
    y_data_.assign(recorded.output.begin() + std::ptrdiff_t(from), recorded.output.begin() + std::ptrdiff_t(to));
    // The same parameters over other samples give other residuals, so the kept fit must be
    // forgotten here. Otherwise drawResiduals would take it as still valid and return early.
    haveFit_ = false;
    fittedParameters_.clear();
    data_->replace(thinned(t_, y_data_, kDrawnBuckets));

    // The ranges of an empty segment: 0 to 1 on both axes.
    double x0 = 0, x1 = 1, lo = 0, hi = 1;
    if (!t_.empty()) {
        x0 = t_.front();
        x1 = t_.back();
        const auto [mn, mx] = std::minmax_element(y_data_.begin(), y_data_.end());
        lo = *mn;
        hi = *mx;
    }
    // Written as a negation so that a NaN bound is caught as well as a single sample, whose first
    // and last times are equal.
    if (!(x1 > x0)) x1 = x0 + 1;
    // A constant output has no height of its own. At 5 throughout, the bounds become 4 and 6, and
    // the margin of 8 % (0.16) makes the axis run from 3.84 to 6.16.
    if (!(hi > lo)) {
        lo -= 1;
        hi += 1;
    }
    const double margin = (hi - lo) * 0.08;
    x_->setRange(x0, x1);
    y_->setRange(lo - margin, hi + margin);
    setNiceTicks(x_, niceStep(x1 - x0));
    setNiceTicks(y_, niceStep(hi - lo + 2 * margin));
    residualX_->setRange(x0, x1);
    setNiceTicks(residualX_, niceStep(x1 - x0));
    const QString unit = QString::fromStdString(outputUnit_);
    y_->setTitleText(unit.isEmpty() ? translate("asserv::Measure", "Sortie")
                                    : translate("asserv::Measure", "Sortie (%1)").arg(unit));
    const QString time = QString::fromStdString(timeUnit_.empty() ? std::string("s") : timeUnit_);
    x_->setTitleText(translate("asserv::Measure", "Temps (%1)").arg(time));
}

void IdentificationView::drawModels(const measure::Identification& graphical,
                                    const std::optional<measure::Identification>& leastSquares)
{
    // Evenly spaced times across the chart, with the corners of the
    // responses (the step instant, the end of a delay) exactly.
    const double x0 = x_->min(), x1 = x_->max();
    std::vector<double> times;
    times.reserve(kModelPoints + 4);
    for (int i = 0; i <= kModelPoints; ++i) times.push_back(x0 + (x1 - x0) * i / kModelPoints);
    // A model without its own t0 starts at the marker, and one without a delay has a single
    // corner, added twice without harm. With t0 = 0.5 and a delay of 0.2, the times 0.5 and 0.7
    // are added. A NaN fails both comparisons and never reaches the sort.
    const auto corners = [&](const measure::Identification& id) {
        const double t0 = id.parameter("t0") ? id.value("t0") : markerValue(MeasureMarker::stepInstant);
        const double delay = id.parameter("delay") ? id.value("delay") : 0;
        for (double c : {t0, t0 + delay})
            if (c > x0 && c < x1) times.push_back(c);
    };
    corners(graphical);
    if (leastSquares) corners(*leastSquares);
    // The corners were appended at the end. The line joins its points in the order given, so the
    // times must be ascending again.
    std::sort(times.begin(), times.end());

    // A null identification replaces the series with no points, so the curve of an earlier fit
    // disappears. Values that are not finite are left out one by one.
    const auto draw = [&](QLineSeries* series, const measure::Identification* id) {
        QList<QPointF> points;
        if (id) {
            try {
                const std::vector<double> y = measure::modelResponse(*id, times);
                points.reserve(qsizetype(y.size()));
                for (std::size_t i = 0; i < y.size(); ++i)
                    if (std::isfinite(y[i])) points.append(QPointF(times[i], y[i]));
            } catch (const std::exception&) {
                points.clear(); // a model that cannot be evaluated is not drawn
            }
        }
        series->replace(points);
    };
    draw(graphicalModel_, &graphical);
    draw(fittedModel_, leastSquares ? &*leastSquares : nullptr);
}

void IdentificationView::drawResiduals(const std::optional<measure::Identification>& leastSquares)
{
    // With no fit, everything kept from the last one is dropped, so that a later fit with the same
    // parameters is drawn again. The axis gets a plain range around zero.
    if (!leastSquares) {
        haveFit_ = false;
        fittedParameters_.clear();
        residual_.clear();
        residuals_->clear();
        residualZero_->clear();
        residualChart_->setTitle(translate("asserv::Measure", "Résidus : pas d'ajustement par les moindres carrés"));
        residualY_->setRange(-1, 1);
        return;
    }
    // Valid only because setData resets haveFit_ when the samples change: equal parameters then
    // mean equal samples too.
    if (haveFit_ && sameParameters(fittedParameters_, leastSquares->parameters)) return;
    haveFit_ = true;
    fittedParameters_ = leastSquares->parameters;
    // The fit's own residuals when they are those of the samples shown (the
    // window identifies the segment with its baseline); else computed here.
    if (leastSquares->residuals.size() == t_.size()) {
        residual_ = leastSquares->residuals;
    } else {
        std::vector<double> fitted;
        try {
            fitted = measure::modelResponse(*leastSquares, t_);
        } catch (const std::exception&) {
            fitted.assign(t_.size(), std::nan(""));
        }
        // Measured minus model, as the chart's title says. If the model could not be evaluated,
        // every residual is NaN, largest stays 0 and no point is drawn.
        residual_.resize(t_.size());
        for (std::size_t i = 0; i < t_.size(); ++i) residual_[i] = y_data_[i] - fitted[i];
    }
    double largest = 0;
    for (double r : residual_)
        if (std::isfinite(r)) largest = std::max(largest, std::fabs(r));
    // The thinning can pick residuals that are not finite, so they are removed after it, before
    // they reach the series.
    QList<QPointF> points = thinned(t_, residual_, kDrawnBuckets);
    points.erase(std::remove_if(points.begin(), points.end(), [](QPointF p) { return !std::isfinite(p.y()); }),
                 points.end());
    residuals_->replace(points);
    residualZero_->replace({QPointF(x_->min(), 0), QPointF(x_->max(), 0)});
    // Three ticks, the zero and a round bound either side: the labels of a
    // short chart keep their room.
    const double reach = largest > 0 ? largest * 1.15 : 1;
    // reach keeps the largest residual 15 % inside the edge, bound is the tick step. For a largest
    // of 0.9, reach is 1.035; with a bound of 1 the axis runs to ±1.035 and its ticks fall on -1,
    // 0 and 1. With no residual above zero both are 1.
    const double bound = largest > 0 ? niceStep(5 * largest) : 1; // the round value at or above the largest
    const double range = std::max(bound, reach);                   // under twice the bound: three ticks
    residualY_->setRange(-range, range);
    setNiceTicks(residualY_, bound);
    residualChart_->setTitle(translate("asserv::Measure", "Résidus des moindres carrés (mesure − modèle)"));
}

void IdentificationView::drawConstruction(const measure::Construction& construction)
{
    // Lines and notes are taken from the pools lines_ and notes_ from their beginning. The two
    // counts advance separately, as a line may have no note and each point has one too.
    std::size_t line = 0, noteCount = 0;
    const auto nextNote = [&](QAbstractSeries* series, const QString& text, QPointF at, QPointF offset) {
        if (noteCount == notes_.size()) notes_.push_back(note(chart_, series, {}, {}, offset));
        ChartNote* n = notes_[noteCount++];
        // A reused note may have belonged to another line or point, so its series, place and
        // offset are all set again. placeMarkers, which show calls next, ends with placeNotes.
        n->series = series;
        n->at = at;
        n->offset = offset;
        n->item->setBrush(QColor(0x30, 0x30, 0x30));
        if (n->item->text() != text) n->item->setText(text);
    };
    for (const measure::Construction::Line& l : construction.lines) {
        // The baseline and the final value are the markers themselves.
        if (l.label == "baseline" || l.label == "final") continue;
        if (line == lines_.size()) { // more than expected: on top of the rest
            QLineSeries* s = addLine(chart_, kConstruction, 1.4);
            s->attachAxis(x_);
            s->attachAxis(y_);
            lines_.push_back(s);
        }
        QLineSeries* s = lines_[line++];
        // Set on every use, because the same series can be a dashed band in one construction and a
        // tangent in the next. An unchanged pen is not set again.
        QPen pen(l.label == "band" ? kBand : kConstruction, l.label == "band" ? 1 : 1.4);
        if (l.label == "band") pen.setStyle(Qt::DashLine);
        if (s->pen() != pen) s->setPen(pen);
        s->replace({QPointF(l.t1, l.y1), QPointF(l.t2, l.y2)});
        const QString text = constructionLineNote(construction, l);
        // A tangent's note left of its middle, on the side the curve leaves
        // free (the response reaches each level after its tangent does).
        const QPointF offset = l.label == "tangent" ? QPointF(-6, -8) : QPointF(4, -18);
        // Anchored at the middle of the line: one from (1, 0) to (3, 10) has its note at (2, 5),
        // moved by the offset in pixels.
        if (!text.isEmpty()) nextNote(s, text, QPointF((l.t1 + l.t2) / 2, (l.y1 + l.y2) / 2), offset);
    }
    // Only the series used last time and not now need emptying. After 7 lines, a construction of 5
    // clears the indices 5 and 6; those beyond are empty already.
    for (std::size_t i = line; i < linesUsed_; ++i) lines_[i]->clear();
    linesUsed_ = line;

    QList<QPointF> points;
    // A point on or beyond the final value (an overshoot, Ta) is named above
    // it, the others below.
    const double change = markerValue(MeasureMarker::finalValue) - markerValue(MeasureMarker::baseline);
    for (const measure::Construction::Point& p : construction.points) {
        points.append(QPointF(p.t, p.y));
        // Multiplying by the change makes the test hold for falling steps as well, with a
        // tolerance of 2 % of the step. From 0 to 10, a point at 9.9 gives -1, not below -2, and
        // is named above; one at 9.7 gives -3 and is named below. With no change at all, every
        // point is named above.
        const bool beyond = (p.y - markerValue(MeasureMarker::finalValue)) * change >= -0.02 * change * change;
        nextNote(points_, constructionPointNote(construction, p), QPointF(p.t, p.y), beyond ? QPointF(8, -20) : QPointF(8, 4));
    }
    points_->replace(points);
    for (std::size_t i = noteCount; i < notesUsed_; ++i) notes_[i]->item->setText({});
    notesUsed_ = noteCount;
}

void IdentificationView::placeMarkers()
{
    // The markers span the whole axes, so they must be placed after any change of range. This
    // method emits nothing, which lets show call it without starting another identification.
    const double x0 = x_->min(), x1 = x_->max(), y0 = y_->min(), y1 = y_->max();
    const double t0 = markerValue(MeasureMarker::stepInstant);
    const double base = markerValue(MeasureMarker::baseline), fin = markerValue(MeasureMarker::finalValue);
    markerSeries(MeasureMarker::stepInstant)->replace({QPointF(t0, y0), QPointF(t0, y1)});
    markerSeries(MeasureMarker::baseline)->replace({QPointF(x0, base), QPointF(x1, base)});
    markerSeries(MeasureMarker::finalValue)->replace({QPointF(x0, fin), QPointF(x1, fin)});
    ChartNote* step = markerNotes_[index(MeasureMarker::stepInstant)];
    step->at = QPointF(t0, y0 + 0.6 * (y1 - y0));
    step->item->setText(QStringLiteral("t0 = %1 s").arg(shownNumber(t0, 3)));
    ChartNote* baseNote = markerNotes_[index(MeasureMarker::baseline)];
    baseNote->at = QPointF(x1, base);
    baseNote->item->setText(translate("asserv::Measure", "ligne de base %1").arg(shownNumber(base, 4)));
    ChartNote* finalNote = markerNotes_[index(MeasureMarker::finalValue)];
    finalNote->at = QPointF(x0, fin);
    finalNote->item->setText(translate("asserv::Measure", "valeur finale %1").arg(shownNumber(fin, 4)));
    // After the three anchors have been changed.
    placeNotes();
}

void IdentificationView::focusInEvent(QFocusEvent* event)
{
    PlotView::focusInEvent(event);
    // The chosen marker is thick only while the view has the focus, so gaining it redraws the
    // pens, as losing it does below.
    select(selected_);
}

void IdentificationView::focusOutEvent(QFocusEvent* event)
{
    PlotView::focusOutEvent(event);
    select(selected_);
}

void IdentificationView::select(MeasureMarker which)
{
    selected_ = which;
    // The chosen marker stands out while the keys move it.
    for (MeasureMarker m : {MeasureMarker::stepInstant, MeasureMarker::baseline, MeasureMarker::finalValue}) {
        QPen pen(kMarker, m == which && hasFocus() ? kSelectedMarkerWidth : kMarkerWidth);
        pen.setCapStyle(Qt::FlatCap);
        if (m != MeasureMarker::stepInstant) pen.setStyle(Qt::DashDotLine);
        markerSeries(m)->setPen(pen);
    }
    // The values text names the chosen marker and has to be rebuilt after a choice, but not while
    // a message is displayed or before any values have been shown.
    if (!message().isEmpty() || values().isEmpty()) return;
    showCharts(valuesText());
}

void IdentificationView::setMarker(MeasureMarker which, double value, bool announce)
{
    if (which == MeasureMarker::stepInstant)
        value = std::clamp(value, x_->min(), x_->max());
    else
        value = std::clamp(value, y_->min(), y_->max());
    // The value is clamped to the visible axes first, so a marker dragged out of the plot stops at
    // its edge, where it can be taken again.
    markerValues_[index(which)] = value;
    placeMarkers();
    // Last, once the marker is stored and drawn: the receiver may call show at once, which
    // overwrites the marker values. The values text is not refreshed here; show does it.
    if (announce) emit markerMoved(which, value);
}

std::optional<MeasureMarker> IdentificationView::markerNear(QPoint viewPoint) const
{
    if (values().isEmpty()) return std::nullopt; // nothing shown yet
    const QPointF scene = chartView()->mapToScene(viewPoint);
    const QPointF at = chart_->mapFromScene(scene);
    // Widened by the grip, so that a marker lying on the very edge of the plot can be taken from
    // just outside it.
    const QRectF plot = chart_->plotArea().adjusted(-kGrip, -kGrip, kGrip, kGrip);
    if (!plot.contains(at)) return std::nullopt;
    std::optional<MeasureMarker> best;
    // Starting at the grip makes it the limit: a marker farther than 6 pixels is never taken, and
    // one at exactly 6 only if it is the selected one.
    qreal bestDistance = kGrip;
    for (MeasureMarker m : {MeasureMarker::stepInstant, MeasureMarker::baseline, MeasureMarker::finalValue}) {
        const bool vertical = m == MeasureMarker::stepInstant;
        // Only one coordinate counts for each marker, the time for the step instant and the level
        // for the others. The second one is any value on its axis, here the minimum.
        const QPointF value = vertical ? QPointF(markerValue(m), y_->min()) : QPointF(x_->min(), markerValue(m));
        const QPointF p = chart_->mapToPosition(value, data_);
        const qreal d = vertical ? std::fabs(p.x() - at.x()) : std::fabs(p.y() - at.y());
        // The selected marker wins a tie, so that one on top of another can be dragged.
        if (d < bestDistance || (d == bestDistance && m == selected_)) {
            bestDistance = d;
            best = m;
        }
    }
    return best;
}

bool IdentificationView::eventFilter(QObject* watched, QEvent* event)
{
    if (chartViews().empty() || watched != chartView()->viewport()) return PlotView::eventFilter(watched, event);
    QWidget* viewport = chartView()->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        const std::optional<MeasureMarker> m = markerNear(e->position().toPoint());
        if (!m) break;
        // Taking the focus lets the arrows move the marker just clicked. It can call select with
        // the former marker through focusInEvent, so the new choice is made after it.
        setFocus(Qt::MouseFocusReason);
        dragged_ = m;
        select(*m);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (dragged_) {
            // No test of the plot area here: a drag goes on outside it, and setMarker clamps the
            // value.
            const QPointF value = chart_->mapToValue(chart_->mapFromScene(chartView()->mapToScene(e->position().toPoint())), data_);
            setMarker(*dragged_, *dragged_ == MeasureMarker::stepInstant ? value.x() : value.y(), true);
            return true;
        }
        const std::optional<MeasureMarker> m = markerNear(e->position().toPoint());
        if (m)
            viewport->setCursor(*m == MeasureMarker::stepInstant ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        else
            viewport->unsetCursor();
        // A move without a drag only changes the cursor and is passed on to the base class.
        break;
    }
    case QEvent::MouseButtonRelease:
        // Only the left button, which began the drag, ends it; releasing another one meanwhile is
        // passed on.
        if (dragged_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            dragged_.reset();
            return true;
        }
        break;
    default: break;
    }
    return PlotView::eventFilter(watched, event);
}

void IdentificationView::keyPressEvent(QKeyEvent* event)
{
    // Before the first show there is no marker to choose or move, so the keys keep their ordinary
    // effect.
    if (values().isEmpty()) return PlotView::keyPressEvent(event);
    // The digits, and on a French keyboard the keys that carry them.
    switch (event->key()) {
    case Qt::Key_1:
    case Qt::Key_Ampersand: return select(MeasureMarker::stepInstant);
    case Qt::Key_2:
    case Qt::Key_Eacute: return select(MeasureMarker::baseline);
    case Qt::Key_3:
    case Qt::Key_QuoteDbl: return select(MeasureMarker::finalValue);
    default: break;
    }
    int direction = 0;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up) direction = 1;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down) direction = -1;
    // Shift selects the small step, and the keypad flag only says where the arrow was pressed.
    // With Ctrl, Alt or another modifier the key is left to the base class.
    if (direction == 0 || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return PlotView::keyPressEvent(event);
    const bool vertical = selected_ == MeasureMarker::stepInstant;
    const bool horizontalKey = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (vertical && horizontalKey && !(event->modifiers() & Qt::ShiftModifier) && !t_.empty()) {
        // Left and Right land the step instant on the previous or next sample's time.
        const double now = markerValue(selected_);
        // Both searches need ascending times. With samples at 0, 0.1 and 0.2 and the marker at
        // 0.1, Right gives 0.2 and Left gives 0; from 0.15 they give 0.2 and 0.1. Past the first
        // or last sample the marker stays and nothing is announced, but the key is still consumed.
        const auto next = std::upper_bound(t_.begin(), t_.end(), now);
        const auto previous = std::lower_bound(t_.begin(), t_.end(), now);
        double to = now;
        if (direction > 0 && next != t_.end()) to = *next;
        if (direction < 0 && previous != t_.begin()) to = *(previous - 1);
        if (to != now) setMarker(selected_, to, true);
        return;
    }
    const double span = vertical ? x_->max() - x_->min() : y_->max() - y_->min();
    // A hundredth of the axis, or a thousandth with Shift: on a 5 s axis, 0.05 s or 0.005 s. Right
    // and Up both increase the value, so for the two levels Right raises the line.
    const double step = span / ((event->modifiers() & Qt::ShiftModifier) ? 1000 : 100);
    setMarker(selected_, markerValue(selected_) + direction * step, true);
}

QString IdentificationView::valuesText() const
{
    const auto list = [this](const measure::Identification& id, bool withInterval) {
        QStringList items;
        for (const measure::Parameter& p : id.parameters) {
            // These three are left out because the markers' sentence at the end of the text gives
            // their values.
            if (p.key == "t0" || p.key == "baseline" || p.key == "final") continue;
            const QString value = parameterValueText(p, withInterval, units_);
            // A value that does not stand is said in words, not as "= …".
            items << (p.identified() ? QStringLiteral("%1 = %2") : QStringLiteral("%1 %2")).arg(parameterSymbol(p.key), value);
        }
        return items.join(QStringLiteral(", "));
    };
    QString text;
    if (graphical_) {
        // Both strings go into one call of arg, which replaces all the places in a single pass. In
        // chained calls, a percent sign followed by a digit inside the first string could be taken
        // for a place.
        text = translate("asserv::Measure", "%1. Méthode graphique : %2.").arg(measure::modelName(graphical_->model), list(*graphical_, false));
        if (leastSquares_)
            text += QLatin1Char(' ') + translate("asserv::Measure", "Moindres carrés : %1 ; R² = %2.")
                                           .arg(list(*leastSquares_, true), shownNumber(leastSquares_->r2, 5));
    }
    // In the order of MeasureMarker's values, since index(selected_) picks the name.
    const QString names[3] = {translate("asserv::Measure", "l'instant de l'échelon"),
                              translate("asserv::Measure", "la ligne de base"),
                              translate("asserv::Measure", "la valeur finale")};
    text += QLatin1Char(' ')
            + translate("asserv::Measure", "Repères : t0 = %1, ligne de base %2, valeur finale %3. Touches 1, 2 et 3 : "
                                           "choisir l'instant de l'échelon, la ligne de base ou la valeur finale "
                                           "(choisi : %4) ; flèches : le déplacer, Maj pour un petit pas ; gauche et droite "
                                           "posent l'instant de l'échelon sur l'échantillon précédent ou suivant.")
                  .arg(shownNumber(markerValue(MeasureMarker::stepInstant), 3) + QStringLiteral(" s"),
                       shownNumber(markerValue(MeasureMarker::baseline), 4),
                       shownNumber(markerValue(MeasureMarker::finalValue), 4), names[index(selected_)]);
    return text;
}

QByteArray IdentificationView::csv() const
{
    if (!graphical_) return {};
    // The samples kept here are all those of the segment with its baseline, not the thinned points
    // of the chart. The two identifications are passed without their residuals.
    return measureCsv(t_, y_data_, *graphical_, leastSquares_, timeUnit_, units_);
}

QString IdentificationView::fileStem() const
{
    // The key is built from its data and its length, so it need not end with a null character.
    // Before the first show, the study's order gives the name instead.
    const QString model = graphical_ ? QString::fromUtf8(measure::modelKey(graphical_->model).data(),
                                                         qsizetype(measure::modelKey(graphical_->model).size()))
                                     : QString(order_ == StudyOrder::first ? "first" : "second");
    return translate("asserv::Measure", "identification-%1").arg(model);
}

} // namespace asserv
