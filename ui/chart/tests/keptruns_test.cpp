// SPDX-License-Identifier: GPL-3.0-or-later
// Earlier runs kept on a chart: how many, in which order and look, and how
// they enter the legend, the axis ranges, the view changes and the CSV.
#include "ui/chart/chartcolours.h"
#include "ui/chart/chartexport.h"
#include "ui/chart/chartinteraction.h"
#include "ui/chart/keptruns.h"
#include "fixtures.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace asserv::chart;
using namespace charttest;

class KeptRunsTest : public QObject {
    Q_OBJECT

    // A response of n points rising to top at x = 0 .. n - 1.
    static void setResponse(ChartModel& m, double top, int n = 10)
    {
        m.clear(Row::Response);
        for (int i = 0; i < n; ++i)
            m.addXY(Row::Response, i, top * i / (n - 1));
    }
    static QStringList titles(const ChartModel& m)
    {
        QStringList out;
        for (const Series& s : m.overlays)
            out << s.title;
        return out;
    }

private slots:
    void keepsTheFiveNewestFirst()
    {
        ChartModel m;
        for (int run = 1; run <= 7; ++run) {
            setResponse(m, 100 * run);
            keepResponse(m, QStringLiteral("run %1").arg(run), true);
        }
        QCOMPARE(titles(m), (QStringList{"run 7", "run 6", "run 5", "run 4", "run 3"}));
        // Every kept run wears a style of its own, and keeps it as others
        // come and go.
        std::set<int> styles;
        for (const Series& s : m.overlays)
            styles.insert(s.style);
        QCOMPARE(int(styles.size()), maxKeptRuns);
        QCOMPARE(m.overlays.back().ys.back(), 300.0);
        const int styleOfRun3 = m.overlays.back().style;
        setResponse(m, 800);
        keepResponse(m, QStringLiteral("run 8"), true);
        QCOMPARE(m.overlays.back().title, QStringLiteral("run 4"));
        QVERIFY(m.overlays.front().style == styleOfRun3); // the style set free by run 3
        clearKeptRuns(m);
        QVERIFY(m.overlays.empty());
    }

    void aResponseWithoutLineIsNotKept()
    {
        ChartModel m;
        keepResponse(m, QStringLiteral("empty"), true);
        m.addXY(Row::Response, 0, 0);
        keepResponse(m, QStringLiteral("one point"), true);
        QVERIFY(m.overlays.empty());
    }

    void stylesAreDistinct()
    {
        std::set<QRgb> tints{setpointColour, responseColour};
        std::set<QList<qreal>> dashes;
        for (int i = 0; i < maxKeptRuns; ++i) {
            tints.insert(keptStyle(i).tint);
            dashes.insert(keptStyle(i).dashes);
            // Lighter than the response orange and the setpoint blue.
            QVERIFY(QColor::fromRgba(keptStyle(i).tint).lightness() > QColor::fromRgba(setpointColour).lightness());
        }
        QCOMPARE(int(tints.size()), maxKeptRuns + 2);
        QCOMPARE(int(dashes.size()), maxKeptRuns);
    }

    // Shown kept runs widen the data ranges and are listed after the two
    // series; hidden ones do neither.
    void shownRunsCountInRangesAndLegend()
    {
        ChartModel m;
        fillModel(m, Run::FirstOrder); // 0 .. 1000, x 0 .. 23.875
        const ChartLayout before = layoutOf(m);
        const Series current = m.series(Row::Response);
        setResponse(m, 1500, 40); // x 0 .. 39
        keepResponse(m, QStringLiteral("K = 1 ; τ = 2 ; 1500 tr/mn"), true);
        m.series(Row::Response) = current;
        QCOMPARE(m.leftRange(), (Range{0, 1500}));
        QCOMPARE(m.bottomRange(), (Range{0, 39}));
        const ChartLayout shown = layoutOf(m);
        QCOMPARE(int(shown.legend.size()), 3);
        QCOMPARE(shown.legend[2].overlay, 0);
        QVERIFY(shown.plot.width() < before.plot.width()); // the legend is wider

        showKeptRuns(m, false);
        QCOMPARE(m.leftRange(), (Range{0, 1000}));
        QCOMPARE(m.bottomRange(), (Range{0, 23.875}));
        const ChartLayout hidden = layoutOf(m);
        QCOMPARE(hidden.plot, before.plot);
        QCOMPARE(int(hidden.legend.size()), 2);
    }

    void fiveKeptRunsLeaveThePlotItsWidth_data()
    {
        QTest::addColumn<QString>("label"); // %1: the run's number
        QTest::addColumn<double>("width");
        QTest::newRow("first order's labels") << QStringLiteral("K = 1,25 ; τ = 3,33 ; 1500 tr/mn (%1)") << 449.0;
        QTest::newRow("second order's labels") << QStringLiteral("K = 1,25 ; ζ = 0,35 ; τ = 3,33 ; 160° (%1)") << 449.0;
        QTest::newRow("a wide chart") << QStringLiteral("K = 1,25 ; ζ = 0,35 ; τ = 3,33 ; 160° (%1)") << 900.0;
        QTest::newRow("labels that fit") << QStringLiteral("run %1") << 449.0;
    }

