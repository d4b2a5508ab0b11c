// SPDX-License-Identifier: GPL-3.0-or-later
// The table of results read back against the identifications it shows:
// every model's parameters in both columns, the intervals, the scores, the
// warnings in words, and the table reached and walked with the keys.
#include "ui/measure/identificationtable.h"
#include "ui/measure/identificationtexts.h"
#include "ui/measure/tests/recordedstep.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>

using asserv::IdentificationTable;
using asserv::measure::Model;
using asserv::measure::Warning;

// Makes Shape known to Qt's meta-type system, through which addColumn and QFETCH carry a test
// row's values. The macro has to stand at global scope, hence before the unnamed namespace.
Q_DECLARE_METATYPE(steptest::Shape)

namespace {

// A number as the table writes it, read back ("1,234" or "−0,5").
double readNumber(QString text)
{
    text.replace(QChar(0x2212), QLatin1Char('-')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    // NaN rather than zero for an unreadable text: an ordered comparison with NaN is false, so
    // close() rejects the cell, where a zero could pass for a small value.
    return ok ? v : std::nan("");
}

// A cell "value ± half unit" split into its numbers.
struct Cell {
    double value = std::nan("");
    // Empty when the cell has no " ± " at all, which is how the tests tell a bare value from one
    // with an interval. If the sign is there but the number after it can't be read, it holds NaN
    // instead.
    std::optional<double> half;
};
Cell readCell(const QString& text)
{
    Cell c;
    // "153,5 ± 0,2 tr/min/V" gives the parts "153,5" and "0,2 tr/min/V", and the first word of
    // each is the number. split() returns at least one part even for an empty text, so parts[0]
    // exists. A number written with a space inside it would be cut at that space.
    QStringList parts = text.split(QStringLiteral(" ± "));
    c.value = readNumber(parts[0].section(QLatin1Char(' '), 0, 0));
    if (parts.size() > 1) c.half = readNumber(parts[1].section(QLatin1Char(' '), 0, 0));
    return c;
}

int rowNamed(QTableWidget* table, const QString& start)
{
    // Headings are matched by their beginning, since they may go on with a unit or the input's
    // step. The first match from the top wins, so a short name such as "n" must not begin an
    // earlier heading. Every row needs a header item, as it is dereferenced here.
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->verticalHeaderItem(r)->text().startsWith(start)) return r;
    return -1;
}

bool close(double shown, double value, int digits)
{
    // The tolerance is one unit in the last of the given significant digits, taken relative to the
    // value: with 4 digits, 2.5 may be off by 2.5 × 10^-3 = 0.0025. Rounding to that many digits
    // costs at most half as much. The 1e-12 lets a zero match a zero, and a NaN on either side
    // gives false.
    return std::fabs(shown - value) <= std::fabs(value) * std::pow(10.0, 1 - digits) + 1e-12;
}

} // namespace

// QTest runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its rows. The tests share no fixture: each records a synthetic step, cuts its
// segment, identifies it, hands the result to a table of its own and reads the cells back as text.
// What is expected mostly comes from the same identification, so a failure points at the display
// rather than at the numerical method.
class IdentificationTableTest : public QObject {
    Q_OBJECT

private slots:
    void rowsHoldBothMethodsValues_data();
    void rowsHoldBothMethodsValues();
    void warningsInWordsVisibleAndDescribed();
    void reachedAndWalkedWithTheKeys();
    void constructionNotesGiveTheirReadings_data();
    void constructionNotesGiveTheirReadings();
    void aValueThatDoesNotStandIsSaidInWords();
    void gainShowsTheColumnsUnits_data();
    void gainShowsTheColumnsUnits();
    void strejcRowAndWhy_data();
    void strejcRowAndWhy();
    void pseudoPeriodNamedForWhatIsDrawn_data();
    void pseudoPeriodNamedForWhatIsDrawn();
};

