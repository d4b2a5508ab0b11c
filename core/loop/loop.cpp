// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/loop.h"

#include "core/loop/factors.h"

#include "core/floaterror.h"

#include <cmath>

namespace asserv::loop {

namespace {

// Checks the parameters of a loop and turns them into two forms. The rational form is a ratio of
// polynomials in p without the delay; the factored form is a gain, a count of integrators, a delay
// and elementary factors whose decibels and phases simply add up. Both conversions call validate()
// first, so a bad parameter throws LoopError before it can reach a division. The process is
// converted on its own, then the corrector is multiplied in.
const char* messageFor(LoopError::Kind kind)
{
    switch (kind) {
    case LoopError::Kind::gain: return "Le gain du processus ne doit pas être nul";
    case LoopError::Kind::processTau: return "La constante de temps du processus doit être strictement positive";
    case LoopError::Kind::damping: return "Le coefficient d'amortissement doit être strictement positif";
    case LoopError::Kind::omega0: return "La pulsation propre doit être strictement positive";
    case LoopError::Kind::delay: return "Le retard ne doit pas être négatif";
    case LoopError::Kind::kp: return "Le gain Kp du correcteur doit être strictement positif";
    case LoopError::Kind::ti: return "La constante Ti du correcteur doit être strictement positive";
    case LoopError::Kind::td: return "La constante Td du correcteur ne doit pas être négative";
    case LoopError::Kind::filter: return "Le filtre N du correcteur doit être strictement positif";
    case LoopError::Kind::leadRatio: return "Le rapport a de l'avance de phase doit dépasser 1";
    case LoopError::Kind::leadTau: return "La constante de temps de l'avance de phase doit être strictement positive";
    case LoopError::Kind::notFinite: return "Un paramètre de la boucle n'est pas un nombre fini";
    case LoopError::Kind::delayForPoles: return "Avec un retard, la boucle fermée a une infinité de pôles";
    case LoopError::Kind::range: return "Intervalle ou nombre de points incorrect";
    case LoopError::Kind::scale: return "Les valeurs de la boucle sortent de l'échelle des calculs (pulsations de 1e-100 à 1e100 rad/s)";
    case LoopError::Kind::delaySpan: return "Réponse demandée sur plus de 300 000 fois le retard";
    }
    return "Paramètre de la boucle incorrect";
}

void require(bool ok, LoopError::Kind kind)
{
    if (!ok) throw LoopError(kind);
}

// Run before the sign checks: an infinite value would pass a test such as tau > 0, and a NaN gain
// would pass gain != 0.
void finite(std::initializer_list<long double> values)
{
    for (long double v : values) require(std::isfinite(v), LoopError::Kind::notFinite);
}

} // namespace

LoopError::LoopError(Kind kind) : std::runtime_error(messageFor(kind)), kind_(kind) {}

void validate(const Process& p)
{
    finite({p.gain, p.delay});
    require(p.gain != 0, LoopError::Kind::gain);
    // Only the fields of the chosen kind are checked, so a second-order process with tau = 0 is
    // accepted. The order of the checks decides which error is reported when several parameters
    // are bad.
    if (p.kind == ProcessKind::firstOrder) {
        finite({p.tau});
        require(p.tau > 0, LoopError::Kind::processTau);
    } else {
        finite({p.damping, p.omega0});
        require(p.damping > 0, LoopError::Kind::damping);
        require(p.omega0 > 0, LoopError::Kind::omega0);
    }
    require(p.delay >= 0, LoopError::Kind::delay);
}

void validate(const Corrector& c)
{
    finite({c.kp});
    require(c.kp > 0, LoopError::Kind::kp);
    if (c.kind == CorrectorKind::pi || c.kind == CorrectorKind::pid) {
        finite({c.ti});
        require(c.ti > 0, LoopError::Kind::ti);
    }
    if (c.kind == CorrectorKind::pid) {
        finite({c.td, c.filter});
        // Zero is allowed here, unlike Ti and N: the derivative term then vanishes, and factored()
        // takes a separate branch for it.
        require(c.td >= 0, LoopError::Kind::td);
        require(c.filter > 0, LoopError::Kind::filter);
    }
    if (c.kind == CorrectorKind::lead) {
        finite({c.leadRatio, c.leadTau});
        require(c.leadRatio > 1, LoopError::Kind::leadRatio);
        require(c.leadTau > 0, LoopError::Kind::leadTau);
    }
}

void validate(const Loop& loop)
{
    validate(loop.process);
    validate(loop.corrector);
}

// Coefficients go in ascending powers of p. With gain 1, damping 0.5 and omega0 = 2 the
// denominator is 1 + 0.5 p + 0.25 p^2.
Rational processRational(const Process& p)
{
    validate(p);
    Rational r;
    r.num = Polynomial{p.gain};
    if (p.kind == ProcessKind::firstOrder)
        r.den = Polynomial{1.0L, p.tau};
    else
        r.den = Polynomial{1.0L, 2 * p.damping / p.omega0, 1 / (p.omega0 * p.omega0)};
    // Multiplying by p shifts the coefficients up one power: {1, tau} becomes {0, 1, tau}, whose
    // zero constant term is an exact root at 0.
    if (p.integrator) r.den = r.den * Polynomial{0.0L, 1.0L};
    return r;
}

Rational correctorRational(const Corrector& c)
{
    validate(c);
    switch (c.kind) {
    case CorrectorKind::p: return {Polynomial{c.kp}, Polynomial{1.0L}};
    case CorrectorKind::pi: return {c.kp * Polynomial{1.0L, c.ti}, Polynomial{0.0L, c.ti}};
    case CorrectorKind::lead: return {c.kp * Polynomial{1.0L, c.leadRatio * c.leadTau}, Polynomial{1.0L, c.leadTau}};
    case CorrectorKind::pid:
        // The three PID terms over the common denominator Ti p (1 + Td p / N). With Ti = 1, Td =
        // 0.1, N = 10 and Kp = 1 this is (1 + 1.01 p + 0.11 p^2) / (p + 0.01 p^2). With Td = 0 the
        // top coefficients are zero and get trimmed, leaving the PI form.
        return {c.kp * Polynomial{1.0L, c.ti + c.td / c.filter, c.ti * c.td * (1 + 1 / c.filter)},
                Polynomial{0.0L, c.ti, c.ti * c.td / c.filter}};
    }
    return {};
}

Rational openLoopRational(const Loop& loop) { return correctorRational(loop.corrector) * processRational(loop.process); }

int loopClass(const Loop& loop)
{
    validate(loop);
    const bool integrating = loop.corrector.kind == CorrectorKind::pi || loop.corrector.kind == CorrectorKind::pid;
    return (loop.process.integrator ? 1 : 0) + (integrating ? 1 : 0);
}

// Expects a > 1, as validate() requires of a lead corrector. For a = 4 the sine is 3/5, hence
// about 36.87 degrees; with tau = 0.1 leadMaxOmega() puts it at 1 / (0.1 * 2) = 5 rad/s.
long double leadMaxPhaseDeg(long double a) { return std::asin((a - 1) / (a + 1)) * detail::kDegree; }

long double leadMaxOmega(long double a, long double tau) { return 1 / (tau * std::sqrt(a)); }

Loop uncorrected(const Process& process) { return Loop{process, Corrector{}}; }

namespace detail {

// For a first-order factor, a is the time constant and b is unused; for a second-order one, a is
// the damping and b the natural pulsation.
long double Factor::corner() const
{
    return kind == Kind::lag1 || kind == Kind::lead1 ? 1 / a : b;
}

long double Factor::gainDb(long double omega) const
{
    constexpr long double k10 = 10.0L / 2.302585092994045684017991454684364208L; // 10 / ln 10
    long double db = 0;
    if (kind == Kind::lag1 || kind == Kind::lead1) {
        const long double x = omega * a;
        // 10 log10 of the squared modulus 1 + x^2, so no square root is needed. log1p keeps small
        // x: at x = 1e-12 the sum 1 + x^2 would round to 1 and give exactly 0 dB.
        db = k10 * std::log1p(x * x);
    } else {
        const long double u = omega / b;
        // The factored form of 1 - u^2 keeps its precision near the corner, where u is close to 1.
        // At u = 1 only im = 2a remains, so a damping of 0.5 gives 0 dB.
        const long double re = (1 - u) * (1 + u), im = 2 * a * u;
        db = k10 * std::log(re * re + im * im);
    }
    // A lag is the inverse of the lead with the same parameters, so only the sign changes, here
    // and in phaseDeg().
    return kind == Kind::lag1 || kind == Kind::lag2 ? -db : db;
}

long double Factor::phaseDeg(long double omega) const
{
    long double rad = 0;
    if (kind == Kind::lag1 || kind == Kind::lead1) {
        rad = std::atan(omega * a);
    } else {
        const long double u = omega / b;
        // atan2 lets the phase go through 90 degrees at u = 1 without a jump. With damping 0.5 and
        // u = 2 the parts are -3 and 2, giving about 146.3 degrees, where a plain arctangent would
        // give -33.7.
        rad = std::atan2(2 * a * u, (1 - u) * (1 + u)); // in [0, 180) for omega >= 0
    }
    return (kind == Kind::lag1 || kind == Kind::lag2 ? -rad : rad) * kDegree;
}

long double Factored::gainDb(long double omega) const
{
    // Needs omega > 0 for the logarithm and a nonzero gain, which validate() ensures. The delay
    // has modulus 1 and adds nothing here.
    long double db = 20 * std::log10(std::fabs(gain)) - 20 * integrators * std::log10(omega);
    for (const Factor& f : factors) db += f.gainDb(omega);
    return db;
}

long double Factored::lowPhaseDeg() const { return (gain < 0 ? 180.0L : 0.0L) - 90.0L * integrators; }

long double Factored::phaseDeg(long double omega) const
{
    // For a unit gain, tau = 1 and a delay of 1 s, omega = 1 gives 0 - 57.3 - 45 = -102.3 degrees.
    long double deg = lowPhaseDeg() - omega * delay * kDegree;
    for (const Factor& f : factors) deg += f.phaseDeg(omega);
    return deg;
}

// Each factor equals 1 at omega = 0, so `gain` holds the whole constant and its sign alone decides
// the 180 degrees in lowPhaseDeg().
Factored factored(const Process& p)
{
    validate(p);
    Factored f;
    f.gain = p.gain;
    f.integrators = p.integrator ? 1 : 0;
    f.delay = p.delay;
    if (p.kind == ProcessKind::firstOrder)
        f.factors.push_back({Factor::Kind::lag1, p.tau, 0});
    else
        f.factors.push_back({Factor::Kind::lag2, p.damping, p.omega0});
    return f;
}

Factored factored(const Loop& loop)
{
    validate(loop);
    Factored f = factored(loop.process);
    const Corrector& c = loop.corrector;
    switch (c.kind) {
    case CorrectorKind::p: f.gain *= c.kp; break;
    case CorrectorKind::pi:
        // Kp (1 + 1 / (Ti p)) is rewritten as (Kp / Ti) (1 + Ti p) / p: Kp = 2 and Ti = 4 multiply
        // the gain by 0.5.
        f.gain *= c.kp / c.ti;
        ++f.integrators;
        f.factors.push_back({Factor::Kind::lead1, c.ti, 0});
        break;
    case CorrectorKind::lead:
        f.gain *= c.kp;
        f.factors.push_back({Factor::Kind::lead1, c.leadRatio * c.leadTau, 0});
        f.factors.push_back({Factor::Kind::lag1, c.leadTau, 0});
        break;
    case CorrectorKind::pid:
        f.gain *= c.kp / c.ti;
        ++f.integrators;
        // Td = 0 must be set apart: the quadratic term vanishes and w0 below would be a division
        // by zero.
        if (c.td == 0) {
            f.factors.push_back({Factor::Kind::lead1, c.ti, 0});
        } else {
            // Numerator 1 + (Ti + Td/N) p + Ti Td (1 + 1/N) p^2.
            const long double w0 = 1 / std::sqrt(c.ti * c.td * (1 + 1 / c.filter));
            // Identified with 1 + 2 zeta p / w0 + p^2 / w0^2. Ti = 1, Td = 0.1 and N = 10 give w0
            // = 3.015 and zeta = 1.523; two real zeros, as here, stay in one quadratic factor.
            const long double zeta = (c.ti + c.td / c.filter) * w0 / 2;
            f.factors.push_back({Factor::Kind::lead2, zeta, w0});
            f.factors.push_back({Factor::Kind::lag1, c.td / c.filter, 0});
        }
        break;
    }
    // K Kp (/ Ti) beyond the extended range.
    if (!std::isfinite(f.gain)) throw FloatError(FloatError::Kind::Overflow);
    return f;
}

} // namespace detail

} // namespace asserv::loop
