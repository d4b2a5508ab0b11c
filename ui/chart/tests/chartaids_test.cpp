// SPDX-License-Identifier: GPL-3.0-or-later
// The reading aids of the chart widget on screen: markers of a finished run
// drawn on the data in any axis ranges and removed with the series, and the
// cursor on the response moved by the pointer and by the keys.
#include "ui/chart/responsechart.h"
#include "runs.h"
#include "shownchart.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <numbers>

using asserv::ResponseChart;
using namespace asserv::chart;
using charttest::fillChart;
using charttest::Run;

Q_DECLARE_METATYPE(Run)

namespace {

// The closed forms of the runs of runs.h: first order gain 1, tau 2,
// setpoint 1000; second order gain 1, damping 0.55 (as a 32-bit real),
// natural pulsation 1, setpoint 90.
constexpr double kTau = 2;
const double kS63 = 1000 * (1 - std::exp(-1.0));
const double kZeta = 0.550000011920928955078125;
const double kDamped = std::sqrt(1 - kZeta * kZeta);
const double kT1 = std::numbers::pi / kDamped;
const double kPeak = 90 * (1 + std::exp(-std::numbers::pi * kZeta / kDamped));

Markers markersOf(Run run)
{
    Markers m;
    if (run == Run::SecondOrder) {
        m.finalValue = 90;
        m.point = Markers::Point{QPointF(kT1, kPeak), QStringLiteral("D1 = 12,6 %"), false};
        m.responseTime = 5.3;
        m.responseTimeLabel = QStringLiteral("tr5% = 5,3 s");
    } else {
        m.finalValue = 1000;
        m.point = Markers::Point{QPointF(kTau, kS63), QStringLiteral("τ = 2 s"), true};
        m.tangentEnd = QPointF(kTau, 1000);
        m.responseTime = kTau * std::log(20.0);
        m.responseTimeLabel = QStringLiteral("tr5% = 5,99 s");
    }
    return m;
}

QImage grabbed(ResponseChart& c)
{
    QCoreApplication::processEvents();
    return c.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Bounding box of the pixels of exactly one colour.
QRect boxOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

int countNear(const QImage& image, QRgb colour, QPointF centre, int radius)
{
    int n = 0;
    for (int y = int(centre.y()) - radius; y <= int(centre.y()) + radius; ++y)
        for (int x = int(centre.x()) - radius; x <= int(centre.x()) + radius; ++x)
            n += image.rect().contains(x, y) && image.pixel(x, y) == colour;
    return n;
}

// Where the chart draws a data point in the middle of the response row,
// from the layout's own mapping and depth.
QPointF expectedPixel(const ChartLayout& l, QPointF data)
{
    return {l.xPixel(data.x()) + l.rowDepth / 2, l.yPixel(data.y()) - l.rowDepth / 2};
}

void hoverAt(QWidget* w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class ChartAidsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void markersSitOnTheData_data();
    void markersSitOnTheData();
    void markersGoWithTheSeries();
    void cursorFollowsThePointer_data();
    void cursorFollowsThePointer();
    void cursorKeys_data();
    void cursorKeys();
    void gesturesStillZoomWithTheCursorShown();

private:
    ResponseChart* chart = nullptr;
};

void ChartAidsTest::init()
{
    chart = charttest::showChart();
    chart->setCursorFormat(QStringLiteral("tr/mn"), QString()); // the locale's separator
    QVERIFY(QTest::qWaitForWindowExposed(chart));
}

void ChartAidsTest::cleanup()
{
    delete chart;
    chart = nullptr;
}

void ChartAidsTest::markersSitOnTheData_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<QRectF>("zoom"); // plot fractions from the bottom left; empty: no zoom
    QTest::newRow("first order") << Run::FirstOrder << QRectF();
    QTest::newRow("first order zoomed") << Run::FirstOrder << QRectF(QPointF(0.02, 0.45), QPointF(0.45, 0.85));
    QTest::newRow("second order") << Run::SecondOrder << QRectF();
    QTest::newRow("second order zoomed") << Run::SecondOrder << QRectF(QPointF(0.05, 0.5), QPointF(0.4, 1.08));
}

void ChartAidsTest::markersSitOnTheData()
{
    QFETCH(Run, run);
    QFETCH(QRectF, zoom);
    fillChart(*chart, run);
    QCoreApplication::processEvents();
    if (!zoom.isNull()) {
        const ChartLayout l = chart->currentLayout();
        const auto at = [&](double fx, double fy) {
            return QPointF(l.plot.left() + fx * l.plot.width(), l.plot.bottom() - fy * l.plot.height()).toPoint();
        };
        const QPoint a = at(zoom.left(), zoom.top()), b = at(zoom.right(), zoom.bottom());
        QTest::mousePress(chart, Qt::LeftButton, {}, a);
        QTest::mouseMove(chart, b);
        QTest::mouseRelease(chart, Qt::LeftButton, {}, b);
        QVERIFY(chart->model().zoomedOrScrolled());
    }
    const Markers m = markersOf(run);
    chart->setMarkers(m);
    const QImage image = grabbed(*chart);
    const ChartLayout l = chart->currentLayout();

    // The marked point, at the layout's pixel for its values.
    const QPointF centre = expectedPixel(l, m.point->at);
    const QRect box = boxOf(image, markerPointColour);
    QVERIFY(!box.isEmpty());
    QVERIFY2(std::abs(box.center().x() - centre.x()) <= 1 && std::abs(box.center().y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("marker at %1,%2, expected %3,%4")
                            .arg(box.center().x()).arg(box.center().y()).arg(centre.x()).arg(centre.y())));
    // ... on the response ribbon: the run passes through it.
    QVERIFY(countNear(image, 0xFFF39C35, centre, 8) > 0);
    const Series& response = chart->model().series(Row::Response);
    if (run == Run::SecondOrder) {
        // The first peak of the data lies within a sample of the marker.
        std::size_t top = 0;
        for (std::size_t i = 0; i < response.size() && response.xs[i] < 2 * kT1; ++i)
            if (response.ys[i] > response.ys[top])
                top = i;
        QVERIFY(std::abs(response.xs[top] - kT1) <= 0.125);
        QVERIFY(std::abs(response.ys[top] - kPeak) <= 0.01 * kPeak);
    } else {
        QCOMPARE(response.xs[16], kTau);
        QVERIFY(std::abs(response.ys[16] - kS63) < 1e-9);
    }

    // The final value's dashed line and the response time's dotted line.
    const auto lineColour = [&](QPoint from, QPoint step, int n) {
        int k = 0;
        for (int i = 0; i < n; ++i, from += step)
            k += image.rect().contains(from) && image.pixel(from) == markerColour;
        return k;
    };
    const QPointF onFinal = expectedPixel(l, QPointF(l.bottom.min, m.finalValue));
    if (onFinal.y() > l.plot.top() - l.depth() && onFinal.y() < l.plot.bottom()) {
        const int n = lineColour(QPoint(int(l.plot.left() + l.rowDepth), int(onFinal.y())), QPoint(1, 0),
                                 int(l.plot.width() - l.rowDepth));
        QVERIFY2(n > l.plot.width() / 4, qPrintable(QString::number(n)));
    }
    const QPointF onTime = expectedPixel(l, QPointF(*m.responseTime, l.left.min));
    if (onTime.x() > l.plot.left() && onTime.x() < l.plot.right()) {
        const int n = lineColour(QPoint(int(onTime.x()), int(l.plot.top())), QPoint(0, 1), int(l.plot.height()));
        QVERIFY2(n > l.plot.height() / 5, qPrintable(QString::number(n)));
    }
    // Nothing of the markers outside the plot's 3D box.
    const auto o = l.plotOutline();
    const QPolygonF plotArea(QList<QPointF>(o.begin(), o.end()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!plotArea.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                QVERIFY(image.pixel(x, y) != markerColour && image.pixel(x, y) != markerPointColour);
}

void ChartAidsTest::markersGoWithTheSeries()
{
    fillChart(*chart, Run::FirstOrder);
    const QImage plain = grabbed(*chart);
    chart->setMarkers(markersOf(Run::FirstOrder));
    QVERIFY(grabbed(*chart) != plain);
    chart->clearMarkers();
    QCOMPARE(grabbed(*chart), plain);

    // A new run clears its chart: the markers go with the old points.
    chart->setMarkers(markersOf(Run::FirstOrder));
    chart->clear(Row::Response);
    chart->clear(Row::Setpoint);
    QVERIFY(!chart->markers());
    fillChart(*chart, Run::FirstOrder);
    QCOMPARE(grabbed(*chart), plain);

    // The same run on a chart that never had markers looks the same.
    ResponseChart fresh(QStringLiteral("Vitesse angulaire"));
    fillChart(fresh, Run::FirstOrder);
    fresh.resize(chart->size());
    QCOMPARE(fresh.grab().toImage().convertToFormat(QImage::Format_ARGB32), plain);
}

void ChartAidsTest::cursorFollowsThePointer_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::newRow("start") << 0 << "t = 0,000 s ; 0,00 tr/mn";
    QTest::newRow("time constant") << 16 << "t = 2,000 s ; 632,12 tr/mn";
    QTest::newRow("3,625 s") << 29 << "t = 3,625 s ; 836,75 tr/mn";
    QTest::newRow("last sample") << 191 << "t = 23,875 s ; 999,99 tr/mn";
}

void ChartAidsTest::cursorFollowsThePointer()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    QVERIFY(!chart->cursorIndex());
    const ChartLayout l = chart->currentLayout();
    const Series& s = chart->model().series(Row::Response);
    const QPointF p = expectedPixel(l, QPointF(s.xs[index], s.ys[index]));
    // A pixel or two off the point still finds it (the samples lie 2 pixels
    // apart or more along the curve).
    hoverAt(chart, (p + QPointF(0.4, 0.4)).toPoint());
    QCOMPARE(chart->cursorIndex(), std::optional<std::size_t>(index));
    QCOMPARE(chart->cursorLabel(), label);
    const QImage image = grabbed(*chart);
    QVERIFY(countNear(image, cursorColour, p, 5) >= 8);

    // Off the plot, or out of the chart, the cursor goes.
    hoverAt(chart, QPoint(3, 3));
    QVERIFY(!chart->cursorIndex());
    hoverAt(chart, p.toPoint());
    QVERIFY(chart->cursorIndex());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QVERIFY(!chart->cursorIndex());
    QVERIFY(boxOf(grabbed(*chart), cursorColour).isEmpty());
}

void ChartAidsTest::cursorKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("index"); // -1: hidden
    QTest::addColumn<QString>("label");
    QTest::newRow("Right starts at the first point") << QList<int>{Qt::Key_Right} << 0 << "t = 0,000 s ; 0,00 tr/mn";
    QTest::newRow("Left starts at the last point") << QList<int>{Qt::Key_Left} << 191
                                                   << "t = 23,875 s ; 999,99 tr/mn";
    QTest::newRow("Home then Right twice") << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right} << 2
                                           << "t = 0,250 s ; 117,50 tr/mn";
    QTest::newRow("End then Left") << QList<int>{Qt::Key_End, Qt::Key_Left} << 190 << "t = 23,750 s ; 999,99 tr/mn";
    QTest::newRow("Left stops at the first point") << QList<int>{Qt::Key_Home, Qt::Key_Left} << 0
                                                   << "t = 0,000 s ; 0,00 tr/mn";
    QTest::newRow("Right stops at the last point") << QList<int>{Qt::Key_End, Qt::Key_Right} << 191
                                                   << "t = 23,875 s ; 999,99 tr/mn";
    QTest::newRow("Escape hides it") << QList<int>{Qt::Key_End, Qt::Key_Escape} << -1 << "";
}

