// SPDX-License-Identifier: GPL-3.0-or-later
// The chart widget on screen: what it draws before and after a run, the
// redraw-once rule, and real pointer and wheel input.
#include "ui/chart/responsechart.h"
#include "runs.h"
#include "shownchart.h"

#include <QApplication>
#include <QPolygonF>
#include <QTest>
#include <QWheelEvent>

using asserv::ResponseChart;
using namespace asserv::chart;
using charttest::fillChart;
using charttest::Run;

Q_DECLARE_METATYPE(Run)

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Pixels {
    QImage image;
    explicit Pixels(const QImage& i) : image(i.convertToFormat(QImage::Format_ARGB32)) {}
    // Rows (y) of the pixels of exactly this colour inside an area.
    std::vector<int> rowsOf(QRgb colour, const QPolygonF& area) const
    {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour && area.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                    rows.push_back(y);
        return rows;
    }
    int count(QRgb colour, const QRectF& area) const
    {
        return static_cast<int>(rowsOf(colour, QPolygonF(area)).size());
    }
    // Pixels of antialiased blue text inside an area.
    int blueText(const QRectF& area) const
    {
        int n = 0;
        const QRect r = area.toAlignedRect() & image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qBlue(c) > 180 && qRed(c) < 120 && qGreen(c) < 120;
            }
        return n;
    }
    // Pixels darker than mid-grey (text) inside an area.
    int dark(const QRectF& area) const
    {
        int n = 0;
        const QRect r = area.toAlignedRect() & image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++n;
        return n;
    }
};

// Moves the pointer over the widget with no button held. Sent straight to
// the widget rather than by warping the shared X pointer, so that other
// tests on the same display cannot disturb it.
void hoverAt(QWidget* w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPolygonF plotArea(const ChartLayout& l)
{
    const auto o = l.plotOutline();
    return QPolygonF(QList<QPointF>(o.begin(), o.end()));
}

} // namespace

class ResponseChartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void drawsTheEmptyChart();
    void drawsRuns_data();
    void drawsRuns();
    void redrawsOnceAtTheNextPass();
    void hiddenChartIsDrawnWhenShown();
    void pointerGestures_data();
    void pointerGestures();
    void zoomRectangleIsShownWhileDragging();
    void hoverHighlights();

private:
    ResponseChart* chart = nullptr;
};

void ResponseChartTest::init()
{
    chart = charttest::showChart();
    QVERIFY(QTest::qWaitForWindowExposed(chart));
}

void ResponseChartTest::cleanup()
{
    delete chart;
    chart = nullptr;
}

void ResponseChartTest::drawsTheEmptyChart()
{
    QCOMPARE(chart->size(), QSize(449, 200));
    const ChartLayout l = chart->currentLayout();
    const Pixels px(chart->grab().toImage());

    // Title in blue above the plot.
    QVERIFY(px.blueText(l.titleRect) > 10);
    QVERIFY(l.titleRect.bottom() < l.plot.top());
    // The legend lists both series, each with its colour.
    QCOMPARE(l.legend.size(), std::size_t(2));
    QVERIFY(px.count(0xFF4466A3, l.legend[0].symbol) > 20);
    QVERIFY(px.count(0xFFF39C35, l.legend[1].symbol) > 20);
    QVERIFY(px.dark(l.legend[0].text) > 10 && px.dark(l.legend[1].text) > 10);
    // Caption box, walls and floor.
    QVERIFY(px.count(0xFF171313, l.captionBox) > l.captionBox.width() * l.captionBox.height() / 2);
    QVERIFY(l.captionBox.height() > l.captionBox.width()); // written upwards
    QVERIFY(px.count(0xFFFFFF80, l.bounds) > 50);
    QVERIFY(px.count(0xFFFFFFFF, QRectF(l.plot.left(), l.plot.bottom() - l.depth(), l.plot.width(), l.depth())) > 50);
    // A single "0" on each axis, at its middle, and no line at all.
    QCOMPARE(l.leftLabels.size(), std::size_t(1));
    QCOMPARE(l.leftLabels[0].label.text, QStringLiteral("0"));
    QCOMPARE(l.leftLabels[0].pixel, l.plot.center().y());
    QCOMPARE(l.bottomLabels.size(), std::size_t(1));
    QCOMPARE(l.bottomLabels[0].label.text, QStringLiteral("0"));
    QCOMPARE(l.bottomLabels[0].pixel, l.plot.center().x());
    QVERIFY(px.dark(l.leftLabels[0].rect) > 3);
    QVERIFY(px.dark(l.bottomLabels[0].rect) > 3);
    QVERIFY(px.rowsOf(0xFF4466A3, plotArea(l)).empty());
    QVERIFY(px.rowsOf(0xFFF39C35, plotArea(l)).empty());
    // Panel grey.
    QCOMPARE(px.image.pixel(3, l.bounds.height() - 4), QRgb(0xFFF0F0F0));
}

