// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/polynomial.h"

#include "core/floaterror.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace asserv::loop {

// Does the arithmetic of real polynomials stored in ascending powers, finds their complex roots
// and evaluates ratios of them. Every constructor taking coefficients trims the zero ones at the
// top, so the last one stored is nonzero and an empty list is the zero polynomial. The operators
// build their results through these constructors, which keeps the degree right after a
// cancellation. roots() relies on this when it divides by the leading coefficient.
Polynomial::Polynomial(std::initializer_list<long double> ascending) : coefficients_(ascending) { trim(); }

Polynomial::Polynomial(std::vector<long double> ascending) : coefficients_(std::move(ascending)) { trim(); }

// Only exact zeros go: {1, 0, 0} becomes {1}, but a tiny rounding residue stays and counts in the
// degree.
void Polynomial::trim()
{
    while (!coefficients_.empty() && coefficients_.back() == 0.0L) coefficients_.pop_back();
}

long double Polynomial::operator[](int i) const
{
    // Reading past either end gives 0, which lets operator+ add polynomials of different lengths
    // without padding.
    return i < 0 || i > degree() ? 0.0L : coefficients_[static_cast<std::size_t>(i)];
}

long double Polynomial::leading() const { return coefficients_.empty() ? 0.0L : coefficients_.back(); }

long double Polynomial::evaluate(long double p) const
{
    long double v = 0;
    // Horner's scheme from the top coefficient: 1 + 2p + 3p^2 at p = 2 goes 3, 8, 17. The zero
    // polynomial gives 0.
    for (auto c = coefficients_.rbegin(); c != coefficients_.rend(); ++c) v = v * p + *c;
    return v;
}

std::complex<long double> Polynomial::evaluate(std::complex<long double> p) const
{
    // Horner's scheme with the complex product written out: the library's
    // operator* checks for infinities and NaNs at every step.
    long double re = 0, im = 0;
    const long double pr = p.real(), pi = p.imag();
    for (auto c = coefficients_.rbegin(); c != coefficients_.rend(); ++c) {
        // Held apart because the next line still needs the old re.
        const long double r = re * pr - im * pi + *c;
        im = re * pi + im * pr;
        re = r;
    }
    return {re, im};
}

Polynomial Polynomial::derivative() const
{
    std::vector<long double> d;
    for (std::size_t i = 1; i < coefficients_.size(); ++i) d.push_back(static_cast<long double>(i) * coefficients_[i]);
    return Polynomial(std::move(d));
}

// Counts the factors p. {0, 0, 5} gives 2: the loop stops at the leading coefficient.
int Polynomial::zeroRoots() const
{
    int n = 0;
    while (n < degree() && coefficients_[static_cast<std::size_t>(n)] == 0.0L) ++n;
    return isZero() ? 0 : n;
}

Polynomial operator+(const Polynomial& a, const Polynomial& b)
{
    std::vector<long double> s(static_cast<std::size_t>(std::max(a.degree(), b.degree()) + 1));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = a[int(i)] + b[int(i)];
    // Trimming matters here: (1 + p) + (1 - p) comes out as the constant 2, of degree 0.
    return Polynomial(std::move(s));
}

Polynomial operator-(const Polynomial& a, const Polynomial& b) { return a + (-1.0L) * b; }

Polynomial operator*(const Polynomial& a, const Polynomial& b)
{
    // The size computed below holds only for two nonzero operands.
    if (a.isZero() || b.isZero()) return {};
    std::vector<long double> s(static_cast<std::size_t>(a.degree() + b.degree() + 1), 0.0L);
    for (int i = 0; i <= a.degree(); ++i)
        for (int j = 0; j <= b.degree(); ++j) s[static_cast<std::size_t>(i + j)] += a[i] * b[j];
    return Polynomial(std::move(s));
}

