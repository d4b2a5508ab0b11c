// SPDX-License-Identifier: GPL-3.0-or-later
// Where a drawn chart puts its parts, its value-to-pixel mapping and the
// ribbons of its series cut to the plot; the sheet-like layout of the
// exercise chart and its cursor's three significant digits.
#include "ui/chart/chartcursor.h"
#include "ui/chart/chartlayout.h"
#include "fixtures.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace asserv::chart;
using namespace charttest;

class ChartLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void layoutPlacesEqualEndsAtTheMiddle();
    void layoutPutsTheSetpointRowBehind();
    void visibleRibbonIsCutToThePlot();
    void sheetLayout_data();
    void sheetLayout();
    void cursorTextToThreeSignificantDigits_data();
    void cursorTextToThreeSignificantDigits();
};

void ChartLayoutTest::layoutPlacesEqualEndsAtTheMiddle()
{
    for (Run run : {Run::None, Run::SetpointZero}) {
        ChartModel m;
        fillModel(m, run);
        const ChartLayout l = layoutOf(m);
        QCOMPARE(l.yPixel(0), l.plot.center().y());
        QCOMPARE(l.yPixel(1234), l.plot.center().y());
        QCOMPARE(l.leftLabels.size(), std::size_t(1));
        QCOMPARE(l.leftLabels[0].label.text, QStringLiteral("0"));
        QCOMPARE(l.leftLabels[0].pixel, l.plot.center().y());
        if (run == Run::None) {
            QCOMPARE(l.xPixel(0), l.plot.center().x());
            QCOMPARE(texts(l.bottomLabels), QStringList{"0"});
            QCOMPARE(l.bottomLabels[0].pixel, l.plot.center().x());
        } else {
            QCOMPARE(l.xPixel(0), l.plot.left());
            QCOMPARE(l.xPixel(23.875), l.plot.right());
        }
    }
}

void ChartLayoutTest::layoutPutsTheSetpointRowBehind()
{
    ChartModel m;
    fillModel(m, Run::FirstOrder);
    const ChartLayout l = layoutOf(m);
    // Everything lies inside the chart, the legend to the right of the 3D box.
    QVERIFY(l.bounds.contains(l.plot));
    QVERIFY(l.bounds.contains(l.legendRect));
    QVERIFY(l.plot.right() + l.depth() < l.legendRect.left());
    QVERIFY(l.captionBox.right() < l.plot.left());
    QVERIFY(l.titleRect.bottom() <= l.plot.top() - l.depth());
    QCOMPARE(l.legend.size(), std::size_t(2));
    QCOMPARE(l.legend[0].row, Row::Setpoint);
    QCOMPARE(l.legend[1].row, Row::Response);
    // Each row 1.5 % of the plot width deep (to the pixel); setpoint behind.
    QVERIFY(std::abs(l.rowDepth - 0.015 * l.plot.width()) <= 0.5);
    QVERIFY(l.rowDepth >= 1);
    QCOMPARE(l.rowFront(Row::Response), 0.0);
    QCOMPARE(l.rowFront(Row::Setpoint), l.rowDepth);
    QCOMPARE(l.rowBack(Row::Setpoint), 2 * l.rowDepth);
    // The setpoint of 1000 is the axis maximum: its ribbon lies along the
    // top edge, shifted right and up by its row's depth.
    const auto q = l.ribbon(m.series(Row::Setpoint), Row::Setpoint, 0);
    QCOMPARE(q[0], QPointF(l.plot.left() + l.rowDepth, l.plot.top() - l.rowDepth));
    QCOMPARE(q[2].y(), l.plot.top() - 2 * l.rowDepth);
    // The response starts at the bottom-left corner of the front face.
    const auto r = l.ribbon(m.series(Row::Response), Row::Response, 0);
    QCOMPARE(r[0], l.plot.bottomLeft());
    QCOMPARE(r[3], l.plot.bottomLeft() + QPointF(l.rowDepth, -l.rowDepth));
    // Labels stand at their values' pixels.
    for (const PlacedLabel& p : l.leftLabels)
        QCOMPARE(p.pixel, l.yPixel(p.label.value));
    for (const PlacedLabel& p : l.bottomLabels)
        QCOMPARE(p.pixel, l.xPixel(p.label.value));
}