void IdentificationTableTest::rowsHoldBothMethodsValues_data()
{
    QTest::addColumn<steptest::Shape>("shape");
    QTest::addColumn<QStringList>("rows");
    // The names are beginnings of headings, looked up with rowNamed, that the table must have for
    // this model. They need not be complete: the rows that must be absent are checked in the test
    // itself.
    QTest::newRow("first order") << steptest::Shape{} << QStringList{"K", "τ", "t0", "ligne de base", "valeur finale"};
    // Designated initialisers must follow the order in which Shape declares its fields, or the row
    // does not compile. Fields left out keep their defaults.
    QTest::newRow("first order with a delay")
        << steptest::Shape{.model = Model::firstOrderDelay, .delay = 0.6} << QStringList{"K", "τ", "retard"};
    QTest::newRow("Strejc") << steptest::Shape{.model = Model::strejc, .gain = 1, .tau = 0.8, .delay = 0.3, .order = 3}
                            << QStringList{"K", "τ", "retard", "n"};
    QTest::newRow("second order") << steptest::Shape{.model = Model::secondOrder, .gain = 1.5, .damping = 0.3, .omega0 = 2.5}
                                  << QStringList{"K", "ζ", "ω0"};
    QTest::newRow("integrator") << steptest::Shape{.model = Model::integrator, .gain = 0.4, .tau = 0.5, .duration = 10}
                                << QStringList{"K", "τ"};
}