    // With five kept runs the plot keeps at least 80 % of its width without
    // them: entries too long are cut, ending with "…", the whole title kept
    // for the tooltip; those that fit are left whole.
    void fiveKeptRunsLeaveThePlotItsWidth()
    {
        QFETCH(QString, label);
        QFETCH(double, width);
        const QSizeF size(width, 200);
        const QString caption = QStringLiteral("Vitesse angulaire");
        ChartModel m;
        fillModel(m, Run::FirstOrder);
        const ChartLayout bare = computeLayout(m, size, caption, fixedMeasure(), english);
        for (int run = 1; run <= maxKeptRuns; ++run)
            keepResponse(m, label.arg(run), true);
        const ChartLayout l = computeLayout(m, size, caption, fixedMeasure(), english);
        QCOMPARE(int(l.legend.size()), 2 + maxKeptRuns);
        QVERIFY2(l.plot.width() >= keptLegendPlotShare * bare.plot.width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(l.plot.width()).arg(bare.plot.width())));
        const bool fits = fixedMeasure().width(label.arg(1)) <= 0.15 * width;
        for (const LegendEntry& e : l.legend) {
            if (e.overlay < 0) {
                QVERIFY(!e.shortened);
                continue;
            }
            const QString title = m.overlays[std::size_t(e.overlay)].title;
            QVERIFY(l.legendRect.contains(e.text.topLeft()));
            QCOMPARE(e.shortened, e.shown != title);
            if (fits) {
                QCOMPARE(e.shown, title);
            } else if (e.shortened) {
                QVERIFY2(e.shown.endsWith(QChar(0x2026)) && title.startsWith(e.shown.chopped(1).trimmed()),
                         qPrintable(e.shown));
                QVERIFY(e.shown.size() > 4); // still says something of the run
            }
        }
        if (!fits && width < 500)
            QVERIFY(std::any_of(l.legend.begin(), l.legend.end(), [](const LegendEntry& e) { return e.shortened; }));
        // Hidden again, the chart is as without them.
        showKeptRuns(m, false);
        QCOMPARE(computeLayout(m, size, caption, fixedMeasure(), english).plot, bare.plot);
    }

    // Zoom, pan, wheel and undo act on the ranges that count the kept runs.
    void viewChangesApplyToKeptRuns()
    {
        ChartModel m;
        fillModel(m, Run::FirstOrder);
        const Series current = m.series(Row::Response);
        setResponse(m, 2000, 24);
        keepResponse(m, QStringLiteral("high"), true);
        m.series(Row::Response) = current;
        QVERIFY(ChartInteraction::wheel(m, 120));
        QCOMPARE(m.leftRange(), (Range{60, 2060})); // 3 % of 0 .. 2000
        ChartInteraction::undo(m);
        QCOMPARE(m.leftRange(), (Range{0, 2000}));
        const ChartLayout l = layoutOf(m);
        ChartInteraction drag;
        const QPointF a = l.plot.center();
        drag.pressRight(l, a);
        QVERIFY(drag.releaseRight(m, l, a + QPointF(0, l.plot.height() / 2)));
        QCOMPARE(m.leftRange().span(), 2000.0);
        QVERIFY(std::abs(m.leftRange().min - 1000) < 1e-9);
    }

    // One row per sample time; kept columns in legend order; a missing
    // sample leaves its field empty; names with commas are quoted.
    void csvListsEveryShownCurve()
    {
        ChartModel m;
        m.addXY(Row::Setpoint, 0, 50);
        m.addXY(Row::Setpoint, 1, 50);
        for (double x : {0.0, 0.5, 1.0})
            m.addXY(Row::Response, x, x * 10);
        keepResponse(m, QStringLiteral("K = 0,5 ; τ = 2 ; 50 tr/mn"), true);
        m.clear(Row::Response);
        for (double x : {0.0, 0.5})
            m.addXY(Row::Response, x, 0.1 + x);
        const QByteArray csv = chartCsv(m, QStringLiteral("tr/mn"));
        QCOMPARE(csv, QByteArray("temps (s),consigne (tr/mn),Valeur sortie (tr/mn),"
                                 "\"K = 0,5 ; \xCF\x84 = 2 ; 50 tr/mn (tr/mn)\"\n"
                                 "0,50,0.1,0\n"
                                 "0.5,50,0.6,5\n"
                                 "1,50,,10\n"));
        showKeptRuns(m, false);
        QCOMPARE(chartCsv(m, QStringLiteral("tr/mn")).split('\n').first(),
                 QByteArray("temps (s),consigne (tr/mn),Valeur sortie (tr/mn)"));
    }
};

QTEST_APPLESS_MAIN(KeptRunsTest)
#include "keptruns_test.moc"
