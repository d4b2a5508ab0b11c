// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom/pan/scroll state machine over the axis views.
#include "ui/chart/chartinteraction.h"
#include "fixtures.h"

#include <QTest>

using namespace asserv::chart;
using namespace charttest;

// The data table carries Range values through Qt's metatype system, so the type is declared to it
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Range)

class ChartInteractionTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first to fill the table, then runs interaction() once for each row. The
    // pairing is by name, so both must be renamed together.
    void interaction_data();
    void interaction();
};

// A gesture step, at a place given as a fraction of the plot (0..1 from the
// left, 0..1 from the bottom) plus a pixel offset.
struct Step {
    // The press, move and release kinds use the place; Wheel reads only delta, and Rerun ignores
    // all the numbers.
    enum Kind { PressLeft, PressRight, Move, ReleaseLeft, ReleaseRight, Wheel, Rerun } kind;
    double fx = 0, fy = 0;
    // Pixel offsets grow rightwards and downwards, whereas fy grows upwards: dy = 10 ends lower on
    // the screen.
    double dx = 0, dy = 0;
    int delta = 0;
};
using Steps = QList<Step>;
Q_DECLARE_METATYPE(Steps)

void ChartInteractionTest::interaction_data()
{
    QTest::addColumn<Steps>("steps");
    // Expected views as fractions of the data ranges (bottom 0..23.875, left
    // 0..1000); an empty optional means the axis follows the data.
    QTest::addColumn<bool>("bottomFixed");
    // With a true flag before it, an empty Range{} here means that the axis must be fixed but its
    // exact ends are not compared.
    QTest::addColumn<Range>("bottom");
    QTest::addColumn<bool>("leftFixed");
    QTest::addColumn<Range>("left");

    using S = Step;
    // The window is spanned by press and release; the Move between them leaves no mark. From (0.2,
    // 0.8) to (0.6, 0.3) the bottom axis becomes 4.775..14.325 and the left one 300..800.
    const Steps zoom{{S::PressLeft, 0.2, 0.8}, {S::Move, 0.4, 0.5}, {S::ReleaseLeft, 0.6, 0.3}};
    QTest::newRow("rightward drag zooms") << zoom << true << Range{0.2, 0.6} << true << Range{0.3, 0.8};
    QTest::newRow("rightward drag upwards zooms")
        << Steps{{S::PressLeft, 0.1, 0.2}, {S::ReleaseLeft, 0.5, 0.9}} << true << Range{0.1, 0.5} << true
        << Range{0.2, 0.9};
    // The height of 40 is ample, so the width alone decides: a zoom needs more than 16 pixels.
    QTest::newRow("exactly 16 pixels across does nothing")
        << Steps{{S::PressLeft, 0.5, 0.5}, {S::ReleaseLeft, 0.5, 0.5, 16, 40}} << false << Range{} << false
        << Range{};
    QTest::newRow("17 across but 16 down does nothing")
        << Steps{{S::PressLeft, 0.5, 0.5}, {S::ReleaseLeft, 0.5, 0.5, 17, 16}} << false << Range{} << false
        << Range{};
    QTest::newRow("17 by 17 zooms") << Steps{{S::PressLeft, 0.5, 0.5}, {S::ReleaseLeft, 0.5, 0.5, 17, 17}}
                                    << true << Range{} << true << Range{};
    QTest::newRow("leftward drag undoes a zoom")
        << (zoom + Steps{{S::PressLeft, 0.8, 0.8}, {S::ReleaseLeft, 0.2, 0.2}}) << false << Range{} << false
        << Range{};
    // Undoing has a threshold too: 30 pixels to the left are not enough when the drag is only 10
    // high.
    QTest::newRow("short leftward drag keeps the zoom")
        << (zoom + Steps{{S::PressLeft, 0.8, 0.8}, {S::ReleaseLeft, 0.8, 0.8, -30, 10}}) << true
        << Range{0.2, 0.6} << true << Range{0.3, 0.8};
    QTest::newRow("leftward drag with nothing to undo") << Steps{{S::PressLeft, 0.8, 0.2}, {S::ReleaseLeft, 0.2, 0.8}}
                                                        << false << Range{} << false << Range{};
    // The release alone would make a large enough zoom, so it is the press left of the plot that
    // rules it out.
    QTest::newRow("press outside the plot starts nothing")
        << Steps{{S::PressLeft, -0.2, 0.5}, {S::ReleaseLeft, 0.6, 0.9}} << false << Range{} << false << Range{};
    // The data follows the pointer, so the view shifts the other way: 0.2 to the left gives
    // 0.2..1.2, and 0.1 upwards gives -0.1..0.9. The shift counts from the press, not once more
    // for the Move.
    QTest::newRow("right drag pans with the pointer")
        << Steps{{S::PressRight, 0.5, 0.5}, {S::Move, 0.4, 0.55}, {S::ReleaseRight, 0.3, 0.6}} << true
        << Range{0.2, 1.2} << true << Range{-0.1, 0.9};
    QTest::newRow("horizontal pan fixes the bottom axis only")
        << Steps{{S::PressRight, 0.5, 0.5}, {S::ReleaseRight, 0.75, 0.5}} << true << Range{-0.25, 0.75} << false
        << Range{};
    // One notch is 120, and 3 % of the span of 1000 makes the left axis 30..1030; the bottom axis
    // keeps following the data.
    QTest::newRow("wheel up shifts 3 %") << Steps{{S::Wheel, 0, 0, 0, 0, 120}} << false << Range{} << true
                                         << Range{0.03, 1.03};
    QTest::newRow("two notches down shift 6 %") << Steps{{S::Wheel, 0, 0, 0, 0, -240}} << false << Range{} << true
                                                << Range{-0.06, 0.94};
    QTest::newRow("wheel then leftward drag undoes the scroll")
        << Steps{{S::Wheel, 0, 0, 0, 0, 120}, {S::PressLeft, 0.9, 0.9}, {S::ReleaseLeft, 0.1, 0.1}} << false
        << Range{} << false << Range{};
    // The later run's data ends at 23, not 23.875. A fixed view holds absolute values, so the
    // expected fractions still refer to the first run's ranges.
    QTest::newRow("zoom holds across a later run")
        << (zoom + Steps{{S::Rerun}}) << true << Range{0.2, 0.6} << true << Range{0.3, 0.8};
    QTest::newRow("undo after a later run follows the data again")
        << (zoom + Steps{{S::Rerun}, {S::PressLeft, 0.9, 0.9}, {S::ReleaseLeft, 0.1, 0.1}}) << false << Range{}
        << false << Range{};
}

