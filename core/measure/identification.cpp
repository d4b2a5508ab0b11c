// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/measure/identification.h"
#include "core/measure/steps.h"

#include "core/floaterror.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_cdf.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace asserv::measure {

// ---------------------------------------------------------------- names

std::string_view modelKey(Model m)
{
    switch (m) {
    case Model::firstOrder: return "first";
    case Model::firstOrderDelay: return "first-delay";
    case Model::strejc: return "strejc";
    case Model::integrator: return "integrator";
    case Model::secondOrder: return "second";
    }
    return "first";
}

std::optional<Model> modelFromKey(std::string_view key)
{
    for (Model m : {Model::firstOrder, Model::firstOrderDelay, Model::strejc, Model::integrator, Model::secondOrder})
        if (modelKey(m) == key) return m;
    return std::nullopt;
}

namespace {
const char* reasonText(IdentificationError::Reason r)
{
    using R = IdentificationError::Reason;
    switch (r) {
    case R::tooFewPoints: return "too few points";
    case R::notIncreasing: return "times not increasing";
    case R::notFinite: return "value not finite";
    case R::stepOutside: return "step outside the segment";
    case R::noChange: return "no change of the output";
    case R::zeroInputStep: return "input step zero";
    case R::noCrossing: return "level never reached";
    }
    return "identification impossible";
}
} // namespace

IdentificationError::IdentificationError(Reason r) : std::runtime_error(reasonText(r)), reason_(r) {}

const Parameter* Identification::parameter(std::string_view key) const
{
    for (const Parameter& p : parameters)
        if (p.key == key) return &p;
    return nullptr;
}

double Identification::value(std::string_view key) const
{
    if (const Parameter* p = parameter(key)) return p->value;
    throw std::out_of_range("no parameter " + std::string(key));
}

// ---------------------------------------------------------------- model responses

namespace {

// P(n, x) = 1 − e^(−x) Σ_{k<n} x^k/k!, the response of n first orders of
// unit time constant; below x = n from its tail series (no cancellation).
template <class R>
R strejcUnit(int n, R x)
{
    if (x <= 0) return 0;
    if (x < n) {
        R term = std::exp(-x);
        for (int k = 1; k <= n; ++k) term *= x / k;
        R sum = 0;
        for (int k = n; k < n + 2000; ++k) {
            sum += term;
            term *= x / (k + 1);
            if (term <= std::numeric_limits<R>::epsilon() * sum) break;
        }
        return sum;
    }
    R term = 1, sum = 0;
    for (int k = 0; k < n; ++k) {
        sum += term;
        term *= x / (k + 1);
    }
    return 1 - std::exp(-x) * sum;
}

// Its derivative, x^(n−1) e^(−x)/(n − 1)!.
template <class R>
R strejcSlope(int n, R x)
{
    if (x < 0) return 0;
    R v = std::exp(-x);
    for (int k = 1; k < n; ++k) v *= x / k;
    return v;
}

// The second order's terms at s > 0, α = ζω0, q = ω0²(1 − ζ²):
//   e C = e^(−αs) cos(√q s), e S = e^(−αs) sin(√q s)/√q (cosh, sinh for q < 0),
//   e dS/dq, all without overflow or cancellation near q = 0.
template <class R>
struct SecondTerms {
    R eC, eS, edS;
};

template <class R>
SecondTerms<R> secondTerms(R alpha, R q, R s)
{
    const R e = std::exp(-alpha * s);
    const R qs2 = q * s * s;
    if (std::fabs(qs2) < R(1e-4)) {
        const R c = 1 - qs2 / 2 + qs2 * qs2 / 24;
        const R sn = s * (1 - qs2 / 6 + qs2 * qs2 / 120);
        const R ds = s * s * s * (-R(1) / 6 + qs2 / 60 - qs2 * qs2 / 1680);
        return {e * c, e * sn, e * ds};
    }
    if (q > 0) {
        const R w = std::sqrt(q);
        const R c = std::cos(w * s), sn = std::sin(w * s) / w;
        return {e * c, e * sn, e * (s * c - sn) / (2 * q)};
    }
    const R v = std::sqrt(-q);
    const R a = std::exp((v - alpha) * s), b = std::exp(-(v + alpha) * s);
    const R eC = (a + b) / 2, eS = (a - b) / (2 * v);
    return {eC, eS, (s * eC - eS) / (2 * q)};
}

// The unit response of a model at s (time after the response starts), and
// its derivatives with respect to s and the model's own parameters in the
// fit's coordinates (log τ; log ζ, log ω0).
template <class R>
struct UnitResponse {
    R u = 0, du = 0;
    R d1 = 0, d2 = 0;
};

template <class R>
UnitResponse<R> unitResponse(Model m, int order, R tau, R zeta, R omega0, R s)
{
    UnitResponse<R> r;
    if (!(s > 0)) return r;
    switch (m) {
    case Model::firstOrder:
    case Model::firstOrderDelay: {
        const R x = s / tau, e = std::exp(-x);
        r.u = 1 - e;
        r.du = e / tau;
        r.d1 = -x * e;
        break;
    }
    case Model::strejc: {
        const R x = s / tau, g = strejcSlope(order, x);
        r.u = strejcUnit(order, x);
        r.du = g / tau;
        r.d1 = -x * g;
        break;
    }
    case Model::integrator: {
        if (tau == 0) {
            r.u = s;
            r.du = 1;
            break;
        }
        const R x = s / tau, e = std::exp(-x);
        r.u = s - tau * (1 - e);
        r.du = 1 - e;
        r.d1 = tau * (-(1 - e) + x * e);
        break;
    }
    case Model::secondOrder: {
        const R alpha = zeta * omega0, w2 = omega0 * omega0, q = w2 - alpha * alpha;
        const SecondTerms<R> k = secondTerms(alpha, q, s);
        r.u = 1 - (k.eC + alpha * k.eS);
        r.du = w2 * k.eS;
        const R dAlpha = s * (k.eC + alpha * k.eS) - k.eS;
        const R dQ = s * k.eS / 2 - alpha * k.edS;
        r.d1 = alpha * dAlpha - 2 * alpha * alpha * dQ; // log ζ
        r.d2 = alpha * dAlpha + 2 * q * dQ;             // log ω0
        break;
    }
    }
    return r;
}

bool hasDelay(Model m) { return m == Model::firstOrderDelay || m == Model::strejc; }

} // namespace

namespace {

void checkModel(const ModelParameters& p)
{
    if (p.model == Model::secondOrder) {
        if (!(p.omega0 > 0) || !(p.damping > 0)) throw FloatError(FloatError::Kind::InvalidOperation);
    } else if (!(p.tau > 0) && !(p.model == Model::integrator && p.tau == 0)) {
        throw FloatError(FloatError::Kind::InvalidOperation);
    }
}

// The model's value, its parameters checked and the floating-point flags
// watched by the caller.
long double modelValueUnguarded(const ModelParameters& p, long double t)
{
    const long double s = t - p.t0 - p.delay;
    const UnitResponse<long double> u = unitResponse<long double>(p.model, p.order, p.tau, p.damping, p.omega0, s);
    return p.baseline + p.gain * p.inputStep * u.u;
}

} // namespace

long double modelValue(const ModelParameters& p, long double t)
{
    checkModel(p);
    FloatGuard guard;
    const long double y = modelValueUnguarded(p, t);
    guard.check();
    return y;
}

ModelParameters modelParameters(const Identification& id)
{
    ModelParameters p;
    p.model = id.model;
    p.inputStep = id.inputStep;
    auto get = [&](const char* key, long double fallback) {
        const Parameter* q = id.parameter(key);
        return q ? static_cast<long double>(q->value) : fallback;
    };
    p.gain = get("gain", 1);
    p.tau = get("tau", 1);
    p.delay = get("delay", 0);
    p.order = static_cast<int>(std::lround(get("order", 1)));
    p.damping = get("damping", 1);
    p.omega0 = get("omega0", 1);
    p.t0 = get("t0", 0);
    p.baseline = get("baseline", 0);
    return p;
}

