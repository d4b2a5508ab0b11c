// The chart's logic without a widget: series storage, axis ranges and
// labels, layout, hit-testing and the zoom/pan/scroll state machine.
#include "ui/chart/chartmodel.h"
#include "runs.h"

#include <QTest>

using namespace asserv::chart;
using charttest::Run;

Q_DECLARE_METATYPE(Run)
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(HoverTarget::Kind)
Q_DECLARE_METATYPE(Row)

namespace {

// A fixed-pitch font: 6 pixels a character, 13 high.
TextMeasure fixedMeasure()
{
    return {[](const QString& s) { return 6.0 * s.size(); }, 13};
}

const QLocale english(QLocale::English, QLocale::UnitedStates);

void fillModel(ChartModel& m, Run run)
{
    charttest::fill(run, [&](int row, double x, double y) { m.addXY(row == 0 ? Row::Setpoint : Row::Response, x, y); });
}

QStringList texts(const std::vector<AxisLabel>& labels)
{
    QStringList out;
    for (const AxisLabel& l : labels)
        out << l.text;
    return out;
}

QStringList texts(const std::vector<PlacedLabel>& labels)
{
    QStringList out;
    for (const PlacedLabel& l : labels)
        out << l.label.text;
    return out;
}

ChartLayout layoutOf(const ChartModel& m)
{
    return computeLayout(m, QSizeF(449, 200), QStringLiteral("Vitesse angulaire"), fixedMeasure(), english);
}

} // namespace

class ChartModelTest : public QObject {
    Q_OBJECT
private slots:
    void formatsLabels_data();
    void formatsLabels();
    void formatsWithTheDefaultLocale();

    void keepsPointsInOrderAndSeriesSettings();
    void inactiveSeriesIsLeftOut();

    void rangesAndLabelsOfRuns_data();
    void rangesAndLabelsOfRuns();
    void leftMaximumGrowsDuringOvershoot();

    void labelSteps_data();
    void labelSteps();

    void layoutPlacesEqualEndsAtTheMiddle();
    void layoutPutsTheSetpointRowBehind();

    void visibleRibbonIsCutToThePlot();

    void hitTest_data();
    void hitTest();

    void interaction_data();
    void interaction();
};

void ChartModelTest::formatsLabels_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    const QString frGroup = french.groupSeparator();

    QTest::newRow("zero") << english << 0.0 << "0";
    QTest::newRow("negative zero") << english << -0.0 << "0";
    QTest::newRow("rounds to zero") << english << -0.0004 << "0";
    QTest::newRow("whole below a thousand") << english << 960.0 << "960";
    QTest::newRow("grouped thousands") << english << 1000.0 << "1,000";
    QTest::newRow("millions") << english << 2500000.0 << "2,500,000";
    QTest::newRow("three decimals, rounded") << english << 1234.5678 << "1,234.568";
    QTest::newRow("trailing zeros dropped") << english << 23.5 << "23.5";
    QTest::newRow("exactly three decimals") << english << 23.875 << "23.875";
    QTest::newRow("rounds up to a whole") << english << 99.9996 << "100";
    QTest::newRow("negative") << english << -1500.25 << "-1,500.25";
    QTest::newRow("german separators") << german << 1234.5 << "1.234,5";
    QTest::newRow("german small") << german << 0.125 << "0,125";
    QTest::newRow("french grouping") << french << 1000.0 << QString("1" + frGroup + "000");
    QTest::newRow("french decimals") << french << 101.368392963 << "101,368";
}

void ChartModelTest::formatsLabels()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatAxisLabel(value, locale), expected);
}

void ChartModelTest::formatsWithTheDefaultLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = formatAxisLabel(12345.5);
    QLocale::setDefault(english);
    const QString american = formatAxisLabel(12345.5);
    QLocale::setDefault(saved);
    QCOMPARE(german, QStringLiteral("12.345,5"));
    QCOMPARE(american, QStringLiteral("12,345.5"));
}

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
    QCOMPARE(m.series(Row::Response).xs, (std::vector<double>{5, 1, 3}));
    QCOMPARE(m.series(Row::Response).ys, (std::vector<double>{1, 2, 3}));
    QCOMPARE(m.series(Row::Setpoint).size(), std::size_t(0));

    // Clear empties one series only and keeps its title, colour and activity;
    // the next point gets index 0.
    m.addXY(Row::Setpoint, 0, 7);
    m.clear(Row::Response);
    QCOMPARE(m.series(Row::Response).size(), std::size_t(0));
    QCOMPARE(m.series(Row::Setpoint).size(), std::size_t(1));
    QCOMPARE(m.series(Row::Response).title, QStringLiteral("Valeur sortie"));
    QCOMPARE(m.series(Row::Response).colour, QRgb(0xFFF39C35));
    QVERIFY(m.series(Row::Response).active);
    QCOMPARE(m.addXY(Row::Response, 9, 9), std::size_t(0));
}