void IdentificationTableTest::rowsHoldBothMethodsValues()
{
    QFETCH(steptest::Shape, shape);
    QFETCH(QStringList, rows);
    // A step other than 1 keeps Δy and Δy/Δu apart: with a gain of 1.5 the output changes by 3, so
    // a gain shown without the division by Δu would come out double.
    shape.inputStep = 2;
    const asserv::measure::Signals s = steptest::record(shape);
    const asserv::measure::Segment seg = steptest::segmentOf(s, shape.t0, shape.inputStep);
    const steptest::Identified ids = steptest::identify(s, seg, shape.model);
    // A failed QVERIFY returns from the test, so the optional can be dereferenced from here on.
    QVERIFY(ids.leastSquares);

    IdentificationTable table;
    table.show(ids.graphical, ids.leastSquares, shape.inputStep);
    QTableWidget* t = table.table();
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Méthode graphique"));
    QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Moindres carrés"));
    QVERIFY(t->verticalHeaderItem(0)->text().contains(QStringLiteral("Δu = 2")));
    for (const QString& name : rows) QVERIFY2(rowNamed(t, name) >= 0, qPrintable(name));
    // A model's rows only: no damping for a first order, no time constant for a second.
    if (shape.model != Model::secondOrder) QCOMPARE(rowNamed(t, QStringLiteral("ζ")), -1);
    if (shape.model == Model::secondOrder) QCOMPARE(rowNamed(t, QStringLiteral("τ")), -1);
    if (shape.model == Model::firstOrder) QCOMPARE(rowNamed(t, QStringLiteral("retard")), -1);

    // Each parameter's row holds its values: the graphical one alone, the
    // fitted one with the half-width of its 95 % interval.
    const std::pair<const char*, const char*> keys[] = {{"gain", "K"},      {"tau", "τ"},   {"delay", "retard"},
                                                        {"order", "n"},     {"damping", "ζ"}, {"omega0", "ω0"},
                                                        {"t0", "t0"},       {"baseline", "ligne de base"}};
    // Counts the rows really compared. Without it, a change of the parameter keys would make both
    // lookups below return null, and the loop could pass without having read a cell.
    int checked = 0;
    for (const auto& [key, name] : keys) {
        const int r = rowNamed(t, QString::fromUtf8(name));
        const asserv::measure::Parameter* g = ids.graphical.parameter(key);
        const asserv::measure::Parameter* l = ids.leastSquares->parameter(key);
        // A parameter neither method gives must have no row, rather than a row of dashes.
        if (!g && !l) {
            QCOMPARE(r, -1);
            continue;
        }
        QVERIFY2(r >= 0, key);
        const Cell graphical = readCell(t->item(r, 0)->text());
        // A parameter may come from the fit alone, and its graphical cell is then a dash. The
        // reverse is not accepted: past this point the fit must have the parameter too.
        if (g) {
            QVERIFY2(close(graphical.value, g->value, 4), qPrintable(t->item(r, 0)->text() + " " + QString::number(g->value)));
            QVERIFY(!graphical.half);
        } else {
            QCOMPARE(t->item(r, 0)->text(), QStringLiteral("—"));
        }
        QVERIFY(l);
        const Cell fitted = readCell(t->item(r, 1)->text());
        QVERIFY2(close(fitted.value, l->value, 4), qPrintable(t->item(r, 1)->text() + " " + QString::number(l->value)));
        // The interval is shown as one half-width, (high − low) / 2: bounds of 1.96 and 2.04 read
        // as ± 0,04. It is compared to two digits, so within a tenth of itself. With a bound
        // missing, nothing is asked of the cell beyond its value.
        if (l->low95 && l->high95) {
            QVERIFY2(fitted.half, qPrintable(t->item(r, 1)->text()));
            QVERIFY(close(*fitted.half, (*l->high95 - *l->low95) / 2, 2));
        }
        ++checked;
    }
    // Each model must have had three rows compared at the least, so the loop can't succeed by
    // skipping.
    QVERIFY(checked >= 3);
    // The gain is Δy/Δu: near the model's, whatever the input's step.
    QVERIFY(std::fabs(readCell(t->item(rowNamed(t, QStringLiteral("K")), 1)->text()).value - shape.gain) < 0.05 * shape.gain);

    // The scores close the table.
    const int rms = rowNamed(t, QStringLiteral("écart quadratique moyen"));
    const int r2 = rowNamed(t, QStringLiteral("R²"));
    // Counting from the end fixes the order of the two scores whatever the number of parameter
    // rows above them, which changes with the model.
    QCOMPARE(rms, t->rowCount() - 2);
    QCOMPARE(r2, t->rowCount() - 1);
    QVERIFY(close(readCell(t->item(rms, 0)->text()).value, ids.graphical.rms, 3));
    QVERIFY(close(readCell(t->item(rms, 1)->text()).value, ids.leastSquares->rms, 3));
    // R² is close to 1 for a good fit and only its last digits tell fits apart, so it is held to
    // five digits, about 0.0001, where the quadratic error is held to three.
    QVERIFY(close(readCell(t->item(r2, 1)->text()).value, ids.leastSquares->r2, 5));
    // Read only.
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) QVERIFY(!(t->item(r, c)->flags() & Qt::ItemIsEditable));

    // Without a fit, its column says so and the rows stay.
    table.show(ids.graphical, std::nullopt, shape.inputStep);
    // The same table is shown twice, so this also proves that nothing of the earlier fit stays
    // behind. Every row must still have an item in the second column, the two scores included, or
    // the dereference fails.
    for (int r = 0; r < t->rowCount(); ++r) QCOMPARE(t->item(r, 1)->text(), QStringLiteral("—"));
    QVERIFY(rowNamed(t, QStringLiteral("K")) >= 0);
}