Polynomial operator*(long double k, const Polynomial& a)
{
    std::vector<long double> s = a.coefficients();
    for (long double& c : s) c *= k;
    return Polynomial(std::move(s));
}

// Returns as many roots as the degree, repeated ones included. A constant or zero polynomial
// throws, as does a failed eigenvalue computation.
std::vector<std::complex<long double>> roots(const Polynomial& p)
{
    using Root = std::complex<long double>;
    const int n = p.degree();
    if (n < 1) throw FloatError(FloatError::Kind::InvalidOperation);
    std::vector<Root> found;
    // Roots at zero exactly, then the companion matrix of the rest.
    const int zeros = p.zeroRoots();
    for (int i = 0; i < zeros; ++i) found.emplace_back(0.0L, 0.0L);
    const int m = n - zeros;
    if (m > 0) {
        using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
        Matrix companion = Matrix::Zero(m, m);
        const long double lead = p.leading();
        // Indexed from n, not m, so the stripped zero coefficients are never read. For 2 + 3p +
        // p^2 the first row is (-3, -2), with eigenvalues -1 and -2.
        for (int i = 0; i < m; ++i) companion(0, i) = -p[n - 1 - i] / lead;
        for (int i = 1; i < m; ++i) companion(i, i - 1) = 1.0L;
        // The false skips the eigenvectors, which are not used.
        Eigen::EigenSolver<Matrix> solver(companion, false);
        if (solver.info() != Eigen::Success) throw FloatError(FloatError::Kind::InvalidOperation);
        const Polynomial d = p.derivative();
        // Eigen gives the complex roots in exact conjugate pairs: polish the
        // real ones and those above the axis, and mirror the latter.
        for (int i = 0; i < m; ++i) {
            Root z = solver.eigenvalues()[i];
            // Its conjugate adds this root further down, so the count stays at m.
            if (z.imag() < 0) continue;
            const bool real = z.imag() == 0;
            // A few Newton steps on the polynomial itself, kept only while
            // they reduce |p(z)|: near a multiple root they stop helping.
            long double residual = std::abs(p.evaluate(z));
            for (int step = 0; step < 8 && residual > 0; ++step) {
                const Root slope = d.evaluate(z);
                // A zero slope would make the Newton step a division by zero; the current estimate
                // is kept.
                if (slope == Root(0, 0)) break;
                Root next = z - p.evaluate(z) / slope;
                if (real) next = Root(next.real(), 0.0L);
                const long double r = std::abs(p.evaluate(next));
                // Written as a negation so that a NaN residual also stops the loop, keeping the
                // last good z.
                if (!(r < residual)) break;
                z = next;
                residual = r;
            }
            found.push_back(z);
            if (!real) found.push_back(std::conj(z));
        }
    }
    // Ascending real part, then the root above the axis first: -1 - 2i, -3, -1 + 2i become -3, -1
    // + 2i, -1 - 2i. Pairs stay in this order because conj() leaves their real parts exactly
    // equal.
    std::sort(found.begin(), found.end(), [](const Root& a, const Root& b) {
        if (a.real() != b.real()) return a.real() < b.real();
        return a.imag() > b.imag();
    });
    return found;
}

std::complex<long double> Rational::evaluate(std::complex<long double> p) const
{
    const std::complex<long double> n = num.evaluate(p), d = den.evaluate(p);
    const long double norm = d.real() * d.real() + d.imag() * d.imag();
    // Numerator times the conjugate of the denominator, over its squared modulus. That modulus is
    // zero at a root of den, so the quotients go through divide().
    return {divide(n.real() * d.real() + n.imag() * d.imag(), norm), divide(n.imag() * d.real() - n.real() * d.imag(), norm)};
}

// Common factors are not cancelled: a zero of one ratio that meets a pole of the other stays in
// both num and den.
Rational operator*(const Rational& a, const Rational& b) { return {a.num * b.num, a.den * b.den}; }

} // namespace asserv::loop