std::vector<double> modelResponse(const Identification& id, std::span<const double> t)
{
    const ModelParameters p = modelParameters(id);
    checkModel(p);
    std::vector<double> y;
    y.reserve(t.size());
    FloatGuard guard;
    for (double ti : t) y.push_back(static_cast<double>(modelValueUnguarded(p, ti)));
    guard.check();
    return y;
}

const std::array<StrejcRow, 10>& strejcTable()
{
    // The tangent at the inflection point x = n − 1 of P(n, x): it meets 0
    // at Tu/τ = x − P/P' and 1 a time Ta/τ = 1/P' later.
    static const std::array<StrejcRow, 10> table = [] {
        std::array<StrejcRow, 10> rows;
        for (int n = 1; n <= 10; ++n) {
            const long double x = n - 1;
            const long double f = strejcUnit<long double>(n, x), slope = strejcSlope<long double>(n, x);
            StrejcRow& r = rows[n - 1];
            r.n = n;
            r.taOverTau = 1 / slope;
            r.tuOverTau = x - f / slope;
            r.tuOverTa = r.tuOverTau / r.taOverTau;
        }
        return rows;
    }();
    return table;
}

StrejcChoice strejcRowFor(long double ratio)
{
    // A ratio that reads as a row of the table as it is printed is that
    // row: 0.2175 and 0.218 are n = 3 (0.21802), not n = 2 with a delay of
    // a thousandth of Ta. The printed value stands for the ratios within
    // half its last digit (a little more, for the binary rounding of the
    // decimal ratios a student types).
    StrejcChoice choice;
    for (const StrejcRow& r : strejcTable())
        if (r.tuOverTa <= ratio) choice.n = r.n;
    for (const StrejcRow& r : strejcTable())
        if (std::fabs(ratio - std::round(r.tuOverTa * 1000) / 1000) <= 0.0005L + 1e-12L) {
            choice.n = r.n;
            choice.readAsRow = true;
        }
    return choice;
}

// ---------------------------------------------------------------- the data

namespace {

std::size_t firstAfter(const std::vector<double>& t, double t0)
{
    return static_cast<std::size_t>(std::lower_bound(t.begin(), t.end(), t0) - t.begin());
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

void checkSamples(const StepData& d)
{
    using R = IdentificationError::Reason;
    if (d.t.size() != d.y.size()) throw IdentificationError(R::notIncreasing);
    for (std::size_t i = 0; i < d.t.size(); ++i)
        if (!std::isfinite(d.t[i]) || !std::isfinite(d.y[i])) throw IdentificationError(R::notFinite);
    for (std::size_t i = 1; i < d.t.size(); ++i)
        if (!(d.t[i] > d.t[i - 1])) throw IdentificationError(R::notIncreasing);
    if (!std::isfinite(d.t0) || !std::isfinite(d.baseline) || !std::isfinite(d.finalValue) || !std::isfinite(d.inputStep))
        throw IdentificationError(R::notFinite);
    if (d.t.empty() || d.t0 < d.t.front() || d.t0 > d.t.back()) throw IdentificationError(R::stepOutside);
    if (d.t.size() - firstAfter(d.t, d.t0) < 8) throw IdentificationError(R::tooFewPoints);
    if (d.inputStep == 0) throw IdentificationError(R::zeroInputStep);
}

} // namespace

void estimateLevels(StepData& d)
{
    if (d.t.size() != d.y.size() || d.t.empty()) throw IdentificationError(IdentificationError::Reason::tooFewPoints);
    const std::size_t post = std::min(firstAfter(d.t, d.t0), d.t.size() - 1);
    d.baseline = post == 0 ? d.y.front() : std::accumulate(d.y.begin(), d.y.begin() + static_cast<std::ptrdiff_t>(post), 0.0) / static_cast<double>(post);
    const std::size_t tail = std::max<std::size_t>(1, (d.y.size() - post) / 10);
    d.finalValue = std::accumulate(d.y.end() - static_cast<std::ptrdiff_t>(tail), d.y.end(), 0.0) / static_cast<double>(tail);
}

StepData stepDataOf(const Signals& recording, const std::vector<Step>& steps, std::size_t k, const Segment& segment)
{
    if (steps.empty() ? k != 0 : k >= steps.size()) throw std::out_of_range("no such step");
    if (segment.end > recording.output.size() || segment.end > recording.time.size() || segment.baselineBegin > segment.begin ||
        segment.begin > segment.end)
        throw std::out_of_range("segment beyond the recording");
    const std::size_t from = segment.baselineBegin;
    StepData d;
    d.t.assign(recording.time.begin() + static_cast<std::ptrdiff_t>(from), recording.time.begin() + static_cast<std::ptrdiff_t>(segment.end));
    d.y.assign(recording.output.begin() + static_cast<std::ptrdiff_t>(from), recording.output.begin() + static_cast<std::ptrdiff_t>(segment.end));
    d.t0 = segment.t0;
    d.t0Known = recording.hasInput && !steps.empty() && steps[k].fromInput;
    // A later step's baseline is read on the level the previous response
    // settled to (segmentOf).
    d.baseline = segment.baseline;
    d.finalValue = segment.finalValue;
    d.inputStep = segment.inputAfter - segment.inputBefore;
    return d;
}

double noiseLevel(const StepData& d)
{
    if (d.y.size() < 3) return 0;
    std::vector<double> second;
    second.reserve(d.y.size() - 2);
    for (std::size_t i = 1; i + 1 < d.y.size(); ++i) second.push_back(std::fabs(d.y[i + 1] - 2 * d.y[i] + d.y[i - 1]));
    // For white noise of deviation σ, a second difference has deviation
    // σ√6, and the median of its absolute value is 0.6745 times that.
    return median(std::move(second)) / (0.6744897501960817 * std::sqrt(6.0));
}

namespace {

// The segment with what every construction needs: the samples after the
// step, the change, the noise, and the response scaled to go from 0 to 1
// (smoothed with a moving average as wide as the noise asks).
struct Prepared {
    const StepData& d;
    std::size_t post = 0;
    double dy = 0, sigma = 0;
    std::vector<double> z; // smoothed (y − baseline)/dy
    std::size_t smoothing = 0; // the moving average's half-width
    double tEnd = 0;

    explicit Prepared(const StepData& data) : d(data)
    {
        checkSamples(d);
        post = firstAfter(d.t, d.t0);
        dy = d.finalValue - d.baseline;
        sigma = noiseLevel(d);
        if (!(std::fabs(dy) > 3 * sigma) || dy == 0) throw IdentificationError(IdentificationError::Reason::noChange);
        tEnd = d.t.back();
        const std::size_t n = d.y.size();
        const double wanted = sigma / (0.002 * std::fabs(dy));
        const std::size_t cap = (n - post) / 200;
        const std::size_t h = std::min(cap, static_cast<std::size_t>(std::ceil(std::max(0.0, (wanted * wanted - 1) / 2))));
        smoothing = h;
        std::vector<long double> prefix(n + 1, 0.0L);
        for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + d.y[i];
        z.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t half = std::min({h, i, n - 1 - i});
            const long double mean = (prefix[i + half + 1] - prefix[i - half]) / static_cast<long double>(2 * half + 1);
            z[i] = static_cast<double>((mean - d.baseline) / dy);
        }
    }

    // The first time after the step at which the scaled response reaches
    // the level, between samples by linear interpolation.
    double crossing(double level) const
    {
        for (std::size_t i = std::max<std::size_t>(post, 1); i < z.size(); ++i)
            if (z[i] >= level) {
                if (i == post && z[i - 1] >= level) return d.t[i];
                const double f = (level - z[i - 1]) / (z[i] - z[i - 1]);
                return std::max(d.t0, d.t[i - 1] + f * (d.t[i] - d.t[i - 1]));
            }
        throw IdentificationError(IdentificationError::Reason::noCrossing);
    }

