// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement window's chart driven as a student drives it: markers
// dragged with the mouse and moved with the keys, the window's new
// identification handed back, the constructions read back as pixels.
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/identificationtexts.h"
#include "ui/measure/tests/recordedstep.h"
#include "ui/tests/pixels.h"

#include <QChartView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <memory>

using asserv::IdentificationView;
using asserv::MeasureMarker;
using asserv::measure::Model;

// QSignalSpy keeps a signal's arguments as QVariants and test rows are stored by meta-type too, so
// the marker must be a declared type for both.
Q_DECLARE_METATYPE(asserv::MeasureMarker)

namespace {

// The colours looked for in the pictures, the construction's points and the markers' lines. They
// are written out again here, so a change of the view's colours has to be made in both places or
// the pixel checks fail.
const QColor kPoint(0x6a, 0x1b, 0x9a);
const QColor kMarker(0x00, 0x83, 0x8f);

// How many columns around p, over 31 pixels, hold that colour on p's row
// or the next ones: a dashed horizontal line there fills a good part of them.
int alongRow(const QImage& image, QPointF p, QColor colour)
{
    // The result goes from 0 to 31, each column counting once even if more than one of its three
    // rows matches. The rows above and below are tried because the computed position may round to
    // the neighbour of the row drawn.
    int n = 0;
    for (int dx = -15; dx <= 15; ++dx)
        if (colourNear(image, p + QPointF(dx, 0), colour, 0) || colourNear(image, p + QPointF(dx, 1), colour, 0)
            || colourNear(image, p + QPointF(dx, -1), colour, 0))
            ++n;
    return n;
}

// The view's pixel of a value pair, through the chart's own mapping.
QPointF mapped(IdentificationView& view, QPointF value)
{
    // Goes from the value to the chart, the scene, the viewport and then the view. mapToPosition
    // needs a series to know which axes apply. The last term adds the viewport's offset, so the
    // result is in the view's own coordinates, those of its picture.
    QChart* chart = view.chart();
    const QPointF scene = chart->mapToScene(chart->mapToPosition(value, view.dataSeries()));
    return view.chartView()->viewportTransform().map(scene) + QPointF(view.chartView()->viewport()->mapTo(&view, QPoint()));
}

// The value at a viewport pixel, from the plot rectangle and the axes' ends alone.
QPointF valueAt(IdentificationView& view, QPoint viewportPixel)
{
    // Works by proportion instead of the chart's own inverse mapping, so it can check that mapping
    // independently: a pixel a quarter of the way along a plot whose axis runs from 0 to 10 is
    // 2.5. The vertical part is measured from the bottom, since pixel rows count downwards.
    QChart* chart = view.chart();
    const QPointF inChart = chart->mapFromScene(view.chartView()->mapToScene(viewportPixel));
    const QRectF plot = chart->plotArea();
    const double x = view.axisX()->min() + (inChart.x() - plot.left()) / plot.width() * (view.axisX()->max() - view.axisX()->min());
    const double y = view.axisY()->min() + (plot.bottom() - inChart.y()) / plot.height() * (view.axisY()->max() - view.axisY()->min());
    return {x, y};
}

QPoint toViewport(IdentificationView& view, QPointF viewPixel)
{
    // Mouse events take whole viewport pixels, so the position is rounded here. That's why the
    // tests compare what is emitted with valueAt() of the rounded pixel and not with the value
    // first aimed at.
    return view.chartView()->viewport()->mapFrom(&view, viewPixel.toPoint());
}

// Where the response of a first order crosses a level (the exact model inverted).
double firstOrderCrossing(const steptest::Shape& s, double baseline, double level)
{
    // Solves baseline + K·Δu·(1 − e^(−(t − t0)/τ)) = level for t. The level must be short of the
    // final one, or the logarithm has no finite value. At 1 − 1/e of the change, about 63 %, the
    // logarithm is −1 and the result is t0 + τ.
    return s.t0 - s.tau * std::log(1 - (level - baseline) / (s.gain * s.inputStep));
}

} // namespace