void ChartModelTest::inactiveSeriesIsLeftOut()
{
    ChartModel m;
    fillModel(m, Run::SecondOrder);
    QVERIFY(m.dataLeftRange().max > 100);
    m.setActive(Row::Response, false);
    // Only the setpoint (90 over 0..23) counts now, and only it is listed.
    QCOMPARE(m.dataLeftRange(), (Range{0, 90}));
    QCOMPARE(m.dataBottomRange(), (Range{0, 23}));
    const ChartLayout l = layoutOf(m);
    QCOMPARE(l.legend.size(), std::size_t(1));
    QCOMPARE(l.legend[0].row, Row::Setpoint);
    m.setActive(Row::Setpoint, false);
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
    QTest::newRow("before any run") << Run::None << Range{0, 0} << Range{0, 0} << QStringList{"0"}
                                    << QStringList{"0"};
    QTest::newRow("setpoint 0") << Run::SetpointZero << Range{0, 0} << Range{0, 23.875} << QStringList{"0"}
                                << evens;
    QTest::newRow("first redraw of a run") << Run::FirstRedraw << Range{0, 1000} << Range{0, 23}
                                           << QStringList{"0", "160", "320", "480", "640", "800", "960"}
                                           << evens;
    QTest::newRow("first order") << Run::FirstOrder << Range{0, 1000} << Range{0, 23.875}
                                 << QStringList{"0", "160", "320", "480", "640", "800", "960"} << evens;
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
    QVERIFY2(std::abs(m.leftRange().max - left.max) < 1e-6, qPrintable(QString::number(m.leftRange().max, 'g', 17)));
    QCOMPARE(m.bottomRange(), bottom);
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
    double previousSetpointPixel = -1;
    int grew = 0;
    double peakX = -1;
    charttest::fill(Run::SecondOrder, [&](int row, double x, double y) {
        m.addXY(row == 0 ? Row::Setpoint : Row::Response, x, y);
        if (row == 0)
            return;
        if (y > highest) {
            highest = y;
            peakX = std::max(90.0, highest) == highest ? x : peakX;
        }
        const Range left = m.leftRange();
        QCOMPARE(left.min, 0.0);
        QCOMPARE(left.max, std::max(90.0, highest));
        QVERIFY(left.max >= previousTop);
        if (left.max > previousTop && previousTop >= 90)
            ++grew;
        previousTop = left.max;
        const ChartLayout l = layoutOf(m);
        const double setpointPixel = l.yPixel(90);
        if (highest <= 90)
            QCOMPARE(setpointPixel, l.plot.top());
        else
            QVERIFY(setpointPixel > l.plot.top());
        QVERIFY(setpointPixel >= previousSetpointPixel);
        previousSetpointPixel = setpointPixel;
    });
    QVERIFY2(grew >= 5, qPrintable(QString::number(grew)));
    QCOMPARE(peakX, 3.75);
    QVERIFY(std::abs(m.leftRange().max - 101.368392963) < 1e-8);
}

void ChartModelTest::labelSteps_data()
{
    QTest::addColumn<bool>("leftAxis");
    QTest::addColumn<Range>("range");
    QTest::addColumn<double>("length");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left: step 10 when room") << true << Range{0, 50} << 200.0
                                             << QStringList{"0", "10", "20", "30", "40", "50"};
    QTest::newRow("left: doubled to 20") << true << Range{0, 1000} << 1000.0
                                         << QStringList{"0", "20", "40"}; // first three checked
    QTest::newRow("left: never below 10") << true << Range{0, 5} << 500.0 << QStringList{"0"};
    QTest::newRow("left: zoomed window") << true << Range{33.3, 77.7} << 200.0
                                         << QStringList{"40", "50", "60", "70"};
    QTest::newRow("left: equal ends") << true << Range{7.5, 7.5} << 130.0 << QStringList{"7.5"};
    QTest::newRow("left: no room") << true << Range{0, 100} << 10.0 << QStringList{"0"};
    QTest::newRow("bottom: tenths") << false << Range{0, 1} << 300.0
                                    << QStringList{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                                   "0.9", "1"};
    QTest::newRow("bottom: wide labels") << false << Range{1000, 3000} << 100.0 << QStringList{"2,000"};
    QTest::newRow("bottom: fives") << false << Range{0, 23.875} << 120.0
                                   << QStringList{"0", "5", "10", "15", "20"};
    QTest::newRow("bottom: equal ends") << false << Range{0, 0} << 300.0 << QStringList{"0"};
    QTest::newRow("bottom: negative to positive") << false << Range{-3, 3} << 300.0
                                                  << QStringList{"-3", "-2", "-1", "0", "1", "2", "3"};
}

