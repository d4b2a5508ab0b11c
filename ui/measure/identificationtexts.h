// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of a step response's identification, in the program's
// language: the models and methods, the parameters and the construction's
// readings with their units, the labels drawn on the curve, the warnings
// and the reasons a segment cannot be identified. Shared by the "Mesure"
// window and study-table identify.
#include "core/measure/identification.h"

#include <QString>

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
// Why the segment cannot be identified.
QString identificationErrorMessage(const IdentificationError& error);

} // namespace asserv::measure
