// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The identified model as the process of the correction window: the loop's
// process is a first order (times an integrator and a delay, if any) or a
// second order (times a delay), so each model of a recording maps onto it,
// Strejc's n first orders in series exactly for n = 1 and 2 and, beyond,
// through a second order with two equal poles of the same mean time and
// spread (the first two moments of the impulse response kept).
#include "core/loop/loop.h"
#include "core/measure/identification.h"

#include <QString>

#include <optional>

namespace asserv {

struct IdentifiedProcess {
    loop::Process process;
    // How the model was approximated, in the program's language; empty when
    // the process is the identified model itself.
    QString approximation;
};

// The process of an identification (its parameters "gain", "tau", "delay",
// "order", "damping", "omega0"). A negative delay (a fit without an input
// column may give one) is taken as none, and said so. Throws
// std::out_of_range when the identification lacks a parameter its model has.
IdentifiedProcess identifiedProcess(const measure::Identification& identification);

// The identification the correction window is given.
struct ModelToCorrect {
    const measure::Identification* chosen = nullptr;
    bool leastSquares = false;
    // Why the least squares were set aside for the graphical method, in the
    // program's language; empty when they were taken, or there were none.
    QString setAside;
};

// The least squares when they converged and every parameter of the process
// stands (the step instant and the levels are not the process's), else the
// graphical method: a value the fit could not identify is not handed on.
ModelToCorrect modelToCorrect(const measure::Identification& graphical,
                              const std::optional<measure::Identification>& leastSquares);

} // namespace asserv