void ChartModelTest::labelSteps()
{
    QFETCH(bool, leftAxis);
    QFETCH(Range, range);
    QFETCH(double, length);
    QFETCH(QStringList, expected);
    const auto labels = leftAxis ? leftAxisLabels(range, length, fixedMeasure(), english)
                                 : bottomAxisLabels(range, length, fixedMeasure(), english);
    QStringList got = texts(labels);
    if (QByteArray(QTest::currentDataTag()) == "left: doubled to 20") {
        QCOMPARE(got.size(), 51);
        got = got.mid(0, 3);
    }
    QCOMPARE(got, expected);
    // Labels lie between the ends, in increasing order.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QVERIFY(labels[i].value >= range.min - 1e-9 && labels[i].value <= range.max + 1e-9);
        if (i > 0)
            QVERIFY(labels[i].value > labels[i - 1].value);
    }
}

void ChartModelTest::layoutPlacesEqualEndsAtTheMiddle()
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

void ChartModelTest::layoutPutsTheSetpointRowBehind()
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

void ChartModelTest::visibleRibbonIsCutToThePlot()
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

void ChartModelTest::hitTest_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<HoverTarget::Kind>("kind");
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("index");
    using K = HoverTarget::Kind;
    QTest::newRow("legend setpoint") << 0 << K::LegendEntry << Row::Setpoint << 0;
    QTest::newRow("legend response") << 1 << K::LegendEntry << Row::Response << 0;
    QTest::newRow("left label") << 2 << K::LeftLabel << Row::Setpoint << 2;
    QTest::newRow("bottom label") << 3 << K::BottomLabel << Row::Setpoint << 3;
    QTest::newRow("response segment") << 4 << K::Segment << Row::Response << 40;
    QTest::newRow("setpoint segment") << 5 << K::Segment << Row::Setpoint << 0;
    QTest::newRow("just off a response segment") << 9 << K::Segment << Row::Response << 100;
    QTest::newRow("empty plot") << 6 << K::None << Row::Setpoint << 0;
    QTest::newRow("title") << 7 << K::None << Row::Setpoint << 0;
    QTest::newRow("caption box") << 8 << K::None << Row::Setpoint << 0;
}

void ChartModelTest::hitTest()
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
    switch (probe) {
    case 0: p = l.legend[0].text.center(); break;
    case 1: p = l.legend[1].symbol.center(); break;
    case 2: p = l.leftLabels[2].rect.center(); break;
    case 3: p = l.bottomLabels[3].rect.center(); break;
    case 4: p = centre(l.ribbon(m.series(Row::Response), Row::Response, 40)); break;
    case 5: p = centre(l.ribbon(m.series(Row::Setpoint), Row::Setpoint, 0)); break;
    case 6: p = QPointF(l.xPixel(16), l.yPixel(300)); break;
    case 7: p = l.titleRect.center(); break;
    case 8: p = l.captionBox.center(); break;
    case 9: {
        const auto q = l.ribbon(m.series(Row::Response), Row::Response, 100);
        p = (q[0] + q[1]) / 2 + QPointF(0, 1.5); // under its front edge
        break;
    }
    }
    const HoverTarget t = asserv::chart::hitTest(m, l, p);
    QCOMPARE(t.kind, kind);
    if (kind == HoverTarget::Kind::LegendEntry || kind == HoverTarget::Kind::Segment)
        QCOMPARE(t.row, row);
    if (kind != HoverTarget::Kind::None && kind != HoverTarget::Kind::LegendEntry)
        QCOMPARE(t.index, std::size_t(index));
}

// A gesture step, at a place given as a fraction of the plot (0..1 from the
// left, 0..1 from the bottom) plus a pixel offset.
struct Step {
    enum Kind { PressLeft, PressRight, Move, ReleaseLeft, ReleaseRight, Wheel, Rerun } kind;
    double fx = 0, fy = 0;
    double dx = 0, dy = 0;
    int delta = 0;
};
using Steps = QList<Step>;
Q_DECLARE_METATYPE(Steps)

