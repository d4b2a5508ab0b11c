// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement window's table of results: the identified model's
// parameters side by side, graphical method and least squares (with the
// half-width of the 95 % interval), the RMS error and R², then the warnings
// where a method does not hold. The same rows make the lab report's table,
// and the same notes name the constructions on the chart and on paper.
#include "core/measure/identification.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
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

// The rows, in the course's order (K = Δy/Δu, τ, delay, n, ζ, ω0, t0,
// baseline, final value, the integrator's slope), only those either method
// has, then the RMS error and R².
std::vector<IdentificationRow> identificationRows(const measure::Identification& graphical,
                                                  const std::optional<measure::Identification>& leastSquares,
                                                  double inputStep);
// The two columns' titles.
QString graphicalColumnTitle();
QString leastSquaresColumnTitle();

// The warnings of both methods, each once, in the program's language; a
// warning given by one method only says which.
QStringList warningLines(const measure::Identification& graphical,
                         const std::optional<measure::Identification>& leastSquares);

// A parameter for the user: its value with its unit and, when asked and
// known, "± the half-width of its 95 % interval".
QString parameterValueText(const measure::Parameter& parameter, bool withInterval);
// The symbol of a parameter ("K", "τ", "ω0" ...), or its key when unknown.
QString parameterSymbol(const std::string& key);

// The note beside a construction's point ("63 % : t = 2,5 s", "D1 = 23 %",
// "Tu = 0,4 s (t = 2,4 s)") and beside a line ("Tangente : τ = 1,2 s",
// "Tp = 2,1 s"; empty for a line that needs none). The first order's
// readings give their τ.
QString constructionPointNote(const measure::Construction& construction, const measure::Construction::Point& point);
QString constructionLineNote(const measure::Construction& construction, const measure::Construction::Line& line);

class IdentificationTable : public QWidget {
    Q_OBJECT
public:
    explicit IdentificationTable(QWidget* parent = nullptr);

    void show(const measure::Identification& graphical, const std::optional<measure::Identification>& leastSquares,
              double inputStep);
    using QWidget::show;

    QTableWidget* table() const { return table_; }
    QLabel* warningsLabel() const { return warnings_; }
    // The warnings shown, one a line; empty when there is none.
    QStringList warnings() const { return warningLines_; }

private:
    QTableWidget* table_;
    QLabel* warnings_;
    QStringList warningLines_;
};

} // namespace asserv
