// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's cursor with the real pointer: the one that follows the
// pointer leaves nothing behind when the pointer leaves the chart or drags
// on it (the chart is then pixel for pixel what it was), and the one placed
// with the keys stays until Escape or a click on another control; the
// pointer resting on a shortened legend entry shows its whole text.
//
// The pointer moves for real (QTest::mouseMove without a button moves the
// X pointer): enter and leave events come from the platform as a user's
// would. Presses, drags and releases are QTest's.
#include "ui/chart/keptruns.h"
#include "ui/chart/responsechart.h"
#include "runs.h"
#include "shownchart.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <algorithm>

using asserv::ResponseChart;
using namespace asserv::chart;
using charttest::fillChart;
using charttest::Run;

namespace {

QImage grabbed(ResponseChart& c)
{
    QCoreApplication::processEvents();
    return c.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool showsCursorColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == cursorColour)
                return true;
    return false;
}

// Where the chart draws response point i (middle of its row).
QPoint pixelOf(ResponseChart& c, std::size_t i)
{
    const ChartLayout l = c.currentLayout();
    const Series& s = c.model().series(Row::Response);
    return QPointF(l.xPixel(s.xs[i]) + l.rowDepth / 2, l.yPixel(s.ys[i]) - l.rowDepth / 2).toPoint();
}

// A point of the plot at fractions of its width and height from its top left.
QPoint inPlot(ResponseChart& c, double fx, double fy)
{
    const ChartLayout l = c.currentLayout();
    return QPointF(l.plot.left() + fx * l.plot.width(), l.plot.top() + fy * l.plot.height()).toPoint();
}

} // namespace

// The helpers below check as they go: the test ends at their first failure.
#define CHECKED(call)                                                                                             \
    do {                                                                                                          \
        call;                                                                                                     \
        if (QTest::currentTestFailed())                                                                           \
            return;                                                                                               \
    } while (false)

class ChartCursorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hoverLeavesNoTrace_data();
    void hoverLeavesNoTrace();
    void gesturesLeaveNoTrace_data();
    void gesturesLeaveNoTrace();
    void keyCursorStaysUntilEscape();
    void keyCursorGoesOnAClickElsewhere();
    void shortenedLegendEntryShowsItsTitle();

private:
    // Puts the real pointer on the chart at p and waits until the chart
    // has followed it.
    void hover(QPoint p);
    // Takes the real pointer off the chart: onto the window beside it, or
    // off the window.
    void leave(bool offTheWindow);
    void focusChart();

    QWidget* window = nullptr;
    ResponseChart* chart = nullptr;
    QLineEdit* edit = nullptr;
};

void ChartCursorTest::init()
{
    // The window's chart, with a control below it to click on.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    window = new QWidget;
    window->setGeometry(40, 40, 520, 280);
    chart = new ResponseChart(QStringLiteral("Vitesse angulaire"), window);
    chart->setGeometry(24, 20, ResponseChart::designWidth, ResponseChart::designHeight);
    chart->setCursorFormat(QStringLiteral("tr/mn"), QString());
    edit = new QLineEdit(window);
    edit->setGeometry(24, 240, 100, 22);
    fillChart(*chart, Run::FirstOrder);
    QCursor::setPos(1200, 1000); // off the window
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The chart, first in the tab order, has the focus: the tests give it
    // when they need it.
    edit->setFocus();
    QVERIFY(!chart->hasFocus());
    QTRY_VERIFY(!chart->underMouse());
}

void ChartCursorTest::cleanup()
{
    delete window;
    window = nullptr;
}

void ChartCursorTest::hover(QPoint p)
{
    QTest::mouseMove(chart, p);
    QTRY_VERIFY(chart->underMouse());
    const std::optional<std::size_t> expected = nearestPoint(chart->model().series(Row::Response),
                                                             chart->currentLayout(), p);
    QTRY_COMPARE(chart->cursorIndex(), expected);
}

