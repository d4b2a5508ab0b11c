// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Polynomials in the Laplace variable p with real coefficients in extended
// precision, and rational transfer functions built from them: the algebra
// the loop's transfer functions (process, corrector, open and closed loop)
// are written in.
#include <complex>
#include <initializer_list>
#include <vector>

namespace asserv::loop {

class Polynomial {
public:
    // The zero polynomial.
    Polynomial() = default;
    // Coefficients in ascending powers of p: {a0, a1, a2} is a0 + a1 p + a2 p^2.
    // Zero leading coefficients are dropped.
    Polynomial(std::initializer_list<long double> ascending);
    explicit Polynomial(std::vector<long double> ascending);

    // The degree; -1 for the zero polynomial.
    int degree() const { return static_cast<int>(coefficients_.size()) - 1; }
    bool isZero() const { return coefficients_.empty(); }
    // The coefficient of p^i (0 beyond the degree, and for i < 0).
    long double operator[](int i) const;
    // The coefficient of the highest power (0 for the zero polynomial).
    long double leading() const;
    const std::vector<long double>& coefficients() const { return coefficients_; }

    long double evaluate(long double p) const;
    std::complex<long double> evaluate(std::complex<long double> p) const;
    Polynomial derivative() const;

    // The number of roots at p = 0 (the power of p that divides it; 0 for
    // the zero polynomial).
    int zeroRoots() const;

    friend Polynomial operator+(const Polynomial& a, const Polynomial& b);
    friend Polynomial operator-(const Polynomial& a, const Polynomial& b);
    friend Polynomial operator*(const Polynomial& a, const Polynomial& b);
    friend Polynomial operator*(long double k, const Polynomial& a);
    friend bool operator==(const Polynomial& a, const Polynomial& b) = default;

private:
    void trim();
    std::vector<long double> coefficients_;
};

// The roots of a polynomial of degree >= 1: the eigenvalues of its companion
// matrix (Eigen), each polished by Newton's method on the polynomial. Real
// roots come back with a zero imaginary part; complex ones in conjugate
// pairs, the positive imaginary part first; sorted by real part, then
// imaginary part.
std::vector<std::complex<long double>> roots(const Polynomial& p);

// num(p) / den(p).
struct Rational {
    Polynomial num;
    Polynomial den{1.0L};

    std::complex<long double> evaluate(std::complex<long double> p) const;
};

Rational operator*(const Rational& a, const Rational& b);

} // namespace asserv::loop
