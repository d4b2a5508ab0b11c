// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise/exercisewindow.h"

#include "ui/language.h"
#include "ui/chart/responsechart.h"
#include "ui/sheet/exercisesheet.h"
#include "ui/sheet/exercisetexts.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace asserv {

namespace {

using sheet::number;

// Turns an exercise number into a curve, scores what the student typed against the exact solution,
// and keeps the session's total. Control passes through showExercise(), which sets exercise_ and
// solution_ together; check() and showMarkers() then read that pair, so verdicts and markers
// belong to the curve on screen. The constructor has to create the widgets and fill rows_ before
// it connects signals or calls showExercise(), because both lead to code that uses them. scores_
// is written by check() alone and summed by updateScore(), and it survives a change of exercise.
// The sheet dialog shares only the study and the current number with the rest, as its starting
// values.
QString verdictName(Quantity q)
{
    return translate("asserv::ExerciseWindow", "Verdict pour ") + sheet::symbol(q);
}

// Full spoken name for a field whose visible caption is only a symbol. The " en ..." part is left
// out for a quantity without a unit, so the name does not end on a dangling "en".
QString fieldName(Quantity q)
{
    QString name = translate("asserv::ExerciseWindow", "Réponse : ") + sheet::quantityName(q) + QLatin1Char(' ') + sheet::symbol(q);
    if (!sheet::unit(q).isEmpty()) name += translate("asserv::ExerciseWindow", " en ") + sheet::unit(q);
    return name;
}

// French takes the singular for 0 as well as 1, hence n > 1: "0 réponse juste", "1 réponse juste",
// "2 réponses justes".
QString plural(int n, const QString& one, const QString& many)
{
    return QString::number(n) + QLatin1Char(' ') + (n > 1 ? many : one);
}

// One int per (study, number) pair. Numbers stop at 9999, so the 10000 offset keeps the studies
// apart: exercise 12 gives 12 in the first and 10012 in the second. A number range reaching 10000
// would need a larger offset.
int scoreKey(StudyOrder study, int number)
{
    return (study == StudyOrder::first ? 0 : 10000) + number;
}

} // namespace