void IdentificationTableTest::warningsInWordsVisibleAndDescribed()
{
    // The label's isVisible() is true only when its window is shown as well, so the table is put
    // in a real window and the test waits for it to be exposed. The children are deleted with the
    // window at the end of the test.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new IdentificationTable(&window);
    layout->addWidget(table);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A recording that stops one time constant after the step: too short a plateau.
    steptest::Shape shape;
    // 1.2 τ after the step, a first order has covered 1 − e^−1.2 ≈ 0.70 of its change, so the
    // recording ends while the output is still climbing.
    shape.duration = shape.t0 + 1.2 * shape.tau;
    const asserv::measure::Signals s = steptest::record(shape);
    const asserv::measure::Segment seg = steptest::segmentOf(s, shape.t0, 1);
    const steptest::Identified shortOne = steptest::identify(s, seg, Model::firstOrder);
    // Makes sure the identification raises the warning before the table is asked about it, so that
    // a failure further down is the table's.
    QVERIFY(std::find(shortOne.graphical.warnings.begin(), shortOne.graphical.warnings.end(), Warning::shortPlateau)
            != shortOne.graphical.warnings.end());
    table->show(shortOne.graphical, shortOne.leastSquares, 1);
    const QString text = asserv::measure::warningText(Warning::shortPlateau);
    QVERIFY(!text.isEmpty());
    QVERIFY(table->warningsLabel()->isVisible());
    QVERIFY(table->warningsLabel()->text().contains(text));
    QVERIFY(table->table()->accessibleDescription().contains(text));
    QVERIFY(table->warnings().filter(text).size() == 1); // given by both methods, said once

    // A clean recording: no warning shown, and the description says so.
    const steptest::Shape clean;
    const asserv::measure::Signals c = steptest::record(clean);
    const steptest::Identified good = steptest::identify(c, steptest::segmentOf(c, clean.t0, 1), Model::firstOrder);
    QVERIFY(good.graphical.warnings.empty());
    table->show(good.graphical, good.leastSquares, 1);
    // The previous show() had made this label visible, so what is tested is that a clean result
    // hides it again and empties the list, not that it starts hidden.
    QVERIFY(!table->warningsLabel()->isVisible());
    QVERIFY(table->warnings().isEmpty());
    QCOMPARE(table->table()->accessibleDescription(), QStringLiteral("Aucun avertissement."));

    // One method's warning says which.
    asserv::measure::Identification fitted = *good.leastSquares;
    // The warning is put by hand into a copy of a good fit, so the test needs no recording on
    // which the fit really fails. As the graphical result has no warning, the entry must carry the
    // name of the method it comes from.
    fitted.warnings = {Warning::fitDidNotConverge};
    table->show(good.graphical, fitted, 1);
    QCOMPARE(table->warnings(),
             QStringList{asserv::measure::warningText(Warning::fitDidNotConverge) + QStringLiteral(" (moindres carrés)")});
}

void IdentificationTableTest::reachedAndWalkedWithTheKeys()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Qt's default Tab order is the order in which the widgets are created, so the button, the
    // table and the second button must be made in this sequence for the Tab presses below to mean
    // anything.
    auto* before = new QPushButton(QStringLiteral("Avant"), &window);
    layout->addWidget(before);
    auto* table = new IdentificationTable(&window);
    layout->addWidget(table);
    auto* after = new QPushButton(QStringLiteral("Après"), &window);
    layout->addWidget(after);
    window.resize(500, 420);
    window.show();
    window.activateWindow();
    // Keyboard focus exists only in the active window: before that, hasFocus() is false whatever
    // setFocus() has been asked.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const steptest::Shape shape;
    const asserv::measure::Signals s = steptest::record(shape);
    const steptest::Identified ids = steptest::identify(s, steptest::segmentOf(s, shape.t0, 1), Model::firstOrder);
    table->show(ids.graphical, ids.leastSquares, 1);

    QTableWidget* t = table->table();
    QVERIFY(!t->accessibleName().isEmpty());
    before->setFocus();
    // One press must land on the QTableWidget itself, so nothing else inside the
    // IdentificationTable may take the focus before it.
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(t->hasFocus());
    t->setCurrentCell(0, 0);
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(t, Qt::Key_Right);
    QCOMPARE(t->currentRow(), 1);
    QCOMPARE(t->currentColumn(), 1);
    // Typing edits nothing, and Tab leaves the table.
    const QString cell = t->item(1, 1)->text();
    // On an editable cell the typed digits would open an editor and Return would commit "12". The
    // text must come out as it was.
    QTest::keyClicks(t, QStringLiteral("12"));
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(t->item(1, 1)->text(), cell);
    // A Qt table view takes Tab by default to go from cell to cell. From cell (1, 1) a single
    // press must reach the next button instead, or someone using the keys would have to cross the
    // whole table to get out of it.
    QTest::keyClick(t, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
}