void ChartCursorTest::leave(bool offTheWindow)
{
    if (offTheWindow)
        QTest::mouseMove(window, QPoint(window->width() + 200, window->height() + 200));
    else
        QTest::mouseMove(window, QPoint(window->width() - 10, window->height() - 10));
    QTRY_VERIFY(!chart->underMouse());
}

void ChartCursorTest::focusChart()
{
    // A click off the plot: too short to drag, it only gives the focus.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(chart->hasFocus());
    QVERIFY(!chart->model().zoomedOrScrolled());
}

void ChartCursorTest::hoverLeavesNoTrace_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("offTheWindow");
    QTest::newRow("to the window") << false << false;
    QTest::newRow("off the window") << false << true;
    QTest::newRow("focused, to the window") << true << false;
    QTest::newRow("focused, off the window") << true << true;
}

void ChartCursorTest::hoverLeavesNoTrace()
{
    QFETCH(bool, focused);
    QFETCH(bool, offTheWindow);
    if (focused)
        CHECKED(focusChart());
    const QImage before = grabbed(*chart);
    QVERIFY(!showsCursorColour(before));

    for (std::size_t i : {4, 16, 29, 120}) {
        CHECKED(hover(pixelOf(*chart, i)));
        QVERIFY(showsCursorColour(grabbed(*chart)));
    }
    CHECKED(leave(offTheWindow));
    QVERIFY(!chart->cursorIndex());
    QCOMPARE(grabbed(*chart), before);
}

void ChartCursorTest::gesturesLeaveNoTrace_data()
{
    QTest::addColumn<Qt::MouseButton>("button"); // of the first gesture
    QTest::newRow("zoom, undo") << Qt::LeftButton;
    QTest::newRow("pan, undo") << Qt::RightButton;
}

void ChartCursorTest::gesturesLeaveNoTrace()
{
    QFETCH(Qt::MouseButton, button);
    CHECKED(focusChart()); // the gestures give the chart the focus: so does the picture before them
    const QImage before = grabbed(*chart);

    // The gesture, started with the cursor shown: the cursor goes as the
    // pointer drags.
    const QPoint a = inPlot(*chart, 0.2, 0.2), b = inPlot(*chart, 0.6, 0.7);
    CHECKED(hover(a));
    QVERIFY(showsCursorColour(grabbed(*chart)));
    QTest::mousePress(chart, button, {}, a);
    QTest::mouseMove(chart, (a + b) / 2);
    QVERIFY(!chart->cursorIndex());
    QTest::mouseMove(chart, b);
    QVERIFY(!chart->cursorIndex());
    QVERIFY(!showsCursorColour(grabbed(*chart)));
    QTest::mouseRelease(chart, button, {}, b);
    QVERIFY(chart->model().zoomedOrScrolled());
    QVERIFY(!showsCursorColour(grabbed(*chart)));

    // The undo, a left drag leftwards, started with the cursor shown again.
    const QPoint c = inPlot(*chart, 0.7, 0.3), d = inPlot(*chart, 0.3, 0.7);
    CHECKED(hover(c));
    QVERIFY(chart->cursorIndex());
    QTest::mousePress(chart, Qt::LeftButton, {}, c);
    QTest::mouseMove(chart, d);
    QVERIFY(!chart->cursorIndex());
    QTest::mouseRelease(chart, Qt::LeftButton, {}, d);
    QVERIFY(!chart->model().zoomedOrScrolled());

    CHECKED(leave(false));
    QVERIFY(!chart->cursorIndex());
    QCOMPARE(grabbed(*chart), before);
}

