// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Floating-point faults of the study arithmetic are errors, never quiet
// infinities or NaNs. Their messages are the ones the user sees in the
// "Erreur" box.
#include <stdexcept>
#include <string>

namespace asserv {

class FloatError : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    explicit FloatError(Kind kind);
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// Watches the floating-point status flags over a stretch of model
// arithmetic: clears them on construction, and check() raises a FloatError
// for a division by zero, an invalid operation or an overflow that happened
// since. Underflow and inexact results are normal and ignored.
class FloatGuard {
public:
    FloatGuard();
    void check() const;
};

// Quotient a / b in extended precision; raises FloatError instead of
// returning an infinity (x / 0) or a NaN (0 / 0).
long double divide(long double a, long double b);

// Narrows an extended value to a 32-bit real; a value beyond the float
// range is an overflow error, a NaN an invalid operation.
float toSingle(long double x);

} // namespace asserv