void ResponseChartTest::drawsRuns_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("leftCaption");
    QTest::newRow("first order") << Run::FirstOrder << "Vitesse angulaire";
    QTest::newRow("second order") << Run::SecondOrder << "position angulaire";
    QTest::newRow("setpoint 0") << Run::SetpointZero << "Vitesse angulaire";
    QTest::newRow("first redraw of a run") << Run::FirstRedraw << "Vitesse angulaire";
}

void ResponseChartTest::drawsRuns()
{
    QFETCH(Run, run);
    QFETCH(QString, leftCaption);
    ResponseChart c(leftCaption);
    QCOMPARE(c.leftAxisCaption(), leftCaption);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    fillChart(c, run);
    QCoreApplication::processEvents();
    const ChartLayout l = c.currentLayout();
    const Pixels px(c.grab().toImage());
    const std::vector<int> blue = px.rowsOf(0xFF4466A3, plotArea(l));
    const std::vector<int> orange = px.rowsOf(0xFFF39C35, plotArea(l));
    QVERIFY(!blue.empty());
    const auto [blueTop, blueBottom] = std::minmax_element(blue.begin(), blue.end());
    const double top = l.plot.top();
    const double d = l.depth();

    switch (run) {
    case Run::FirstOrder:
    case Run::FirstRedraw:
        // The setpoint is the axis maximum: its ribbon (back row) lies along
        // the top edge of the plot.
        QVERIFY2(*blueTop >= top - d - 1 && *blueBottom <= top - l.rowDepth + 1,
                 qPrintable(QString("%1..%2 top %3").arg(*blueTop).arg(*blueBottom).arg(top)));
        if (run == Run::FirstOrder) {
            // The response rises from the bottom edge to just under the top.
            QVERIFY(!orange.empty());
            QVERIFY2(*std::max_element(orange.begin(), orange.end()) >= l.plot.bottom() - 4,
                     qPrintable(QString("%1 %2").arg(*std::max_element(orange.begin(), orange.end())).arg(l.plot.bottom())));
            QVERIFY(*std::min_element(orange.begin(), orange.end()) <= top + 2);
        } else {
            // A single response point shows nothing.
            QVERIFY(orange.empty());
            QCOMPARE(l.bottom, (Range{0, 23}));
        }
        break;
    case Run::SecondOrder:
        // The overshoot raises the axis: the response reaches above the
        // setpoint line, which has moved down from the top edge.
        QVERIFY(!orange.empty());
        QVERIFY(*std::min_element(orange.begin(), orange.end()) < *blueTop);
        QVERIFY(*blueTop > top - d + 3);
        break;
    case Run::SetpointZero:
        // Both lines across the middle of the plot's height.
        QVERIFY(!orange.empty());
        for (int y : blue)
            QVERIFY(std::abs(y - (l.plot.center().y() - 1.5 * l.rowDepth)) <= l.rowDepth / 2 + 1.5);
        for (int y : orange)
            QVERIFY(std::abs(y - (l.plot.center().y() - 0.5 * l.rowDepth)) <= l.rowDepth / 2 + 1.5);
        QCOMPARE(l.leftLabels.size(), std::size_t(1));
        QCOMPARE(l.leftLabels[0].label.text, QStringLiteral("0"));
        break;
    case Run::None:
        break;
    }
    // Labels follow the user's locale: no label of a French chart uses a point.
    for (const PlacedLabel& p : l.leftLabels)
        QVERIFY(!p.label.text.contains(QLatin1Char('.')));
}

void ResponseChartTest::redrawsOnceAtTheNextPass()
{
    PaintCounter counter;
    QCoreApplication::processEvents();
    chart->installEventFilter(&counter);
    chart->clear(Row::Response);
    chart->clear(Row::Setpoint);
    chart->setActive(Row::Response, true);
    chart->setActive(Row::Setpoint, true);
    fillChart(*chart, Run::FirstOrder);
    QCOMPARE(counter.count, 0); // nothing is drawn by the series operations
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 1); // one whole redraw for all 216 points
    // One more point, one more redraw.
    chart->addXY(Row::Response, 24, 1000);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 2);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 2);
    chart->removeEventFilter(&counter);
}

void ResponseChartTest::hiddenChartIsDrawnWhenShown()
{
    PaintCounter counter;
    chart->hide();
    QCoreApplication::processEvents();
    chart->installEventFilter(&counter);
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 0);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QTRY_VERIFY(counter.count >= 1);
    chart->removeEventFilter(&counter);
    const Pixels px(chart->grab().toImage());
    QVERIFY(!px.rowsOf(0xFFF39C35, plotArea(chart->currentLayout())).empty());
}

