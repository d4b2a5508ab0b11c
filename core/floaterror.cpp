// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floaterror.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

namespace asserv {

namespace {
const char* messageFor(FloatError::Kind kind)
{
    switch (kind) {
    case FloatError::Kind::DivisionByZero: return "Division par zéro en virgule flottante";
    case FloatError::Kind::InvalidOperation: return "Opération en virgule flottante incorrecte";
    case FloatError::Kind::Overflow: return "Débordement de virgule flottante";
    }
    // Reached only by a value outside the enumeration.
    return "Opération en virgule flottante incorrecte";
}
} // namespace

FloatError::FloatError(Kind kind) : std::runtime_error(messageFor(kind)), kind_(kind) {}

// The flags belong to the thread, not to the guard: constructing another guard erases faults that
// an earlier one has not checked yet.
FloatGuard::FloatGuard()
{
#if defined(__x86_64__) && defined(__GNUC__)
    // Same effect as feclearexcept(FE_ALL_EXCEPT), without saving and
    // reloading the whole x87 environment: clear the x87 status word and
    // the SSE status flags.
    unsigned int csr = 0;
    __asm__ volatile("fnclex\n\tstmxcsr %0" : "=m"(csr));
    // The low six bits are the sticky exception flags; the exception masks and the rounding mode
    // above them must survive.
    csr &= ~0x3Fu;
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

void FloatGuard::check() const
{
    // Reading does not clear the flags, so a repeated check() reports the same fault again.
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised & FE_DIVBYZERO) throw FloatError(FloatError::Kind::DivisionByZero);
    if (raised & FE_INVALID) throw FloatError(FloatError::Kind::InvalidOperation);
    if (raised & FE_OVERFLOW) throw FloatError(FloatError::Kind::Overflow);
}

long double divide(long double a, long double b)
{
    // Tested before dividing, so the fault is thrown at once without a guard. An overflowing
    // quotient is still returned as an infinity, for the caller's guard to catch.
    if (b == 0.0L) {
        if (a == 0.0L || std::isnan(a)) throw FloatError(FloatError::Kind::InvalidOperation);
        throw FloatError(FloatError::Kind::DivisionByZero);
    }
    return a / b;
}

float toSingle(long double x)
{
    if (std::isnan(x)) throw FloatError(FloatError::Kind::InvalidOperation);
    const float f = static_cast<float>(x);
    // Only a finite value that became infinite is an overflow, such as 1e39; an infinite input
    // passes through.
    if (std::isinf(f) && !std::isinf(x)) throw FloatError(FloatError::Kind::Overflow);
    return f;
}

} // namespace asserv