    // The time from which the scaled response stays within ±5 % of 1, if
    // it does before the end.
    std::optional<double> settling() const
    {
        std::size_t last = z.size();
        for (std::size_t i = z.size(); i-- > post;)
            if (std::fabs(z[i] - 1) > 0.05) {
                last = i;
                break;
            }
        if (last == z.size() || last + 1 >= z.size()) return last == z.size() ? std::optional<double>(d.t0) : std::nullopt;
        const double edge = z[last] > 1 ? 1.05 : 0.95;
        const double f = (edge - z[last]) / (z[last + 1] - z[last]);
        return d.t[last] + f * (d.t[last + 1] - d.t[last]);
    }

    // How wide a local fit should be, as a fraction of its widest: narrow
    // on clean data (less bias from the curve's higher terms), full once
    // the noise needs the averaging.
    double widthFactor() const { return std::clamp(sigma / (0.002 * std::fabs(dy)), 0.1, 1.0); }

    std::size_t indexAt(double t) const { return std::min(firstAfter(d.t, t), d.t.size() - 1); }
    double level(double fraction) const { return d.baseline + fraction * dy; }
};

// A polynomial fitted by least squares to the samples whose times lie in
// [from, to], in powers of (t − centre), with or without its constant term
// (without it, through (centre, through)). Returns the value and slope at
// the centre and the slope's standard error.
struct LocalFit {
    double value = 0, slope = 0, slopeError = 0;
    double curvature = 0; // second derivative, degree 2 and more
    double third = 0;     // third derivative, degree 3
    std::size_t points = 0;
};

LocalFit localFit(const StepData& d, double from, double to, double centre, int degree, std::optional<double> through = std::nullopt)
{
    const std::size_t i0 = firstAfter(d.t, from);
    std::size_t i1 = firstAfter(d.t, to);
    if (i1 < d.t.size() && d.t[i1] == to) ++i1;
    const int first = through ? 1 : 0;
    const int p = degree + 1 - first;
    LocalFit r;
    r.points = i1 > i0 ? i1 - i0 : 0;
    if (static_cast<int>(r.points) < p + 1) throw IdentificationError(IdentificationError::Reason::tooFewPoints);
    const long double scale = std::max(std::fabs(to - centre), std::fabs(centre - from));
    long double a[4][5] = {};
    for (std::size_t i = i0; i < i1; ++i) {
        const long double x = (d.t[i] - centre) / scale;
        const long double y = d.y[i] - (through ? *through : 0.0);
        long double basis[4];
        long double power = first ? x : 1.0L;
        for (int k = 0; k < p; ++k, power *= x) basis[k] = power;
        for (int r1 = 0; r1 < p; ++r1) {
            for (int c = 0; c < p; ++c) a[r1][c] += basis[r1] * basis[c];
            a[r1][p] += basis[r1] * y;
        }
    }
    // The inverse of the normal matrix (Gauss-Jordan), for the solution and
    // the slope's variance.
    long double m[4][8] = {};
    for (int r1 = 0; r1 < p; ++r1) {
        for (int c = 0; c < p; ++c) m[r1][c] = a[r1][c];
        m[r1][p + r1] = 1;
    }
    for (int c = 0; c < p; ++c) {
        int pivot = c;
        for (int r1 = c + 1; r1 < p; ++r1)
            if (std::fabs(m[r1][c]) > std::fabs(m[pivot][c])) pivot = r1;
        if (m[pivot][c] == 0) throw IdentificationError(IdentificationError::Reason::tooFewPoints);
        for (int k = 0; k < 2 * p; ++k) std::swap(m[c][k], m[pivot][k]);
        const long double inv = 1 / m[c][c];
        for (int k = 0; k < 2 * p; ++k) m[c][k] *= inv;
        for (int r1 = 0; r1 < p; ++r1)
            if (r1 != c) {
                const long double f = m[r1][c];
                for (int k = 0; k < 2 * p; ++k) m[r1][k] -= f * m[c][k];
            }
    }
    long double coef[4] = {};
    for (int r1 = 0; r1 < p; ++r1)
        for (int c = 0; c < p; ++c) coef[r1] += m[r1][p + c] * a[c][p];
    long double ssr = 0;
    for (std::size_t i = i0; i < i1; ++i) {
        const long double x = (d.t[i] - centre) / scale;
        long double f = through ? *through : 0.0L;
        long double power = first ? x : 1.0L;
        for (int k = 0; k < p; ++k, power *= x) f += coef[k] * power;
        ssr += (d.y[i] - f) * (d.y[i] - f);
    }
    const long double variance = ssr / static_cast<long double>(r.points - static_cast<std::size_t>(p));
    const int slopeIndex = 1 - first;
    r.value = static_cast<double>(through ? *through : coef[0]);
    r.slope = static_cast<double>(coef[slopeIndex] / scale);
    r.slopeError = static_cast<double>(std::sqrt(std::max(0.0L, variance * m[slopeIndex][p + slopeIndex])) / scale);
    if (degree >= 2) r.curvature = static_cast<double>(2 * coef[2 - first] / (scale * scale));
    if (degree >= 3) r.third = static_cast<double>(6 * coef[3 - first] / (scale * scale * scale));
    return r;
}

// The smoothed slope's steepest point after the step, in the direction of
// the change: the index of the sample.
std::size_t steepest(const Prepared& p)
{
    const std::size_t n = p.z.size();
    const std::size_t k = std::max<std::size_t>(1, (n - p.post) / 100);
    std::size_t best = p.post;
    double bestSlope = -std::numeric_limits<double>::infinity();
    for (std::size_t i = p.post; i < n; ++i) {
        const std::size_t a = i >= p.post + k ? i - k : p.post, b = std::min(n - 1, i + k);
        if (b == a) continue;
        const double slope = (p.z[b] - p.z[a]) / (p.d.t[b] - p.d.t[a]);
        if (slope > bestSlope) {
            bestSlope = slope;
            best = i;
        }
    }
    return best;
}

// The tangent each graphical construction draws: at the origin (first
// order), at the inflection point (Strejc), the asymptote (integrator).
struct Tangent {
    double t = 0, y = 0, slope = 0, slopeError = 0;
};

Tangent originTangent(const Prepared& p, double tau63)
{
    const LocalFit f = localFit(p.d, p.d.t0, p.d.t0 + 0.5 * tau63, p.d.t0, 3, p.d.baseline);
    return {p.d.t0, p.d.baseline, f.slope, f.slopeError};
}

Tangent inflectionTangent(const Prepared& p)
{
    const std::size_t i = steepest(p);
    const double t10 = p.crossing(0.1), t70 = p.crossing(0.7);
    const double half = std::max(0.25 * (t70 - t10) * p.widthFactor(), 2.5 * (p.d.t[std::min(i + 1, p.d.t.size() - 1)] - p.d.t[i > 0 ? i - 1 : 0]));
    // A cubic around the steepest sample, moved to its own inflection point
    // (where its curvature vanishes) and fitted again there.
    double centre = p.d.t[i];
    LocalFit f = localFit(p.d, std::max(p.d.t0, centre - half), centre + half, centre, 3);
    for (int k = 0; k < 3 && f.third * f.slope < 0; ++k) {
        const double shift = std::clamp(-f.curvature / f.third, -half / 2, half / 2);
        if (std::fabs(shift) < 1e-3 * half) break;
        centre += shift;
        f = localFit(p.d, std::max(p.d.t0, centre - half), centre + half, centre, 3);
    }
    return {centre, f.value, f.slope, f.slopeError};
}

Tangent asymptote(const Prepared& p)
{
    const double from = p.d.t0 + 0.7 * (p.tEnd - p.d.t0);
    const LocalFit f = localFit(p.d, from, p.tEnd, p.tEnd, 1);
    return {p.tEnd, f.value, f.slope, f.slopeError};
}

double tangentTime(const Tangent& g, double level) { return g.t + (level - g.y) / g.slope; }

// ---------------------------------------------------------------- graphical methods

void addParameter(std::vector<Parameter>& v, const char* key, long double value)
{
    v.push_back({key, static_cast<double>(value), std::nullopt, std::nullopt});
}

void levelLines(const Prepared& p, Construction& c, bool withFinal = true)
{
    c.lines.push_back({p.d.t.front(), p.d.baseline, p.tEnd, p.d.baseline, "baseline"});
    if (withFinal) c.lines.push_back({p.d.t0, p.d.finalValue, p.tEnd, p.d.finalValue, "final"});
}

void firstOrderGraphical(const Prepared& p, Identification& id)
{
    const long double level63 = 1 - std::exp(-1.0L);
    const double t63 = p.crossing(static_cast<double>(level63));
    const long double tau63 = t63 - p.d.t0;
    if (!(tau63 > 0)) throw IdentificationError(IdentificationError::Reason::noCrossing);
    Construction& c = id.construction;
    levelLines(p, c);
    c.points.push_back({t63, p.level(static_cast<double>(level63)), "63%"});
    addParameter(c.values, "t63", t63);
    addParameter(c.values, "tau63", tau63);
    const Tangent g = originTangent(p, static_cast<double>(tau63));
    if (g.slope * p.dy > 0) {
        const double tTangent = tangentTime(g, p.d.finalValue);
        c.lines.push_back({g.t, g.y, tTangent, p.d.finalValue, "tangent"});
        addParameter(c.values, "tTangent", tTangent);
        addParameter(c.values, "tauTangent", static_cast<long double>(tTangent) - p.d.t0);
    }
    if (const std::optional<double> t5 = p.settling(); t5 && *t5 > p.d.t0) {
        c.points.push_back({*t5, p.level(0.95), "5%"});
        c.lines.push_back({p.d.t0, p.level(1.05), p.tEnd, p.level(1.05), "band"});
        c.lines.push_back({p.d.t0, p.level(0.95), p.tEnd, p.level(0.95), "band"});
        addParameter(c.values, "t5", *t5);
        addParameter(c.values, "tau5", (static_cast<long double>(*t5) - p.d.t0) / 3);
    }
    addParameter(id.parameters, "tau", tau63);
}

void broidaGraphical(const Prepared& p, Identification& id)
{
    const long double t28 = static_cast<long double>(p.crossing(0.28)) - p.d.t0;
    const long double t40 = static_cast<long double>(p.crossing(0.40)) - p.d.t0;
    const long double tau = 5.5L * (t40 - t28);
    const long double delay = 2.8L * t28 - 1.8L * t40;
    if (!(tau > 0)) throw IdentificationError(IdentificationError::Reason::noCrossing);
    Construction& c = id.construction;
    levelLines(p, c);
    c.points.push_back({static_cast<double>(p.d.t0 + t28), p.level(0.28), "28%"});
    c.points.push_back({static_cast<double>(p.d.t0 + t40), p.level(0.40), "40%"});
    addParameter(c.values, "t28", t28);
    addParameter(c.values, "t40", t40);
    addParameter(id.parameters, "tau", tau);
    addParameter(id.parameters, "delay", delay);
}

void strejcGraphical(const Prepared& p, Identification& id)
{
    const Tangent g = inflectionTangent(p);
    if (!(g.slope * p.dy > 0)) throw IdentificationError(IdentificationError::Reason::noCrossing);
    const long double ta0 = tangentTime(g, p.d.baseline), ta1 = tangentTime(g, p.d.finalValue);
    const long double tu = ta0 - p.d.t0, ta = ta1 - ta0;
    const long double ratio = tu / ta;
    const auto& table = strejcTable();
    const auto [n, readAsRow] = strejcRowFor(ratio);
    if (ratio > table.back().tuOverTa + 0.02L) id.warnings.push_back(Warning::beyondStrejcTable);
    const StrejcRow& row = table[static_cast<std::size_t>(n - 1)];
    const long double tau = ta / row.taOverTau;
    const long double delay = readAsRow ? 0.0L : tu - row.tuOverTau * tau;
    Construction& c = id.construction;
    levelLines(p, c);
    c.points.push_back({g.t, g.y, "inflection"});
    c.lines.push_back({static_cast<double>(ta0), p.d.baseline, static_cast<double>(ta1), p.d.finalValue, "tangent"});
    c.points.push_back({static_cast<double>(ta0), p.d.baseline, "Tu"});
    c.points.push_back({static_cast<double>(ta1), p.d.finalValue, "Ta"});
    c.lines.push_back({p.d.t0, p.d.baseline, static_cast<double>(ta0), p.d.baseline, "Tu"});
    c.lines.push_back({static_cast<double>(ta0), p.d.finalValue, static_cast<double>(ta1), p.d.finalValue, "Ta"});
    addParameter(c.values, "tu", tu);
    addParameter(c.values, "ta", ta);
    addParameter(c.values, "tuOverTa", ratio);
    addParameter(c.values, "tableTuOverTa", row.tuOverTa);
    addParameter(c.values, "readAsRow", readAsRow ? 1 : 0);
    addParameter(id.parameters, "tau", tau);
    addParameter(id.parameters, "delay", delay);
    addParameter(id.parameters, "order", n);
}

// An extremum of the scaled response between two indices (a maximum when
// sign is 1, a minimum when −1), refined by a parabola through the samples
// around it.
struct Extremum {
    double t = 0, z = 0;
    std::size_t index = 0;
};

Extremum extremum(const Prepared& p, std::size_t from, std::size_t to, int sign, double halfWidth)
{
    std::size_t best = from;
    for (std::size_t i = from; i < to; ++i)
        if (sign * p.z[i] > sign * p.z[best]) best = i;
    Extremum e{p.d.t[best], p.z[best], best};
    const double tc = p.d.t[best];
    try {
        // The vertex of a parabola through the raw samples around it.
        const LocalFit f = localFit(p.d, tc - halfWidth, tc + halfWidth, tc, 2);
        if (sign * p.dy * f.curvature < 0) {
            const double shift = std::clamp(-f.slope / f.curvature, -halfWidth, halfWidth);
            e.t = tc + shift;
            e.z = (f.value + f.slope * shift + f.curvature * shift * shift / 2 - p.d.baseline) / p.dy;
        }
    } catch (const IdentificationError&) {
        // Too few samples around it: the sample itself.
    }
    return e;
}

void secondOrderGraphical(const Prepared& p, Identification& id)
{
    Construction& c = id.construction;
    levelLines(p, c);
    const double sigmaZ = p.sigma / std::fabs(p.dy);
    const std::size_t n = p.z.size();
    long double zeta = 1, omega0 = 0;
    // The first overshoot: from the first passage above 1 to the return
    // below it.
    std::size_t up = p.post;
    while (up < n && p.z[up] < 1) ++up;
    std::size_t down = up;
    while (down < n && p.z[down] >= 1) ++down;
    bool overshoot = false;
    if (up < n) {
        const double t1Rough = p.d.t[up] - p.d.t0;
        const Extremum peak = extremum(p, up, down, 1, 0.15 * p.widthFactor() * std::max(t1Rough, p.d.t[std::min(up + 3, n - 1)] - p.d.t[up]));
        const long double d1 = peak.z - 1;
        if (d1 > 3 * sigmaZ && d1 > 1e-9L && d1 < 1) {
            overshoot = true;
            const long double logD1 = std::log(d1);
            zeta = -logD1 / std::sqrt(std::numbers::pi_v<long double> * std::numbers::pi_v<long double> + logD1 * logD1);
            const long double t1 = peak.t - p.d.t0;
            const double yPeak = p.level(peak.z);
            c.points.push_back({peak.t, yPeak, "D1"});
            c.lines.push_back({peak.t, p.d.finalValue, peak.t, yPeak, "D1"});
            addParameter(c.values, "d1", d1);
            addParameter(c.values, "t1", t1);
            // The pseudo-period from the next peak, or the trough between.
            long double period = 2 * t1;
            double periodFrom = p.d.t0, periodTo = peak.t;
            std::size_t back = down;
            while (back < n && p.z[back] < 1) ++back;
            if (down < n) {
                const Extremum trough = extremum(p, down, back, -1, 0.15 * p.widthFactor() * t1);
                if (1 - trough.z > 3 * sigmaZ) {
                    c.points.push_back({trough.t, p.level(trough.z), "trough"});
                    period = 2 * (static_cast<long double>(trough.t) - peak.t);
                    periodFrom = peak.t;
                    periodTo = trough.t;
                    std::size_t end = back;
                    while (end < n && p.z[end] >= 1) ++end;
                    if (back < n && end < n) {
                        const Extremum peak2 = extremum(p, back, end, 1, 0.15 * p.widthFactor() * t1);
                        if (peak2.z - 1 > 3 * sigmaZ) {
                            c.points.push_back({peak2.t, p.level(peak2.z), "peak"});
                            period = static_cast<long double>(peak2.t) - peak.t;
                            periodFrom = peak.t;
                            periodTo = peak2.t;
                        }
                    }
                }
            }
            c.lines.push_back({periodFrom, p.d.finalValue, periodTo, p.d.finalValue, "pseudoPeriod"});
            addParameter(c.values, "pseudoPeriod", period);
            omega0 = 2 * std::numbers::pi_v<long double> / (period * std::sqrt(1 - zeta * zeta));
        }
    }
    if (!overshoot) {
        // No overshoot to read: the critically damped response, which
        // reaches half its change at ω0 t = 1.6783.
        zeta = 1;
        omega0 = 1.678346990016661L / (static_cast<long double>(p.crossing(0.5)) - p.d.t0);
    }
    addParameter(id.parameters, "damping", zeta);
    addParameter(id.parameters, "omega0", omega0);
}

void integratorGraphical(const Prepared& p, Identification& id)
{
    const Tangent g = asymptote(p);
    if (!(g.slope * p.dy > 0)) throw IdentificationError(IdentificationError::Reason::noCrossing);
    const long double crossing = tangentTime(g, p.d.baseline);
    const long double tau = std::max(0.0L, crossing - p.d.t0);
    Construction& c = id.construction;
    levelLines(p, c, false);
    c.lines.push_back({static_cast<double>(crossing), p.d.baseline, g.t, g.y, "asymptote"});
    c.points.push_back({static_cast<double>(crossing), p.d.baseline, "crossing"});
    addParameter(c.values, "slope", g.slope);
    addParameter(c.values, "crossing", crossing);
    addParameter(id.parameters, "tau", tau);
    addParameter(id.parameters, "slope", g.slope);
}

// The parameters in the order the tables show them.
int rank(const std::string& key)
{
    static const char* const order[] = {"gain", "tau", "delay", "order", "damping", "omega0", "slope", "t0", "baseline", "final"};
    for (int i = 0; i < 10; ++i)
        if (key == order[i]) return i;
    return 10;
}

void sortParameters(std::vector<Parameter>& v)
{
    std::stable_sort(v.begin(), v.end(), [](const Parameter& a, const Parameter& b) { return rank(a.key) < rank(b.key); });
}

// RMS error, R² and residuals of an identification over the data.
void scoreOver(const StepData& d, Identification& id)
{
    const std::vector<double> model = modelResponse(id, d.t);
    id.residuals.resize(d.t.size());
    long double ssr = 0, mean = 0, sst = 0;
    for (std::size_t i = 0; i < d.t.size(); ++i) {
        id.residuals[i] = d.y[i] - model[i];
        ssr += static_cast<long double>(id.residuals[i]) * id.residuals[i];
        mean += d.y[i];
    }
    mean /= static_cast<long double>(d.t.size());
    for (double y : d.y) sst += (y - mean) * (y - mean);
    id.rms = static_cast<double>(std::sqrt(ssr / static_cast<long double>(d.t.size())));
    id.r2 = sst > 0 ? static_cast<double>(1 - ssr / sst) : 0.0;
}

std::vector<Warning> warningsOn(const Prepared& p, Model model, const Identification& id);

// Marks the values that do not stand as results (ParameterStatus): a
// negative delay, an interval that is not finite, or wider than the value
// (for t0 and the levels, than the recording's duration and change).
void judgeParameters(const Prepared& p, Identification& id)
{
    for (Parameter& q : id.parameters) {
        q.status = ParameterStatus::identified;
        if (q.key == "order") continue;
        const bool interval = q.low95 && q.high95;
        if (interval && (!std::isfinite(*q.low95) || !std::isfinite(*q.high95))) {
            q.status = ParameterStatus::intervalNotFinite;
            continue;
        }
        const double half = interval ? (*q.high95 - *q.low95) / 2 : 0.0;
        if (q.key == "t0" || q.key == "baseline" || q.key == "final") {
            const double reach = q.key == "t0" ? p.d.t.back() - p.d.t.front() : std::fabs(p.dy);
            if (half > reach) q.status = ParameterStatus::intervalWiderThanRecording;
            continue;
        }
        if (q.key == "delay" && q.value < 0 && (!interval || *q.high95 < 0)) {
            q.status = ParameterStatus::negative;
            continue;
        }
        if (interval && half > std::fabs(q.value)) q.status = ParameterStatus::intervalWiderThanValue;
    }
}

void appendWarnings(std::vector<Warning>& to, const std::vector<Warning>& from)
{
    for (Warning w : from)
        if (std::find(to.begin(), to.end(), w) == to.end()) to.push_back(w);
}

} // namespace

