// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise window driven by real keys and clicks: verdicts for right,
// wrong, ',' and '.' answers, messages for empty and non-numeric fields,
// the score, the markers after "Vérifier", the next exercise and a typed
// number, the window raised rather than opened twice, the sheets written
// from its dialog, the chart read like the printed sheet (τ read with the
// cursor keys, values under the pointer, the setpoint labelled inside the
// plot, both axes captioned) and Escape.
#include "ui/exercise/exercisewindow.h"

#include "ui/chart/responsechart.h"
#include "ui/sheet/exercisetexts.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using asserv::ExerciseWindow;
using asserv::Quantity;
using asserv::StudyOrder;

namespace {

// The exact value written with the given separator, to four significant
// digits (well inside every tolerance).
QString exactText(const ExerciseWindow& w, Quantity q, QChar separator)
{
    // Solved from the exercise on show, so call this after showExercise(). The 'g' format drops
    // trailing zeros: an exact 12.0 is typed as "12", with no separator at all.
    const long double exact = asserv::exactAnswer(asserv::solve(w.exercise()), q);
    return QString::number(static_cast<double>(exact), 'g', 4).replace(QLatin1Char('.'), separator);
}

// A value outside the tolerance.
QString wrongText(const ExerciseWindow& w, Quantity q)
{
    const long double exact = asserv::exactAnswer(asserv::solve(w.exercise()), q);
    // Damping is small, so it gets a fixed shift: 0.5 becomes 0.62, beyond its tolerance of 0.05.
    // The other quantities are scaled and then shifted, so even a value near zero moves clearly:
    // 10 becomes 15, and 0.5 becomes 2.65.
    const double wrong = q == Quantity::damping ? static_cast<double>(exact) + 0.12 : static_cast<double>(exact) * 1.3 + 2;
    return QString::number(wrong, 'g', 4);
}

void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Needed for an empty text: keyClicks() then sends no key, and without the Backspace the
    // previous answer would stay in the field, merely selected.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

std::vector<double> responseValues(const ExerciseWindow& w)
{
    // Returned by value, so a curve kept by a test stays as it was when the window moves on to
    // another exercise.
    return w.chart()->model().series(asserv::ResponseChart::Row::Response).ys;
}

// The first exercise number of a study whose hidden gain passes `keep`.
int firstNumberWith(StudyOrder study, const std::function<bool(long double)>& keep)
{
    for (int n = asserv::kFirstExerciseNumber; n <= asserv::kLastExerciseNumber; ++n)
        if (keep(asserv::makeExercise(study, n).gain)) return n;
    return -1;
}

// The cursor's label split into time and value, as a student reads it:
// "t = 3,62 s ; 1710 tr/mn". Each number has at most three significant
// digits; none when the label does not read so.
std::optional<std::pair<double, double>> readCursor(const QString& label, const QString& unit)
{
    static const QRegularExpression form(QStringLiteral("^t = (-?[0-9]+(?:,[0-9]+)?) s ; (-?[0-9]+(?:,[0-9]+)?) (.+)$"));
    const QRegularExpressionMatch m = form.match(label);
    if (!m.hasMatch() || m.captured(3) != unit) return std::nullopt;
    for (int i : {1, 2}) {
        QString digits = m.captured(i);
        digits.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
        while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
        // Trailing zeros of a whole number are not significant.
        if (!m.captured(i).contains(QLatin1Char(',')))
            while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        if (digits.size() > 3) return std::nullopt;
    }
    const auto value = [&m](int i) { return m.captured(i).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    return std::pair{value(1), value(2)};
}

} // namespace

class ExerciseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void enterChecksAndScoreAddsUp();
    void nextAndTypedNumberShowTheirCurve();
    void openedAgainIsRaised();
    void numbersWithTheRegionalSeparator_data();
    void numbersWithTheRegionalSeparator();
    void sheetDialogWritesTheFiles();
    void sheetDialogReportsAFailure();
    void cursorKeysReadTheTimeConstant_data();
    void cursorKeysReadTheTimeConstant();
    void chartReadsLikeTheSheet_data();
    void chartReadsLikeTheSheet();
    void hoverReadsThreeSignificantDigits_data();
    void hoverReadsThreeSignificantDigits();
    void escapeClosesTheWindow();
};

