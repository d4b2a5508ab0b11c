// SPDX-License-Identifier: GPL-3.0-or-later
// Where a drawn chart puts its parts, its value-to-pixel mapping and the
// ribbons of its series cut to the plot.
#include "ui/chart/chartlayout.h"
#include "fixtures.h"

#include <QTest>

using namespace asserv::chart;
using namespace charttest;

class ChartLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void layoutPlacesEqualEndsAtTheMiddle();
    void layoutPutsTheSetpointRowBehind();
    void visibleRibbonIsCutToThePlot();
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

QTEST_APPLESS_MAIN(ChartLayoutTest)
#include "chartlayout_test.moc"