void ResponseChartTest::pointerGestures_data()
{
    // A gesture is a drag (button, start and end in plot fractions, 0..1 from
    // the left and from the bottom) or a wheel turn, made after an optional
    // zoom to the plot's middle; then a later run.
    QTest::addColumn<bool>("zoomFirst");
    QTest::addColumn<int>("button"); // 0 for a wheel turn
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("wheel");
    // Expected ranges as fractions of the data ranges; an empty range means
    // the axis follows the data.
    QTest::addColumn<QRectF>("expected"); // x: bottom lo..hi, y: left lo..hi

    const QRectF follow;
    QTest::newRow("rightward drag zooms") << false << int(Qt::LeftButton) << QPointF(0.25, 0.75)
                                          << QPointF(0.75, 0.25) << 0 << QRectF(QPointF(0.25, 0.25), QPointF(0.75, 0.75));
    QTest::newRow("leftward drag undoes") << true << int(Qt::LeftButton) << QPointF(0.8, 0.8) << QPointF(0.2, 0.3)
                                          << 0 << follow;
    QTest::newRow("short drag does nothing") << false << int(Qt::LeftButton) << QPointF(0.5, 0.5)
                                             << QPointF(0.52, 0.45) << 0 << follow;
    QTest::newRow("right drag pans") << false << int(Qt::RightButton) << QPointF(0.5, 0.5) << QPointF(0.25, 0.6) << 0
                                     << QRectF(QPointF(0.25, -0.1), QPointF(1.25, 0.9));
    QTest::newRow("wheel up") << false << 0 << QPointF(0.5, 0.5) << QPointF() << 120
                              << QRectF(QPointF(0, 0.03), QPointF(1, 1.03));
    QTest::newRow("wheel down after zoom") << true << 0 << QPointF(0.5, 0.5) << QPointF() << -120
                                           << QRectF(QPointF(0.25, 0.25 - 0.015), QPointF(0.75, 0.75 - 0.015));
}

void ResponseChartTest::pointerGestures()
{
    QFETCH(bool, zoomFirst);
    QFETCH(int, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, wheel);
    QFETCH(QRectF, expected);

    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    const auto at = [&](QPointF f) {
        const ChartLayout l = chart->currentLayout();
        return QPointF(l.plot.left() + f.x() * l.plot.width(), l.plot.bottom() - f.y() * l.plot.height())
            .toPoint();
    };
    const auto drag = [&](Qt::MouseButton b, QPointF a, QPointF z) {
        const QPoint p = at(a), q = at(z);
        QTest::mousePress(chart, b, {}, p);
        QTest::mouseMove(chart, (p + q) / 2);
        QTest::mouseMove(chart, q);
        QTest::mouseRelease(chart, b, {}, q);
        QCoreApplication::processEvents();
    };
    if (zoomFirst) {
        drag(Qt::LeftButton, {0.25, 0.75}, {0.75, 0.25});
        QVERIFY(chart->model().bottomView.fixed && chart->model().leftView.fixed);
    }
    if (button != 0) {
        drag(Qt::MouseButton(button), from, to);
    } else {
        const QPoint p = at(from);
        QWheelEvent e(p, chart->mapToGlobal(p), QPoint(), QPoint(0, wheel), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &e);
        QVERIFY(e.isAccepted());
    }

    // A later run is drawn in the same ranges.
    chart->clear(Row::Response);
    chart->clear(Row::Setpoint);
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();

    const ChartLayout l = chart->currentLayout();
    // Whatever the ranges, the series are clipped to the plot: outside its
    // 3D box their colours show only in the legend symbols.
    {
        const Pixels px(chart->grab().toImage());
        QPolygonF outside(QRectF(l.bounds));
        outside = outside.subtracted(plotArea(l).translated(0, 0));
        for (const LegendEntry& e : l.legend)
            outside = outside.subtracted(QPolygonF(e.symbol.adjusted(-1, -1, 1, 1)));
        QVERIFY(px.rowsOf(0xFFF39C35, outside).empty());
        QVERIFY(px.rowsOf(0xFF4466A3, outside).empty());
    }
    // One pixel of the plot in each axis' units, for the integer pointer.
    const double xTol = 1.5 * 23.875 / l.plot.width();
    const double yTol = 1.5 * 1000 / l.plot.height();
    const auto& m = chart->model();
    if (expected.isNull()) {
        QVERIFY(!m.bottomView.fixed && !m.leftView.fixed);
        QCOMPARE(l.bottom, (Range{0, 23.875}));
        QCOMPARE(l.left, (Range{0, 1000}));
        return;
    }
    QVERIFY(m.leftView.fixed);
    QVERIFY(std::abs(l.left.min - expected.top() * 1000) <= yTol);
    QVERIFY(std::abs(l.left.max - expected.bottom() * 1000) <= yTol);
    if (expected.left() == 0 && expected.right() == 1) {
        QVERIFY(!m.bottomView.fixed);
        QCOMPARE(l.bottom, (Range{0, 23.875}));
    } else {
        QVERIFY(m.bottomView.fixed);
        QVERIFY2(std::abs(l.bottom.min - expected.left() * 23.875) <= xTol,
                 qPrintable(QString::number(l.bottom.min)));
        QVERIFY(std::abs(l.bottom.max - expected.right() * 23.875) <= xTol);
    }
}