// Qt::Window makes this a top-level window even though it has a parent; the owner still deletes
// it. The child widgets are parented to the window and need no delete of their own.
ExerciseWindow::ExerciseWindow(StudyOrder study, QWidget* owner, QChar decimalPoint)
    : QWidget(owner, Qt::Window), study_(study), decimalPoint_(decimalPoint)
{
    // showExerciseWindow() finds an open window by these names, so both places must use the same
    // strings.
    setObjectName(study == StudyOrder::first ? QStringLiteral("exercice1") : QStringLiteral("exercice2"));
    setWindowTitle(
        translate("asserv::ExerciseWindow", "Exercice — %1 : %2").arg(sheet::studyName(study), sheet::studySubject(study)));
    setAccessibleName(translate("asserv::ExerciseWindow", "Exercice d'identification du %1").arg(sheet::studyName(study)));

    auto* layout = new QVBoxLayout(this);

    // Number, setpoint, next exercise and sheets.
    auto* top = new QHBoxLayout;
    auto* numberCaption = new QLabel(translate("asserv::ExerciseWindow", "Exercice n° :"), this);
    number_ = new QSpinBox(this);
    number_->setObjectName(QStringLiteral("numeroexercice"));
    // The spin box starts at 0, so this range moves it to 1. That happens before valueChanged is
    // connected; otherwise showExercise() would run while the chart is still null.
    number_->setRange(kFirstExerciseNumber, kLastExerciseNumber);
    number_->setAccessibleName(translate("asserv::ExerciseWindow", "Numéro de l'exercice"));
    number_->setAccessibleDescription(translate("asserv::ExerciseWindow", "Tapez le numéro donné par l'enseignant, de 1 à 9999."));
    numberCaption->setBuddy(number_);
    setpoint_ = new QLabel(this);
    setpoint_->setObjectName(QStringLiteral("consigneexercice"));
    setpoint_->setAccessibleName(translate("asserv::ExerciseWindow", "Consigne de l'exercice"));
    next_ = new QPushButton(translate("asserv::ExerciseWindow", "Exercice suivant"), this);
    next_->setObjectName(QStringLiteral("exercicesuivant"));
    next_->setAccessibleName(translate("asserv::ExerciseWindow", "Exercice suivant"));
    next_->setAutoDefault(false);
    sheet_ = new QPushButton(translate("asserv::ExerciseWindow", "Feuille d'exercices…"), this);
    sheet_->setObjectName(QStringLiteral("feuilleexercices"));
    sheet_->setAccessibleName(translate("asserv::ExerciseWindow", "Feuille d'exercices"));
    sheet_->setAccessibleDescription(translate("asserv::ExerciseWindow", "Enregistre une feuille d'exercices et son corrigé en PDF."));
    sheet_->setAutoDefault(false);
    top->addWidget(numberCaption);
    top->addWidget(number_);
    top->addSpacing(16);
    top->addWidget(setpoint_, 1);
    top->addWidget(next_);
    top->addWidget(sheet_);
    layout->addLayout(top);

    // The curve on its own chart, drawn like the printed sheet.
    chart_ = new ResponseChart(sheet::responseCaption(study), this);
    chart_->setObjectName(QStringLiteral("courbeexercice"));
    chart_->setAccessibleName(translate("asserv::ExerciseWindow", "Courbe de l'exercice"));
    chart_->setMinimumSize(680, 330);
    chart_->setCursorFormat(sheet::studyUnit(study), QString(decimalPoint));
    chart_->setLocale(numberLocale(decimalPoint));
    chart_->setRoundLeftSteps(true);
    layout->addWidget(chart_, 1);

    // The answers: caption, field, unit, tolerance, verdict.
    auto* grid = new QGridLayout;
    int line = 0;
    // questions() sets the order of the rows here, of the tab chain below and of the verdicts in
    // check().
    for (Quantity q : questions(study)) {
        Row row;
        auto* caption = new QLabel(translate("asserv::ExerciseWindow", "%1 :").arg(sheet::symbol(q)), this);
        caption->setToolTip(sheet::quantityName(q));
        row.field = new QLineEdit(this);
        row.field->setObjectName(QStringLiteral("reponse_") + sheet::symbol(q));
        row.field->setAccessibleName(fieldName(q));
        row.field->setAccessibleDescription(sheet::toleranceText(q, decimalPoint));
        row.field->setMaximumWidth(120);
        caption->setBuddy(row.field);
        auto* unitLabel = new QLabel(sheet::unit(q), this);
        auto* toleranceLabel = new QLabel(QStringLiteral("(") + sheet::toleranceText(q, decimalPoint) + QStringLiteral(")"), this);
        row.verdict = new QLabel(this);
        row.verdict->setObjectName(QStringLiteral("verdict_") + sheet::symbol(q));
        row.verdict->setAccessibleName(verdictName(q));
        row.verdict->setMinimumWidth(260);
        grid->addWidget(caption, line, 0);
        grid->addWidget(row.field, line, 1);
        grid->addWidget(unitLabel, line, 2);
        grid->addWidget(toleranceLabel, line, 3);
        grid->addWidget(row.verdict, line, 4);
        // Enter needs this connection: only a QDialog passes the key from a field on to its
        // default button, and this window is a plain QWidget.
        connect(row.field, &QLineEdit::returnPressed, this, &ExerciseWindow::check);
        // The map keeps a copy of two pointers; the widgets themselves belong to the window.
        rows_[q] = row;
        ++line;
    }
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    check_ = new QPushButton(translate("asserv::ExerciseWindow", "Vérifier"), this);
    check_->setObjectName(QStringLiteral("verifier"));
    check_->setAccessibleName(translate("asserv::ExerciseWindow", "Vérifier les réponses"));
    check_->setDefault(true);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("resultat"));
    summary_->setAccessibleName(translate("asserv::ExerciseWindow", "Résultat de la vérification"));
    score_ = new QLabel(this);
    score_->setObjectName(QStringLiteral("score"));
    score_->setAccessibleName(translate("asserv::ExerciseWindow", "Score de la séance"));
    bottom->addWidget(check_);
    bottom->addWidget(summary_, 1);
    bottom->addWidget(score_);
    layout->addLayout(bottom);

    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("explications"));
    explanation_->setAccessibleName(translate("asserv::ExerciseWindow", "Comment lire les valeurs"));
    explanation_->setWordWrap(true);
    explanation_->hide();
    layout->addWidget(explanation_);

    // Tab order: the number, the answers, "Vérifier", then the rest.
    QWidget* previous = number_;
    // Loops over questions() rather than rows_, because the map is sorted by Quantity value, which
    // need not be the order on screen. Each call links one pair, so previous has to advance for
    // the chain to hold.
    for (Quantity q : questions(study)) {
        setTabOrder(previous, rows_[q].field);
        previous = rows_[q].field;
    }
    setTabOrder(previous, check_);
    setTabOrder(check_, next_);
    setTabOrder(next_, sheet_);
    setTabOrder(sheet_, chart_);

    // Both callbacks are public members and can be replaced after construction, as the tests do to
    // avoid real dialogs. A replacement for chooseFile must also return an empty string for
    // "cancelled", since openSheetDialog() stops on it.
    chooseFile = [this](const QString& title, const QString& suggested) {
        return QFileDialog::getSaveFileName(this, title, suggested, translate("asserv::ExerciseWindow", "PDF (*.pdf);;CSV (*.csv)"));
    };
    reportFailure = [this](const QString& message) {
        QMessageBox::warning(this, translate("asserv::ExerciseWindow", "Feuille d'exercices"), message);
    };

    // Connected last, once every widget that the slots touch exists.
    connect(number_, &QSpinBox::valueChanged, this, &ExerciseWindow::showExercise);
    connect(check_, &QPushButton::clicked, this, &ExerciseWindow::check);
    connect(next_, &QPushButton::clicked, this, &ExerciseWindow::nextExercise);
    connect(sheet_, &QPushButton::clicked, this, &ExerciseWindow::openSheetDialog);

    updateScore();
    // The box already holds 1, so no valueChanged would come; this direct call draws the first
    // exercise.
    showExercise(kFirstExerciseNumber);
    rows_.at(questions(study).front()).field->setFocus();
}