void ExerciseWindowTest::verdicts_data()
{
    QTest::addColumn<int>("study");
    QTest::addColumn<int>("number");
    // Study 0 is the first order; verdicts() takes any other value as the second.
    QTest::newRow("first order 12") << 0 << 12;
    QTest::newRow("first order 4711") << 0 << 4711;
    QTest::newRow("second order 12") << 1 << 12;
    QTest::newRow("second order 9999") << 1 << 9999;
}

// Each field in turn right with ',', right with '.', wrong, then empty
// and non-numeric: the verdict and the exact value beside it.
void ExerciseWindowTest::verdicts()
{
    QFETCH(int, study);
    QFETCH(int, number);
    ExerciseWindow w(study == 0 ? StudyOrder::first : StudyOrder::second);
    w.show();
    // Keys, clicks and the isVisible() check further down need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(number);
    const std::vector<Quantity> asked = asserv::questions(w.study());
    // Before a check the markers must be absent, since they would give the answers away.
    QVERIFY(!w.chart()->markers());

    // Fills the fields in the order of questions() and then clicks once, so all verdicts come from
    // a single check. The callback gets the quantity and its index, which lets a caller treat
    // fields differently by position.
    const auto answerAll = [&](const std::function<QString(Quantity, int)>& text) {
        for (std::size_t i = 0; i < asked.size(); ++i) type(w.answerField(asked[i]), text(asked[i], int(i)));
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
    };

    // Right, alternating ',' and '.'.
    answerAll([&](Quantity q, int i) { return exactText(w, q, i % 2 ? QLatin1Char('.') : QLatin1Char(',')); });
    for (Quantity q : asked) {
        const QString verdict = w.verdictLabel(q)->text();
        QVERIFY2(verdict.startsWith(QStringLiteral("✓ Juste")), qPrintable(asserv::sheet::symbol(q) + ": " + verdict));
        // The expected value goes through the same withUnit() as the printed sheets, with the
        // default separator, which is also the one this window was built with.
        QVERIFY2(verdict.contains(asserv::sheet::withUnit(asserv::exactAnswer(asserv::solve(w.exercise()), q), q)),
                 qPrintable(verdict));
    }
    // The markers of this exercise are shown, with a line per value.
    QVERIFY(w.chart()->markers());
    // QVERIFY leaves the test function on failure, so the markers are dereferenced only after the
    // line above has found them.
    QVERIFY(w.chart()->markers()->responseTime);
    // A step response settles at gain times setpoint: a gain of 2 and a setpoint of 30 would put
    // the marker at 60.
    QCOMPARE(w.chart()->markers()->finalValue,
             static_cast<double>(w.exercise().gain * w.exercise().setpoint));
    QVERIFY(w.explanationLabel()->isVisible());
    // The lines are separated, not ended, by a newline, so three values give two newlines, plus
    // one.
    QCOMPARE(w.explanationLabel()->text().count(QLatin1Char('\n')) + 1, int(asked.size()));
    if (w.study() == StudyOrder::first)
        QVERIFY(w.explanationLabel()->text().contains(
            QStringLiteral("τ : temps où la réponse atteint 63 % de sa valeur finale")));
    else
        QVERIFY(w.explanationLabel()->text().contains(QStringLiteral("ζ : déduit de D1")));

    // The other separator on every field.
    answerAll([&](Quantity q, int i) { return exactText(w, q, i % 2 ? QLatin1Char(',') : QLatin1Char('.')); });
    // The parity is swapped from the first round: field 0 had a comma and now has a point, so
    // between the two rounds each field has been read with both.
    for (Quantity q : asked) QVERIFY(w.verdictLabel(q)->text().startsWith(QStringLiteral("✓ Juste")));

    // Wrong.
    answerAll([&](Quantity q, int) { return wrongText(w, q); });
    for (Quantity q : asked) {
        const QString verdict = w.verdictLabel(q)->text();
        QVERIFY2(verdict.startsWith(QStringLiteral("✗ Faux : la valeur exacte est ")), qPrintable(verdict));
    }
    // Zero takes the singular in French, so the text is "0 réponse juste", not "réponses justes".
    QCOMPARE(w.summaryLabel()->text(), QStringLiteral("0 réponse juste sur %1.").arg(asked.size()));

    // Empty and non-numeric fields get their message and are not scored.
    answerAll([&](Quantity q, int i) {
        // Field 0 is left empty, field 1 gets a word, and the remaining fields are right.
        return i == 0 ? QString() : i == 1 ? QStringLiteral("vingt") : exactText(w, q, QLatin1Char(','));
    });
    QCOMPARE(w.verdictLabel(asked[0])->text(), QStringLiteral("Réponse manquante : saisissez un nombre."));
    QCOMPARE(w.verdictLabel(asked[1])->text(),
             QStringLiteral("« vingt » n'est pas un nombre : écrivez par exemple 1,5 ou 1.5."));
    // The total counts only the fields that could be scored. With three questions, two are
    // unusable and the summary reads "1 réponse juste sur 1."; the plural starts at two right
    // answers. The inner text has its own %1 filled before it is inserted, so the last arg() finds
    // only %2.
    QCOMPARE(w.summaryLabel()->text(), QStringLiteral("%1 sur %2.")
                                           .arg(asked.size() - 2 > 1 ? QStringLiteral("%1 réponses justes").arg(asked.size() - 2)
                                                                     : QStringLiteral("1 réponse juste"))
                                           .arg(asked.size() - 2));
    // Every verdict is also what a screen reader is given.
    for (Quantity q : asked) QCOMPARE(w.verdictLabel(q)->accessibleDescription(), w.verdictLabel(q)->text());
}

