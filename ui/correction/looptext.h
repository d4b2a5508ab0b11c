// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the correction window for the loop's parts: the process and
// the corrector named with their formulas and numbers in the course's
// notation (a parameter the loop cannot take: timeviews.h's loopErrorText).
#include "core/loop/loop.h"

#include <QString>

namespace asserv {

// "Correcteur P", "Correcteur PI", "Correcteur à avance de phase", "Correcteur PID".
QString correctorName(loop::CorrectorKind kind);
// The short name shown in the corrector list: "P", "PI", "Avance de phase", "PID".
QString correctorChoiceName(loop::CorrectorKind kind);
// The formula alone, e.g. "C(p) = Kp (1 + 1/(Ti p))".
QString correctorFormula(loop::CorrectorKind kind);
// The corrector's parameters with their units, e.g. "Kp = 2 ; Ti = 5 s".
QString correctorValues(const loop::Corrector& corrector);
// The process's formula, integrator and delay included, e.g.
// "G(p) = K e^(−T p) / (p (1 + τ p))".
QString processFormula(const loop::Process& process);
// Its parameters, e.g. "K = 0,5 ; τ = 2 s ; T = 0,3 s".
QString processValues(const loop::Process& process);
// What separates the items of such a list: " ; " in French, "; " in English.
QString listSeparator();

} // namespace asserv
