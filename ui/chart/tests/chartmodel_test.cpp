// SPDX-License-Identifier: GPL-3.0-or-later
// Series storage and the axis ranges the data gives.
#include "ui/chart/axislabels.h"
#include "ui/chart/chartlayout.h"
#include "ui/chart/chartmodel.h"
#include "fixtures.h"

#include <QTest>

using namespace asserv::chart;
using namespace charttest;

// Lets the run and its expected ranges travel as columns of the data table.
Q_DECLARE_METATYPE(Run)
Q_DECLARE_METATYPE(Range)

class ChartModelTest : public QObject {
    Q_OBJECT
private slots:
    void keepsPointsInOrderAndSeriesSettings();
    void inactiveSeriesIsLeftOut();
    void rangesAndLabelsOfRuns_data();
    void rangesAndLabelsOfRuns();
    void leftMaximumGrowsDuringOvershoot();
};

// Checks the defaults of a new model, then the indices addXY returns, and last what clear() keeps.
void ChartModelTest::keepsPointsInOrderAndSeriesSettings()
{
    ChartModel m;
    QCOMPARE(m.series(Row::Setpoint).title, QStringLiteral("consigne"));
    QCOMPARE(m.series(Row::Response).title, QStringLiteral("Valeur sortie"));
    QCOMPARE(m.series(Row::Setpoint).colour, QRgb(0xFF4466A3));
    QCOMPARE(m.series(Row::Response).colour, QRgb(0xFFF39C35));
    QVERIFY(m.series(Row::Setpoint).active && m.series(Row::Response).active);

    // Points stay in the order added, never sorted by x.
    QCOMPARE(m.addXY(Row::Response, 5, 1), std::size_t(0));
    QCOMPARE(m.addXY(Row::Response, 1, 2), std::size_t(1));
    QCOMPARE(m.addXY(Row::Response, 3, 3), std::size_t(2));
    // xs and ys are parallel: the same index in both gives one point, here (5, 1), (1, 2) and (3,
    // 3).
    QCOMPARE(m.series(Row::Response).xs, (std::vector<double>{5, 1, 3}));
    QCOMPARE(m.series(Row::Response).ys, (std::vector<double>{1, 2, 3}));
    QCOMPARE(m.series(Row::Setpoint).size(), std::size_t(0));

    // Clear empties one series only and keeps its title, colour and activity;
    // the next point gets index 0.
    m.addXY(Row::Setpoint, 0, 7);
    // The setpoint has a point by now, so clearing the wrong series or both would show.
    m.clear(Row::Response);
    QCOMPARE(m.series(Row::Response).size(), std::size_t(0));
    QCOMPARE(m.series(Row::Setpoint).size(), std::size_t(1));
    QCOMPARE(m.series(Row::Response).title, QStringLiteral("Valeur sortie"));
    QCOMPARE(m.series(Row::Response).colour, QRgb(0xFFF39C35));
    QVERIFY(m.series(Row::Response).active);
    QCOMPARE(m.addXY(Row::Response, 9, 9), std::size_t(0));
}

// Switching a series off hides it from the ranges and the legend but keeps its points, as the
// return to 23.875 at the end shows.
void ChartModelTest::inactiveSeriesIsLeftOut()
{
    ChartModel m;
    fillModel(m, Run::SecondOrder);
    // Above 100 only through the response, as the setpoint is 90: this proves that the response
    // counted before it is switched off.
    QVERIFY(m.dataLeftRange().max > 100);
    m.setActive(Row::Response, false);
    // Only the setpoint (90 over 0..23) counts now, and only it is listed.
    QCOMPARE(m.dataLeftRange(), (Range{0, 90}));
    QCOMPARE(m.dataBottomRange(), (Range{0, 23}));
    const ChartLayout l = layoutOf(m);
    QCOMPARE(l.legend.size(), std::size_t(1));
    QCOMPARE(l.legend[0].row, Row::Setpoint);
    m.setActive(Row::Setpoint, false);
    // With no active series the range falls back to 0..0, as before any run.
    QCOMPARE(m.dataLeftRange(), (Range{0, 0}));
    QVERIFY(layoutOf(m).legend.empty());
    m.setActive(Row::Response, true);
    m.setActive(Row::Setpoint, true);
    QCOMPARE(layoutOf(m).legend.size(), std::size_t(2));
    QCOMPARE(m.dataBottomRange(), (Range{0, 23.875}));
}