// Enter in a field checks; the score counts each exercise once, at its
// last check.
void ExerciseWindowTest::enterChecksAndScoreAddsUp()
{
    ExerciseWindow w(StudyOrder::first);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.scoreLabel()->text(), QStringLiteral("Aucun exercice vérifié"));
    w.showExercise(3);
    type(w.answerField(Quantity::gain), exactText(w, Quantity::gain, QLatin1Char(',')));
    type(w.answerField(Quantity::tau), wrongText(w, Quantity::tau));
    QTest::keyClick(w.answerField(Quantity::tau), Qt::Key_Return);
    // The tr5 field is still empty, so it counts neither as right nor as wrong: one right out of
    // the two fields answered.
    QCOMPARE(w.scoreLabel()->text(), QStringLiteral("1 exercice, 1 réponse juste sur 2"));
    // Checked again with the third answer: the exercise's last check counts.
    type(w.answerField(Quantity::tr5), exactText(w, Quantity::tr5, QLatin1Char('.')));
    // Key_Enter is the keypad's key and Key_Return the main one; both have to trigger the check.
    QTest::keyClick(w.answerField(Quantity::tr5), Qt::Key_Enter);
    // The second check replaces the first result of exercise 3. Adding them would give 1 + 2 right
    // out of 2 + 3, that is 3 out of 5.
    QCOMPARE(w.scoreLabel()->text(), QStringLiteral("1 exercice, 2 réponses justes sur 3"));

    QTest::mouseClick(w.nextButton(), Qt::LeftButton);
    QCOMPARE(w.exercise().number, 4);
    // Old answers and verdicts must not remain beside a new curve.
    for (Quantity q : asserv::questions(StudyOrder::first)) {
        QVERIFY(w.answerField(q)->text().isEmpty());
        QVERIFY(w.verdictLabel(q)->text().isEmpty());
    }
    QVERIFY(!w.chart()->markers());
    for (Quantity q : asserv::questions(StudyOrder::first)) type(w.answerField(q), exactText(w, q, QLatin1Char(',')));
    QTest::keyClick(w.answerField(Quantity::gain), Qt::Key_Return);
    // Exercise 3 counts for 2 out of 3 and exercise 4 for 3 out of 3, hence 5 out of 6 over two
    // exercises.
    QCOMPARE(w.scoreLabel()->text(), QStringLiteral("2 exercices, 5 réponses justes sur 6"));
}