// What each construction reads is written beside it on the curve: the
// first order's three time constants (63 %, the tangent at the origin, the
// 5 % time over 3), the integrator's slope, Strejc's Tu and Ta, each the
// construction's own value to the digits shown.
void IdentificationTableTest::constructionNotesGiveTheirReadings_data()
{
    QTest::addColumn<steptest::Shape>("shape");
    QTest::addColumn<QString>("label"); // a point's or a line's label
    QTest::addColumn<bool>("isLine");
    QTest::addColumn<QString>("key"); // the construction's value it gives
    QTest::addColumn<QString>("prefix"); // the text before that value
    const steptest::Shape first;
    const steptest::Shape integrator{.model = Model::integrator, .gain = 0.4, .tau = 0.5, .duration = 10};
    QTest::newRow("63 %") << first << "63%" << false << "tau63" << ", τ = ";
    // The number compared is the one after the last equals sign, so tau5 must hold the time
    // already divided by three. A first order is within 5 % of its end after ln 20 ≈ 3.0 τ, which
    // is why the third of that time is a reading of τ.
    QTest::newRow("5 %") << first << "5%" << false << "tau5" << ", τ = t5 % / 3 = ";
    QTest::newRow("tangent") << first << "tangent" << true << "tauTangent" << "Tangente : τ = ";
    QTest::newRow("asymptote") << integrator << "asymptote" << true << "slope" << "Asymptote : pente ";
    const steptest::Shape strejc{.model = Model::strejc, .gain = 1, .tau = 0.8, .delay = 0.3, .order = 3};
    QTest::newRow("Tu") << strejc << "Tu" << false << "tu" << "Tu = ";
    QTest::newRow("Ta") << strejc << "Ta" << false << "ta" << "Ta = ";
}

void IdentificationTableTest::constructionNotesGiveTheirReadings()
{
    QFETCH(steptest::Shape, shape);
    QFETCH(QString, label);
    QFETCH(bool, isLine);
    QFETCH(QString, key);
    QFETCH(QString, prefix);
    const asserv::measure::Signals s = steptest::record(shape);
    // The last argument turns the least squares fit off: the notes are written from the graphical
    // construction alone.
    const steptest::Identified ids = steptest::identify(s, steptest::segmentOf(s, shape.t0, 1), shape.model, false);
    const asserv::measure::Construction& c = ids.graphical.construction;
    // Points and lines are kept in separate lists, and isLine says which one the label belongs to.
    // The note stays empty when no label matches, which the check after the loops reports with the
    // label's name.
    QString note;
    for (const auto& p : c.points)
        if (!isLine && QString::fromStdString(p.label) == label) note = asserv::constructionPointNote(c, p);
    for (const auto& l : c.lines)
        if (isLine && QString::fromStdString(l.label) == label) note = asserv::constructionLineNote(c, l);
    QVERIFY2(!note.isEmpty(), qPrintable(label));
    // Starts as NaN so that a key missing from the construction is caught by isfinite, instead of
    // being compared as a zero.
    double value = std::nan("");
    for (const auto& v : c.values)
        if (QString::fromStdString(v.key) == key) value = v.value;
    QVERIFY2(std::isfinite(value), qPrintable(key));
    const qsizetype at = note.indexOf(prefix);
    QVERIFY2(at >= 0, qPrintable(note));
    // Reads from just after the prefix to the next space: in ", τ = 2,01 s" the number is 2.01 and
    // the unit is dropped. Three digits allow a difference of one hundredth of the value.
    const double shown = readNumber(note.mid(at + prefix.size()).section(QLatin1Char(' '), 0, 0));
    QVERIFY2(close(shown, value, 3), qPrintable(note + " / " + QString::number(value)));
}