// Works in two passes when the number differs from the box. With 12 in the box, showExercise(77)
// sets the box to 77, whose signal calls back with n equal to the value; that inner call draws and
// the outer one returns, so the curve is built once. The box also limits the range: 20000 becomes
// 9999 and 0 becomes 1.
void ExerciseWindow::showExercise(int n)
{
    if (n != number_->value()) {
        number_->setValue(n); // comes back here through valueChanged
        return;
    }
    // These two change together: a solution_ left from the previous number would score answers
    // against another curve.
    exercise_ = makeExercise(study_, n);
    solution_ = solve(exercise_);
    setpoint_->setText(translate("asserv::ExerciseWindow", "Consigne : ") + number(exercise_.setpoint, decimalPoint_) + QLatin1Char(' ') +
                       sheet::studyUnit(study_));

    // The int fills %1 first, then the two-string arg() fills the lowest markers left, %2 and %3.
    // Changing the order of the calls would move the number into the wrong place.
    chart_->setSheetLook({translate("asserv::ExerciseWindow", "Exercice %1 — %2 : %3").arg(n).arg(sheet::studyName(study_), sheet::studySubject(study_)),
                          translate("asserv::ExerciseWindow", "Temps t (s)"),
                          translate("asserv::ExerciseWindow", "consigne %1 %2").arg(number(exercise_.setpoint, decimalPoint_), sheet::studyUnit(study_))});
    chart_->clear(ResponseChart::Row::Setpoint);
    chart_->clear(ResponseChart::Row::Response);
    // Two points at the same height, at 0 and timeEnd, make the setpoint a horizontal line across
    // the whole time span.
    chart_->addXY(ResponseChart::Row::Setpoint, 0, static_cast<double>(exercise_.setpoint));
    chart_->addXY(ResponseChart::Row::Setpoint, static_cast<double>(exercise_.timeEnd),
                  static_cast<double>(exercise_.setpoint));
    // The window's test compares this series point by point with exerciseCurve(..., 400), so the
    // 400 has to change in both places. The core computes in long double; the chart takes double.
    for (const auto& [t, v] : exerciseCurve(exercise_, 400))
        chart_->addXY(ResponseChart::Row::Response, static_cast<double>(t), static_cast<double>(v));
    chart_->setAccessibleDescription(translate("asserv::ExerciseWindow", "Réponse indicielle de l'exercice %1 : consigne %2 %3, "
                                                    "de 0 à %4 s.")
                                         .arg(n)
                                         .arg(number(exercise_.setpoint, decimalPoint_), sheet::studyUnit(study_),
                                              number(exercise_.timeEnd, decimalPoint_)));

    for (auto& [q, row] : rows_) {
        row.field->clear();
        row.verdict->clear();
        // clear() empties only the visible text. The description set by check() is a separate
        // property, and a screen reader would go on reading the old verdict.
        row.verdict->setAccessibleDescription(QString());
    }
    summary_->clear();
    explanation_->hide();
}

