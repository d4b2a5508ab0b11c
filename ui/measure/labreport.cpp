// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/labreport.h"

#include "ui/language.h"
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationtexts.h"
#include "ui/plotkit/numbers.h"
#include "ui/sheet/exercisesheet.h"
#include "ui/sheet/sheetpaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace asserv {

namespace {

// A model's response at the samples, empty when it cannot be evaluated.
std::vector<double> responseOrNothing(const measure::Identification& id, std::span<const double> t)
{
    // A model that throws must not cost the user the whole document: the empty vector becomes
    // blank cells in the CSV and an empty path in the report.
    try {
        return measure::modelResponse(id, t);
    } catch (const std::exception&) {
        return {};
    }
}

// One cell of the CSV's header. The unit is appended before the test for commas and quotes, so a
// comma in the unit is quoted too. Inner quotes are doubled: a"b becomes "a""b".
QByteArray headerName(const QString& name, const std::string& unit)
{
    QString text = name;
    if (!unit.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(unit));
    // A comma inside a name would split the column.
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text.toUtf8();
}

// The model and each method's parameters, with their units, as comment lines.
QByteArray modelComments(const measure::Identification& graphical,
                         const std::optional<measure::Identification>& leastSquares, const IdentificationUnits& units)
{
    const QString output = QString::fromStdString(units.output);
    // The units that depend on the recording are settled here: the gain combines output and input,
    // the levels are in the output's unit, the slope in that unit per second. Other keys have a
    // unit that parameterUnit knows from the key alone.
    const auto unitOf = [&](const std::string& key) {
        if (key == "gain") return measure::gainUnit(units.output, units.input, units.inputColumn);
        if (key == "baseline" || key == "final") return output;
        if (key == "slope") return output.isEmpty() ? QString() : output + QStringLiteral("/s");
        return measure::parameterUnit(key);
    };
    const auto line = [&](const measure::Identification& id) {
        QStringList items;
        for (const measure::Parameter& p : id.parameters) {
            if (p.status != measure::ParameterStatus::identified) {
                items << QStringLiteral("%1 %2").arg(measure::parameterName(p.key), measure::parameterStatusText(p.status));
                continue;
            }
            const QString unit = unitOf(p.key);
            items << QStringLiteral("%1 = %2%3").arg(measure::parameterName(p.key), QString::fromUtf8(csvNumber(p.value)),
                                                     unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
        }
        if (id.leastSquares) items << QStringLiteral("R² = %1").arg(QString::fromUtf8(csvNumber(id.r2)));
        return QStringLiteral("# ") +
               translate("asserv::Measure", "%1 : %2").arg(measure::methodName(id.leastSquares), items.join(QStringLiteral(" ; "))) +
               QLatin1Char('\n');
    };
    // The model's name and the input step are read from the graphical identification alone and
    // head the lines of both methods, so both must come from the same model and the same step.
    QString text = QStringLiteral("# ") + translate("asserv::Measure", "Modèle : %1").arg(measure::modelName(graphical.model)) +
                   QLatin1Char('\n');
    text += QStringLiteral("# ") +
            translate("asserv::Measure", "Échelon d'entrée Δu = %1").arg(QString::fromUtf8(csvNumber(graphical.inputStep))) +
            QLatin1Char('\n');
    text += line(graphical);
    if (leastSquares) text += line(*leastSquares);
    return text.toUtf8();
}

} // namespace

QByteArray measureCsv(std::span<const double> t, std::span<const double> y, const measure::Identification& graphical,
                      const std::optional<measure::Identification>& leastSquares, const std::string& timeUnit,
                      const IdentificationUnits& units)
{
    const std::string& outputUnit = units.output;
    // The shorter of the two spans sets the number of rows, so that neither is read past its end.
    const std::size_t n = std::min(t.size(), y.size());
    const std::vector<double> model = responseOrNothing(graphical, t.first(n));
    const std::vector<double> fitted = leastSquares ? responseOrNothing(*leastSquares, t.first(n)) : std::vector<double>();
    QByteArray out;
    // An estimate to spare reallocations, not a limit: the array still grows if the rows are
    // longer.
    out.reserve(qsizetype(n) * 80 + 600);
    out += modelComments(graphical, leastSquares, units);
    // The order of these five names must stay that of the cells written in the loop below.
    out += headerName(translate("asserv::Measure", "temps"), timeUnit.empty() ? std::string("s") : timeUnit) + ','
           + headerName(translate("asserv::Measure", "sortie"), outputUnit) + ','
           + headerName(translate("asserv::Measure", "modèle méthode graphique"), outputUnit) + ','
           + headerName(translate("asserv::Measure", "modèle moindres carrés"), outputUnit) + ','
           + headerName(translate("asserv::Measure", "résidu"), outputUnit) + '\n';
    // Gives an empty cell when the model has no value at i or a value that is not finite. The
    // commas are written by the loop in either case, so each row keeps its five columns.
    const auto number = [](const std::vector<double>& v, std::size_t i) {
        return i < v.size() && std::isfinite(v[i]) ? csvNumber(v[i]) : QByteArray();
    };
    for (std::size_t i = 0; i < n; ++i) {
        out += csvNumber(t[i]);
        out += ',';
        out += csvNumber(y[i]);
        out += ',';
        out += number(model, i);
        out += ',';
        out += number(fitted, i);
        out += ',';
        // The residual needs a fitted value, hence the same test as in number: an output of 2
        // against a fit of 1.5 gives 0.5, and no fit leaves the cell empty.
        if (i < fitted.size() && std::isfinite(fitted[i])) out += csvNumber(y[i] - fitted[i]);
        out += '\n';
    }
    return out;
}

std::vector<std::size_t> drawnSamples(std::span<const double> y, std::size_t buckets)
{
    std::vector<std::size_t> kept;
    const std::size_t n = y.size();
    // Each bucket may yield two samples, so up to this length thinning would save nothing. Past
    // it, each bucket holds at least two samples, so none of the runs below is empty.
    if (n <= 2 * buckets) {
        kept.resize(n);
        for (std::size_t i = 0; i < n; ++i) kept[i] = i;
        return kept;
    }
    kept.reserve(2 * buckets + 2);
    // Pushed directly, since add compares with kept.back() and needs a first element.
    kept.push_back(0);
    // Indices arrive in increasing order or repeated, so comparing with the last one is enough to
    // drop duplicates: a flat run, or a first or last sample that is also an extreme.
    const auto add = [&](std::size_t i) {
        if (i != kept.back()) kept.push_back(i);
    };
    for (std::size_t b = 0; b < buckets; ++b) {
        // Multiplying before dividing spreads the remainder over the runs and leaves no gap
        // between them: 10 samples in 4 buckets are cut at 0, 2, 5, 7 and 10.
        const std::size_t from = n * b / buckets, to = n * (b + 1) / buckets;
        std::size_t lo = from, hi = from;
        for (std::size_t i = from; i < to; ++i) {
            // Strict comparisons keep the earliest of equal values; in a flat run lo and hi both
            // stay at from.
            if (y[i] < y[lo]) lo = i;
            if (y[i] > y[hi]) hi = i;
        }
        // The two extremes are added in time order, whichever comes first, so that the drawn line
        // does not run backwards.
        add(std::min(lo, hi));
        add(std::max(lo, hi));
    }
    add(n - 1);
    return kept;
}

namespace {

std::pair<std::span<const double>, std::span<const double>> segmentSamples(const measure::Signals& recorded,
                                                                           const measure::Segment& segment)
{
    // The end is clamped to both vectors, then the start to the end, so end − from cannot wrap
    // around. A segment beyond the recording gives empty spans. The spans are views: the recording
    // must outlive them.
    const std::size_t end = std::min({segment.end, recorded.time.size(), recorded.output.size()});
    const std::size_t from = std::min(segment.baselineBegin, end);
    return {std::span<const double>(recorded.time).subspan(from, end - from),
            std::span<const double>(recorded.output).subspan(from, end - from)};
}

// Checked before the document is made, then written whole.
QString saved(const QString& path, const std::function<QByteArray()>& bytes)
{
    // The document comes as a function, not as bytes, so a path that cannot be written is reported
    // without the cost of making it. The empty string returned at the end means success.
    if (const std::optional<QString> failure = sheet::checkWritable(path)) return *failure;
    const std::optional<QString> failure = sheet::saveWhole(path, bytes());
    return failure ? *failure : QString();
}

} // namespace

QString writeMeasureCsv(const QString& path, const measure::Signals& recorded, const measure::Segment& segment,
                        const measure::Identification& graphical,
                        const std::optional<measure::Identification>& leastSquares)
{
    const auto [t, y] = segmentSamples(recorded, segment);
    // The lambda holds references to the locals and arguments here, which is sound because saved
    // calls it before returning.
    return saved(path, [&] { return measureCsv(t, y, graphical, leastSquares, recorded.timeUnit, identificationUnits(recorded)); });
}

QRectF freeNoteBox(QPointF spot, QSizeF size, bool above, const QRectF& paper, std::span<const QPolygonF> curves,
                   std::span<const QRectF> placed, double gap)
{
    // Three tests, cheapest first: the curve's bounds, then a vertex inside the box, then a
    // segment cutting one of its edges. The last catches a long segment that goes right through
    // the box with no vertex in it.
    const auto crossesCurve = [&](const QRectF& box) {
        for (const QPolygonF& curve : curves) {
            // (A flat curve's bounds have no height: widened to meet the box.)
            if (!curve.boundingRect().adjusted(-1, -1, 1, 1).intersects(box)) continue;
            for (qsizetype i = 0; i < curve.size(); ++i) {
                if (box.contains(curve[i])) return true;
                if (i == 0) continue;
                const QLineF segment(curve[i - 1], curve[i]);
                const QLineF edges[4] = {QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
                                         QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft())};
                for (const QLineF& edge : edges)
                    if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
            }
        }
        return false;
    };
    // A box is free when it lies wholly on the paper, meets no curve and overlaps no note placed
    // before it.
    const auto free = [&](const QRectF& box) {
        if (!paper.contains(box) || crossesCurve(box)) return false;
        for (const QRectF& other : placed)
            if (other.intersects(box)) return false;
        return true;
    };
    // Shifts a box by the least amount that brings it onto the paper. For a paper from 0 to 100
    // and a box 30 wide, the left edge is held between 0 and 70. The inner std::max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow, when the box
    // is larger than the paper; it then starts at the paper's left or top.
    const auto inside = [&](QRectF box) {
        box.moveLeft(std::clamp(box.left(), paper.left(), std::max(paper.left(), paper.right() - size.width())));
        box.moveTop(std::clamp(box.top(), paper.top(), std::max(paper.top(), paper.bottom() - size.height())));
        return box;
    };
    // The corner of a box on a side of the point, `reach` gaps away.
    const auto place = [&](int side, int vertical, double reach) {
        // Side and vertical are −1, 0 or 1, zero centring the box on the point along that axis; y
        // grows downwards. With the point at (50, 50), a box of 20 by 6, a gap of 2 and reach 1,
        // side 1 and vertical −1 put the corner at (52, 42), so the box ends 2 above the point.
        const double d = gap * reach;
        const double x = side > 0 ? spot.x() + d : side < 0 ? spot.x() - d - size.width() : spot.x() - size.width() / 2;
        const double y = vertical < 0 ? spot.y() - d - size.height() : vertical > 0 ? spot.y() + d : spot.y() - size.height() / 2;
        return QRectF(QPointF(x, y), size);
    };
    const int first = above ? -1 : 1;
    const QRectF preferred = place(1, first, 1);
    // Nearness comes before side: all eight places are tried at one distance before the next. Each
    // is tried as it stands, then moved onto the paper and tested again, because the move may push
    // it over a curve or another note.
    for (double reach : {1.0, 2.5, 5.0, 9.0}) {
        const int sides[][2] = {{1, first},  {-1, first}, {1, -first}, {-1, -first},
                                {0, first},  {0, -first}, {1, 0},      {-1, 0}};
        for (const auto& s : sides) {
            const QRectF box = place(s[0], s[1], reach);
            if (free(box)) return box;
            const QRectF moved = inside(box); // kept inside the paper
            if (free(moved)) return moved;
        }
    }
    // Nothing is free: the note is kept, at its first choice of place, even though it may cover a
    // curve or another note.
    return inside(preferred);
}