// Each test gets a new window from init(), and cleanup() destroys it. showStep() records a step
// and shows its identification. From there the view only announces moved markers through
// markerMoved, and a test that wants the constructions to follow must play the window's part and
// call identifyAgain() with the adjusted segment.
class IdentificationViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void draggedFinalValueMovesTheSixtyThreePercentPointToItsPixel();
    void draggedStepInstantFollowsThePointer();
    void markersChosenAndMovedWithTheKeys_data();
    void markersChosenAndMovedWithTheKeys();
    void modelsAndResidualsOverTheData();
    void withoutFitTheResidualChartSaysSo();
    void readingsSayWhatDoesNotStandAndTheGainsUnit();
    void longRecordingIsThinnedKeepingItsExtremes();

private:
    void showStep(const steptest::Shape& shape, bool fit = true);
    // The window's part: a new identification of the moved segment, shown.
    void identifyAgain(const asserv::measure::Segment& seg, bool fit = true);

    // Owns the button and the view through Qt's parent links. before_ and view_ are plain pointers
    // into it and are valid only between init() and cleanup().
    std::unique_ptr<QWidget> window_;
    QPushButton* before_ = nullptr;
    IdentificationView* view_ = nullptr;
    // This and the three members after it describe one recording and belong together.
    // identifyAgain() reads shape_.model and signals_, so both must be set before it is called.
    steptest::Shape shape_;
    asserv::measure::Signals signals_;
    asserv::measure::Segment segment_;
    steptest::Identified ids_;
};

void IdentificationViewTest::init()
{
    // Registers the type at run time as well, so that the spies can record it. Doing it again for
    // each test just returns the same id.
    qRegisterMetaType<MeasureMarker>();
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    before_ = new QPushButton(QStringLiteral("Avant"), window_.get());
    layout->addWidget(before_);
    view_ = new IdentificationView(asserv::StudyOrder::first, window_.get());
    layout->addWidget(view_, 1);
    // The size is fixed because some checks count pixels, such as the distance of 8 between two
    // points: on a much smaller chart they would lose their sense.
    window_->resize(900, 680);
    window_->show();
    window_->activateWindow();
    // Keys reach the view only in an active window. When this fails in init(), QTest skips the
    // test function.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void IdentificationViewTest::cleanup()
{
    // Runs after each test function, a failed one included, so a window left by one test can't
    // take the focus from the next.
    window_.reset();
}

void IdentificationViewTest::showStep(const steptest::Shape& shape, bool fit)
{
    shape_ = shape;
    signals_ = steptest::record(shape);
    segment_ = steptest::segmentOf(signals_, shape.t0, shape.inputStep);
    identifyAgain(segment_, fit);
}

void IdentificationViewTest::identifyAgain(const asserv::measure::Segment& seg, bool fit)
{
    // seg may be a reference to segment_ itself, as it is when showStep() calls, so this can be a
    // self-assignment. The copy is kept because the tests compare the markers with it later.
    segment_ = seg;
    ids_ = steptest::identify(signals_, seg, shape_.model, fit);
    view_->show(signals_, seg, ids_.graphical, ids_.leastSquares);
    // Lets the chart finish its pending layout and repaint, since positions and pictures are read
    // immediately afterwards.
    QCoreApplication::processEvents();
}

void IdentificationViewTest::draggedFinalValueMovesTheSixtyThreePercentPointToItsPixel()
{
    showStep({});
    // Copied now, because identifyAgain() replaces segment_ and the old values are still needed to
    // look at the old places.
    const double baseline = segment_.baseline, finalValue = segment_.finalValue;
    const QPointF oldPoint = mapped(*view_, QPointF(firstOrderCrossing(shape_, baseline, baseline + (1 - std::exp(-1.0)) * (finalValue - baseline)),
                                                    baseline + (1 - std::exp(-1.0)) * (finalValue - baseline)));
    QVERIFY(colourNear(picture(view_), oldPoint, kPoint, 2));

    // Press on the final value's line, drag it down by a tenth of the change.
    QSignalSpy moved(view_, &IdentificationView::markerMoved);
    QWidget* viewport = view_->chartView()->viewport();
    // The final value's marker is a horizontal line and can be gripped at any time shown on the
    // chart. The drop is aimed at another time as well, which must not matter: only the height
    // under the pointer counts.
    const QPoint grip = toViewport(*view_, mapped(*view_, QPointF(10, finalValue)));
    QTest::mousePress(viewport, Qt::LeftButton, {}, grip);
    QCOMPARE(view_->draggedMarker(), std::optional(MeasureMarker::finalValue));
    const QPoint target = toViewport(*view_, mapped(*view_, QPointF(9, finalValue - 0.1 * (finalValue - baseline))));
    QTest::mouseMove(viewport, target);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    QVERIFY(!view_->draggedMarker());
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).value<MeasureMarker>(), MeasureMarker::finalValue);
    const double dropped = moved.last().at(1).toDouble();
    // The height of one pixel in the output's unit, the axis span over the plot's height: a span
    // of 2 over 400 pixels makes 0.005. What is emitted must agree to a hundredth of that with the
    // pixel really used.
    const double pixelValue = (view_->axisY()->max() - view_->axisY()->min()) / view_->chart()->plotArea().height();
    QVERIFY2(std::fabs(dropped - valueAt(*view_, target).y()) < 0.01 * pixelValue,
             qPrintable(QStringLiteral("%1 emitted, %2 under the pointer").arg(dropped).arg(valueAt(*view_, target).y())));
    QCOMPARE(view_->selectedMarker(), MeasureMarker::finalValue);

    // The window identifies again with the final value set by hand.
    identifyAgain(asserv::measure::adjusted(signals_, segment_, std::nullopt, std::nullopt, dropped));
    // With the change cut to nine tenths, the level is 0.632 × 0.9 ≈ 0.569 of the old change. The
    // recorded curve reaches it about 0.84 τ after the step instead of τ, so the point has to move
    // to the left as well as down.
    const double level = baseline + (1 - std::exp(-1.0)) * (dropped - baseline);
    const QPointF expected = mapped(*view_, QPointF(firstOrderCrossing(shape_, baseline, level), level));
    const QImage after = picture(view_);
    QVERIFY2(colourNear(after, expected, kPoint, 2),
             qPrintable(QStringLiteral("no 63 %% point at (%1, %2)").arg(expected.x()).arg(expected.y())));
    // The two places must be clearly apart, or the check that the old one is now empty would prove
    // nothing.
    QVERIFY(QLineF(oldPoint, expected).length() > 8);
    QVERIFY(!colourNear(after, oldPoint, kPoint, 1));
    // The marker's line is drawn where it was dropped.
    QVERIFY(alongRow(after, mapped(*view_, QPointF(6, dropped)), kMarker) > 12);
    // The line is dashed, so a good part of the 31 columns is enough at the new height, while at
    // the old one a few stray pixels of a close colour are let through.
    QVERIFY(alongRow(after, mapped(*view_, QPointF(6, finalValue)), kMarker) < 3);
    QCOMPARE(view_->markerValue(MeasureMarker::finalValue), dropped);
}