void ChartAidsTest::cursorKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, index);
    QFETCH(QString, label);
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    chart->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chart));
    // A click gives the chart the focus (and, too short to drag, changes no axis).
    const ChartLayout l = chart->currentLayout();
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(chart->hasFocus());
    QVERIFY(!chart->model().zoomedOrScrolled());
    for (int k : keys)
        QTest::keyClick(chart, Qt::Key(k));
    if (index < 0) {
        QVERIFY(!chart->cursorIndex());
        QVERIFY(boxOf(grabbed(*chart), cursorColour).isEmpty());
        return;
    }
    QCOMPARE(chart->cursorIndex(), std::optional<std::size_t>(index));
    QCOMPARE(chart->cursorLabel(), label);
    const Series& s = chart->model().series(Row::Response);
    const QPointF p = expectedPixel(l, QPointF(s.xs[index], s.ys[index]));
    QVERIFY(countNear(grabbed(*chart), cursorColour, p, 5) >= 8);
}

void ChartAidsTest::gesturesStillZoomWithTheCursorShown()
{
    // A zoom drag made while the cursor follows the pointer zooms as before,
    // and the cursor is drawn in the new ranges.
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    const ChartLayout before = chart->currentLayout();
    const QPoint a(int(before.plot.left() + 30), int(before.plot.top() + 20));
    const QPoint b(int(before.plot.left() + 200), int(before.plot.bottom() - 20));
    hoverAt(chart, a);
    QVERIFY(chart->cursorIndex());
    QTest::mousePress(chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(chart, b);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, b);
    QVERIFY(chart->model().bottomView.fixed && chart->model().leftView.fixed);
    QVERIFY(std::abs(chart->model().bottomView.fixed->min - before.xValue(a.x())) < 1e-9);
    QVERIFY(std::abs(chart->model().leftView.fixed->max - before.yValue(a.y())) < 1e-9);
    // A sample well inside the zoomed view.
    const ChartLayout after = chart->currentLayout();
    const Series& s = chart->model().series(Row::Response);
    std::size_t i = 0;
    while (i < s.size() && !after.plot.adjusted(8, 8, -8, -8).contains(expectedPixel(after, QPointF(s.xs[i], s.ys[i]))))
        ++i;
    QVERIFY(i < s.size());
    const QPointF p = expectedPixel(after, QPointF(s.xs[i], s.ys[i]));
    hoverAt(chart, p.toPoint());
    QCOMPARE(chart->cursorIndex(), std::optional<std::size_t>(i));
    QVERIFY(countNear(grabbed(*chart), cursorColour, p, 5) >= 8);
}

QTEST_MAIN(ChartAidsTest)
#include "chartaids_test.moc"