// Qt hands a key that the focused child ignores to its parent, which is how Escape typed in an
// answer field arrives here. A child that accepts the key, like the chart while it hides its
// cursor, keeps it from closing the window. Escape with a modifier goes to the base class.
void ExerciseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window, as nothing here sets it to be deleted on close.
        // showExerciseWindow() can thus bring it back with its number, answers and score.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExerciseWindow::nextExercise()
{
    // Goes through showExercise() so that the number box follows the exercise.
    showExercise(exercise_.number == kLastExerciseNumber ? kFirstExerciseNumber : exercise_.number + 1);
}

// Reads each field into one of three cases: empty, not a number, or a number that is right or
// wrong. Only numbers count in scored, so one right answer, one "vingt" and one empty field give
// "1 réponse juste sur 1.". All the verdicts are gathered first, then the score, summary,
// explanations and markers are updated.
void ExerciseWindow::check()
{
    int right = 0, scored = 0;
    QStringList spoken, lines;
    for (Quantity q : questions(study_)) {
        const Row& row = rows_.at(q);
        // The comparison below uses this unrounded value; exactText is only for display, so its
        // rounding cannot change a verdict.
        const long double exact = exactAnswer(solution_, q);
        const QString exactText = sheet::withUnit(exact, q, decimalPoint_);
        const ParsedAnswer answer = parseAnswer(row.field->text().toStdString());
        QString verdict;
        QString colour;
        switch (answer.status) {
        case ParsedAnswer::Status::empty:
            verdict = translate("asserv::ExerciseWindow", "Réponse manquante : saisissez un nombre.");
            colour = QStringLiteral("#8a5a00");
            break;
        case ParsedAnswer::Status::invalid: {
            QString typed = row.field->text().trimmed();
            // Keeps the quoted text to 20 characters: 20 typed characters stay whole, while 25
            // become the first 19 plus "…".
            if (typed.size() > 20) typed = typed.left(19) + QStringLiteral("…");
            verdict = translate("asserv::ExerciseWindow", "« %1 » n'est pas un nombre : écrivez par exemple 1,5 ou 1.5.").arg(typed);
            colour = QStringLiteral("#8a5a00");
            break;
        }
        case ParsedAnswer::Status::number:
            ++scored;
            if (withinTolerance(q, answer.value, exact)) {
                ++right;
                verdict = translate("asserv::ExerciseWindow", "✓ Juste (valeur exacte %1)").arg(exactText);
                colour = QStringLiteral("#1b6e20");
            } else {
                verdict = translate("asserv::ExerciseWindow", "✗ Faux : la valeur exacte est %1").arg(exactText);
                colour = QStringLiteral("#b71c1c");
            }
            break;
        }
        row.verdict->setText(verdict);
        row.verdict->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
        row.verdict->setAccessibleDescription(verdict);
        spoken << translate("asserv::ExerciseWindow", "%1 : %2").arg(sheet::symbol(q), verdict);
        // Added whatever the verdict, so the explanation has one line for each question.
        lines << sheet::howToRead(q);
    }
    // Replaces the exercise's earlier result instead of adding to it: a check at 1 of 2 followed
    // by one at 2 of 3 counts as 2 of 3, not 3 of 5. A check without any number leaves the earlier
    // result in place. This has to come before updateScore(), which sums the map.
    if (scored > 0) scores_[scoreKey(study_, exercise_.number)] = {right, scored};
    updateScore();

    const QString summary = scored == 0
                                ? translate("asserv::ExerciseWindow", "Aucune réponse à vérifier.")
                                : translate("asserv::ExerciseWindow", "%1 sur %2.").arg(plural(right, translate("asserv::ExerciseWindow", "réponse juste"),
                                                                          translate("asserv::ExerciseWindow", "réponses justes")))
                                      .arg(scored);
    summary_->setText(summary);
    explanation_->setText(lines.join(QLatin1Char('\n')));
    explanation_->show();
    showMarkers();
    // Read by screen readers as one announcement: the summary, then each
    // verdict.
    summary_->setAccessibleDescription(summary + QLatin1Char(' ') + spoken.join(QStringLiteral(" ; ")));
}