void IdentificationViewTest::draggedStepInstantFollowsThePointer()
{
    showStep({});
    QSignalSpy moved(view_, &IdentificationView::markerMoved);
    QWidget* viewport = view_->chartView()->viewport();
    // Halfway up, the pointer is as far as can be from the two horizontal markers, so a press here
    // can take only the vertical one.
    const double middle = (segment_.baseline + segment_.finalValue) / 2;
    // Away from the marker nothing is taken.
    QTest::mousePress(viewport, Qt::LeftButton, {}, toViewport(*view_, mapped(*view_, QPointF(shape_.t0 + 1, middle))));
    QVERIFY(!view_->draggedMarker());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, toViewport(*view_, mapped(*view_, QPointF(shape_.t0 + 1, middle))));
    QVERIFY(moved.isEmpty());

    // Pressed three pixels to the side on purpose: the marker must be caught without being hit
    // exactly.
    QTest::mousePress(viewport, Qt::LeftButton, {}, toViewport(*view_, mapped(*view_, QPointF(shape_.t0, middle))) + QPoint(3, 0));
    QCOMPARE(view_->draggedMarker(), std::optional(MeasureMarker::stepInstant));
    QVERIFY(view_->hasFocus());
    // Several moves, each announced with the time under the pointer.
    double last = 0;
    for (double t : {2.2, 2.4, 2.6}) {
        const QPoint at = toViewport(*view_, mapped(*view_, QPointF(t, middle)));
        QTest::mouseMove(viewport, at);
        QVERIFY(!moved.isEmpty());
        QCOMPARE(moved.last().at(0).value<MeasureMarker>(), MeasureMarker::stepInstant);
        last = moved.last().at(1).toDouble();
        // Two tolerances: the emitted time must be that of the pointer's pixel almost exactly, but
        // only near the time asked for, as the pixel was rounded.
        QVERIFY(std::fabs(last - valueAt(*view_, at).x()) < 1e-6);
        QVERIFY(std::fabs(last - t) < 0.05);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, toViewport(*view_, mapped(*view_, QPointF(2.6, middle))));
    // One signal for each of the three moves, so neither the press nor the release may add one of
    // its own.
    QCOMPARE(moved.size(), 3);

    identifyAgain(asserv::measure::adjusted(signals_, segment_, last, std::nullopt, std::nullopt));
    const QImage after = picture(view_);
    QVERIFY(colourNear(after, mapped(*view_, QPointF(last, middle)), kMarker, 1));
    QVERIFY(!colourNear(after, mapped(*view_, QPointF(shape_.t0, middle)), kMarker, 1));
    // The note names the new instant.
    const QString note = view_->noteTexts().filter(QStringLiteral("t0 = ")).value(0);
    // value(0) gives an empty text when no note matches, so a missing note fails here with its
    // message rather than as an index out of range.
    QVERIFY2(note.contains(asserv::shownNumber(last, 3)), qPrintable(note));
}

