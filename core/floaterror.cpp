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
    return "Opération en virgule flottante incorrecte";
}
} // namespace

FloatError::FloatError(Kind kind) : std::runtime_error(messageFor(kind)), kind_(kind) {}

FloatGuard::FloatGuard() { std::feclearexcept(FE_ALL_EXCEPT); }

void FloatGuard::check() const
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised & FE_DIVBYZERO) throw FloatError(FloatError::Kind::DivisionByZero);
    if (raised & FE_INVALID) throw FloatError(FloatError::Kind::InvalidOperation);
    if (raised & FE_OVERFLOW) throw FloatError(FloatError::Kind::Overflow);
}

long double divide(long double a, long double b)
{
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
    if (std::isinf(f) && !std::isinf(x)) throw FloatError(FloatError::Kind::Overflow);
    return f;
}

} // namespace asserv