// A delay that comes out negative (the output moving before the input
// column's step): its cells say so in words, no number, no interval; the
// warnings say which parameter and why, for each method.
void IdentificationTableTest::aValueThatDoesNotStandIsSaidInWords()
{
    // The segment is cut at shape.t0, the instant of the input's step, while the output starts 0.4
    // earlier. Both methods therefore find a delay below zero, which no model with a delay can
    // mean.
    const steptest::Shape shape{.model = Model::firstOrderDelay, .delay = -0.4};
    const asserv::measure::Signals s = steptest::record(shape);
    const steptest::Identified ids = steptest::identify(s, steptest::segmentOf(s, shape.t0, 1), shape.model);
    QVERIFY(ids.leastSquares);
    // The parameter stays in the result, marked as not identified, rather than being left out.
    // That is what keeps its row in the table with something to say.
    QVERIFY(!ids.graphical.parameter("delay")->identified());
    QVERIFY(!ids.leastSquares->parameter("delay")->identified());

    IdentificationTable table;
    table.show(ids.graphical, ids.leastSquares, 1);
    QTableWidget* t = table.table();
    const int r = rowNamed(t, QStringLiteral("retard"));
    QVERIFY(r >= 0);
    for (int c = 0; c < 2; ++c) {
        const QString cell = t->item(r, c)->text();
        QCOMPARE(cell, QStringLiteral("non identifié (négatif)"));
        QVERIFY2(!cell.contains(QStringLiteral("±")) && !cell.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(cell));
    }
    // τ still stands, with its interval.
    QVERIFY(t->item(rowNamed(t, QStringLiteral("τ")), 1)->text().contains(QStringLiteral(" ± ")));
    const QString why = QStringLiteral("Retard non identifié : la valeur trouvée est négative : le modèle ne convient pas à cette réponse.");
    // QStringList::contains compares whole entries, so the sentence and its method's name must
    // make up the complete warning, once for each method. On the label the same word only looks
    // for a part of the text.
    QVERIFY2(table.warnings().contains(why + QStringLiteral(" (moindres carrés)")), qPrintable(table.warnings().join('\n')));
    QVERIFY(table.warnings().contains(why + QStringLiteral(" (méthode graphique)")));
    QVERIFY(table.warningsLabel()->text().contains(why));
}

// K = Δy/Δu with its unit where the columns have units.
void IdentificationTableTest::gainShowsTheColumnsUnits_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("inputColumn");
    QTest::addColumn<QString>("unit"); // after the number; empty: none
    QTest::newRow("both") << "tr/min" << "V" << true << " tr/min/V";
    // Brackets are needed as soon as the input's unit is itself a quotient: mm/m/s would read as
    // (mm/m)/s.
    QTest::newRow("input of two units") << "mm" << "m/s" << true << " mm/(m/s)";
    // With one of the two units unknown the gain is shown without any, since tr/min alone would be
    // taken for the unit of K.
    QTest::newRow("input column without unit") << "tr/min" << "" << true << "";
    QTest::newRow("output without unit") << "" << "V" << true << "";
    // Here there is no input column, the step was typed in, so the denominator is given in words.
    QTest::newRow("typed step") << "tr/min" << "" << false << " tr/min par unité d'entrée";
}

void IdentificationTableTest::gainShowsTheColumnsUnits()
{
    QFETCH(QString, output);
    QFETCH(QString, input);
    QFETCH(bool, inputColumn);
    QFETCH(QString, unit);
    const steptest::Shape shape{.gain = 153.5, .inputStep = 2};
    asserv::measure::Signals s = steptest::record(shape);
    // The units and the input flag are set after the recording but before identificationUnits
    // reads them from the signals below.
    s.outputUnit = output.toStdString();
    s.inputUnit = input.toStdString();
    s.hasInput = inputColumn;
    const steptest::Identified ids = steptest::identify(s, steptest::segmentOf(s, shape.t0, 2), shape.model);
    IdentificationTable table;
    table.show(ids.graphical, ids.leastSquares, 2, asserv::identificationUnits(s));
    QTableWidget* t = table.table();
    const int k = rowNamed(t, QStringLiteral("K"));
    QVERIFY(k >= 0);
    const QString graphical = t->item(k, 0)->text(), fitted = t->item(k, 1)->text();
    QVERIFY(std::fabs(readCell(graphical).value - 153.5) < 0.02 * 153.5);
    // The number (and its interval) then the unit, nothing else.
    const QRegularExpression number(QStringLiteral("^[0-9,]+( ± [0-9,]+)?"));
    // The pattern takes the number and its interval from the start of the cell, and what remains
    // must be the unit exactly, its leading space included: "153,5 tr/min/V" leaves " tr/min/V". A
    // cell without a number leaves its whole text and fails. The pattern has no minus sign, so it
    // suits values that aren't negative.
    QCOMPARE(graphical.mid(number.match(graphical).capturedLength()), unit);
    QCOMPARE(fitted.mid(number.match(fitted).capturedLength()), unit);
    QVERIFY(fitted.contains(QStringLiteral(" ± ")));
    // Δu in the input's unit when its column has one.
    QVERIFY2(t->verticalHeaderItem(k)->text().endsWith(inputColumn && !input.isEmpty() ? QStringLiteral("(Δu = 2 %1)").arg(input)
                                                                                       : QStringLiteral("(Δu = 2)")),
             qPrintable(t->verticalHeaderItem(k)->text()));
    // The levels in the output's unit.
    const QString base = t->item(rowNamed(t, QStringLiteral("ligne de base")), 0)->text();
    // The levels depend on the output's unit alone: where the input column has no unit the gain
    // shows none, yet the baseline still ends in " tr/min".
    QCOMPARE(base.mid(number.match(base).capturedLength()), output.isEmpty() ? QString() : QLatin1Char(' ') + output);
}

