// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of a step response's identification, in the program's
// language: the models and methods, the parameters and the construction's
// readings with their units, the labels drawn on the curve, the warnings
// and the reasons a segment cannot be identified. Shared by the "Mesure"
// window and study-table identify.
#include "core/measure/identification.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace asserv::measure {

// "Premier ordre", "Premier ordre avec retard", "Strejc", "Intégrateur",
// "Second ordre".
QString modelName(Model model);
// "Méthode graphique", "Moindres carrés".
QString methodName(bool leastSquares);
// A parameter or a construction's reading (identification.h's keys):
// "Gain statique K", "Constante de temps τ", "Instant à 63 %"... The key
// itself for an unknown one.
QString parameterName(std::string_view key);
// Its unit when it has one of its own: "s", "rad/s", "%" (D1, shown in %);
// empty for the gain, the order, the damping, and the values in the
// output's unit (baseline, final, slope per second: "/s").
QString parameterUnit(std::string_view key);
// A point's or a line's label on the curve ("63 %", "Tangente", "Point
// d'inflexion"...). The key itself for an unknown one.
QString constructionLabel(std::string_view key);
// One sentence saying what does not hold and what to do.
QString warningText(Warning warning);
// The words shown in place of a value that does not stand as a result
// ("non identifié (retard négatif)"...); empty for an identified one.
QString parameterStatusText(ParameterStatus status);
// The warning for such a value: which parameter and why ("Retard non
// identifié : la valeur trouvée est négative..."); empty for an identified one.
QString parameterStatusWarning(const Parameter& parameter);
// The warnings of an identification's values that do not stand, in the
// order of its parameters.
QStringList parameterWarnings(const Identification& identification);
// The unit of the gain K = Δy/Δu from the output's and the input's units
// as the recording gives them:
//   both known                      "tr/min/V" (an input unit with a '/' or
//                                   a space in brackets: "mm/(m/s)");
//   the output's unknown            none: a bare number, as the data are;
//   an input column without a unit  none (the input's unit is unknown);
//   no input column (Δu typed)      "tr/min par unité d'entrée": the
//                                   output's unit is known, the typed Δu's
//                                   is the student's, and a bare "tr/min"
//                                   would read as a gain of a pure number.
QString gainUnit(std::string_view outputUnit, std::string_view inputUnit, bool inputColumn);
// Why the segment cannot be identified.
QString identificationErrorMessage(const IdentificationError& error);

} // namespace asserv::measure