void IdentificationViewTest::markersChosenAndMovedWithTheKeys_data()
{
    QTest::addColumn<int>("choose");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<MeasureMarker>("marker");
    QTest::addColumn<double>("direction");
    QTest::newRow("3 then Up: final value up") << int(Qt::Key_3) << int(Qt::Key_Up) << false << MeasureMarker::finalValue << 1.0;
    QTest::newRow("2 then Shift+Down: baseline down finely")
        << int(Qt::Key_2) << int(Qt::Key_Down) << true << MeasureMarker::baseline << -1.0;
    QTest::newRow("1 then Up: step later") << int(Qt::Key_1) << int(Qt::Key_Up) << false << MeasureMarker::stepInstant << 1.0;
    // On a French keyboard the top row gives & and \" without Shift, where others give 1 and 3, so
    // these characters must choose the same markers as the digits.
    QTest::newRow("& (French 1) then Down: step earlier")
        << int(Qt::Key_Ampersand) << int(Qt::Key_Down) << false << MeasureMarker::stepInstant << -1.0;
    QTest::newRow("1 then Shift+Left: step earlier finely")
        << int(Qt::Key_1) << int(Qt::Key_Left) << true << MeasureMarker::stepInstant << -1.0;
    QTest::newRow("\" (French 3) then Down: final value down")
        << int(Qt::Key_QuoteDbl) << int(Qt::Key_Down) << false << MeasureMarker::finalValue << -1.0;
}

void IdentificationViewTest::markersChosenAndMovedWithTheKeys()
{
    QFETCH(int, choose);
    QFETCH(int, arrow);
    QFETCH(bool, fine);
    QFETCH(MeasureMarker, marker);
    QFETCH(double, direction);
    showStep({});
    // The view is reached with Tab and says which keys move the markers.
    before_->setFocus();
    QTest::keyClick(before_, Qt::Key_Tab);
    QVERIFY(view_->hasFocus());
    QVERIFY(view_->accessibleDescription().contains(QStringLiteral("Touches 1, 2 et 3")));

    QSignalSpy moved(view_, &IdentificationView::markerMoved);
    // Read before any key, since the move is expected from here. Choosing a marker must select it
    // without announcing a move.
    const double start = view_->markerValue(marker);
    QTest::keyClick(view_, Qt::Key(choose));
    QCOMPARE(view_->selectedMarker(), marker);
    QVERIFY(moved.isEmpty());
    QTest::keyClick(view_, Qt::Key(arrow), fine ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.last().at(0).value<MeasureMarker>(), marker);
    const bool vertical = marker == MeasureMarker::stepInstant;
    const double span = vertical ? view_->axisX()->max() - view_->axisX()->min() : view_->axisY()->max() - view_->axisY()->min();
    // An arrow moves the marker by a hundredth of the axis shown, or a thousandth with Shift: 0.2
    // or 0.02 on a span of 20. The span is read after the key press, so the move must not rescale
    // the axis.
    const double expected = start + direction * span / (fine ? 1000 : 100);
    QVERIFY2(std::fabs(moved.last().at(1).toDouble() - expected) < 1e-9 * span,
             qPrintable(QStringLiteral("%1 instead of %2").arg(moved.last().at(1).toDouble()).arg(expected)));
    // The view moves its own marker at once, without waiting for a new identification. Nothing has
    // called identifyAgain() here, so segment_ still holds the places the other two must have
    // kept.
    QCOMPARE(view_->markerValue(marker), moved.last().at(1).toDouble());
    // The other markers stay.
    for (MeasureMarker other : {MeasureMarker::stepInstant, MeasureMarker::baseline, MeasureMarker::finalValue})
        if (other != marker) QCOMPARE(view_->markerValue(other), other == MeasureMarker::stepInstant ? segment_.t0
                                                                : other == MeasureMarker::baseline ? segment_.baseline
                                                                                                   : segment_.finalValue);
}

