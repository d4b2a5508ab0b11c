// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise window of a study ("Exercice…"): a step response drawn from
// hidden parameters chosen by the exercise number, fields for what the
// student reads off it, "Vérifier" scoring each field within its tolerance
// with the exact value, then the "Repères" markers and a line per value on
// how it is read; "Exercice suivant", a running score for the session, and
// "Feuille d'exercices…" to print the same exercises for a class.
// Non-modal; verdicts are announced to screen readers; Escape closes it.
// The curve is drawn like the printed sheet, for reading values by hand.
#include "core/exercise.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;
class QSpinBox;

namespace asserv {

class ResponseChart;

class ExerciseWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own; with an owner it closes with it. Numbers are
    // written with decimalPoint (the regional settings' separator).
    explicit ExerciseWindow(StudyOrder study, QWidget* owner = nullptr, QChar decimalPoint = QLatin1Char(','));

    StudyOrder study() const { return study_; }
    const Exercise& exercise() const { return exercise_; }
    ResponseChart* chart() const { return chart_; }

    // Shows exercise `number` (1 to 9999): curve, setpoint, empty fields.
    void showExercise(int number);

    // The controls, by the quantity they answer.
    QLineEdit* answerField(Quantity q) const { return rows_.at(q).field; }
    QLabel* verdictLabel(Quantity q) const { return rows_.at(q).verdict; }
    QSpinBox* numberBox() const { return number_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* sheetButton() const { return sheet_; }
    QLabel* setpointLabel() const { return setpoint_; }
    QLabel* scoreLabel() const { return score_; }
    QLabel* explanationLabel() const { return explanation_; }
    QLabel* summaryLabel() const { return summary_; }

    // How the sheet dialog asks for a file name: (title, suggested name)
    // to the chosen path, empty when cancelled. A save dialog by default.
    std::function<QString(const QString&, const QString&)> chooseFile;
    // How a failure is shown: a warning box by default.
    std::function<void(const QString&)> reportFailure;

public slots:
    // Scores every field, shows the verdicts, the markers and the
    // explanations, updates the score and announces the verdicts.
    void check();
    // The next number (after 9999, 1).
    void nextExercise();
    // "Feuille d'exercices…": study, first number, count, answer key.
    void openSheetDialog();

protected:
    // Escape closes the window (as it closes the analysis window); on the
    // chart it first hides a shown cursor.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        QLineEdit* field = nullptr;
        QLabel* verdict = nullptr;
    };
    void showMarkers();
    void updateScore();

    StudyOrder study_;
    QChar decimalPoint_;
    Exercise exercise_;
    ExerciseSolution solution_;
    ResponseChart* chart_ = nullptr;
    QSpinBox* number_ = nullptr;
    QLabel* setpoint_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* sheet_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* summary_ = nullptr;
    std::map<Quantity, Row> rows_;
    // The session's score: for each exercise checked (study order and
    // number), the right answers and the answers scored at its last check.
    std::map<int, std::pair<int, int>> scores_;
};

// Shows the exercise window of that study, created on first use as a
// window owned by `owner` and raised when already open.
ExerciseWindow* showExerciseWindow(QWidget* owner, StudyOrder study, QChar decimalPoint = QLatin1Char(','));

} // namespace asserv
