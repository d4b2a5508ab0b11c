// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/identifiedprocess.h"

#include "ui/language.h"
#include "ui/measure/identificationtexts.h"
#include "ui/plotkit/numbers.h"

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

using measure::Model;

// Strejc's n first orders of time constant τ have the mean time nτ and the
// variance nτ²; a second order with two equal poles of time constant τ2 has
// 2τ2 and 2τ2². Same variance: τ2 = τ √(n/2); same mean time: the rest of
// nτ − 2τ2 goes into the delay.
void strejcAsDoublePole(IdentifiedProcess& result, long double tau, int n)
{
    // The cast keeps n / 2 from being an integer division, which would turn 3 / 2 into 1. For n =
    // 4 and tau = 1 s, tau2 = √2 ≈ 1.414 s, so omega0 ≈ 0.707 rad/s and the delay grows by 4 −
    // 2.828 ≈ 1.172 s.
    const long double tau2 = tau * std::sqrt(static_cast<long double>(n) / 2);
    result.process.kind = loop::ProcessKind::secondOrder;
    result.process.damping = 1;
    result.process.omega0 = 1 / tau2;
    // Adds to the delay already in the process, so the caller must store the identified delay
    // first. The added part, τ(n − √(2n)), is positive for n above 2.
    result.process.delay += n * tau - 2 * tau2;
    result.approximation =
        translate("asserv::Measure",
                  "Strejc d'ordre %1 approché par un second ordre à deux pôles égaux (ζ = 1, ω0 = %2 rad/s) "
                  "avec un retard de %3 s : même temps moyen et même dispersion de la réponse.")
            .arg(n)
            .arg(shownNumber(result.process.omega0), shownNumber(result.process.delay));
}

} // namespace

IdentifiedProcess identifiedProcess(const measure::Identification& identification)
{
    IdentifiedProcess result;
    // An alias into result: what strejcAsDoublePole writes through result is seen through p
    // afterwards.
    loop::Process& p = result.process;
    p.gain = identification.value("gain");
    switch (identification.model) {
    case Model::firstOrder:
        p.kind = loop::ProcessKind::firstOrder;
        p.tau = identification.value("tau");
        break;
    case Model::firstOrderDelay:
        p.kind = loop::ProcessKind::firstOrder;
        p.tau = identification.value("tau");
        p.delay = identification.value("delay");
        break;
    case Model::integrator:
        p.kind = loop::ProcessKind::firstOrder;
        p.tau = identification.value("tau");
        p.integrator = true;
        break;
    case Model::secondOrder:
        p.kind = loop::ProcessKind::secondOrder;
        p.damping = identification.value("damping");
        p.omega0 = identification.value("omega0");
        break;
    case Model::strejc: {
        const long double tau = identification.value("tau");
        // The order is stored as a floating value; rounding to the nearest makes 2.9999 a 3, where
        // a plain cast would give 2.
        const int n = static_cast<int>(std::lround(identification.value("order")));
        p.delay = identification.value("delay");
        if (n <= 1) {
            p.kind = loop::ProcessKind::firstOrder;
            p.tau = tau;
        } else if (n == 2) {
            // Two equal first orders are exactly a second order with damping 1 and omega0 = 1 /
            // tau (tau = 0.5 s gives 2 rad/s), so no approximation text is set.
            p.kind = loop::ProcessKind::secondOrder;
            p.damping = 1;
            p.omega0 = 1 / tau;
        } else {
            strejcAsDoublePole(result, tau, n);
        }
        break;
    }
    }
    // Tested after the switch, on the total delay: an identified −0.3 s to which Strejc's
    // reduction adds 0.55 s stays as 0.25 s.
    if (p.delay < 0) {
        p.delay = 0;
        const QString none = translate("asserv::Measure", "Le retard identifié est négatif : le procédé est pris sans retard.");
        // Appended, so that the text on Strejc's approximation is not lost.
        result.approximation = result.approximation.isEmpty() ? none : result.approximation + QLatin1Char(' ') + none;
    }
    return result;
}

ModelToCorrect modelToCorrect(const measure::Identification& graphical,
                              const std::optional<measure::Identification>& leastSquares)
{
    // The graphical method is the default that each early return below keeps. Only a pointer is
    // stored, so both identifications must outlive the result.
    ModelToCorrect result{&graphical, false, {}};
    if (!leastSquares) return result;
    const auto& warnings = leastSquares->warnings;
    if (std::find(warnings.begin(), warnings.end(), measure::Warning::fitDidNotConverge) != warnings.end()) {
        result.setAside = translate("asserv::Measure", "Les moindres carrés n'ont pas convergé : la méthode graphique est utilisée.");
        return result;
    }
    // Gathered in full before deciding, so that the message names each missing parameter and not
    // just the first.
    QStringList unidentified;
    for (const measure::Parameter& p : leastSquares->parameters) {
        const bool ofTheProcess = p.key != "t0" && p.key != "baseline" && p.key != "final";
        if (ofTheProcess && !p.identified()) unidentified << measure::parameterName(p.key);
    }
    if (!unidentified.isEmpty()) {
        result.setAside = translate("asserv::Measure", "Les moindres carrés n'identifient pas %1 : la méthode graphique est utilisée.")
                              .arg(unidentified.join(QStringLiteral(", ")));
        return result;
    }
    // Points into the caller's optional, and is valid only as long as that keeps its value.
    result.chosen = &*leastSquares;
    result.leastSquares = true;
    return result;
}

} // namespace asserv