void IdentificationViewTest::modelsAndResidualsOverTheData()
{
    for (const steptest::Shape& shape :
         {steptest::Shape{}, steptest::Shape{.model = Model::secondOrder, .gain = 1.5, .damping = 0.3, .omega0 = 2.5},
          steptest::Shape{.model = Model::strejc, .gain = 1, .tau = 0.8, .delay = 0.3, .order = 3}}) {
        showStep(shape);
        QVERIFY(ids_.leastSquares);
        // Both models drawn over the whole chart, close to the exact response.
        for (QLineSeries* series : {view_->graphicalSeries(), view_->leastSquaresSeries()}) {
            const QList<QPointF> points = series->points();
            QVERIFY(points.size() > IdentificationView::kModelPoints);
            QCOMPARE(points.front().x(), view_->axisX()->min());
            QCOMPARE(points.back().x(), view_->axisX()->max());
            // The fit must stay within 2 % of the gain, the graphical model within 12 %, as it
            // rests on a few points read off the curve: for a gain of 1.5 that is 0.03 and 0.18.
            const double tolerance = series == view_->leastSquaresSeries() ? 0.02 : 0.12;
            for (QPointF p : points)
                QVERIFY2(std::fabs(p.y() - steptest::exactResponse(shape, p.x())) < tolerance * shape.gain,
                         qPrintable(QStringLiteral("model %1 at t = %2, exact %3").arg(p.y()).arg(p.x()).arg(steptest::exactResponse(shape, p.x()))));
        }
        // The residuals are the fit's, sample for sample.
        const QList<QPointF> residuals = view_->residualSeries()->points();
        // One residual for each sample and in the same order, which is what lets index i be used
        // for both the residuals and the recorded times below. A thinned series would fail here.
        QCOMPARE(std::size_t(residuals.size()), ids_.leastSquares->residuals.size());
        for (qsizetype i = 0; i < residuals.size(); ++i) {
            QCOMPARE(residuals[i].x(), signals_.time[std::size_t(i)]);
            QVERIFY(std::fabs(residuals[i].y() - ids_.leastSquares->residuals[std::size_t(i)]) < 1e-9);
        }
        QVERIFY(view_->residualChart()->title().contains(QStringLiteral("Résidus des moindres carrés")));
        // The construction's points each have their note.
        QCOMPARE(view_->constructionPoints()->count(), qsizetype(ids_.graphical.construction.points.size()));
        QVERIFY(view_->constructionPoints()->count() > 0);
        for (const auto& p : ids_.graphical.construction.points) {
            const QString note = asserv::constructionPointNote(ids_.graphical.construction, p);
            QVERIFY2(view_->noteTexts().contains(note), qPrintable(note));
            // The point labelled D1 is let off having its label in the note's text, but its note
            // must be among those shown like the others.
            QVERIFY(note.contains(asserv::measure::constructionLabel(p.label)) || p.label == "D1");
        }
    }
}