void ExerciseWindowTest::nextAndTypedNumberShowTheirCurve()
{
    ExerciseWindow w(StudyOrder::second);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The constructor already shows exercise 1, so there is a curve to keep without calling
    // showExercise().
    const std::vector<double> first = responseValues(w);
    QCOMPARE(w.exercise().number, 1);
    QTest::mouseClick(w.nextButton(), Qt::LeftButton);
    QCOMPARE(w.exercise().number, 2);
    QCOMPARE(w.numberBox()->value(), 2);
    QVERIFY(responseValues(w) != first);

    // A number typed into the box shows that exercise: the curve drawn is
    // the core's for it, the setpoint line and text follow.
    w.numberBox()->setFocus();
    // Selects the current number so that the digits replace it instead of being added to it.
    QTest::keyClick(w.numberBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.numberBox(), QStringLiteral("1234"));
    // No Enter is sent and the focus does not move: the window has to follow the box while it is
    // being typed in.
    QCOMPARE(w.exercise().number, 1234);
    const asserv::Exercise expected = asserv::makeExercise(StudyOrder::second, 1234);
    // The 400 must match the sampling the window uses for its chart, otherwise the sizes compared
    // below differ. makeExercise() has to give the same exercise for the same study and number,
    // which is what makes this comparison possible.
    const auto curve = asserv::exerciseCurve(expected, 400);
    const std::vector<double> shown = responseValues(w);
    QCOMPARE(shown.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) QCOMPARE(shown[i], static_cast<double>(curve[i].second));
    const auto& xs = w.chart()->model().series(asserv::ResponseChart::Row::Response).xs;
    QCOMPARE(xs.back(), static_cast<double>(expected.timeEnd));
    QCOMPARE(w.chart()->model().series(asserv::ResponseChart::Row::Setpoint).ys.front(),
             static_cast<double>(expected.setpoint));
    QVERIFY(w.setpointLabel()->text().contains(asserv::sheet::number(expected.setpoint) + QStringLiteral(" degrés")));

    // After the last number comes the first.
    w.showExercise(9999);
    QTest::mouseClick(w.nextButton(), Qt::LeftButton);
    QCOMPARE(w.exercise().number, 1);
    // Coming back to exercise 1 must draw the same curve as at the start, so a number always
    // stands for the same exercise.
    QCOMPARE(responseValues(w), first);
}

void ExerciseWindowTest::openedAgainIsRaised()
{
    // The windows are children of this widget and are destroyed with it at the end of the test, so
    // they must not be deleted here.
    QWidget owner;
    ExerciseWindow* a = asserv::showExerciseWindow(&owner, StudyOrder::first);
    QVERIFY(QTest::qWaitForWindowExposed(a));
    QVERIFY(a->isWindow());
    // Moves away from the starting exercise, so that finding 77 again below shows the window was
    // reused as it stood and not reset.
    a->showExercise(77);
    ExerciseWindow* b = asserv::showExerciseWindow(&owner, StudyOrder::first);
    QCOMPARE(b, a);
    QCOMPARE(b->exercise().number, 77);
    ExerciseWindow* c = asserv::showExerciseWindow(&owner, StudyOrder::second);
    // There is one window per study, so the other study opens a second one beside the first.
    QVERIFY(c != a);
    QCOMPARE(c->study(), StudyOrder::second);
    QVERIFY(!a->isModal() && !c->isModal());
}