void ChartCursorTest::keyCursorStaysUntilEscape()
{
    CHECKED(focusChart());
    const QImage before = grabbed(*chart);
    QTest::keyClick(chart, Qt::Key_End);
    QTest::keyClick(chart, Qt::Key_Left);
    const std::optional<std::size_t> placed(190);
    QCOMPARE(chart->cursorIndex(), placed);
    const QImage withCursor = grabbed(*chart);
    QVERIFY(showsCursorColour(withCursor));

    // The pointer's cursor takes its place while the pointer is on the
    // plot, and gives it back when the pointer leaves.
    CHECKED(hover(pixelOf(*chart, 16)));
    QVERIFY(chart->cursorIndex() != placed);
    CHECKED(leave(true));
    QCOMPARE(chart->cursorIndex(), placed);
    QCOMPARE(grabbed(*chart), withCursor);

    // A zoom and its undo keep it.
    const QPoint a = inPlot(*chart, 0.5, 0.05), b = inPlot(*chart, 0.98, 0.5);
    CHECKED(hover(a));
    QTest::mousePress(chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(chart, b);
    QCOMPARE(chart->cursorIndex(), placed);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, b);
    QVERIFY(chart->model().zoomedOrScrolled());
    QCOMPARE(chart->cursorIndex(), placed);
    const QPoint c = inPlot(*chart, 0.7, 0.3), d = inPlot(*chart, 0.3, 0.7);
    CHECKED(hover(c));
    QTest::mousePress(chart, Qt::LeftButton, {}, c);
    QTest::mouseMove(chart, d);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, d);
    QVERIFY(!chart->model().zoomedOrScrolled());
    CHECKED(leave(false));
    QCOMPARE(chart->cursorIndex(), placed);
    QCOMPARE(grabbed(*chart), withCursor);

    // Escape takes it away.
    QTest::keyClick(chart, Qt::Key_Escape);
    QVERIFY(!chart->cursorIndex());
    QCOMPARE(grabbed(*chart), before);
    // ... and the pointer's cursor no longer falls back on it.
    CHECKED(hover(pixelOf(*chart, 16)));
    CHECKED(leave(true));
    QVERIFY(!chart->cursorIndex());
    QCOMPARE(grabbed(*chart), before);
}

void ChartCursorTest::keyCursorGoesOnAClickElsewhere()
{
    const QImage before = grabbed(*chart); // the focus is on the line edit
    CHECKED(focusChart());
    QTest::keyClick(chart, Qt::Key_Home);
    QCOMPARE(chart->cursorIndex(), std::optional<std::size_t>(0));
    // Tabbing away keeps it: the keyboard user looks at it from elsewhere.
    QTest::keyClick(chart, Qt::Key_Tab);
    QVERIFY(!chart->hasFocus());
    QCOMPARE(chart->cursorIndex(), std::optional<std::size_t>(0));
    // A click on another control takes it away.
    CHECKED(focusChart());
    QCOMPARE(chart->cursorIndex(), std::optional<std::size_t>(0));
    QTest::mouseMove(edit, QPoint(10, 10));
    QTRY_VERIFY(!chart->underMouse());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(edit->hasFocus());
    QVERIFY(!chart->cursorIndex());
    QCOMPARE(grabbed(*chart), before);
}

// Five kept runs with long labels: their legend entries are cut short,
// and the pointer resting on one shows its whole label as a tooltip.
void ChartCursorTest::shortenedLegendEntryShowsItsTitle()
{
    for (int run = 1; run <= asserv::chart::maxKeptRuns; ++run)
        chart->keepResponse(QStringLiteral("K = 1,25 ; τ = 3,33 ; 1500 tr/mn, essai %1").arg(run), true);
    const asserv::chart::ChartLayout l = chart->currentLayout();
    const auto entry = std::find_if(l.legend.begin(), l.legend.end(),
                                    [](const asserv::chart::LegendEntry& e) { return e.shortened; });
    QVERIFY(entry != l.legend.end());
    const QString title = chart->model().overlays[std::size_t(entry->overlay)].title;
    QVERIFY(entry->shown != title);
    QTest::mouseMove(chart, entry->hit.center().toPoint());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), title);
}

QTEST_MAIN(ChartCursorTest)
#include "chartcursor_test.moc"
