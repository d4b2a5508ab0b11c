// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/looptext.h"

#include "ui/language.h"
#include "ui/plotkit/numbers.h"

#include <QStringList>

namespace asserv {

// Turns the kinds and parameters of a loop into the texts shown for them. Names and formulas are
// picked by a switch without a default branch, and a kind outside the enumerators gives an empty
// string. The two value lists start with the gain, add just the parameters their kind uses, and
// are joined by one shared separator.
QString correctorName(loop::CorrectorKind kind)
{
    switch (kind) {
    case loop::CorrectorKind::p: return translate("asserv::Correction", "Correcteur P");
    case loop::CorrectorKind::pi: return translate("asserv::Correction", "Correcteur PI");
    case loop::CorrectorKind::lead: return translate("asserv::Correction", "Correcteur à avance de phase");
    case loop::CorrectorKind::pid: return translate("asserv::Correction", "Correcteur PID");
    }
    return {};
}

// P, PI and PID are symbols and stay untranslated; the lead corrector is named in words, so its
// name goes through translate.
QString correctorChoiceName(loop::CorrectorKind kind)
{
    switch (kind) {
    case loop::CorrectorKind::p: return QStringLiteral("P");
    case loop::CorrectorKind::pi: return QStringLiteral("PI");
    case loop::CorrectorKind::lead: return translate("asserv::Correction", "Avance de phase");
    case loop::CorrectorKind::pid: return QStringLiteral("PID");
    }
    return {};
}

// The symbols must stay the ones correctorValues puts before the numbers, since they are what ties
// a value to its place in the formula.
QString correctorFormula(loop::CorrectorKind kind)
{
    switch (kind) {
    case loop::CorrectorKind::p: return QStringLiteral("C(p) = Kp");
    case loop::CorrectorKind::pi: return QStringLiteral("C(p) = Kp (1 + 1/(Ti p))");
    case loop::CorrectorKind::lead: return QStringLiteral("C(p) = Kp (1 + a τ p)/(1 + τ p)");
    case loop::CorrectorKind::pid: return QStringLiteral("C(p) = Kp (1 + 1/(Ti p) + Td p/(1 + Td p/N))");
    }
    return {};
}

QString correctorValues(const loop::Corrector& c)
{
    // Kp comes first for every kind. A lead with kp 2, leadRatio 4 and leadTau 3 then adds a = 4
    // and τ = 3 s; its ti, td and filter are left out whatever they hold.
    QStringList parts{QStringLiteral("Kp = %1").arg(shownNumber(c.kp))};
    switch (c.kind) {
    case loop::CorrectorKind::p: break;
    case loop::CorrectorKind::pi: parts << QStringLiteral("Ti = %1 s").arg(shownNumber(c.ti)); break;
    case loop::CorrectorKind::lead:
        parts << QStringLiteral("a = %1").arg(shownNumber(c.leadRatio))
              << QStringLiteral("τ = %1 s").arg(shownNumber(c.leadTau));
        break;
    case loop::CorrectorKind::pid:
        parts << QStringLiteral("Ti = %1 s").arg(shownNumber(c.ti)) << QStringLiteral("Td = %1 s").arg(shownNumber(c.td))
              << QStringLiteral("N = %1").arg(shownNumber(c.filter));
        break;
    }
    return parts.join(listSeparator());
}

QString processFormula(const loop::Process& p)
{
    const QString delay = p.delay > 0 ? QStringLiteral(" e^(−T p)") : QString();
    const QString integrator = p.integrator ? QStringLiteral("p ") : QString();
    const QString denominator = p.kind == loop::ProcessKind::firstOrder ? QStringLiteral("(1 + τ p)")
                                                                        : QStringLiteral("(1 + 2ζ p/ω0 + p²/ω0²)");
    // The integrator makes the denominator a product, which needs outer brackets: K / (p (1 + τ
    // p)). Without it the factor's own brackets are enough: K / (1 + τ p).
    if (p.integrator)
        return QStringLiteral("G(p) = K%1 / (%2%3)").arg(delay, integrator, denominator);
    return QStringLiteral("G(p) = K%1 / %2").arg(delay, denominator);
}

QString processValues(const loop::Process& p)
{
    QStringList parts{QStringLiteral("K = %1").arg(shownNumber(p.gain))};
    if (p.kind == loop::ProcessKind::firstOrder) {
        parts << QStringLiteral("τ = %1 s").arg(shownNumber(p.tau));
    } else {
        parts << QStringLiteral("ζ = %1").arg(shownNumber(p.damping));
        parts << QStringLiteral("ω0 = %1 rad/s").arg(shownNumber(p.omega0));
    }
    // Same test as in processFormula, so T is listed exactly when the formula has its exponential.
    if (p.delay > 0) parts << QStringLiteral("T = %1 s").arg(shownNumber(p.delay));
    return parts.join(listSeparator());
}

QString listSeparator()
{
    return translate("asserv::Correction", " ; ");
}

} // namespace asserv
