// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement window's table of results: the identified model's
// parameters side by side, graphical method and least squares (with the
// half-width of the 95 % interval), the RMS error and R², then the warnings
// where a method does not hold. The same rows make the lab report's table,
// and the same notes name the constructions on the chart and on paper.
#include "core/measure/identification.h"
#include "core/measure/recording.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace asserv {

// One row of the results: what it is, then each method's value ("—" where
// the method has none).
struct IdentificationRow {
    QString name;
    QString graphical;
    QString leastSquares;
};

// The units of the recording's columns, as the file gives them (empty:
// none), for the gain and the levels.
struct IdentificationUnits {
    std::string output, input;
    bool inputColumn = false; // Δu read on an input column (else typed)
};
// The units of a recording's signals.
IdentificationUnits identificationUnits(const measure::Signals& recording);

// The rows, in the course's order (K = Δy/Δu, τ, delay, n, ζ, ω0, t0,
// baseline, final value, the integrator's slope), only those either method
// has; for Strejc's construction the measured Tu/Ta and the table's row
// taken; then the RMS error and R². A value that does not stand as a
// result is said in words (measure::parameterStatusText).
std::vector<IdentificationRow> identificationRows(const measure::Identification& graphical,
                                                  const std::optional<measure::Identification>& leastSquares,
                                                  double inputStep, const IdentificationUnits& units = {});

// Why Strejc's construction took its row of the table: the measured Tu/Ta,
// the row (the largest Tu/Ta not above it, the rest of Tu a delay; or the
// row it reads as to the table's three decimals, with no delay). Empty for
// another construction.
QString strejcChoiceText(const measure::Construction& construction);
// The two columns' titles.
QString graphicalColumnTitle();
QString leastSquaresColumnTitle();

// The warnings of both methods, each once, in the program's language, then
// those of the values that do not stand as results; a warning given by one
// method only says which.
QStringList warningLines(const measure::Identification& graphical,
                         const std::optional<measure::Identification>& leastSquares);

// A parameter for the user: its value with its unit (the gain's and the
// levels' from the units) and, when asked and known, "± the half-width of
// its 95 % interval"; the words of its status instead for a value that does
// not stand as a result.
QString parameterValueText(const measure::Parameter& parameter, bool withInterval, const IdentificationUnits& units = {});
// The symbol of a parameter ("K", "τ", "ω0" ...), or its key when unknown.
QString parameterSymbol(const std::string& key);

// The note beside a construction's point ("63 % : t = 2,5 s", "D1 = 23 %",
// "Tu = 0,4 s (t = 2,4 s)") and beside a line ("Tangente : τ = 1,2 s";
// the pseudo-period's segment named for what it spans: "Tp = 2,1 s" from
// a peak to the next, "Tp/2 = 1,05 s (Tp = 2,1 s)" for half of it; empty
// for a line that needs none). The first order's readings give their τ.
QString constructionPointNote(const measure::Construction& construction, const measure::Construction::Point& point);
QString constructionLineNote(const measure::Construction& construction, const measure::Construction::Line& line);

class IdentificationTable : public QWidget {
    Q_OBJECT
public:
    explicit IdentificationTable(QWidget* parent = nullptr);

    void show(const measure::Identification& graphical, const std::optional<measure::Identification>& leastSquares,
              double inputStep, const IdentificationUnits& units = {});
    using QWidget::show;

    QTableWidget* table() const { return table_; }
    QLabel* warningsLabel() const { return warnings_; }
    // The warnings shown, one a line; empty when there is none.
    QStringList warnings() const { return warningLines_; }
    // The construction's explanation under the table (Strejc's row), hidden
    // when there is none.
    QLabel* notesLabel() const { return notes_; }

private:
    QTableWidget* table_;
    QLabel* notes_;
    QLabel* warnings_;
    QStringList warningLines_;
};

} // namespace asserv
