// SPDX-License-Identifier: GPL-3.0-or-later
// What the pointer hovers on a drawn chart.
#include "ui/chart/hittest.h"
#include "fixtures.h"

#include <QTest>

using namespace asserv::chart;
using namespace charttest;

// Checks that a pointer position on a laid-out chart resolves to the expected hover target. Qt
// Test calls hitTest_data() first, then runs hitTest() once per row it added. Each run fills a
// fresh model, computes its layout, turns the row's probe number into a point of that layout and
// compares the target found there. The metatype declarations let the enums travel through the data
// table.
Q_DECLARE_METATYPE(HoverTarget::Kind)
Q_DECLARE_METATYPE(Row)

class HitTestTest : public QObject {
    Q_OBJECT
private slots:
    void hitTest_data();
    void hitTest();
};

void HitTestTest::hitTest_data()
{
    // Selects a case of the switch in hitTest(), since pixel positions exist only once the layout
    // is computed there.
    QTest::addColumn<int>("probe");
    QTest::addColumn<HoverTarget::Kind>("kind");
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("index");
    using K = HoverTarget::Kind;
    QTest::newRow("legend setpoint") << 0 << K::LegendEntry << Row::Setpoint << 0;
    QTest::newRow("legend response") << 1 << K::LegendEntry << Row::Response << 0;
    QTest::newRow("left label") << 2 << K::LeftLabel << Row::Setpoint << 2;
    QTest::newRow("bottom label") << 3 << K::BottomLabel << Row::Setpoint << 3;
    // Response points are 0.125 apart, so segment 40 starts at x = 40 * 0.125 = 5.
    QTest::newRow("response segment") << 4 << K::Segment << Row::Response << 40;
    QTest::newRow("setpoint segment") << 5 << K::Segment << Row::Setpoint << 0;
    QTest::newRow("just off a response segment") << 9 << K::Segment << Row::Response << 100;
    QTest::newRow("empty plot") << 6 << K::None << Row::Setpoint << 0;
    QTest::newRow("title") << 7 << K::None << Row::Setpoint << 0;
    QTest::newRow("caption box") << 8 << K::None << Row::Setpoint << 0;
}

void HitTestTest::hitTest()
{
    QFETCH(int, probe);
    QFETCH(HoverTarget::Kind, kind);
    QFETCH(Row, row);
    QFETCH(int, index);

    ChartModel m;
    fillModel(m, Run::FirstOrder);
    const ChartLayout l = layoutOf(m);
    const auto centre = [](const std::array<QPointF, 4>& q) { return (q[0] + q[1] + q[2] + q[3]) / 4; };
    QPointF p;
    // A new probe number needs a case here, or p stays at (0, 0).
    switch (probe) {
    case 0: p = l.legend[0].text.center(); break;
    case 1: p = l.legend[1].symbol.center(); break;
    case 2: p = l.leftLabels[2].rect.center(); break;
    case 3: p = l.bottomLabels[3].rect.center(); break;
    case 4: p = centre(l.ribbon(m.series(Row::Response), Row::Response, 40)); break;
    case 5: p = centre(l.ribbon(m.series(Row::Setpoint), Row::Setpoint, 0)); break;
    // The setpoint lies at 1000, far above 300.
    case 6: p = QPointF(l.xPixel(16), l.yPixel(300)); break;
    case 7: p = l.titleRect.center(); break;
    case 8: p = l.captionBox.center(); break;
    case 9: {
        const auto q = l.ribbon(m.series(Row::Response), Row::Response, 100);
        p = (q[0] + q[1]) / 2 + QPointF(0, 1.5); // under its front edge
        break;
    }
    }
    // Qualified because the test slot of the same name hides the free function.
    const HoverTarget t = asserv::chart::hitTest(m, l, p);
    QCOMPARE(t.kind, kind);
    // For other kinds the table's row is only a filler.
    if (kind == HoverTarget::Kind::LegendEntry || kind == HoverTarget::Kind::Segment)
        QCOMPARE(t.row, row);
    if (kind != HoverTarget::Kind::None && kind != HoverTarget::Kind::LegendEntry)
        QCOMPARE(t.index, std::size_t(index));
}

// No application object is needed, as the fixed-pitch measure uses no real font.
QTEST_APPLESS_MAIN(HitTestTest)
#include "hittest_test.moc"
