// SPDX-License-Identifier: GPL-3.0-or-later
// The text of axis labels and the steps between them.
#include "ui/chart/axislabels.h"
#include "fixtures.h"

#include <QTest>

using namespace asserv::chart;
using namespace charttest;

// Checks the text of axis labels and the choice of steps between them against tables of expected
// strings. Each _data function fills a table, and Qt Test calls the function of the same name once
// per row, where QFETCH reads the columns by name and type; Range is declared a metatype so that
// it can be a column. In labelSteps the row names matter as well: they select the function under
// test and one special case, so renaming a row can change what it checks.
Q_DECLARE_METATYPE(Range)

class AxisLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void formatsLabels_data();
    void formatsLabels();
    void formatsWithTheDefaultLocale();
    void labelSteps_data();
    void labelSteps();
};

void AxisLabelsTest::formatsLabels_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    // Asked of QLocale and not typed, because the French separator is a no-break space whose exact
    // character depends on the locale data.
    const QString frGroup = french.groupSeparator();

    QTest::newRow("zero") << english << 0.0 << "0";
    QTest::newRow("negative zero") << english << -0.0 << "0";
    // At three decimals this is -0.000, so the sign has to go after rounding, not just for an
    // input of -0.0.
    QTest::newRow("rounds to zero") << english << -0.0004 << "0";
    QTest::newRow("whole below a thousand") << english << 960.0 << "960";
    QTest::newRow("grouped thousands") << english << 1000.0 << "1,000";
    QTest::newRow("millions") << english << 2500000.0 << "2,500,000";
    QTest::newRow("three decimals, rounded") << english << 1234.5678 << "1,234.568";
    QTest::newRow("trailing zeros dropped") << english << 23.5 << "23.5";
    QTest::newRow("exactly three decimals") << english << 23.875 << "23.875";
    // Rounds to 100.000, after which the zeros and the decimal separator are dropped but the zeros
    // of 100 stay.
    QTest::newRow("rounds up to a whole") << english << 99.9996 << "100";
    QTest::newRow("negative") << english << -1500.25 << "-1,500.25";
    QTest::newRow("german separators") << german << 1234.5 << "1.234,5";
    QTest::newRow("german small") << german << 0.125 << "0,125";
    QTest::newRow("french grouping") << french << 1000.0 << QString("1" + frGroup + "000");
    QTest::newRow("french decimals") << french << 101.368392963 << "101,368";
}

void AxisLabelsTest::formatsLabels()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatAxisLabel(value, locale), expected);
}

void AxisLabelsTest::formatsWithTheDefaultLocale()
{
    // Copies the current default. It is put back before the comparisons, since a failing QCOMPARE
    // returns at once and would leave the changed default to later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = formatAxisLabel(12345.5);
    QLocale::setDefault(english);
    const QString american = formatAxisLabel(12345.5);
    QLocale::setDefault(saved);
    QCOMPARE(german, QStringLiteral("12.345,5"));
    QCOMPARE(american, QStringLiteral("12,345.5"));
}

void AxisLabelsTest::labelSteps_data()
{
    QTest::addColumn<bool>("leftAxis");
    QTest::addColumn<Range>("range");
    QTest::addColumn<double>("length");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left: step 10 when room") << true << Range{0, 50} << 200.0
                                             << QStringList{"0", "10", "20", "30", "40", "50"};
    // Over 1000 pixels a step of 10 would put labels 10 pixels apart; doubled to 20 it gives 51
    // labels.
    QTest::newRow("left: doubled to 20") << true << Range{0, 1000} << 1000.0
                                         << QStringList{"0", "20", "40"}; // first three checked
    QTest::newRow("left: never below 10") << true << Range{0, 5} << 500.0 << QStringList{"0"};
    // Labels are multiples of the step, not offsets from the lower end: 40 is the first multiple
    // of 10 above 33.3.
    QTest::newRow("left: zoomed window") << true << Range{33.3, 77.7} << 200.0
                                         << QStringList{"40", "50", "60", "70"};
    QTest::newRow("left: equal ends") << true << Range{7.5, 7.5} << 130.0 << QStringList{"7.5"};
    // A step of 80 would still show 0 and 80, so a lone 0 means that doubling went on past the
    // range.
    QTest::newRow("left: no room") << true << Range{0, 100} << 10.0 << QStringList{"0"};
    QTest::newRow("bottom: tenths") << false << Range{0, 1} << 300.0
                                    << QStringList{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                                   "0.9", "1"};
    // A step of 1000 would give three labels 50 pixels apart; with 2000 the only multiple in the
    // range is 2,000.
    QTest::newRow("bottom: wide labels") << false << Range{1000, 3000} << 100.0 << QStringList{"2,000"};
    QTest::newRow("bottom: fives") << false << Range{0, 23.875} << 120.0
                                   << QStringList{"0", "5", "10", "15", "20"};
    QTest::newRow("bottom: equal ends") << false << Range{0, 0} << 300.0 << QStringList{"0"};
    // Round steps on the left (curves read by hand): 1-2-5, where doubled
    // steps of 10 give 160, 320...
    QTest::newRow("round: hundreds") << true << Range{0, 1440} << 150.0
                                     << QStringList{"0", "200", "400", "600", "800", "1,000", "1,200", "1,400"};
    // Round steps may go below 10, unlike the doubled ones: 0.1 here is about 17 pixels.
    QTest::newRow("round: tenths") << true << Range{0, 0.9} << 150.0
                                   << QStringList{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"};
    QTest::newRow("round: few") << true << Range{0, 290} << 75.0 << QStringList{"0", "100", "200"};
    QTest::newRow("round: equal ends") << true << Range{0, 0} << 150.0 << QStringList{"0"};
    QTest::newRow("bottom: negative to positive") << false << Range{-3, 3} << 300.0
                                                  << QStringList{"-3", "-2", "-1", "0", "1", "2", "3"};
}

void AxisLabelsTest::labelSteps()
{
    QFETCH(bool, leftAxis);
    QFETCH(Range, range);
    QFETCH(double, length);
    QFETCH(QStringList, expected);
    // The prefix wins over the leftAxis column, which is true in these rows too.
    const bool round = QByteArray(QTest::currentDataTag()).startsWith("round:");
    const auto labels = round      ? leftAxisRoundLabels(range, length, fixedMeasure(), english)
                        : leftAxis ? leftAxisLabels(range, length, fixedMeasure(), english)
                                   : bottomAxisLabels(range, length, fixedMeasure(), english);
    QStringList got = texts(labels);
    // This row lists only the first three labels, so the full count is checked first: 1000 / 20 +
    // 1 = 51.
    if (QByteArray(QTest::currentDataTag()) == "left: doubled to 20") {
        QCOMPARE(got.size(), 51);
        got = got.mid(0, 3);
    }
    QCOMPARE(got, expected);
    // Labels lie between the ends, in increasing order.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The tolerance allows for rounding in fractional steps, where 3 * 0.1 comes out slightly
        // above 0.3. The strict comparison below also rules out repeated labels.
        QVERIFY(labels[i].value >= range.min - 1e-9 && labels[i].value <= range.max + 1e-9);
        if (i > 0)
            QVERIFY(labels[i].value > labels[i - 1].value);
    }
}

// No application object is created, so tests added here cannot use fonts or widgets, which need
// one.
QTEST_APPLESS_MAIN(AxisLabelsTest)
#include "axislabels_test.moc"