Identification identifyGraphical(const StepData& d, Model model)
{
    const Prepared p(d);
    Identification id;
    id.model = model;
    id.leastSquares = false;
    id.inputStep = d.inputStep;
    FloatGuard guard;
    switch (model) {
    case Model::firstOrder: firstOrderGraphical(p, id); break;
    case Model::firstOrderDelay: broidaGraphical(p, id); break;
    case Model::strejc: strejcGraphical(p, id); break;
    case Model::integrator: integratorGraphical(p, id); break;
    case Model::secondOrder: secondOrderGraphical(p, id); break;
    }
    if (model == Model::integrator) {
        addParameter(id.parameters, "gain", divide(id.value("slope"), d.inputStep));
    } else {
        addParameter(id.parameters, "gain", divide(static_cast<long double>(d.finalValue) - d.baseline, d.inputStep));
        addParameter(id.parameters, "final", d.finalValue);
    }
    // Without an input column the step instant is read where the output
    // leaves its baseline: a delay read from it is counted in t0.
    long double t0 = d.t0;
    if (hasDelay(model) && !d.t0Known)
        for (Parameter& q : id.parameters)
            if (q.key == "delay") {
                t0 += q.value;
                q.value = 0;
            }
    addParameter(id.parameters, "t0", t0);
    addParameter(id.parameters, "baseline", d.baseline);
    guard.check();
    sortParameters(id.parameters);
    scoreOver(d, id);
    judgeParameters(p, id);
    appendWarnings(id.warnings, warningsOn(p, model, id));
    return id;
}

