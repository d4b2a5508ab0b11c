// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The corrected loop of the "Correction" window: a process G(p) (a study
// page's first or second order, optionally times an integrator 1/p and a
// pure delay e^(-T p)) behind a corrector C(p), with unity feedback.
//   first order   G(p) = K / (1 + tau p)
//   second order  G(p) = K / (1 + 2 zeta p / omega0 + p^2 / omega0^2)
//   P             C(p) = Kp
//   PI            C(p) = Kp (1 + 1 / (Ti p))
//   phase lead    C(p) = Kp (1 + a tau p) / (1 + tau p), a > 1
//   PID           C(p) = Kp (1 + 1 / (Ti p) + Td p / (1 + Td p / N))
// The parameters, their checks (LoopError, one kind per bad parameter so
// that the window and study-table can say it in their language) and the
// rational transfer functions without the delay.
#include "core/loop/polynomial.h"

#include <stdexcept>

namespace asserv::loop {

enum class ProcessKind { firstOrder, secondOrder };

struct Process {
    ProcessKind kind = ProcessKind::firstOrder;
    long double gain = 1;     // K, not zero (negative is allowed)
    long double tau = 1;      // first order: tau > 0 (s)
    long double damping = 0.5; // second order: zeta > 0
    long double omega0 = 1;   // second order: omega0 = 1 / tau2 > 0 (rad/s)
    bool integrator = false;  // times 1/p
    long double delay = 0;    // T >= 0 (s): times e^(-T p)
};

enum class CorrectorKind { p, pi, lead, pid };

struct Corrector {
    CorrectorKind kind = CorrectorKind::p;
    long double kp = 1;        // > 0
    long double ti = 1;        // PI, PID: > 0 (s)
    long double td = 0.1;      // PID: >= 0 (s); 0 makes it a PI
    long double filter = 10;   // PID: N > 0
    long double leadRatio = 4; // lead: a > 1
    long double leadTau = 0.1; // lead: tau > 0 (s)
};

struct Loop {
    Process process;
    Corrector corrector;
};

// A loop that cannot be computed: a bad parameter, or a question with no
// finite answer (the closed-loop poles of a loop with a delay). what() is
// a French sentence; the window and study-table write their own from kind().
class LoopError : public std::runtime_error {
public:
    enum class Kind {
        gain,          // the process gain is zero
        processTau,    // tau <= 0
        damping,       // zeta <= 0
        omega0,        // omega0 <= 0
        delay,         // T < 0
        kp,            // Kp <= 0
        ti,            // Ti <= 0
        td,            // Td < 0
        filter,        // N <= 0
        leadRatio,     // a <= 1
        leadTau,       // lead tau <= 0
        notFinite,     // a parameter is not a finite number
        delayForPoles, // closed-loop poles asked of a loop with a delay: infinitely many
        range,         // a frequency or time range that is empty or not positive, fewer than 2 points
        scale,         // the loop's corners or crossings lie beyond 1e-100 to 1e100 rad/s
        delaySpan,     // a delayed loop's response asked over more than kMaxDelays times its delay
    };
    // The longest span of a delayed loop's response, in delays: its
    // integration takes at least one step a delay.
    static constexpr long double kMaxDelays = 300000;
    explicit LoopError(Kind kind);
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// Raises LoopError for the first bad parameter of the loop's process and
// of its corrector (the corrector's unused parameters are not checked).
void validate(const Loop& loop);
void validate(const Process& process);
void validate(const Corrector& corrector);

// The transfer functions without the delay (validated first).
Rational processRational(const Process& process);
Rational correctorRational(const Corrector& corrector);
Rational openLoopRational(const Loop& loop); // C(p) G(p), delay left out

// The class of the loop: the number of integrators of C(p) G(p) (the
// process's and the corrector's: PI and PID have one).
int loopClass(const Loop& loop);

// The phase lead's maximum: phi_max = arcsin((a - 1) / (a + 1)) (degrees)
// at omega_max = 1 / (tau sqrt a), where its gain is sqrt a (times Kp).
long double leadMaxPhaseDeg(long double leadRatio);
long double leadMaxOmega(long double leadRatio, long double leadTau);

// The process alone in the loop: corrector P with Kp = 1.
Loop uncorrected(const Process& process);

} // namespace asserv::loop