void ResponseChartTest::zoomRectangleIsShownWhileDragging()
{
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    const ChartLayout l = chart->currentLayout();
    const QPoint a(l.plot.left() + 40, l.plot.top() + 20);
    const QPoint b(l.plot.left() + 200, l.plot.bottom() - 20);
    QTest::mousePress(chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(chart, b);
    QCoreApplication::processEvents();
    const Pixels during(chart->grab().toImage());
    // White outline along the rectangle's edges, its inside not filled.
    int white = 0;
    for (int x = a.x() + 5; x < b.x() - 5; ++x)
        white += during.image.pixel(x, a.y()) == 0xFFFFFFFF;
    QVERIFY2(white >= (b.x() - a.x() - 10) * 9 / 10, qPrintable(QString::number(white)));
    QVERIFY(during.image.pixel((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + 3) != 0xFFFFFFFF);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, b);
    QCoreApplication::processEvents();
    // Zoomed: the data range 0..23.875 no longer fits the bottom axis.
    QVERIFY(chart->currentLayout().bottom.span() < 23.875 * 0.7);
    const Pixels after(chart->grab().toImage());
    int whiteAfter = 0;
    for (int x = a.x() + 5; x < b.x() - 5; ++x)
        whiteAfter += after.image.pixel(x, a.y()) == 0xFFFFFFFF;
    QVERIFY(whiteAfter < white / 2);
}

void ResponseChartTest::hoverHighlights()
{
    fillChart(*chart, Run::FirstOrder);
    QCoreApplication::processEvents();
    const ChartLayout l = chart->currentLayout();
    const QImage plain = chart->grab().toImage();

    // Hovering a legend entry highlights it; a click on it changes nothing.
    const QPoint entry = l.legend[1].text.center().toPoint();
    hoverAt(chart, entry);
    QTRY_COMPARE(chart->hovered().kind, HoverTarget::Kind::LegendEntry);
    QCOMPARE(chart->hovered().row, Row::Response);
    QCoreApplication::processEvents();
    const QImage onLegend = chart->grab().toImage();
    QVERIFY(onLegend.copy(l.legend[1].text.toAlignedRect()) != plain.copy(l.legend[1].text.toAlignedRect()));
    QTest::mouseClick(chart, Qt::LeftButton, {}, entry);
    QCoreApplication::processEvents();
    QVERIFY(!chart->model().bottomView.fixed && !chart->model().leftView.fixed);
    QCOMPARE(chart->model().series(Row::Response).size(), std::size_t(192));

    // Hovering a response segment highlights that ribbon.
    const auto q = l.ribbon(chart->model().series(Row::Response), Row::Response, 20);
    const QPoint onRibbon = ((q[0] + q[1] + q[2] + q[3]) / 4).toPoint();
    hoverAt(chart, onRibbon);
    QTRY_COMPARE(chart->hovered().kind, HoverTarget::Kind::Segment);
    QCOMPARE(chart->hovered().row, Row::Response);
    QVERIFY(chart->hovered().index >= 18 && chart->hovered().index <= 22);
    QCoreApplication::processEvents();
    const QImage onSegment = chart->grab().toImage();
    const QRect around = QRectF(q[0], q[2]).normalized().toAlignedRect().adjusted(-3, -3, 3, 3);
    QVERIFY(onSegment.copy(around) != plain.copy(around));

    // A left-axis label.
    hoverAt(chart, l.leftLabels[1].rect.center().toPoint());
    QTRY_COMPARE(chart->hovered().kind, HoverTarget::Kind::LeftLabel);
    QCOMPARE(chart->hovered().index, std::size_t(1));

    // Back over empty panel: nothing highlighted, the picture as before.
    hoverAt(chart, QPoint(5, 195));
    QTRY_COMPARE(chart->hovered().kind, HoverTarget::Kind::None);
    QCoreApplication::processEvents();
    QCOMPARE(chart->grab().toImage(), plain);
}

QTEST_MAIN(ResponseChartTest)
#include "responsechart_test.moc"