// Builds the markers from whichever half of solution_ is set: first if present, otherwise second.
// It relies on solve() having filled that half, including the optional times dereferenced here, so
// it must run after showExercise().
void ExerciseWindow::showMarkers()
{
    chart::Markers m;
    if (solution_.first) {
        const FirstOrderCharacteristics& c = *solution_.first;
        m.finalValue = static_cast<double>(c.finalValue);
        m.point = chart::Markers::Point{QPointF(static_cast<double>(*c.t63), static_cast<double>(c.s63)),
                                        QStringLiteral("τ = ") + number(c.tau, decimalPoint_) + QStringLiteral(" s"), true};
        // The starting tangent of a first-order response meets the final value at t = τ, hence the
        // time of the 63 % point with the height of the final value. With a final value of 100 and
        // τ = 2 s, the slope at the start is 50 per second and the tangent reaches 100 at 2 s,
        // where the curve itself is near 63.
        m.tangentEnd = QPointF(static_cast<double>(*c.t63), static_cast<double>(c.finalValue));
        m.responseTime = static_cast<double>(*c.tr5);
        m.responseTimeLabel = translate("asserv::ExerciseWindow", "tr5% = ") + number(*c.tr5, decimalPoint_) + QStringLiteral(" s");
    } else {
        // Here the marked point is the peak of the curve, and tangentEnd is left unset.
        const SecondOrderCharacteristics& c = *solution_.second;
        m.finalValue = static_cast<double>(c.finalValue);
        m.point = chart::Markers::Point{QPointF(static_cast<double>(*c.t1), static_cast<double>(c.peak)),
                                        QStringLiteral("D1 = ") + number(*c.d1, decimalPoint_) + QStringLiteral(" %, t1 = ") +
                                            number(*c.t1, decimalPoint_) + QStringLiteral(" s"),
                                        false};
        m.responseTime = static_cast<double>(*c.tr5);
        m.responseTimeLabel = translate("asserv::ExerciseWindow", "tr5% = ") + number(*c.tr5, decimalPoint_) + QStringLiteral(" s");
    }
    chart_->setMarkers(m);
}

void ExerciseWindow::updateScore()
{
    int right = 0, scored = 0;
    // The comma operator makes both sums one statement, so both belong to the loop body. Entries
    // of 2 of 3 and 3 of 3 give "2 exercices, 5 réponses justes sur 6".
    for (const auto& [key, s] : scores_) right += s.first, scored += s.second;
    const int exercises = static_cast<int>(scores_.size());
    score_->setText(exercises == 0 ? translate("asserv::ExerciseWindow", "Aucun exercice vérifié")
                                   : translate("asserv::ExerciseWindow", "%1, %2 sur %3")
                                         .arg(plural(exercises, translate("asserv::ExerciseWindow", "exercice"), translate("asserv::ExerciseWindow", "exercices")),
                                              plural(right, translate("asserv::ExerciseWindow", "réponse juste"),
                                                     translate("asserv::ExerciseWindow", "réponses justes")))
                                         .arg(scored));
    score_->setAccessibleDescription(score_->text());
}