void ExerciseWindowTest::numbersWithTheRegionalSeparator_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("other");
    QTest::newRow("comma") << QStringLiteral(",") << QStringLiteral(".");
    QTest::newRow("point") << QStringLiteral(".") << QStringLiteral(",");
}

// The window writes every number (exact values, tolerances, the markers'
// labels, the chart's axes) with the separator it is given, the regional
// settings' one, as the study pages do; it still reads both in answers.
void ExerciseWindowTest::numbersWithTheRegionalSeparator()
{
    QFETCH(QString, point);
    QFETCH(QString, other);
    QWidget owner;
    ExerciseWindow* w = asserv::showExerciseWindow(&owner, StudyOrder::second, point.front());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->showExercise(12);
    const std::vector<Quantity> asked = asserv::questions(w->study());
    // Answers are typed with the separator the window does not write, to show that reading does
    // not depend on the setting.
    for (Quantity q : asked) type(w->answerField(q), exactText(*w, q, other.front()));
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);

    // A digit is required on both sides, so the comma or full stop of a sentence is not taken for
    // a decimal separator: "1,5" matches, "sur 3." does not.
    const QRegularExpression decimal(QStringLiteral("\\d([.,])\\d"));
    const auto separators = [&](const QString& text) {
        QSet<QString> found;
        for (auto m = decimal.globalMatch(text); m.hasNext();) found.insert(m.next().captured(1));
        return found;
    };
    QStringList texts;
    for (Quantity q : asked) {
        QVERIFY2(w->verdictLabel(q)->text().startsWith(QStringLiteral("✓ Juste")), qPrintable(w->verdictLabel(q)->text()));
        // The accessible description of a field carries its tolerance, so it is collected along
        // with the verdict.
        texts << w->verdictLabel(q)->text() << w->answerField(q)->accessibleDescription();
    }
    // ζ's tolerance (0.05) and D1's exact value have decimals.
    QVERIFY(w->answerField(Quantity::damping)->accessibleDescription().contains(QStringLiteral("0") + point + QStringLiteral("05")));
    QVERIFY(w->chart()->markers());
    texts << w->chart()->markers()->point->label << w->chart()->markers()->responseTimeLabel;
    for (const QString& text : texts) QVERIFY2(!separators(text).contains(other), qPrintable(text));
    // Without this, the loop above would also pass on texts holding no decimal number at all.
    QVERIFY(separators(texts.join(QLatin1Char(' '))).contains(point));
    // The axes are drawn from the chart's locale, so its decimal point stands for their labels
    // here.
    QCOMPARE(w->chart()->locale().decimalPoint(), point);
}

namespace {

// Accepts the sheet dialog with its settings once it is shown, by keys.
void acceptSheetDialogWith(const QString& fromText)
{
    // Must be called before the click that opens the dialog. That click returns only once the
    // dialog is closed, so the keys have to come from a timer that fires inside the dialog's own
    // event loop.
    QTimer::singleShot(0, [fromText] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The first number is the first spin box among the dialog's children; adding another
        // before it would send the keys to the wrong box.
        auto* from = dialog->findChildren<QSpinBox*>().value(0);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(from, fromText);
        QTest::keyClick(from, Qt::Key_Return);
    });
}

} // namespace