void ChartInteractionTest::interaction()
{
    QFETCH(Steps, steps);
    QFETCH(bool, bottomFixed);
    QFETCH(Range, bottom);
    QFETCH(bool, leftFixed);
    QFETCH(Range, left);

    ChartModel m;
    fillModel(m, Run::FirstOrder);
    ChartInteraction in;
    // The layout is taken anew for each step, since an earlier step may have changed the views or
    // the data it maps.
    for (const Step& s : steps) {
        const ChartLayout l = layoutOf(m);
        const QPointF p(l.plot.left() + s.fx * l.plot.width() + s.dx,
                        l.plot.bottom() - s.fy * l.plot.height() + s.dy);
        switch (s.kind) {
        case Step::PressLeft: in.pressLeft(l, p); break;
        case Step::PressRight: in.pressRight(l, p); break;
        case Step::Move: in.move(m, l, p); break;
        case Step::ReleaseLeft: in.releaseLeft(m, l, p); break;
        case Step::ReleaseRight: in.releaseRight(m, l, p); break;
        // The wheel needs no layout or pointer position, and must report that it shifted the view.
        case Step::Wheel: QVERIFY(ChartInteraction::wheel(m, s.delta)); break;
        case Step::Rerun:
            // Both series are emptied first, because points are added after those already stored.
            m.clear(Row::Response);
            m.clear(Row::Setpoint);
            fillModel(m, Run::FirstRedraw);
            break;
        }
    }
    // Each press in the table has its release, so no drag may be left open, even after a gesture
    // that did nothing.
    QCOMPARE(in.drag(), ChartInteraction::Drag::None);
    QCOMPARE(bool(m.bottomView.fixed), bottomFixed);
    QCOMPARE(bool(m.leftView.fixed), leftFixed);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    // Skips the ends for a row that fixes the axis without naming them.
    if (bottomFixed && bottom != Range{}) {
        const Range b = *m.bottomView.fixed;
        QVERIFY2(near(b.min, bottom.min * 23.875) && near(b.max, bottom.max * 23.875),
                 qPrintable(QString("%1 %2").arg(b.min).arg(b.max)));
    }
    if (leftFixed && left != Range{}) {
        const Range v = *m.leftView.fixed;
        QVERIFY2(near(v.min, left.min * 1000) && near(v.max, left.max * 1000),
                 qPrintable(QString("%1 %2").arg(v.min).arg(v.max)));
    }
    // The ranges in force are the fixed ones, or the data's.
    QCOMPARE(m.bottomRange(), bottomFixed ? *m.bottomView.fixed : m.dataBottomRange());
    QCOMPARE(m.leftRange(), leftFixed ? *m.leftView.fixed : m.dataLeftRange());
    // 17 pixels stay below a tenth of the width if the plot is wider than 170 pixels, and below a
    // quarter of the height if it is taller than 68.
    if (bottomFixed && bottom == Range{}) // a zoom of 17 pixels: a narrow window
        QVERIFY(m.bottomRange().span() < 23.875 / 10 && m.leftRange().span() < 1000.0 / 4);
}

QTEST_APPLESS_MAIN(ChartInteractionTest)
#include "chartinteraction_test.moc"