// Goes in strict steps: settings, check of the selection, every file name, then the contents, and
// writing last. Cancelling at any prompt therefore leaves the disk untouched. The dialog lives on
// the stack and takes its child widgets with it on return.
void ExerciseWindow::openSheetDialog()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dialoguefeuille"));
    dialog.setWindowTitle(translate("asserv::ExerciseWindow", "Feuille d'exercices"));
    auto* form = new QFormLayout(&dialog);
    auto* studyBox = new QComboBox(&dialog);
    // The index of the chosen item is cast to sheet::StudyChoice below, so the items must stay in
    // the order of that enum.
    studyBox->addItems({translate("asserv::ExerciseWindow", "Premier ordre"), translate("asserv::ExerciseWindow", "Second ordre"),
                        translate("asserv::ExerciseWindow", "Les deux (l'exercice N de chaque étude)")});
    studyBox->setCurrentIndex(study_ == StudyOrder::first ? 0 : 1);
    studyBox->setAccessibleName(translate("asserv::ExerciseWindow", "Étude"));
    // Created before countBox on purpose of lookup order: the test takes the first spin box found
    // in the dialog as the starting number.
    auto* fromBox = new QSpinBox(&dialog);
    fromBox->setRange(kFirstExerciseNumber, kLastExerciseNumber);
    fromBox->setValue(exercise_.number);
    fromBox->setAccessibleName(translate("asserv::ExerciseWindow", "Premier numéro"));
    auto* countBox = new QSpinBox(&dialog);
    countBox->setRange(1, sheet::kMaxSheetCount);
    // The dialog test accepts this default and expects files named 12-15, so it depends on the 4.
    countBox->setValue(4);
    countBox->setAccessibleName(translate("asserv::ExerciseWindow", "Nombre d'exercices"));
    auto* keyBox = new QCheckBox(translate("asserv::ExerciseWindow", "Avec le corrigé (PDF et CSV)"), &dialog);
    keyBox->setChecked(true);
    keyBox->setAccessibleName(translate("asserv::ExerciseWindow", "Avec le corrigé"));
    form->addRow(translate("asserv::ExerciseWindow", "Étude :"), studyBox);
    form->addRow(translate("asserv::ExerciseWindow", "Premier numéro :"), fromBox);
    form->addRow(translate("asserv::ExerciseWindow", "Nombre de numéros :"), countBox);
    form->addRow(keyBox);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* save = buttons->addButton(translate("asserv::ExerciseWindow", "Enregistrer…"), QDialogButtonBox::AcceptRole);
    save->setAccessibleName(translate("asserv::ExerciseWindow", "Enregistrer la feuille"));
    QPushButton* cancel = buttons->addButton(translate("asserv::ExerciseWindow", "Annuler"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(translate("asserv::ExerciseWindow", "Annuler"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;

    const int from = fromBox->value(), count = countBox->value();
    // Each box is limited on its own, but not the two together: starting at 9998 with a count of 4
    // would run to 10001, past the last number.
    if (const auto problem = sheet::checkSelection(from, count)) {
        QString text = *problem;
        // Turns the message into a sentence with a capital and a full stop. Indexing the first
        // character requires a message that is not empty.
        text[0] = text[0].toUpper();
        reportFailure(text + QLatin1Char('.'));
        return;
    }
    const auto choice = static_cast<sheet::StudyChoice>(studyBox->currentIndex());
    // Both ends are included, hence the -1: from 12 with a count of 4 gives "12-15", and a count
    // of 1 gives just "12".
    const QString range = count == 1 ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(from + count - 1);
    const QString sheetPath = chooseFile(translate("asserv::ExerciseWindow", "Enregistrer la feuille d'exercices"),
                                         translate("asserv::ExerciseWindow", "exercices-%1.pdf").arg(range));
    if (sheetPath.isEmpty()) return;
    // Below, an empty path means that no answer key was asked for; a cancelled prompt has already
    // returned.
    QString keyPath, csvPath;
    if (keyBox->isChecked()) {
        keyPath = chooseFile(translate("asserv::ExerciseWindow", "Enregistrer le corrigé (PDF)"), translate("asserv::ExerciseWindow", "corrige-%1.pdf").arg(range));
        if (keyPath.isEmpty()) return;
        csvPath = chooseFile(translate("asserv::ExerciseWindow", "Enregistrer les réponses (CSV)"),
                             translate("asserv::ExerciseWindow", "reponses-%1.csv").arg(range));
        if (csvPath.isEmpty()) return;
    }
    // One list feeds the sheet, the answer key and the CSV, so the three always describe the same
    // exercises.
    const std::vector<Exercise> exercises = sheet::sheetExercises(choice, from, count);
    std::vector<std::pair<QString, QByteArray>> files{{sheetPath, sheet::sheetPdf(exercises)}};
    if (!keyPath.isEmpty()) files.emplace_back(keyPath, sheet::answerKeyPdf(exercises));
    if (!csvPath.isEmpty()) files.emplace_back(csvPath, sheet::answersCsv(exercises));
    // Writes in the order sheet, key, CSV and stops at the first failure. Files already written
    // stay: if the key fails, the sheet is on disk and the CSV is not tried.
    for (const auto& [path, bytes] : files)
        if (const auto problem = sheet::saveWhole(path, bytes)) {
            reportFailure(*problem);
            return;
        }
}

// Looks for the study's window among the owner's direct children, so there is at most one per
// study and owner when opened through here. A window found again keeps its exercise and score, and
// also its first separator, as decimalPoint is used only on creation. Without an owner each call
// creates a new window, which the caller has to delete.
ExerciseWindow* showExerciseWindow(QWidget* owner, StudyOrder study, QChar decimalPoint)
{
    const QString name = study == StudyOrder::first ? QStringLiteral("exercice1") : QStringLiteral("exercice2");
    auto* window = owner ? owner->findChild<ExerciseWindow*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) window = new ExerciseWindow(study, owner, decimalPoint);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace asserv