void ExerciseWindowTest::sheetDialogWritesTheFiles()
{
    QTemporaryDir dir;
    ExerciseWindow w(StudyOrder::second);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList asked;
    // Replaces the save dialog, which would otherwise wait for a user. Keeping the suggested name
    // lets the test check the names as well as the contents.
    w.chooseFile = [&](const QString& title, const QString& suggested) {
        asked << title;
        return dir.filePath(suggested);
    };
    QStringList failures;
    w.reportFailure = [&](const QString& m) { failures << m; };
    acceptSheetDialogWith(QStringLiteral("12"));
    QTest::mouseClick(w.sheetButton(), Qt::LeftButton);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    // One question per file: the exercises, the answer key and the table of answers.
    QCOMPARE(asked.size(), 3);
    // Only the first number is typed, so the dialog's own count of four applies: 12 to 12 + 4 - 1
    // = 15.
    for (const QString& name : {QStringLiteral("exercices-12-15.pdf"), QStringLiteral("corrige-12-15.pdf")}) {
        QFile f(dir.filePath(name));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY(f.read(5) == "%PDF-");
    }
    QFile csv(dir.filePath(QStringLiteral("reponses-12-15.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.size(), 6); // header, four exercises, and the last line's end
    QVERIFY(lines[1].startsWith("12,second,"));
    QVERIFY(lines[4].startsWith("15,second,"));
}

void ExerciseWindowTest::sheetDialogReportsAFailure()
{
    QTemporaryDir dir;
    ExerciseWindow w(StudyOrder::first);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The folder "absent" is never created, so the file cannot be opened for writing.
    const QString missing = dir.filePath(QStringLiteral("absent/feuille.pdf"));
    w.chooseFile = [&](const QString&, const QString&) { return missing; };
    QStringList failures;
    w.reportFailure = [&](const QString& m) { failures << m; };
    acceptSheetDialogWith(QStringLiteral("5"));
    QTest::mouseClick(w.sheetButton(), Qt::LeftButton);
    // The chooser would give the same path for each file, yet a single message is expected: the
    // first failure ends the whole export.
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures[0].contains(QStringLiteral("« ") + missing + QStringLiteral(" »")), qPrintable(failures[0]));
    QVERIFY(failures[0].startsWith(QStringLiteral("Impossible d'enregistrer le fichier")));
    QVERIFY(!QFile::exists(missing));
}

void ExerciseWindowTest::cursorKeysReadTheTimeConstant_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("exercise 12") << 12;
    QTest::newRow("a gain above 1.5") << firstNumberWith(StudyOrder::first, [](long double k) { return k > 1.5L; });
    QTest::newRow("a gain below 0.6") << firstNumberWith(StudyOrder::first, [](long double k) { return k < 0.6L; });
    QTest::newRow("the last number") << asserv::kLastExerciseNumber;
}

// A student reads τ with the keys alone: End gives the final value, then
// Home and Right step along the curve up to 63 % of it; the time read
// there is τ within the answer's tolerance.
void ExerciseWindowTest::cursorKeysReadTheTimeConstant()
{
    QFETCH(int, number);
    QVERIFY(number > 0);
    ExerciseWindow w(StudyOrder::first);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(number);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    asserv::ResponseChart* chart = w.chart();
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(3, 3)); // the focus, off the plot
    QVERIFY(chart->hasFocus());
    const QString unit = QStringLiteral("tr/mn");

    QTest::keyClick(chart, Qt::Key_End);
    const auto last = readCursor(chart->cursorLabel(), unit);
    QVERIFY2(last, qPrintable(chart->cursorLabel()));
    const double target = 0.632 * last->second;
    QTest::keyClick(chart, Qt::Key_Home);
    std::optional<std::pair<double, double>> read = readCursor(chart->cursorLabel(), unit);
    QVERIFY2(read, qPrintable(chart->cursorLabel()));
    for (int presses = 0; read && read->second < target && presses < 1000; ++presses) {
        QTest::keyClick(chart, Qt::Key_Right);
        read = readCursor(chart->cursorLabel(), unit);
        QVERIFY2(read, qPrintable(chart->cursorLabel()));
    }
    QVERIFY(read->second >= target);
    const long double tau = asserv::exactAnswer(asserv::solve(w.exercise()), Quantity::tau);
    QVERIFY2(asserv::withinTolerance(Quantity::tau, read->first, tau),
             qPrintable(QStringLiteral("%1 read, τ = %2").arg(read->first).arg(static_cast<double>(tau))));
    // The cross is drawn where the label says.
    QVERIFY(chart->cursorIndex());
    const auto& xs = chart->model().series(asserv::ResponseChart::Row::Response).xs;
    QCOMPARE(QString::number(xs[*chart->cursorIndex()], 'g', 3).toDouble(), read->first);
}