// ---------------------------------------------------------------- the report

namespace {

using sheet::at;
using sheet::font;
using sheet::kMarginMm;
using sheet::kPageHeightMm;
using sheet::kPageWidthMm;
using sheet::mm;
using sheet::pen;

// Colours are 0xAARRGGBB, opaque here. The models' inks are masked where they are used to lower
// the alpha alone: 0xFFEF6C00 & 0xD0FFFFFF gives 0xD0EF6C00.
constexpr QRgb kDataInk = 0xFF1F4E9C;
constexpr QRgb kGraphicalInk = 0xFFEF6C00;
constexpr QRgb kFittedInk = 0xFFC62828;
constexpr QRgb kConstructionInk = 0xFF2E7D32;
constexpr QRgb kBandInk = 0xFF909090;
constexpr QRgb kPointInk = 0xFF6A1B9A;
constexpr QRgb kMarkerInk = 0xFF00838F;

// The path through samples, at most two points per tenth of a millimetre
// of paper (the least and greatest of each run), so that a long recording
// keeps its spread without a path of a million points.
QPainterPath curvePath(const sheet::PaperPlot& plot, std::span<const double> t, std::span<const double> y)
{
    QPainterPath path;
    const std::size_t n = std::min(t.size(), y.size());
    // Only the values are thinned, but the kept indices serve t as well. A plot 160 mm wide has
    // 1600 buckets, hence at most 3202 points however long the recording.
    for (std::size_t i : drawnSamples(y.first(n), std::size_t(plot.widthMm() * 10))) {
        // A value that is not finite is left out and its neighbours are joined by a straight line.
        // The first point kept, not the first sample, opens the path.
        if (!std::isfinite(y[i])) continue;
        const QPointF p = plot.toPage(t[i], y[i]);
        if (path.elementCount() == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

// A model drawn at evenly spaced times over the plot, with its corners.
QPainterPath modelPath(const sheet::PaperPlot& plot, const measure::Identification& id, double x0, double x1)
{
    std::vector<double> times;
    constexpr int kPoints = 800;
    for (int i = 0; i <= kPoints; ++i) times.push_back(x0 + (x1 - x0) * i / kPoints);
    // The response may bend sharply at the step and at the end of the delay. Without these exact
    // times the corner would be cut between two grid points, which are 25 ms apart over a span of
    // 20 s. A model without a delay gives t0 twice, which draws nothing more.
    if (const measure::Parameter* t0 = id.parameter("t0")) {
        const double delay = id.parameter("delay") ? id.value("delay") : 0;
        for (double c : {t0->value, t0->value + delay})
            if (c > x0 && c < x1) times.push_back(c);
    }
    // The corners were appended at the end; unsorted, the path would jump back in time to reach
    // them.
    std::sort(times.begin(), times.end());
    return curvePath(plot, times, responseOrNothing(id, times));
}

// One entry of the legend: a stroke 8 mm long, 1 mm above the text's baseline, then the text. The
// pen goes back to black because it colours text too.
void drawSample(QPainter& p, double xMm, double yMm, const QPen& linePen, const QString& text)
{
    p.setPen(linePen);
    p.drawLine(at(xMm, yMm - 1), at(xMm + 8, yMm - 1));
    p.setPen(Qt::black);
    p.drawText(at(xMm + 10, yMm), text);
}

} // namespace

QByteArray labReportPdf(const LabReportContent& c)
{
    const QString modelText = measure::modelName(c.graphical.model);
    const QString title = translate("asserv::Measure", "Identification d'une réponse indicielle : %1").arg(modelText);
    const QChar decimalMark = shownLocale().decimalPoint().front();
    // The painter works in the page's device units: mm() and at() convert from millimetres, in
    // which the layout is written.
    return sheet::a4Pdf(title, [&](QPainter& p, QPdfWriter&) {
        const double left = kMarginMm;
        const double right = kPageWidthMm - kMarginMm;
        p.setPen(Qt::black);
        p.setFont(font(14, true));
        p.drawText(at(left, 20), title);
        p.setFont(font(9));
        p.drawText(at(left, 27), translate("asserv::Measure", "Enregistrement : %1").arg(c.recordingName));
        p.drawText(at(left, 32),
                   translate("asserv::Measure", "Échelon à t0 = %1 s, Δu = %2 ; ligne de base %3, valeur finale %4.")
                       .arg(shownNumber(c.segment.t0, 4), shownNumber(c.graphical.inputStep, 4),
                            shownNumber(c.segment.baseline, 4), shownNumber(c.segment.finalValue, 4)));

        // The curve on millimetre paper.
        const auto [t, y] = segmentSamples(c.recording, c.segment);
        // The axes of an empty segment, for which front() and the extremes do not exist. The page
        // is still made, with an empty grid.
        double x0 = 0, x1 = 1, lo = 0, hi = 1;
        if (!t.empty()) {
            x0 = t.front();
            x1 = t.back();
            const auto [mn, mx] = std::minmax_element(y.begin(), y.end());
            lo = *mn;
            hi = *mx;
        }
        // Five per cent on each side: outputs from 0 to 10 ask for −0.5 to 10.5. The floor keeps
        // the margin above zero for a constant recording.
        const double margin = std::max(hi - lo, 1e-12) * 0.05;
        const sheet::PaperPlot plot = sheet::PaperPlot::fitting(left + 14, 44, x0, x1, 16, lo - margin, hi + margin, 10);
        const QString unit = QString::fromStdString(c.recording.outputUnit);
        const QString timeUnit = QString::fromStdString(c.recording.timeUnit.empty() ? std::string("s") : c.recording.timeUnit);
        sheet::drawPaper(p, plot, QStringLiteral("t (%1)").arg(timeUnit),
                         unit.isEmpty() ? translate("asserv::Measure", "sortie")
                                        : translate("asserv::Measure", "sortie (%1)").arg(unit),
                         decimalMark);
        const QRectF paper(at(plot.leftMm, plot.topMm), at(plot.leftMm + plot.widthMm(), plot.bottomMm()));
        // The clipping, the brush and the smoothing hold for the plot only. Without the matching
        // restore, the legend and the table under the paper would be clipped away.
        p.save();
        p.setClipRect(paper);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // The limits of the grid, from its divisions and not from the data, so that markers and
        // models run across the whole paper.
        const double px0 = plot.xFrom, px1 = plot.xFrom + plot.xDivisions * plot.xStep;
        const double py0 = plot.yFrom, py1 = plot.yFrom + plot.yDivisions * plot.yStep;
        // Markers and constructions under the curves.
        p.setPen(pen(kMarkerInk, 0.25, Qt::DashDotLine));
        p.drawLine(plot.toPage(c.segment.t0, py0), plot.toPage(c.segment.t0, py1));
        p.drawLine(plot.toPage(px0, c.segment.baseline), plot.toPage(px1, c.segment.baseline));
        p.drawLine(plot.toPage(px0, c.segment.finalValue), plot.toPage(px1, c.segment.finalValue));
        for (const measure::Construction::Line& l : c.graphical.construction.lines) {
            // These two levels are already drawn as markers, from the segment's values.
            if (l.label == "baseline" || l.label == "final") continue;
            p.setPen(l.label == "band" ? pen(kBandInk, 0.2, Qt::DashLine) : pen(kConstructionInk, 0.3));
            p.drawLine(plot.toPage(l.t1, l.y1), plot.toPage(l.t2, l.y2));
        }
        // The models broad and half transparent under the recording.
        const QPainterPath graphicalPath = modelPath(plot, c.graphical, px0, px1);
        p.setPen(pen(kGraphicalInk & 0xD0FFFFFF, 0.45, Qt::DashLine));
        p.drawPath(graphicalPath);
        // Stays empty without a fit, and then adds no polygon to the curves the notes avoid.
        QPainterPath fittedPath;
        if (c.leastSquares) {
            fittedPath = modelPath(plot, *c.leastSquares, px0, px1);
            p.setPen(pen(kFittedInk & 0x80FFFFFF, 0.8));
            p.drawPath(fittedPath);
        }
        // The curves, which the notes keep clear of.
        std::vector<QPolygonF> curves;
        // Draws with the pen set by the caller and records the same line as an obstacle for the
        // notes.
        const auto drawCurve = [&](const QPainterPath& path) {
            p.drawPath(path);
            for (const QPolygonF& part : path.toSubpathPolygons()) curves.push_back(part);
        };
        // Thin and drawn last, so that the recording stays visible over the broader models where
        // they coincide.
        p.setPen(pen(kDataInk, 0.2));
        drawCurve(curvePath(plot, t, y));
        // The models are already painted; here they only join the obstacles. The cast gives both
        // pointers the same type, which the braced list needs.
        for (const QPainterPath* model : {&graphicalPath, static_cast<const QPainterPath*>(&fittedPath)})
            for (const QPolygonF& part : model->toSubpathPolygons()) curves.push_back(part);
        // The constructions' points, their notes on a white ground.
        p.setFont(font(6.5));
        // Measured for the PDF's device: metrics for the screen's resolution would give boxes that
        // do not match the page's units.
        const QFontMetricsF noteMetrics(p.font(), p.device());
        std::vector<QRectF> placed;
        // Each box is recorded once chosen, so the order of calls is an order of priority: the
        // points' notes come first and those of the lines take what room is left. An empty text
        // takes no room.
        const auto noteAt = [&](QPointF spot, const QString& text, bool above) {
            if (text.isEmpty()) return;
            // The extra millimetre leaves half of one on each side of the centred text.
            const QSizeF size(noteMetrics.horizontalAdvance(text) + mm(1), noteMetrics.height());
            // Beside its point, inside the paper, clear of the curves and the other notes.
            const QRectF box = freeNoteBox(spot, size, above, paper, curves, placed, mm(1.2));
            placed.push_back(box);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter, text);
        };
        const double change = c.segment.finalValue - c.segment.baseline;
        for (const measure::Construction::Point& point : c.graphical.construction.points) {
            const QPointF spot = plot.toPage(point.t, point.y);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(kPointInk));
            p.drawEllipse(spot, mm(0.7), mm(0.7));
            // Divided by change², the test reads: the point has covered at least 98 % of the
            // change. From 0 to 10, y = 9.9 gives −1 ≥ −2, a note above; y = 6.3 gives −37, a note
            // under. Using the product handles falling steps and needs no division when the change
            // is zero.
            noteAt(spot, constructionPointNote(c.graphical.construction, point), (point.y - c.segment.finalValue) * change >= -0.02 * change * change);
        }
        for (const measure::Construction::Line& l : c.graphical.construction.lines)
            noteAt(plot.toPage((l.t1 + l.t2) / 2, (l.y1 + l.y2) / 2), constructionLineNote(c.graphical.construction, l), true);
        p.restore();

        // What each line is.
        double yMm = plot.bottomMm() + 9;
        // From here down yMm is a cursor in millimetres, the baseline of the text last written.
        // Each block moves it on, so a longer table pushes down what follows.
        p.setFont(font(8));
        drawSample(p, left, yMm, pen(kDataInk, 0.25), translate("asserv::Measure", "mesure"));
        // Same ink, mask, width and dashes as the curve in the plot: a change to one must be made
        // to the other.
        drawSample(p, left + 32, yMm, pen(kGraphicalInk & 0xD0FFFFFF, 0.45, Qt::DashLine),
                   translate("asserv::Measure", "modèle, méthode graphique"));
        drawSample(p, left + 92, yMm, pen(kFittedInk & 0x80FFFFFF, 0.8), translate("asserv::Measure", "modèle, moindres carrés"));
        drawSample(p, left + 148, yMm, pen(kConstructionInk, 0.3), translate("asserv::Measure", "constructions"));

        // The table.
        yMm += 9;
        const std::vector<IdentificationRow> rows =
            identificationRows(c.graphical, c.leastSquares, c.graphical.inputStep, identificationUnits(c.recording));
        const double col1 = left + 62, col2 = left + 122, rowHeight = 5.5;
        p.setFont(font(9, true));
        p.drawText(at(col1, yMm), graphicalColumnTitle());
        p.drawText(at(col2, yMm), leastSquaresColumnTitle());
        p.setPen(pen(0xFF909090, 0.2));
        p.drawLine(at(left, yMm + 1.6), at(right, yMm + 1.6));
        p.setFont(font(9));
        for (const IdentificationRow& r : rows) {
            // Advanced before drawing, so the first row falls under the titles and the cursor ends
            // on the last row, 16.5 mm lower after three rows.
            yMm += rowHeight;
            // Set again for each row, since the rule drawn under the row before left the pen grey.
            p.setPen(Qt::black);
            p.drawText(at(left, yMm), r.name);
            p.drawText(at(col1, yMm), r.graphical);
            p.drawText(at(col2, yMm), r.leastSquares);
            p.setPen(pen(0xFFD0D0D0, 0.15));
            p.drawLine(at(left, yMm + 1.6), at(right, yMm + 1.6));
        }

        // Why Strejc's row of the table, under the table.
        if (const QString why = strejcChoiceText(c.graphical.construction); !why.isEmpty()) {
            const QRectF room(at(left, yMm + 2), at(right, yMm + 14));
            p.setPen(Qt::black);
            p.drawText(room, Qt::TextWordWrap, why);
            // The text wraps to an unknown number of lines, so its real bottom is measured, in
            // device units, and divided by mm(1) to bring the cursor back to millimetres.
            yMm = p.boundingRect(room, Qt::TextWordWrap, why).bottom() / mm(1);
        }

        // The warnings.
        const QStringList warnings = warningLines(c.graphical, c.leastSquares);
        yMm += 9;
        p.setPen(Qt::black);
        p.setFont(font(10, true));
        p.drawText(at(left, yMm), warnings.isEmpty() ? translate("asserv::Measure", "Aucun avertissement.")
                                                     : translate("asserv::Measure", "Avertissements"));
        p.setFont(font(9));
        // Warnings stop 14 mm above the page's edge, which keeps them off the footer, whose
        // baseline is at 8 mm.
        const double bottom = kPageHeightMm - 14;
        for (const QString& w : warnings) {
            const QRectF room(at(left + 4, yMm + 2), at(right, bottom));
            // Measured before it is drawn, so that no warning is cut in the middle. The first that
            // does not fit ends the list, even if a later one is shorter.
            const QRectF used = p.boundingRect(room, Qt::TextWordWrap, QStringLiteral("• ") + w);
            if (used.bottom() > mm(bottom)) break; // a page: what does not fit is left out
            p.drawText(room, Qt::TextWordWrap, QStringLiteral("• ") + w);
            yMm = used.bottom() / mm(1);
        }

        p.setFont(font(8));
        const QString footer = translate("asserv::Measure", "Étude asservissement — compte rendu d'identification");
        const QFontMetricsF metrics(p.font(), p.device());
        // Centred by hand: drawText at a point starts the text there, so half its width is taken
        // off the middle of the page.
        p.drawText(QPointF(mm(kPageWidthMm / 2) - metrics.horizontalAdvance(footer) / 2, mm(kPageHeightMm - 8)), footer);
    });
}

QString writeLabReport(const QString& path, const LabReportContent& content)
{
    // The content holds references, not copies: the recording, the segment and the identifications
    // must live until this returns, the PDF being painted within the call.
    return saved(path, [&] { return labReportPdf(content); });
}

} // namespace asserv