// ---------------------------------------------------------------- least squares

namespace {

// The fit works on scaled data: times (t − tFirst)/T, values (y − y0)/Y,
// so that every fitted number is of order one.
struct FitProblem {
    Model model;
    int order = 1;
    bool fitStart = true; // the start of the response (t0 + delay) is fitted
    double fixedStart = 0; // scaled, when it is not
    std::vector<double> t, y; // scaled
    std::size_t modelParameters() const { return model == Model::secondOrder ? 2 : 1; }
    std::size_t size() const { return 2 + (fitStart ? 1 : 0) + modelParameters(); }
};

struct FitResult {
    std::vector<double> x;
    std::vector<double> covariance; // p × p, σ² (JᵀJ)⁻¹
    double cost = std::numeric_limits<double>::infinity(); // sum of squares, scaled
    bool converged = false;
    int iterations = 0;
    int order = 1;
};

struct Unpacked {
    double b, a, start, p1, p2;
};

Unpacked unpack(const FitProblem& f, const gsl_vector* x)
{
    std::size_t k = 0;
    Unpacked u{};
    u.b = gsl_vector_get(x, k++);
    u.a = gsl_vector_get(x, k++);
    u.start = f.fitStart ? gsl_vector_get(x, k++) : f.fixedStart;
    u.p1 = std::exp(gsl_vector_get(x, k++));
    u.p2 = f.model == Model::secondOrder ? std::exp(gsl_vector_get(x, k++)) : 0.0;
    return u;
}

UnitResponse<double> unitAt(const FitProblem& f, const Unpacked& u, double t)
{
    const bool second = f.model == Model::secondOrder;
    return unitResponse<double>(f.model, f.order, second ? 1.0 : u.p1, second ? u.p1 : 1.0, second ? u.p2 : 1.0, t - u.start);
}

int residuals(const gsl_vector* x, void* data, gsl_vector* out)
{
    const FitProblem& f = *static_cast<const FitProblem*>(data);
    const Unpacked u = unpack(f, x);
    for (std::size_t i = 0; i < f.t.size(); ++i) {
        const double r = u.b + u.a * unitAt(f, u, f.t[i]).u - f.y[i];
        if (!std::isfinite(r)) return GSL_EDOM;
        gsl_vector_set(out, i, r);
    }
    return GSL_SUCCESS;
}

int jacobian(const gsl_vector* x, void* data, gsl_matrix* j)
{
    const FitProblem& f = *static_cast<const FitProblem*>(data);
    const Unpacked u = unpack(f, x);
    for (std::size_t i = 0; i < f.t.size(); ++i) {
        const UnitResponse<double> r = unitAt(f, u, f.t[i]);
        std::size_t k = 0;
        gsl_matrix_set(j, i, k++, 1.0);
        gsl_matrix_set(j, i, k++, r.u);
        if (f.fitStart) gsl_matrix_set(j, i, k++, -u.a * r.du);
        gsl_matrix_set(j, i, k++, u.a * r.d1);
        if (f.model == Model::secondOrder) gsl_matrix_set(j, i, k++, u.a * r.d2);
    }
    return GSL_SUCCESS;
}

// Turns GSL's error handler off while a fit runs: a failed fit is a
// result (fitDidNotConverge), not an abort.
class GslQuiet {
public:
    GslQuiet() : previous_(gsl_set_error_handler_off()) {}
    ~GslQuiet() { gsl_set_error_handler(previous_); }
    GslQuiet(const GslQuiet&) = delete;
    GslQuiet& operator=(const GslQuiet&) = delete;

private:
    gsl_error_handler_t* previous_;
};

FitResult solve(FitProblem& f, const std::vector<double>& start)
{
    FitResult result;
    result.order = f.order;
    const std::size_t n = f.t.size(), p = f.size();
    gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
    settings.trs = gsl_multifit_nlinear_trs_lm;
    settings.scale = gsl_multifit_nlinear_scale_more;
    // The normal equations (p × p) rather than a QR of the n × p Jacobian:
    // with the data scaled they are well conditioned, and much cheaper.
    settings.solver = gsl_multifit_nlinear_solver_cholesky;
    gsl_multifit_nlinear_workspace* w = gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, n, p);
    if (!w) return result;
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = residuals;
    fdf.df = jacobian;
    fdf.fvv = nullptr;
    fdf.n = n;
    fdf.p = p;
    fdf.params = &f;
    std::vector<double> x0 = start;
    gsl_vector_view xv = gsl_vector_view_array(x0.data(), p);
    int info = 0;
    int status = gsl_multifit_nlinear_init(&xv.vector, &fdf, w);
    if (status == GSL_SUCCESS) status = gsl_multifit_nlinear_driver(200, 1e-10, 1e-12, 1e-12, nullptr, nullptr, &info, w);
    const gsl_vector* x = gsl_multifit_nlinear_position(w);
    const gsl_vector* r = gsl_multifit_nlinear_residual(w);
    double cost = 0;
    gsl_blas_ddot(r, r, &cost);
    result.iterations = static_cast<int>(gsl_multifit_nlinear_niter(w));
    result.x.assign(x->data, x->data + p);
    bool finite = std::isfinite(cost);
    for (double v : result.x) finite = finite && std::isfinite(v);
    // No progress at the very bottom of the sum of squares is the end of
    // a fit too: the gradient is then negligible.
    bool small = false;
    if (status == GSL_ENOPROG && finite) {
        const gsl_matrix* jm = gsl_multifit_nlinear_jac(w);
        std::vector<double> g(p, 0.0);
        gsl_vector_view gv = gsl_vector_view_array(g.data(), p);
        gsl_blas_dgemv(CblasTrans, 1.0, jm, r, 0.0, &gv.vector);
        double gmax = 0;
        for (std::size_t k = 0; k < p; ++k) {
            gsl_vector_const_view col = gsl_matrix_const_column(jm, k);
            gmax = std::max(gmax, std::fabs(g[k]) / (gsl_blas_dnrm2(&col.vector) * std::sqrt(cost) + 1e-300));
        }
        small = gmax < 1e-6;
    }
    result.converged = finite && (status == GSL_SUCCESS || small);
    result.cost = finite ? cost : std::numeric_limits<double>::infinity();
    if (finite) {
        gsl_matrix* covar = gsl_matrix_alloc(p, p);
        gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(w), 0.0, covar);
        const double variance = n > p ? cost / static_cast<double>(n - p) : 0.0;
        result.covariance.resize(p * p);
        for (std::size_t a = 0; a < p; ++a)
            for (std::size_t b = 0; b < p; ++b) result.covariance[a * p + b] = variance * gsl_matrix_get(covar, a, b);
        gsl_matrix_free(covar);
    }
    gsl_multifit_nlinear_free(w);
    return result;
}