void ExerciseWindowTest::chartReadsLikeTheSheet_data()
{
    QTest::addColumn<int>("study");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("first order, exercise 12") << int(StudyOrder::first) << 12
                                              << QStringLiteral("Exercice 12 — premier ordre : vitesse de l'hélice");
    const int high = firstNumberWith(StudyOrder::first, [](long double k) { return k > 1.8L; });
    QTest::newRow("first order, curve above the setpoint")
        << int(StudyOrder::first) << high
        << QStringLiteral("Exercice %1 — premier ordre : vitesse de l'hélice").arg(high);
    QTest::newRow("second order, exercise 7") << int(StudyOrder::second) << 7
                                              << QStringLiteral("Exercice 7 — second ordre : angle du projecteur");
}

// The exercise chart is flat, titled with the exercise, its vertical axis
// a round step above both the setpoint and the peak, and the setpoint's
// dashed line and label lie inside the plot, below its top edge.
void ExerciseWindowTest::chartReadsLikeTheSheet()
{
    QFETCH(int, study);
    QFETCH(int, number);
    QFETCH(QString, title);
    ExerciseWindow w(static_cast<StudyOrder>(study));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(number);
    asserv::ResponseChart* chart = w.chart();
    const asserv::chart::ChartLayout l = chart->currentLayout();
    QCOMPARE(l.title, title);
    QCOMPARE(l.depth(), 0.0);
    QVERIFY(l.legend.empty());
    // Both axes captioned with their quantity and unit.
    QCOMPARE(chart->leftAxisCaption(), study == int(StudyOrder::first) ? QStringLiteral("Vitesse de l'hélice (tr/mn)")
                                                                        : QStringLiteral("Angle du projecteur (degrés)"));
    QCOMPARE(l.bottomCaption, QStringLiteral("Temps t (s)"));
    QVERIFY(l.bounds.contains(l.bottomCaptionRect) && l.bottomCaptionRect.top() > l.plot.bottom());
    QVERIFY(l.captionBox.right() < l.plot.left());

    const double setpoint = static_cast<double>(w.exercise().setpoint);
    const std::vector<double> ys = responseValues(w);
    const double peak = *std::max_element(ys.begin(), ys.end());
    const double highest = std::max(setpoint, peak);
    QVERIFY(l.leftLabels.size() >= 3);
    const double step = l.leftLabels[1].label.value - l.leftLabels[0].label.value;
    QCOMPARE(l.leftLabels.back().label.value, l.left.max); // the top is a labelled step
    QVERIFY2(l.left.max > highest && l.left.max - step <= highest + 1e-9,
             qPrintable(QStringLiteral("top %1, step %2, highest %3").arg(l.left.max).arg(step).arg(highest)));
    QVERIFY(!l.minorLeft.empty() && !l.minorBottom.empty());

    // The setpoint's line and label inside the plot.
    const double y = l.yPixel(setpoint);
    QVERIFY(y > l.plot.top() + 4 && y < l.plot.bottom());
    QVERIFY(!l.setpointLabelRect.isEmpty());
    QVERIFY(l.plot.contains(l.setpointLabelRect));
    QVERIFY2(l.setpointLabel.contains(asserv::sheet::number(w.exercise().setpoint)), qPrintable(l.setpointLabel));

    // On screen: the dashed line's colour along its row, absent from the
    // plot's top edge.
    const QImage image = chart->grab().toImage();
    const auto setpointPixels = [&image, &l](int row) {
        int count = 0;
        for (int x = int(l.plot.left()) + 2; x < int(l.plot.right()) - 2; ++x) {
            const QColor c = image.pixelColor(x, row);
            if (c.blue() > 120 && c.blue() - c.red() > 40) ++count;
        }
        return count;
    };
    const int row = int(std::lround(y));
    const int onLine = std::max({setpointPixels(row - 1), setpointPixels(row), setpointPixels(row + 1)});
    QVERIFY2(onLine > l.plot.width() / 4, qPrintable(QString::number(onLine)));
    QCOMPARE(setpointPixels(int(l.plot.top())), 0);
    // The label written in the line's colour, inside its rectangle.
    int labelPixels = 0;
    const QRect label = l.setpointLabelRect.toAlignedRect();
    for (int yy = label.top(); yy <= label.bottom(); ++yy)
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor c = image.pixelColor(x, yy);
            labelPixels += c.blue() > 120 && c.blue() - c.red() > 40 && std::abs(yy - row) > 1;
        }
    QVERIFY2(labelPixels > 20, qPrintable(QString::number(labelPixels)));
}