// The readings under the chart: a delay that comes out negative is said in
// words, with no number; the gain carries the columns' units.
void IdentificationViewTest::readingsSayWhatDoesNotStandAndTheGainsUnit()
{
    // showStep() isn't used because the units must be put on the signals between the recording and
    // the identification.
    shape_ = steptest::Shape{.model = asserv::measure::Model::firstOrderDelay, .gain = 153.5, .delay = -0.4};
    signals_ = steptest::record(shape_);
    steptest::setUnits(signals_, "tr/min", "V");
    identifyAgain(steptest::segmentOf(signals_, shape_.t0, 1), true);
    QVERIFY(!ids_.leastSquares->parameter("delay")->identified());
    const QString values = view_->values();
    QVERIFY2(values.contains(QStringLiteral("retard non identifié (négatif)")), qPrintable(values));
    QVERIFY2(!values.contains(QStringLiteral("retard =")), qPrintable(values));
    // Both methods' gains, the fitted one with its interval, in tr/min/V.
    QCOMPARE(values.count(QRegularExpression(QStringLiteral("K = [0-9,]+( ± [0-9,]+)? tr/min/V,"))), 2);
}

void IdentificationViewTest::withoutFitTheResidualChartSaysSo()
{
    showStep({});
    // There must be residuals first, so that the zero below shows they were cleared by the new
    // result.
    QVERIFY(view_->residualSeries()->count() > 0);
    identifyAgain(segment_, false);
    QCOMPARE(view_->residualSeries()->count(), 0);
    QCOMPARE(view_->leastSquaresSeries()->count(), 0);
    QVERIFY(view_->graphicalSeries()->count() > 0);
    QVERIFY(view_->residualChart()->title().contains(QStringLiteral("pas d'ajustement")));
    QVERIFY(!view_->values().contains(QStringLiteral("Moindres carrés")));
    // The fit back: its residuals again.
    identifyAgain(segment_, true);
    QCOMPARE(std::size_t(view_->residualSeries()->count()), signals_.time.size());

    // A fit handed without its residuals: the chart computes them, the same.
    identifyAgain(segment_, false);
    // ids_ has no fit at this point, so one is made apart and copied out of the temporary result.
    asserv::measure::Identification bare = *steptest::identify(signals_, segment_, shape_.model).leastSquares;
    // Kept before the residuals are cleared, as these are what the view must find again by itself
    // from the signals and the fitted model.
    const std::vector<double> expected = bare.residuals;
    bare.residuals.clear();
    view_->show(signals_, segment_, ids_.graphical, bare);
    const QList<QPointF> residuals = view_->residualSeries()->points();
    QCOMPARE(std::size_t(residuals.size()), expected.size());
    for (qsizetype i = 0; i < residuals.size(); ++i) QVERIFY(std::fabs(residuals[i].y() - expected[std::size_t(i)]) < 1e-9);
}

void IdentificationViewTest::longRecordingIsThinnedKeepingItsExtremes()
{
    steptest::Shape shape;
    shape.samples = 300001;
    shape.noise = 0.05;
    // Without the fit, which this test has no use for, as only the data series is looked at.
    showStep(shape, false);
    const QList<QPointF> drawn = view_->dataSeries()->points();
    // The bound leaves room for two points a bucket, a lowest and a highest, and one more at each
    // end. The lower bound after it checks that the curve isn't thinned to almost nothing.
    QVERIFY(drawn.size() <= 2 * IdentificationView::kDrawnBuckets + 2);
    QVERIFY(drawn.size() > IdentificationView::kDrawnBuckets);
    const auto [lo, hi] = std::minmax_element(signals_.output.begin(), signals_.output.end());
    // Compared exactly: the points drawn must be recorded samples, not averages, or a short peak
    // would lose its height on the chart.
    const auto has = [&](double y) { return std::any_of(drawn.begin(), drawn.end(), [&](QPointF p) { return p.y() == y; }); };
    QVERIFY(has(*lo));
    QVERIFY(has(*hi));
    // Times must strictly increase, so the lowest and highest of a bucket have to be drawn in the
    // order they were recorded, and a sample that is both may appear only once.
    for (qsizetype i = 1; i < drawn.size(); ++i) QVERIFY(drawn[i].x() > drawn[i - 1].x());
    QCOMPARE(drawn.front().x(), signals_.time.front());
    QCOMPARE(drawn.back().x(), signals_.time.back());
}

QTEST_MAIN(IdentificationViewTest)
#include "identificationview_test.moc"