void ChartModelTest::interaction_data()
{
    QTest::addColumn<Steps>("steps");
    // Expected views as fractions of the data ranges (bottom 0..23.875, left
    // 0..1000); an empty optional means the axis follows the data.
    QTest::addColumn<bool>("bottomFixed");
    QTest::addColumn<Range>("bottom");
    QTest::addColumn<bool>("leftFixed");
    QTest::addColumn<Range>("left");

    using S = Step;
    const Steps zoom{{S::PressLeft, 0.2, 0.8}, {S::Move, 0.4, 0.5}, {S::ReleaseLeft, 0.6, 0.3}};
    QTest::newRow("rightward drag zooms") << zoom << true << Range{0.2, 0.6} << true << Range{0.3, 0.8};
    QTest::newRow("rightward drag upwards zooms")
        << Steps{{S::PressLeft, 0.1, 0.2}, {S::ReleaseLeft, 0.5, 0.9}} << true << Range{0.1, 0.5} << true
        << Range{0.2, 0.9};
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
    QTest::newRow("short leftward drag keeps the zoom")
        << (zoom + Steps{{S::PressLeft, 0.8, 0.8}, {S::ReleaseLeft, 0.8, 0.8, -30, 10}}) << true
        << Range{0.2, 0.6} << true << Range{0.3, 0.8};
    QTest::newRow("leftward drag with nothing to undo") << Steps{{S::PressLeft, 0.8, 0.2}, {S::ReleaseLeft, 0.2, 0.8}}
                                                        << false << Range{} << false << Range{};
    QTest::newRow("press outside the plot starts nothing")
        << Steps{{S::PressLeft, -0.2, 0.5}, {S::ReleaseLeft, 0.6, 0.9}} << false << Range{} << false << Range{};
    QTest::newRow("right drag pans with the pointer")
        << Steps{{S::PressRight, 0.5, 0.5}, {S::Move, 0.4, 0.55}, {S::ReleaseRight, 0.3, 0.6}} << true
        << Range{0.2, 1.2} << true << Range{-0.1, 0.9};
    QTest::newRow("horizontal pan fixes the bottom axis only")
        << Steps{{S::PressRight, 0.5, 0.5}, {S::ReleaseRight, 0.75, 0.5}} << true << Range{-0.25, 0.75} << false
        << Range{};
    QTest::newRow("wheel up shifts 3 %") << Steps{{S::Wheel, 0, 0, 0, 0, 120}} << false << Range{} << true
                                         << Range{0.03, 1.03};
    QTest::newRow("two notches down shift 6 %") << Steps{{S::Wheel, 0, 0, 0, 0, -240}} << false << Range{} << true
                                                << Range{-0.06, 0.94};
    QTest::newRow("wheel then leftward drag undoes the scroll")
        << Steps{{S::Wheel, 0, 0, 0, 0, 120}, {S::PressLeft, 0.9, 0.9}, {S::ReleaseLeft, 0.1, 0.1}} << false
        << Range{} << false << Range{};
    QTest::newRow("zoom holds across a later run")
        << (zoom + Steps{{S::Rerun}}) << true << Range{0.2, 0.6} << true << Range{0.3, 0.8};
    QTest::newRow("undo after a later run follows the data again")
        << (zoom + Steps{{S::Rerun}, {S::PressLeft, 0.9, 0.9}, {S::ReleaseLeft, 0.1, 0.1}}) << false << Range{}
        << false << Range{};
}

void ChartModelTest::interaction()
{
    QFETCH(Steps, steps);
    QFETCH(bool, bottomFixed);
    QFETCH(Range, bottom);
    QFETCH(bool, leftFixed);
    QFETCH(Range, left);

    ChartModel m;
    fillModel(m, Run::FirstOrder);
    ChartInteraction in;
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
        case Step::Wheel: QVERIFY(ChartInteraction::wheel(m, s.delta)); break;
        case Step::Rerun:
            m.clear(Row::Response);
            m.clear(Row::Setpoint);
            fillModel(m, Run::FirstRedraw);
            break;
        }
    }
    QCOMPARE(in.drag(), ChartInteraction::Drag::None);
    QCOMPARE(bool(m.bottomView.fixed), bottomFixed);
    QCOMPARE(bool(m.leftView.fixed), leftFixed);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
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
    if (bottomFixed && bottom == Range{}) // a zoom of 17 pixels: a narrow window
        QVERIFY(m.bottomRange().span() < 23.875 / 10 && m.leftRange().span() < 1000.0 / 4);
}

QTEST_APPLESS_MAIN(ChartModelTest)
#include "chartmodel_test.moc"