double positiveOr(double v, double fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }

} // namespace

Identification identifyLeastSquares(const StepData& d, Model model, const Identification& seed)
{
    const Prepared p(d);
    const double tFirst = d.t.front();
    const double T = d.t.back() - d.t.front();
    const double Y = p.dy;
    const ModelParameters s = modelParameters(seed);

    FitProblem f;
    f.model = model;
    f.fitStart = hasDelay(model) || !d.t0Known;
    f.t.resize(d.t.size());
    f.y.resize(d.y.size());
    for (std::size_t i = 0; i < d.t.size(); ++i) {
        f.t[i] = (d.t[i] - tFirst) / T;
        f.y[i] = (d.y[i] - d.baseline) / Y;
    }
    const double t0Scaled = (d.t0 - tFirst) / T;
    f.fixedStart = t0Scaled;

    // A start in the fit's coordinates from model parameters.
    auto startFrom = [&](const ModelParameters& m) {
        std::vector<double> x;
        const double seedBaseline = std::isfinite(static_cast<double>(m.baseline)) ? static_cast<double>(m.baseline) : d.baseline;
        x.push_back((seedBaseline - d.baseline) / Y);
        if (model == Model::integrator) {
            const double slope = static_cast<double>(m.gain) * d.inputStep;
            x.push_back(std::isfinite(slope) && slope * Y > 0 ? slope * T / Y : 1.0 / std::max(1e-3, 1 - t0Scaled));
        } else {
            const double a = static_cast<double>(m.gain) * d.inputStep / Y;
            x.push_back(std::isfinite(a) && a > 0 ? a : 1.0);
        }
        if (f.fitStart) {
            const double start = (static_cast<double>(m.t0 + (hasDelay(model) ? m.delay : 0.0L)) - tFirst) / T;
            x.push_back(std::isfinite(start) ? std::clamp(start, 0.0, 1.0) : t0Scaled);
        }
        if (model == Model::secondOrder) {
            x.push_back(std::log(std::clamp(positiveOr(static_cast<double>(m.damping), 0.5), 0.01, 20.0)));
            x.push_back(std::log(positiveOr(static_cast<double>(m.omega0) * T, 20.0)));
        } else {
            x.push_back(std::log(std::max(positiveOr(static_cast<double>(m.tau) / T, 0.1), 1e-4)));
        }
        return x;
    };

    std::vector<ModelParameters> starts{s};
    // Other starts, tried when the first fit stays well above the noise:
    // the graphical method's own values, then the seed with its time scale
    // (and damping) moved.
    auto others = [&]() {
        std::vector<ModelParameters> v;
        try {
            v.push_back(modelParameters(identifyGraphical(d, model)));
        } catch (const std::exception&) {
        }
        for (double k : {0.25, 4.0}) {
            ModelParameters m = s;
            m.tau = (m.tau > 0 ? m.tau : T / 10.0) * k;
            m.omega0 = (m.omega0 > 0 ? m.omega0 : 20 / T) / k;
            v.push_back(m);
        }
        if (model == Model::secondOrder)
            for (long double z : {0.15L, 0.5L, 1.2L}) {
                ModelParameters m = s;
                m.damping = z;
                v.push_back(m);
            }
        return v;
    };

    // Strejc's seed given to another order: the same tangent at the
    // inflection point (its Ta and where it crosses the baseline), so
    // that the start fits the curve whatever the order tried.
    auto forOrder = [](ModelParameters m, int order) {
        const auto& table = strejcTable();
        const int from = std::clamp(m.order, 1, 10);
        if (order == from || !(m.tau > 0)) {
            m.order = order;
            return m;
        }
        const StrejcRow& a = table[static_cast<std::size_t>(from - 1)];
        const StrejcRow& b = table[static_cast<std::size_t>(order - 1)];
        const long double ta = a.taOverTau * m.tau, crossing = m.delay + a.tuOverTau * m.tau;
        m.tau = ta / b.taOverTau;
        m.delay = crossing - b.tuOverTau * m.tau;
        m.order = order;
        return m;
    };

    const double enough = 1.5 * p.sigma / std::fabs(Y) + 2e-3;
    const GslQuiet quiet;
    FitResult best;
    auto better = [](const FitResult& a, const FitResult& b) {
        if (a.converged != b.converged) return a.converged;
        return a.cost < b.cost;
    };
    auto fitOrder = [&](int order) {
        f.order = order;
        const ModelParameters seeded = model == Model::strejc ? forOrder(s, order) : s;
        FitResult r = solve(f, startFrom(seeded));
        const double rmsScaled = std::sqrt(r.cost / static_cast<double>(f.t.size()));
        if (!r.converged || !(rmsScaled <= enough))
            for (const ModelParameters& m : others()) {
                FitResult o = solve(f, startFrom(model == Model::strejc ? forOrder(m, order) : m));
                if (better(o, r)) r = std::move(o);
            }
        if (best.x.empty() || better(r, best)) best = std::move(r);
    };
    if (model == Model::strejc) {
        // The seed's order and its two neighbours; while the best is the
        // highest or the lowest tried, the next one beyond it (a delay
        // hidden before the response's visible start, or a step instant
        // read late, makes the graphical order too low or too high).
        const int n = std::clamp(s.order, 1, 10);
        int low = std::max(1, n - 1), high = std::min(10, n + 1);
        for (int order = low; order <= high; ++order) fitOrder(order);
        while (best.order == high && high < 10) fitOrder(++high);
        while (best.order == low && low > 1) fitOrder(--low);
    } else {
        fitOrder(1);
    }
    f.order = best.order;

    Identification id;
    id.model = model;
    id.leastSquares = true;
    id.inputStep = d.inputStep;
    id.iterations = best.iterations;
    const std::size_t np = f.size();
    const double dof = static_cast<double>(f.t.size() - np);
    const double q = gsl_cdf_tdist_Pinv(0.975, dof);
    auto se = [&](std::size_t k) { return best.covariance.empty() ? 0.0 : std::sqrt(std::max(0.0, best.covariance[k * np + k])); };
    auto cov = [&](std::size_t a, std::size_t b) { return best.covariance.empty() ? 0.0 : best.covariance[a * np + b]; };
    auto linear = [&](const char* key, double value, double halfWidth) {
        const double lo = value - halfWidth, hi = value + halfWidth;
        id.parameters.push_back({key, value, std::min(lo, hi), std::max(lo, hi)});
    };
    auto logarithmic = [&](const char* key, std::size_t k, double scale) {
        const double x = best.x[k], h = q * se(k);
        id.parameters.push_back({key, std::exp(x) * scale, std::exp(x - h) * scale, std::exp(x + h) * scale});
    };
    std::size_t k = 0;
    const std::size_t kb = k++, ka = k++;
    const double b = d.baseline + best.x[kb] * Y;
    linear("baseline", b, q * se(kb) * std::fabs(Y));
    const double ampScale = model == Model::integrator ? Y / T : Y;
    const double amplitude = best.x[ka] * ampScale;
    linear("gain", amplitude / d.inputStep, q * se(ka) * std::fabs(ampScale / d.inputStep));
    if (model == Model::integrator) {
        linear("slope", amplitude, q * se(ka) * std::fabs(ampScale));
    } else {
        const double sd = std::sqrt(std::max(0.0, cov(kb, kb) + cov(ka, ka) + 2 * cov(kb, ka))) * std::fabs(Y);
        linear("final", b + amplitude, q * sd);
    }
    if (f.fitStart) {
        const std::size_t ks = k++;
        const double start = tFirst + best.x[ks] * T;
        if (hasDelay(model) && d.t0Known) {
            linear("delay", start - d.t0, q * se(ks) * T);
            id.parameters.push_back({"t0", d.t0, std::nullopt, std::nullopt});
        } else {
            // Without an input column the start of the response is t0, the
            // delay counted in it.
            linear("t0", start, q * se(ks) * T);
            if (hasDelay(model)) id.parameters.push_back({"delay", 0.0, std::nullopt, std::nullopt});
        }
    } else {
        id.parameters.push_back({"t0", d.t0, std::nullopt, std::nullopt});
    }
    if (model == Model::secondOrder) {
        logarithmic("damping", k++, 1.0);
        logarithmic("omega0", k++, 1.0 / T);
    } else {
        logarithmic("tau", k++, T);
    }
    if (model == Model::strejc) id.parameters.push_back({"order", static_cast<double>(best.order), std::nullopt, std::nullopt});
    sortParameters(id.parameters);
    FloatGuard guard;
    scoreOver(d, id);
    guard.check();
    if (!best.converged) id.warnings.push_back(Warning::fitDidNotConverge);
    judgeParameters(p, id);
    appendWarnings(id.warnings, warningsOn(p, model, id));
    return id;
}