void ChartModelTest::rangesAndLabelsOfRuns_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<Range>("left");
    QTest::addColumn<Range>("bottom");
    QTest::addColumn<QStringList>("leftLabels");
    QTest::addColumn<QStringList>("bottomLabels");

    // Left axis 130 pixels long: 8 labels of 13 + 2 pixels fit. Bottom axis
    // 300 pixels long: two-character labels (6 per character, 4 apart) fit
    // every 2 units over 0..23.875, not every unit.
    const QStringList evens{"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22"};
    // Equal ends leave nothing to divide, so each axis gets the single label 0.
    QTest::newRow("before any run") << Run::None << Range{0, 0} << Range{0, 0} << QStringList{"0"}
                                    << QStringList{"0"};
    QTest::newRow("setpoint 0") << Run::SetpointZero << Range{0, 0} << Range{0, 23.875} << QStringList{"0"}
                                << evens;
    // The bottom axis ends at 23 here, yet the labels are the same, since the last even number is
    // 22 either way.
    QTest::newRow("first redraw of a run") << Run::FirstRedraw << Range{0, 1000} << Range{0, 23}
                                           << QStringList{"0", "160", "320", "480", "640", "800", "960"}
                                           << evens;
    // Steps of 160 lie 20.8 pixels apart on 130 pixels, above the 15 a label needs; half that step
    // would give 10.4.
    QTest::newRow("first order") << Run::FirstOrder << Range{0, 1000} << Range{0, 23.875}
                                 << QStringList{"0", "160", "320", "480", "640", "800", "960"} << evens;
    // The peak, not the setpoint of 90, sets the maximum. Steps of 20 lie about 25.6 pixels apart;
    // steps of 10 would leave only 12.8.
    QTest::newRow("second order") << Run::SecondOrder << Range{0, 101.36839296286758} << Range{0, 23.875}
                                  << QStringList{"0", "20", "40", "60", "80", "100"} << evens;
}

void ChartModelTest::rangesAndLabelsOfRuns()
{
    QFETCH(Run, run);
    QFETCH(Range, left);
    QFETCH(Range, bottom);
    QFETCH(QStringList, leftLabels);
    QFETCH(QStringList, bottomLabels);

    ChartModel m;
    fillModel(m, run);
    QCOMPARE(m.leftRange().min, left.min);
    // The second-order peak is a computed value, so the maximum gets a tolerance; the minimum and
    // the bottom range must match exactly.
    QVERIFY2(std::abs(m.leftRange().max - left.max) < 1e-6, qPrintable(QString::number(m.leftRange().max, 'g', 17)));
    QCOMPARE(m.bottomRange(), bottom);
    // The axis lengths are passed in directly, so the expected labels do not depend on the size of
    // a laid-out chart.
    QCOMPARE(texts(leftAxisLabels(m.leftRange(), 130, fixedMeasure(), english)), leftLabels);
    QCOMPARE(texts(bottomAxisLabels(m.bottomRange(), 300, fixedMeasure(), english)), bottomLabels);
}

void ChartModelTest::leftMaximumGrowsDuringOvershoot()
{
    // The second-order response passes its setpoint of 90 and peaks at
    // 101.368 at x = 3.75: at each redraw the left axis reaches the highest
    // value so far, and the setpoint line moves down from the top edge.
    ChartModel m;
    double highest = 0;
    double previousTop = 0;
    // Below any pixel in the plot, so the first comparison passes.
    double previousSetpointPixel = -1;
    int grew = 0;
    double peakX = -1;
    // Each point is checked as soon as it is added, as a redraw would see it. A failed check
    // leaves only this lambda, not the test function.
    charttest::fill(Run::SecondOrder, [&](int row, double x, double y) {
        m.addXY(row == 0 ? Row::Setpoint : Row::Response, x, y);
        // A setpoint point only enters the model; the checks wait for a response point. The first
        // one already expects a maximum of 90, so the setpoint must come before it.
        if (row == 0)
            return;
        if (y > highest) {
            highest = y;
            // Keeps x only once the response has reached the setpoint: at 60 the larger value is
            // 90 and peakX stays, at 101.368 it becomes 3.75.
            peakX = std::max(90.0, highest) == highest ? x : peakX;
        }
        const Range left = m.leftRange();
        QCOMPARE(left.min, 0.0);
        QCOMPARE(left.max, std::max(90.0, highest));
        QVERIFY(left.max >= previousTop);
        // Counts growth beyond the setpoint only; the first step from 0 to 90 is left out.
        if (left.max > previousTop && previousTop >= 90)
            ++grew;
        previousTop = left.max;
        const ChartLayout l = layoutOf(m);
        const double setpointPixel = l.yPixel(90);
        // Up to 90 the setpoint is the axis maximum and lies on the top edge. At the peak it lies
        // about 11 % of the plot height lower, 11.368 of 101.368.
        if (highest <= 90)
            QCOMPARE(setpointPixel, l.plot.top());
        else
            QVERIFY(setpointPixel > l.plot.top());
        // Pixels grow downwards, so a line that never rises has a pixel that never gets smaller.
        QVERIFY(setpointPixel >= previousSetpointPixel);
        previousSetpointPixel = setpointPixel;
    });
    QVERIFY2(grew >= 5, qPrintable(QString::number(grew)));
    QCOMPARE(peakX, 3.75);
    // After the last point the axis still reaches the peak: the maximum covers the whole run, not
    // its latest value.
    QVERIFY(std::abs(m.leftRange().max - 101.368392963) < 1e-8);
}

// Runs without an application object, so the tests here must not need widgets or an event loop.
QTEST_APPLESS_MAIN(ChartModelTest)
#include "chartmodel_test.moc"