void ChartLayoutTest::visibleRibbonIsCutToThePlot()
{
    ChartModel m;
    fillModel(m, Run::FirstOrder);
    {
        // Unzoomed, every ribbon shows whole.
        const ChartLayout l = layoutOf(m);
        for (Row r : {Row::Setpoint, Row::Response})
            for (std::size_t i = 0; i + 1 < m.series(r).size(); ++i) {
                const auto v = l.visibleRibbon(m.series(r), r, i);
                QVERIFY(v);
                QCOMPARE(*v, l.ribbon(m.series(r), r, i));
            }
    }
    // Zoomed far in: at x = 5 the response (917.915) rises about 40 per
    // unit, so the window 5..5.01 by 918..918.3 crosses exactly one segment;
    // what remains of it lies near the plot, in pixels a painter can take.
    m.bottomView.fixed = Range{5.0, 5.01};
    m.leftView.fixed = Range{918.0, 918.3};
    const ChartLayout l = layoutOf(m);
    const QRectF near = l.plot.adjusted(-2 * l.depth() - 3, -2 * l.depth() - 3, 2 * l.depth() + 3,
                                        2 * l.depth() + 3);
    int shown = 0;
    for (Row r : {Row::Setpoint, Row::Response})
        for (std::size_t i = 0; i + 1 < m.series(r).size(); ++i) {
            const auto v = l.visibleRibbon(m.series(r), r, i);
            if (!v)
                continue;
            ++shown;
            for (const QPointF& p : *v)
                QVERIFY2(near.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        }
    QCOMPARE(shown, 1);
    // Far off the view, nothing; a non-finite value, nothing.
    m.bottomView.fixed = Range{100, 200};
    QVERIFY(!layoutOf(m).visibleRibbon(m.series(Row::Response), Row::Response, 10));
    m.bottomView.fixed.reset();
    m.leftView.fixed.reset();
    m.addXY(Row::Response, 24, std::numeric_limits<double>::infinity());
    QVERIFY(!layoutOf(m).visibleRibbon(m.series(Row::Response), Row::Response, 191));
    QVERIFY(layoutOf(m).visibleRibbon(m.series(Row::Response), Row::Response, 190));
}

void ChartLayoutTest::sheetLayout_data()
{
    QTest::addColumn<double>("setpoint");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("fixedTop"); // 0: the axis follows the data
    QTest::newRow("curve below the setpoint") << 2700.0 << 1530.0 << 0.0;
    QTest::newRow("curve above the setpoint") << 500.0 << 940.0 << 0.0;
    QTest::newRow("setpoint on a label step") << 200.0 << 150.0 << 0.0;
    QTest::newRow("small angles") << 30.0 << 41.5 << 0.0;
    QTest::newRow("zoomed below the setpoint") << 2700.0 << 1530.0 << 2000.0;
}

// No depth; the left axis a label step above the larger of the setpoint
// and the peak (never on it), unless the user fixed it; minor grid lines
// between the major ones only; the setpoint's label inside the plot beside
// its line, and none when the line is off the plot.
void ChartLayoutTest::sheetLayout()
{
    QFETCH(double, setpoint);
    QFETCH(double, peak);
    QFETCH(double, fixedTop);
    ChartModel m;
    m.addXY(Row::Setpoint, 0, setpoint);
    m.addXY(Row::Setpoint, 10, setpoint);
    for (int i = 0; i <= 100; ++i)
        m.addXY(Row::Response, i / 10.0, peak * (1 - std::exp(-i / 20.0)) / (1 - std::exp(-5.0)));
    if (fixedTop > 0)
        m.leftView.fixed = Range{0, fixedTop};
    const SheetLook look{QStringLiteral("Exercice 3 — premier ordre : vitesse de l'hélice"), QStringLiteral("Temps t (s)"),
                         QStringLiteral("consigne")};
    const ChartLayout l = computeSheetLayout(m, QSizeF(680, 330), QStringLiteral("Vitesse (tr/mn)"), look, fixedMeasure(), english);
    QVERIFY(l.sheet);
    QCOMPARE(l.depth(), 0.0);
    QVERIFY(l.legend.empty());
    QCOMPARE(l.title, look.title);
    QVERIFY(l.bounds.contains(l.titleRect) && l.bounds.contains(l.bottomCaptionRect));
    QVERIFY(l.leftLabels.size() >= 3);
    const double step = l.leftLabels[1].label.value - l.leftLabels[0].label.value;
    if (fixedTop > 0) {
        QCOMPARE(l.left, (Range{0, fixedTop}));
        QVERIFY(l.setpointLabelRect.isEmpty());
    } else {
        const double highest = std::max(setpoint, peak);
        QCOMPARE(l.leftLabels.back().label.value, l.left.max);
        QVERIFY2(l.left.max > highest && l.left.max - step <= highest + 1e-9,
                 qPrintable(QStringLiteral("top %1, step %2").arg(l.left.max).arg(step)));
        QVERIFY(l.plot.contains(l.setpointLabelRect));
        // Just above its line, or just below when the line is near the top.
        const double y = l.yPixel(setpoint);
        const QRectF& r = l.setpointLabelRect;
        QVERIFY2((r.bottom() <= y && y - r.bottom() <= 3) || (r.top() >= y && r.top() - y <= 3),
                 qPrintable(QStringLiteral("%1..%2 for %3").arg(r.top()).arg(r.bottom()).arg(y)));
    }
    QVERIFY(!l.minorLeft.empty() && !l.minorBottom.empty());
    for (double v : l.minorLeft) {
        const double k = v / step;
        QVERIFY2(std::abs(k - std::round(k)) > 1e-6, qPrintable(QString::number(v))); // not on a major line
        QVERIFY(v > l.left.min && v < l.left.max);
    }
}

void ChartLayoutTest::cursorTextToThreeSignificantDigits_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("text");
    QTest::newRow("hundreds") << 1.3812 << 1309.7 << "," << "t = 1,38 s ; 1310 tr/mn";
    QTest::newRow("thousands rounded") << 40.0 << 3746.2 << "," << "t = 40 s ; 3750 tr/mn";
    QTest::newRow("up to the next power of ten") << 12.345678 << 99.96 << "," << "t = 12,3 s ; 100 tr/mn";
    QTest::newRow("small values") << 0.0012345 << 0.5 << "," << "t = 0,00123 s ; 0,5 tr/mn";
    QTest::newRow("zero") << 0.0 << 0.0 << "," << "t = 0 s ; 0 tr/mn";
    QTest::newRow("negative") << 2.0 << -0.000012 << "," << "t = 2 s ; -0,000012 tr/mn";
    QTest::newRow("large") << 5.0 << 123456.0 << "," << "t = 5 s ; 123000 tr/mn";
    QTest::newRow("decimal point") << 0.7312 << 984.4 << "." << "t = 0.731 s ; 984 tr/mn";
}

void ChartLayoutTest::cursorTextToThreeSignificantDigits()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, point);
    QFETCH(QString, text);
    QCOMPARE(cursorText(x, y, QStringLiteral("tr/mn"), point, CursorDigits::threeSignificant), text);
}

QTEST_APPLESS_MAIN(ChartLayoutTest)

#include "chartlayout_test.moc"