// ---------------------------------------------------------------- warnings

namespace {

// The time after the start of its response at which the model's unit
// response enters ±5 % of its final value for good.
long double settlingTime(const ModelParameters& m)
{
    long double scale = 0;
    switch (m.model) {
    case Model::firstOrder:
    case Model::firstOrderDelay:
    case Model::integrator: return 3 * m.tau;
    case Model::strejc: scale = m.tau * (m.order + 6 * std::sqrt(static_cast<long double>(m.order)) + 6); break;
    case Model::secondOrder: scale = 12 / (std::min(m.damping, 1 / m.damping) * m.omega0) + 12 / m.omega0; break;
    }
    const int steps = 4000;
    long double last = 0;
    for (int i = 0; i <= steps; ++i) {
        const long double s = scale * i / steps;
        const long double u = unitResponse<long double>(m.model, m.order, m.tau, m.damping, m.omega0, s).u;
        if (std::fabs(u - 1) > 0.05L) last = s;
    }
    return last;
}

// The recording's last fifth after the step within a band of 10 % of the
// change: the response has settled on its plateau.
bool settledAtEnd(const Prepared& p)
{
    const std::size_t from = p.post + (p.z.size() - p.post) * 4 / 5;
    const auto [lo, hi] = std::minmax_element(p.z.begin() + static_cast<std::ptrdiff_t>(from), p.z.end());
    return *hi - *lo <= 0.1 + 6 * p.sigma / std::fabs(p.dy) / std::sqrt(2.0 * static_cast<double>(p.smoothing) + 1);
}

// A flat top: the extreme value, in the direction of the change, held by a
// run of equal samples where a free signal would have gone on (its noise,
// or its approach, says so).
bool saturated(const Prepared& p)
{
    const StepData& d = p.d;
    const int sign = p.dy > 0 ? 1 : -1;
    const std::size_t n = d.y.size();
    double extreme = d.y[p.post];
    for (std::size_t i = p.post; i < n; ++i) extreme = sign > 0 ? std::max(extreme, d.y[i]) : std::min(extreme, d.y[i]);
    std::size_t count = 0, run = 0, longest = 0, runStart = n, firstLongRun = n;
    for (std::size_t i = p.post; i < n; ++i) {
        if (d.y[i] == extreme) {
            if (run == 0) runStart = i;
            ++count;
            ++run;
            if (run > longest) longest = run;
            if (run == 3 && firstLongRun == n) firstLongRun = runStart;
        } else {
            run = 0;
        }
    }
    if (longest < 3) return false;
    const double fraction = static_cast<double>(count) / static_cast<double>(n - p.post);
    // The baseline's own spread: how often a free signal sits on its
    // extreme value.
    bool variesBefore = false;
    double fractionBefore = 0;
    if (p.post >= 5) {
        double e = d.y[0];
        for (std::size_t i = 0; i < p.post; ++i) e = sign > 0 ? std::max(e, d.y[i]) : std::min(e, d.y[i]);
        std::size_t at = 0;
        for (std::size_t i = 0; i < p.post; ++i) {
            at += d.y[i] == e;
            variesBefore = variesBefore || d.y[i] != d.y[0];
        }
        fractionBefore = static_cast<double>(at) / static_cast<double>(p.post);
    }
    if (variesBefore || p.sigma > 0) {
        if (fraction >= 0.05 && fraction > 3 * fractionBefore && (variesBefore || p.post < 5)) return true;
        if (variesBefore) return false;
    }
    // Exact data: a smooth approach reaches its limit by rounding only.
    return firstLongRun > p.post && std::fabs(d.y[firstLongRun - 1] - extreme) > 1e-9 * std::fabs(p.dy);
}

// The response still moving in the direction of its change over both of
// the last two quarters of the time after the step.
bool stillRising(const Prepared& p)
{
    const double span = p.tEnd - p.d.t0;
    const double ref = std::fabs(p.d.y.back() - p.d.baseline) > 0 ? std::fabs(p.d.y.back() - p.d.baseline) : std::fabs(p.dy);
    for (double from : {0.5, 0.75}) {
        const double a = p.d.t0 + from * span, b = a + 0.25 * span;
        LocalFit f;
        try {
            f = localFit(p.d, a, b, (a + b) / 2, 1);
        } catch (const IdentificationError&) {
            return false;
        }
        const double rise = f.slope * (b - a) * (p.dy > 0 ? 1 : -1);
        if (!(rise > 0.1 * ref && rise > 3 * f.slopeError * (b - a))) return false;
    }
    return true;
}

// The response steepest well after its start, its slope easing after
// that: the shape of n ≥ 2 first orders in series. Read on straight lines
// fitted to the samples over windows of 0.3 t63 (long enough for the
// noise to average out): the steepest window must begin once the response
// has left its baseline (not right after a delay) and be steeper than the
// first one beyond the slopes' uncertainty. A ramp seen through a lag (an
// integrating process) keeps its steepest slope to the end: not an S.
bool sShaped(const Prepared& p)
{
    const StepData& d = p.d;
    double t63 = 0;
    try {
        t63 = p.crossing(0.632) - d.t0;
    } catch (const IdentificationError&) {
        return false;
    }
    const double w = 0.3 * t63;
    const double span = p.tEnd - d.t0;
    if (!(w > 0) || !(span > 0)) return false;
    // Straight lines fitted to the scaled response (rising from 0 to 1)
    // against (t − t0)/span, on at most about a thousand samples of each
    // window (evenly spread), so that a long recording costs no more.
    const std::size_t n = d.t.size();
    struct Window {
        double slope, error, startLevel;
    };
    const auto fit = [&](double from, double to) -> std::optional<Window> {
        const std::size_t i0 = std::max(p.post, firstAfter(d.t, from));
        std::size_t i1 = firstAfter(d.t, to);
        if (i1 < n && d.t[i1] == to) ++i1;
        if (i1 < i0 + 4) return std::nullopt;
        const std::size_t stride = std::max<std::size_t>(1, (i1 - i0) / 1000);
        long double m = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
        const long double xc = ((from + to) / 2 - d.t0) / span;
        for (std::size_t i = i0; i < i1; i += stride) {
            const long double x = (d.t[i] - d.t0) / span - xc, y = (d.y[i] - d.baseline) / p.dy;
            m += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
            syy += y * y;
        }
        if (m < 4) return std::nullopt;
        const long double mx = sx / m, my = sy / m;
        const long double cxx = sxx - m * mx * mx, cxy = sxy - m * mx * my, cyy = syy - m * my * my;
        if (!(cxx > 0)) return std::nullopt;
        const long double slope = cxy / cxx;
        const long double residual = std::max(0.0L, cyy - slope * cxy) / (m - 2);
        const long double x0 = (from - d.t0) / span - xc;
        return Window{static_cast<double>(slope), static_cast<double>(std::sqrt(residual / cxx)),
                      static_cast<double>(my + slope * (x0 - mx))};
    };
    const std::optional<Window> first = fit(d.t0, d.t0 + w);
    if (!first) return false;
    Window best = *first;
    constexpr int kSteps = 100;
    for (int k = 1; k <= kSteps; ++k) {
        const double from = d.t0 + 2 * t63 * k / kSteps;
        if (from + w > p.tEnd) break;
        if (const std::optional<Window> o = fit(from, from + w); o && o->slope > best.slope) best = *o;
    }
    if (!(best.startLevel > 0.1) || !(best.slope - first->slope > 3 * std::hypot(best.error, first->error))) return false;
    // The slope over the last tenth of the response against the steepest.
    const std::optional<Window> end = fit(p.tEnd - 0.1 * span, p.tEnd);
    return !end || end->slope < 0.9 * best.slope;
}

std::vector<Warning> warningsOn(const Prepared& p, Model model, const Identification& id)
{
    const StepData& d = p.d;
    std::vector<Warning> w;
    const ModelParameters m = modelParameters(id);
    FloatGuard guard;
    if (model != Model::integrator) {
        const bool validModel = model == Model::secondOrder ? (m.damping > 0 && m.omega0 > 0) : m.tau > 0;
        if ((validModel && p.tEnd - d.t0 - m.delay < settlingTime(m)) || !settledAtEnd(p)) w.push_back(Warning::shortPlateau);
    } else if (m.tau > 0 && p.tEnd - d.t0 < 6 * m.tau) {
        // The asymptote is read on the last 30 %: it needs the transient
        // gone by then.
        w.push_back(Warning::shortPlateau);
    }
    if (model == Model::secondOrder) {
        const long double z = m.damping;
        const long double d1 = z < 1 ? std::exp(-std::numbers::pi_v<long double> * z / std::sqrt(1 - z * z)) : 0.0L;
        if (z > 0.7L || d1 * std::fabs(p.dy) < 3 * p.sigma) w.push_back(Warning::overshootTooSmall);
    }
    if (saturated(p)) w.push_back(Warning::saturation);
    // An S's flat start makes the first order's tangent at the origin
    // uncertain whatever the noise: the S is said instead.
    const bool sShape = model == Model::firstOrder && sShaped(p);
    if (!id.leastSquares && (model == Model::firstOrder || model == Model::strejc || model == Model::integrator) && !sShape) {
        try {
            Tangent g;
            if (model == Model::firstOrder) g = originTangent(p, p.crossing(0.632) - d.t0);
            else if (model == Model::strejc) g = inflectionTangent(p);
            else g = asymptote(p);
            if (!(g.slopeError <= 0.1 * std::fabs(g.slope))) w.push_back(Warning::noisyTangent);
        } catch (const IdentificationError&) {
            w.push_back(Warning::noisyTangent);
        }
    }
    if (sShape) w.push_back(Warning::sShapedForFirstOrder);
    if (hasDelay(model) && !d.t0Known) w.push_back(Warning::delayInStepInstant);
    if (model != Model::integrator && stillRising(p)) w.push_back(Warning::keepsRising);
    if (model == Model::strejc && !id.leastSquares) {
        if (const auto it = std::find_if(id.construction.values.begin(), id.construction.values.end(),
                                         [](const Parameter& v) { return v.key == "tuOverTa"; });
            it != id.construction.values.end() && it->value > strejcTable().back().tuOverTa + 0.02L)
            w.push_back(Warning::beyondStrejcTable);
    }
    guard.check();
    return w;
}

} // namespace

void markParameters(const StepData& d, Identification& id)
{
    judgeParameters(Prepared(d), id);
}

std::vector<Warning> warningsFor(const StepData& d, Model model, const Identification& id)
{
    return warningsOn(Prepared(d), model, id);
}

} // namespace asserv::measure