// Strejc's reading of the table: the measured ratio, the row taken, and
// why, under the table.
void IdentificationTableTest::strejcRowAndWhy_data()
{
    QTest::addColumn<steptest::Shape>("shape");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("why");
    // Without noise and with many samples, the tangent at the inflection gives a ratio equal to
    // the table's to three decimals, and this equality is what the row's sentence claims.
    QTest::newRow("order 3, read as its row")
        << steptest::Shape{.model = Model::strejc, .gain = 1, .tau = 0.8, .order = 3, .samples = 4000, .noise = 0}
        << "n = 3 (Tu/Ta = 0,218), sans retard" << "se lit comme la ligne n = 3 de la table de Strejc (Tu/Ta = 0,218 à trois décimales)";
    // For order 3 with τ = 0.8, Tu ≈ 0.644 and Ta ≈ 2.956, a ratio of 0.218. The delay of 0.08
    // adds to Tu only: 0.724 / 2.956 ≈ 0.245. That lies between the rows n = 3 (0.218) and n = 4
    // (0.319), so the lower one is taken and the rest is put down to a delay.
    QTest::newRow("order 3 and a short delay")
        << steptest::Shape{.model = Model::strejc, .gain = 1, .tau = 0.8, .delay = 0.08, .order = 3, .samples = 4000, .noise = 0}
        << "n = 3 (Tu/Ta = 0,218) + retard" << "la ligne n = 3 de la table de Strejc (Tu/Ta = 0,218) est la plus grande qui ne le dépasse pas";
}