void ExerciseWindowTest::hoverReadsThreeSignificantDigits_data()
{
    QTest::addColumn<int>("study");
    QTest::addColumn<QString>("unit");
    QTest::newRow("first order") << int(StudyOrder::first) << QStringLiteral("tr/mn");
    QTest::newRow("second order") << int(StudyOrder::second) << QStringLiteral("degrés");
}

// The pointer over the curve reads the point under it as the keys do:
// time and value to three significant digits.
void ExerciseWindowTest::hoverReadsThreeSignificantDigits()
{
    QFETCH(int, study);
    QFETCH(QString, unit);
    ExerciseWindow w(static_cast<StudyOrder>(study));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(12);
    asserv::ResponseChart* chart = w.chart();
    const asserv::chart::Series& response = chart->model().series(asserv::ResponseChart::Row::Response);
    for (std::size_t i : {response.size() / 7, response.size() / 3, response.size() * 4 / 5}) {
        const asserv::chart::ChartLayout l = chart->currentLayout();
        const QPoint at(int(std::lround(l.xPixel(response.xs[i]))), int(std::lround(l.yPixel(response.ys[i]))));
        QTest::mouseMove(chart, at);
        // The move reaches the chart through the window system: until it
        // has, the cursor is still the previous point's.
        const auto near = [&] { return chart->cursorIndex() && *chart->cursorIndex() + 2 >= i && *chart->cursorIndex() <= i + 2; };
        QTRY_VERIFY2(near(), qPrintable(QStringLiteral("%1 for %2").arg(chart->cursorIndex() ? int(*chart->cursorIndex()) : -1).arg(i)));
        const std::size_t shown = *chart->cursorIndex();
        const auto read = readCursor(chart->cursorLabel(), unit);
        QVERIFY2(read, qPrintable(chart->cursorLabel()));
        QCOMPARE(read->first, QString::number(response.xs[shown], 'g', 3).toDouble());
        QCOMPARE(read->second, QString::number(response.ys[shown], 'g', 3).toDouble());
    }
}

// Escape closes the window from any control; on the chart it first hides
// a cursor the keys placed.
void ExerciseWindowTest::escapeClosesTheWindow()
{
    QWidget owner;
    ExerciseWindow* w = asserv::showExerciseWindow(&owner, StudyOrder::second);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->answerField(Quantity::gain), Qt::Key_Escape);
    QVERIFY(!w->isVisible());

    w = asserv::showExerciseWindow(&owner, StudyOrder::second);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->chart(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(w->chart(), Qt::Key_End);
    QVERIFY(w->chart()->cursorIndex());
    QTest::keyClick(w->chart(), Qt::Key_Escape);
    QVERIFY(!w->chart()->cursorIndex());
    QVERIFY(w->isVisible());
    QTest::keyClick(w->chart(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

// Provides main() with a QApplication. The include after it is needed because the class with
// Q_OBJECT is declared in a .cpp file, so its moc output has to be compiled here.
QTEST_MAIN(ExerciseWindowTest)
#include "exercisewindow_test.moc"