void IdentificationTableTest::strejcRowAndWhy()
{
    QFETCH(steptest::Shape, shape);
    QFETCH(QString, row);
    QFETCH(QString, why);
    const asserv::measure::Signals s = steptest::record(shape);
    const steptest::Identified ids = steptest::identify(s, steptest::segmentOf(s, shape.t0, 1), shape.model, false);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new IdentificationTable(&window);
    layout->addWidget(table);
    table->show(ids.graphical, std::nullopt, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableWidget* t = table->table();
    const int ratio = rowNamed(t, QStringLiteral("Tu/Ta"));
    const int taken = rowNamed(t, QStringLiteral("ligne de la table"));
    QVERIFY(ratio >= 0 && taken == ratio + 1);
    double measured = std::nan("");
    for (const auto& v : ids.graphical.construction.values)
        if (v.key == "tuOverTa") measured = v.value;
    // The whole cell is given to readNumber, not its first word, so the ratio must stand alone,
    // without unit or interval.
    QVERIFY(close(readNumber(t->item(ratio, 0)->text()), measured, 4));
    QCOMPARE(t->item(taken, 0)->text(), row);
    QVERIFY(table->notesLabel()->isVisible());
    QVERIFY2(table->notesLabel()->text().contains(why), qPrintable(table->notesLabel()->text()));
    QVERIFY(t->accessibleDescription().startsWith(table->notesLabel()->text()));
    // Another model: no such rows, no note.
    const steptest::Shape first;
    const asserv::measure::Signals f = steptest::record(first);
    const steptest::Identified other = steptest::identify(f, steptest::segmentOf(f, first.t0, 1), first.model, false);
    table->show(other.graphical, std::nullopt, 1);
    // The table that has just shown Strejc's rows is used again: they must go, and the note must
    // be hidden, when the model changes.
    QCOMPARE(rowNamed(t, QStringLiteral("Tu/Ta")), -1);
    QVERIFY(!table->notesLabel()->isVisible());
}

// The second order's segment is named for what it spans: a whole period
// from the first peak to the next, Tp/2 from the first peak to the first
// trough, with Tp = 2 × that beside it.
void IdentificationTableTest::pseudoPeriodNamedForWhatIsDrawn_data()
{
    QTest::addColumn<steptest::Shape>("shape");
    QTest::addColumn<bool>("half");
    QTest::newRow("peak to peak") << steptest::Shape{.model = Model::secondOrder, .gain = 1.5, .damping = 0.25, .omega0 = 2.5}
                                  << false;
    // Each half period multiplies the overshoot by e^(−πζ/√(1−ζ²)). For ζ = 0.45 that is 0.205:
    // with a gain of 1.5 the trough is 0.063 deep but the second peak only 0.013 high, hardly more
    // than the noise of 0.01. For ζ = 0.25 the factor is 0.44 and the second peak, about 0.13, can
    // be found.
    QTest::newRow("peak to trough")
        << steptest::Shape{.model = Model::secondOrder, .gain = 1.5, .damping = 0.45, .omega0 = 2.5, .noise = 0.01} << true;
}

void IdentificationTableTest::pseudoPeriodNamedForWhatIsDrawn()
{
    QFETCH(steptest::Shape, shape);
    QFETCH(bool, half);
    const asserv::measure::Signals s = steptest::record(shape);
    const steptest::Identified ids = steptest::identify(s, steptest::segmentOf(s, shape.t0, 1), shape.model, false);
    const asserv::measure::Construction& c = ids.graphical.construction;
    const asserv::measure::Construction::Line* line = nullptr;
    // The pointer leads into the construction held by ids, so it is good only while ids is neither
    // changed nor destroyed.
    for (const auto& l : c.lines)
        if (l.label == "pseudoPeriod") line = &l;
    QVERIFY(line);
    double period = std::nan("");
    for (const auto& v : c.values)
        if (v.key == "pseudoPeriod") period = v.value;
    const double drawn = std::fabs(line->t2 - line->t1);
    // Two numbers that were never rounded for display are compared here, hence six digits, where
    // the texts below are held to three.
    QVERIFY2(close(drawn, half ? period / 2 : period, 6), qPrintable(QString::number(drawn) + " / " + QString::number(period)));
    const QString note = asserv::constructionLineNote(c, *line);
    const QString prefix = half ? QStringLiteral("Tp/2 = ") : QStringLiteral("Tp = ");
    QVERIFY2(note.startsWith(prefix), qPrintable(note));
    QVERIFY2(close(readNumber(note.mid(prefix.size()).section(QLatin1Char(' '), 0, 0)), drawn, 3), qPrintable(note));
    if (half) {
        // The note gives both times, such as "Tp/2 = 1,41" followed by "(Tp = 2,81". The 6 added
        // to the position is the length of "(Tp = ". The position must be above zero because the
        // half period comes first.
        const qsizetype at = note.indexOf(QStringLiteral("(Tp = "));
        QVERIFY2(at > 0, qPrintable(note));
        QVERIFY2(close(readNumber(note.mid(at + 6).section(QLatin1Char(' '), 0, 0)), 2 * drawn, 3), qPrintable(note));
    }
}

// Provides main() with the QApplication that widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(IdentificationTableTest)
#include "identificationtable_test.moc"
