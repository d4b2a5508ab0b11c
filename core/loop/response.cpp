// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loop/response.h"

#include "core/loop/factors.h"
#include "core/loop/frequency.h"
#include "core/loop/scan.h"
#include "core/loop/stability.h"

#include "core/floaterror.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace asserv::loop {

namespace {

using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;
using RowVector = Eigen::Matrix<long double, 1, Eigen::Dynamic>;

constexpr long double kBound = 1e300L; // beyond it an unstable response stops
constexpr long double kMaxSteps = LoopError::kMaxDelays; // of a delayed loop's integration

// e^M by scaling and squaring with a Taylor series, in extended precision.
Matrix exponential(const Matrix& m)
{
    const long double norm = m.cwiseAbs().colwise().sum().maxCoeff();
    const int s = norm > 0.5L ? static_cast<int>(std::ceil(std::log2(norm / 0.5L))) : 0;
    const Matrix a = m / std::ldexp(1.0L, s);
    Matrix result = Matrix::Identity(m.rows(), m.cols());
    Matrix term = result;
    for (int k = 1; k < 60; ++k) {
        term = term * a / static_cast<long double>(k);
        result += term;
        if (term.cwiseAbs().maxCoeff() <= LDBL_EPSILON * 1e-2L * result.cwiseAbs().maxCoeff()) break;
    }
    for (int i = 0; i < s; ++i) result = result * result;
    return result;
}

// A state-space form (observable canonical) of b(p) / a(p), deg b <= deg a:
// x' = A x + B u, y = C x + D u.
struct StateSpace {
    Matrix a;
    Vector b;
    RowVector c;
    long double d = 0;
};

StateSpace realise(const Polynomial& num, const Polynomial& den)
{
    const int n = den.degree();
    StateSpace s;
    const long double lead = den.leading();
    s.d = num.degree() == n ? num[n] / lead : 0;
    s.a = Matrix::Zero(n, n);
    s.b = Vector::Zero(n);
    s.c = RowVector::Zero(n);
    if (n == 0) return s;
    for (int i = 0; i < n; ++i) {
        s.a(i, 0) = -den[n - 1 - i] / lead;
        if (i + 1 < n) s.a(i, i + 1) = 1;
        // Strictly proper remainder num - d den.
        s.b(i) = (num[n - 1 - i] - s.d * den[n - 1 - i]) / lead;
    }
    s.c(0) = 1;
    return s;
}

// x' = A x + b v0, v0' = v1, ..., with `order` chained integrators behind b:
// the input is a polynomial in time of degree order - 1, given by its value
// and derivatives at the start.
Matrix chained(const Matrix& a, const Vector& b, int order)
{
    const int n = static_cast<int>(a.rows());
    Matrix m = Matrix::Zero(n + order, n + order);
    m.topLeftCorner(n, n) = a;
    m.block(0, n, n, 1) = b;
    for (int j = 0; j + 1 < order; ++j) m(n + j, n + j + 1) = 1;
    return m;
}

long double referenceAt(Reference r, long double t) { return t < 0 ? 0 : (r == Reference::step ? 1 : t); }

// The output of a loop for one input applied at t = 0, at any time t >= 0.
class Trajectory {
public:
    virtual ~Trajectory() = default;
    virtual long double at(long double t) const = 0;
};

// Without a delay: one input of the closed loop, y = C x, exact at any t
// from e^(M t); along a uniform sampling by powers of e^(M h).
class RationalTrajectory : public Trajectory {
public:
    RationalTrajectory(const Polynomial& num, const Polynomial& den, bool ramp)
    {
        const StateSpace s = realise(num, den);
        n_ = static_cast<int>(s.a.rows());
        m_ = chained(s.a, s.b, ramp ? 2 : 1);
        start_ = Vector::Zero(m_.rows());
        start_(m_.rows() - 1) = 1;
        c_ = s.c;
    }
    long double at(long double t) const override
    {
        if (t <= 0) return 0;
        const Vector z = exponential(m_ * t) * start_;
        return (c_ * z.head(n_))(0);
    }
    // y at t0, t0 + h, ..., count values (t0 >= 0).
    std::vector<long double> sampled(long double t0, long double h, int count) const
    {
        std::vector<long double> y;
        y.reserve(static_cast<std::size_t>(count));
        const Matrix step = exponential(m_ * h);
        Vector z = t0 > 0 ? Vector(exponential(m_ * t0) * start_) : start_;
        for (int i = 0; i < count; ++i) {
            const long double v = (c_ * z.head(n_))(0);
            if (!(std::fabs(v) <= kBound)) break;
            y.push_back(v);
            z = step * z;
        }
        return y;
    }

private:
    int n_ = 0;
    Matrix m_;
    Vector start_;
    RowVector c_;
};

// With a delay: the corrector (state xc) and the process (state xg) driven
// by the delayed command w(t) = u(t - T), u = C(r - y) + d, stepped on a
// grid of h = T/m, each step exact for the linear part and a cubic (the
// Hermite interpolation of u and u' on the step T earlier) for w. The
// output between grid points is the Hermite cubic of y and y'.
class DelayedTrajectory : public Trajectory {
public:
    // input: the reference (step or ramp) or, when `disturbance`, a unit
    // step at the process's input.
    // rate: the loop's fastest pole or crossover (rateOf).
    DelayedTrajectory(const Loop& loop, Reference reference, bool disturbance, long double span, long double rate)
        : reference_(reference), disturbance_(disturbance)
    {
        const Rational cr = correctorRational(loop.corrector);
        Process undelayed = loop.process;
        undelayed.delay = 0;
        const Rational gr = processRational(undelayed);
        const StateSpace c = realise(cr.num, cr.den), g = realise(gr.num, gr.den);
        const int nc = static_cast<int>(c.a.rows()), ng = static_cast<int>(g.a.rows());
        const int n = nc + ng;
        n_ = n;
        Matrix a = Matrix::Zero(n, n);
        if (nc > 0) {
            a.topLeftCorner(nc, nc) = c.a;
            a.topRightCorner(nc, ng) = -c.b * g.c;
        }
        a.bottomRightCorner(ng, ng) = g.a;
        Vector br = Vector::Zero(n), bw = Vector::Zero(n);
        if (nc > 0) br.head(nc) = c.b;
        bw.tail(ng) = g.b;
        RowVector cu = RowVector::Zero(n), cy = RowVector::Zero(n);
        if (nc > 0) cu.head(nc) = c.c;
        cu.tail(ng) = -c.d * g.c;
        cy.tail(ng) = g.c;

        delay_ = loop.process.delay;
        // Steps of at most the delay (the delayed input is then known over
        // each): no more than kMaxSteps of them.
        if (!(span / delay_ <= kMaxSteps)) throw LoopError(LoopError::Kind::delaySpan);
        m_ = stepsPerDelay(delay_, rate, span);
        h_ = delay_ / m_;

        // One step's exact map: [x; w chain (4); r chain (2)].
        Matrix big = Matrix::Zero(n + 6, n + 6);
        big.topLeftCorner(n, n) = a;
        big.block(0, n, n, 1) = bw;
        big(n, n + 1) = 1;
        big(n + 1, n + 2) = 1;
        big(n + 2, n + 3) = 1;
        big.block(0, n + 4, n, 1) = br;
        big(n + 4, n + 5) = 1;
        const Matrix e = exponential(big * h_);
        const Matrix exx = e.topLeftCorner(n, n), exw = e.block(0, n, n, 4), exr = e.block(0, n + 4, n, 2);

        ramp_ = !disturbance && reference == Reference::ramp;
        dr_ = ramp_ ? 1 : 0;
        d_ = disturbance ? 1 : 0;
        dc_ = c.d;
        // u = cu z + Dc r + d, y = cy z; their derivatives through
        // z' = a z + br r + bw w, taken apart so that each grid point costs
        // two dot products: (cu a) z + (cu br) r + (cu bw) w.
        const RowVector cuA = cu * a, cyA = cy * a;
        cuBr_ = cu.dot(br);
        cuBw_ = cu.dot(bw);
        cyBr_ = cy.dot(br);
        cyBw_ = cy.dot(bw);
        cuAz_.assign(cuA.data(), cuA.data() + n);
        cyAz_.assign(cyA.data(), cyA.data() + n);
        cuZ_.assign(cu.data(), cu.data() + n);
        cyZ_.assign(cy.data(), cy.data() + n);
        // The step's map, row by row: z <- exx z + exw qw + exr qr.
        stepRows_.resize(static_cast<std::size_t>(n) * (n + 6));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) stepRows_[std::size_t(i * (n + 6) + j)] = exx(i, j);
            for (int j = 0; j < 4; ++j) stepRows_[std::size_t(i * (n + 6) + n + j)] = exw(i, j);
            for (int j = 0; j < 2; ++j) stepRows_[std::size_t(i * (n + 6) + n + 4 + j)] = exr(i, j);
        }
        state_.assign(static_cast<std::size_t>(n) + 6, 0.0L);
        next_.assign(static_cast<std::size_t>(n), 0.0L);
        u_.assign(1, 0);
        duRight_.assign(1, 0);
        duLeft_.assign(1, 0);
        y_.assign(1, 0);
        dyRight_.assign(1, 0);
        dyLeft_.assign(1, 0);
        record(0, 0, 0, 0); // w is 0 until t = T
        extend(span);
    }

    // Goes on integrating up to `span` (no further than the bound, nothing
    // when already there), on the same grid: the values are those of one
    // integration over the whole span.
    void extend(long double span)
    {
        if (!(span / delay_ <= kMaxSteps)) throw LoopError(LoopError::Kind::delaySpan);
        span_ = std::max(span_, span);
        const int steps = static_cast<int>(std::ceil(span / h_)) + 1;
        if (steps <= done_ || diverged_) return;
        const std::size_t size = static_cast<std::size_t>(steps) + 1;
        u_.resize(size);
        duRight_.resize(size);
        duLeft_.resize(size);
        y_.resize(size);
        dyRight_.resize(size);
        dyLeft_.resize(size);
        const int n = n_;
        for (int k = done_; k < steps; ++k) {
            const Cubic w = history(k);
            // Coefficients of the cubic in s and its derivatives at s = 0.
            const long double c2 = (3 * (w.p1 - w.p0) / h_ - 2 * w.m0 - w.m1) / h_;
            const long double c3 = (2 * (w.p0 - w.p1) / h_ + w.m0 + w.m1) / (h_ * h_);
            long double* q = state_.data() + n;
            q[0] = w.p0;
            q[1] = w.m0;
            q[2] = 2 * c2;
            q[3] = 6 * c3;
            q[4] = r(k * h_);
            q[5] = dr_;
            for (int i = 0; i < n; ++i) {
                long double sum = 0;
                const long double* row = stepRows_.data() + std::size_t(i * (n + 6));
                for (int j = 0; j < n + 6; ++j) sum += row[j] * state_[std::size_t(j)];
                next_[std::size_t(i)] = sum;
            }
            std::copy(next_.begin(), next_.end(), state_.begin());
            const long double y = dot(cyZ_);
            if (!(std::fabs(y) <= kBound)) {
                y_.resize(std::size_t(k) + 1);
                diverged_ = true;
                done_ = k;
                return;
            }
            // w at t_{k+1}: the end of this step's cubic from the left, the
            // start of the next one's from the right.
            record(k + 1, w.p1, history(k + 1).p0, y);
        }
        done_ = steps;
    }

    long double at(long double t) const override
    {
        if (t <= 0) return 0;
        const long double x = t / h_;
        const std::size_t k = static_cast<std::size_t>(x);
        if (k + 1 >= y_.size()) return y_.empty() ? 0 : y_.back();
        const long double s = (t - k * h_) / h_;
        const long double s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * y_[k] + (s3 - 2 * s2 + s) * h_ * dyRight_[k] + (-2 * s3 + 3 * s2) * y_[k + 1] +
               (s3 - s2) * h_ * dyLeft_[k + 1];
    }
    // The time up to which the response stays within the bound.
    long double end() const { return (static_cast<long double>(y_.size()) - 1) * h_; }
    // The span integrated, and the steps a delay taken over it.
    long double span() const { return span_; }
    int steps() const { return m_; }
    Reference reference() const { return reference_; }
    bool disturbance() const { return disturbance_; }

    // The fastest of the corrector's and process's poles and of the loop's
    // crossovers (rad/s), which the step follows.
    static long double rateOf(const Loop& loop)
    {
        long double fastest = 0;
        Process undelayed = loop.process;
        undelayed.delay = 0;
        for (const Rational& r : {correctorRational(loop.corrector), processRational(undelayed)})
            if (r.den.degree() >= 1)
                for (const auto& z : roots(r.den)) fastest = std::max(fastest, std::abs(z));
        for (const Crossing& x : margins(loop).crossings)
            if (x.kind == CrossingKind::gain) fastest = std::max(fastest, x.omega);
        return fastest;
    }
    // The steps a delay: small against the rate (and the span), at most
    // kMaxSteps over the span (memory and time: a very fast mode over a
    // long span is then followed less closely).
    static int stepsPerDelay(long double delay, long double rate, long double span)
    {
        const long double wanted = std::ceil(delay * std::max(rate, 1 / span) / 0.04L);
        return static_cast<int>(std::max(1.0L, std::min(wanted, std::floor(kMaxSteps * delay / span))));
    }

private:
    // w(t_k + s) for s in [0, h]: the history m steps back, or 0 before t = 0.
    struct Cubic {
        long double p0 = 0, m0 = 0, p1 = 0, m1 = 0;
    };
    Cubic history(int k) const
    {
        Cubic cubic;
        const int j = k - m_;
        if (j < 0) return cubic;
        cubic.p0 = u_[std::size_t(j)];
        cubic.m0 = duRight_[std::size_t(j)];
        cubic.p1 = u_[std::size_t(j) + 1];
        cubic.m1 = duLeft_[std::size_t(j) + 1];
        return cubic;
    }
    long double r(long double t) const { return disturbance_ ? 0.0L : referenceAt(reference_, t); }
    long double dot(const std::vector<long double>& row) const
    {
        long double sum = 0;
        for (int i = 0; i < n_; ++i) sum += row[std::size_t(i)] * state_[std::size_t(i)];
        return sum;
    }
    // u and u' at each grid point, from the right (u jumps at t = 0 only;
    // u' also where w jumps), with y (= cy z) and y'.
    void record(int k, long double wLeft, long double wRight, long double y)
    {
        const long double t = k * h_;
        const long double rt = r(t);
        u_[std::size_t(k)] = dot(cuZ_) + dc_ * rt + d_;
        const long double cuBase = dot(cuAz_) + cuBr_ * rt, cyBase = dot(cyAz_) + cyBr_ * rt;
        duLeft_[std::size_t(k)] = cuBase + cuBw_ * wLeft + dc_ * dr_;
        duRight_[std::size_t(k)] = cuBase + cuBw_ * wRight + dc_ * dr_;
        y_[std::size_t(k)] = y;
        dyLeft_[std::size_t(k)] = cyBase + cyBw_ * wLeft;
        dyRight_[std::size_t(k)] = cyBase + cyBw_ * wRight;
    }

    Reference reference_;
    bool disturbance_ = false, ramp_ = false, diverged_ = false;
    int n_ = 0, m_ = 1, done_ = 0;
    long double delay_ = 0, h_ = 1, span_ = 0;
    long double dr_ = 0, d_ = 0, dc_ = 0, cuBr_ = 0, cuBw_ = 0, cyBr_ = 0, cyBw_ = 0;
    std::vector<long double> cuAz_, cyAz_, cuZ_, cyZ_, stepRows_, state_, next_;
    std::vector<long double> u_, duRight_, duLeft_;
    std::vector<long double> y_, dyLeft_, dyRight_;
};

bool sameLoop(const Loop& a, const Loop& b)
{
    const Process &p = a.process, &q = b.process;
    const Corrector &c = a.corrector, &d = b.corrector;
    return p.kind == q.kind && p.gain == q.gain && p.tau == q.tau && p.damping == q.damping && p.omega0 == q.omega0 &&
           p.integrator == q.integrator && p.delay == q.delay && c.kind == d.kind && c.kp == d.kp && c.ti == d.ti &&
           c.td == d.td && c.filter == d.filter && c.leadRatio == d.leadRatio && c.leadTau == d.leadTau;
}

// The last delayed loop's reference response integrated, kept so that its
// step values and its drawn response share one integration: a response
// over a span it covers, on the same grid as a fresh one would take, is
// read from it (the same numbers).
struct KeptTrajectory {
    Loop loop;
    long double rate = 0;
    Reference reference = Reference::step;
    std::shared_ptr<DelayedTrajectory> trajectory;
};
thread_local KeptTrajectory kept;

long double rateOf(const Loop& loop)
{
    if (kept.trajectory && sameLoop(kept.loop, loop)) return kept.rate;
    return DelayedTrajectory::rateOf(loop);
}

// The reference response of a delayed loop over at least `span`: the kept
// one, integrated further where needed, when a fresh integration over
// `span` would take the same grid.
std::shared_ptr<const DelayedTrajectory> referenceTrajectory(const Loop& loop, Reference reference, long double span)
{
    const long double rate = rateOf(loop);
    if (kept.trajectory && sameLoop(kept.loop, loop) && kept.reference == reference &&
        kept.trajectory->steps() == DelayedTrajectory::stepsPerDelay(loop.process.delay, rate, span)) {
        kept.trajectory->extend(span);
        return kept.trajectory;
    }
    auto made = std::make_shared<DelayedTrajectory>(loop, reference, false, span, rate);
    kept = {loop, rate, reference, made};
    return made;
}

struct ClosedLoop {
    Polynomial fromReference, fromDisturbance, den;
};

ClosedLoop closedLoopOf(const Loop& loop)
{
    const Rational c = correctorRational(loop.corrector);
    Process undelayed = loop.process;
    undelayed.delay = 0;
    const Rational g = processRational(undelayed);
    return {c.num * g.num, c.den * g.num, c.den * g.den + c.num * g.num};
}

} // namespace

long double settlingSpan(const Loop& loop)
{
    validate(loop);
    Loop undelayed = loop;
    undelayed.process.delay = 0;
    long double slowest = 0;
    bool stable = true;
    for (const auto& z : closedLoopPoles(undelayed)) {
        if (z.real() >= 0) stable = false;
        // An oscillating mode counts for at most five of its periods (ten
        // times that shown): a pair all but on the imaginary axis would
        // otherwise ask for a span of its envelope's, 1e9 s and more.
        else if (z.imag() != 0) slowest = std::max(slowest, std::min(-1 / z.real(), 5 * 2 * std::numbers::pi_v<long double> / std::fabs(z.imag())));
        else slowest = std::max(slowest, -1 / z.real());
    }
    if (!stable || slowest == 0) {
        const Process& p = loop.process;
        slowest = p.kind == ProcessKind::firstOrder ? p.tau : 1 / (p.damping * p.omega0);
    }
    return 10 * slowest + 10 * loop.process.delay;
}

static std::vector<ResponsePoint> closedLoopResponseUnchecked(const Loop& loop, Reference reference, long double to, int points,
                                                              Disturbance disturbance)
{
    validate(loop);
    if (!(to > 0) || !std::isfinite(to) || points < 2 || !std::isfinite(disturbance.size) || !std::isfinite(disturbance.at) ||
        disturbance.at < 0)
        throw LoopError(LoopError::Kind::range);
    const long double h = to / (points - 1);
    std::vector<long double> y(static_cast<std::size_t>(points), 0), yd(y.size(), 0);
    std::size_t valid = y.size();
    const bool disturbed = disturbance.size != 0 && disturbance.at <= to;
    // The first sample at or after the disturbance.
    const std::size_t firstDisturbed = disturbed ? static_cast<std::size_t>(std::ceil(disturbance.at / h - 1e-12L)) : y.size();
    if (loop.process.delay == 0) {
        const ClosedLoop cl = closedLoopOf(loop);
        const RationalTrajectory fromReference(cl.fromReference, cl.den, reference == Reference::ramp);
        std::vector<long double> sampled = fromReference.sampled(0, h, points);
        valid = sampled.size();
        std::copy(sampled.begin(), sampled.end(), y.begin());
        if (disturbed && firstDisturbed < y.size()) {
            const RationalTrajectory fromDisturbance(cl.fromDisturbance, cl.den, false);
            const std::vector<long double> d = fromDisturbance.sampled(firstDisturbed * h - disturbance.at, h,
                                                                       points - static_cast<int>(firstDisturbed));
            valid = std::min(valid, firstDisturbed + d.size());
            for (std::size_t i = 0; i < d.size(); ++i) yd[firstDisturbed + i] = d[i];
        }
    } else {
        const std::shared_ptr<const DelayedTrajectory> kept = referenceTrajectory(loop, reference, to);
        const DelayedTrajectory& fromReference = *kept;
        const long double end = fromReference.end();
        for (std::size_t i = 0; i < y.size(); ++i) {
            if (i * h > end + h / 2) {
                valid = std::min(valid, i);
                break;
            }
            y[i] = fromReference.at(i * h);
        }
        if (disturbed && firstDisturbed < y.size()) {
            const DelayedTrajectory fromDisturbance(loop, reference, true, to - disturbance.at + h, rateOf(loop));
            const long double dEnd = fromDisturbance.end();
            for (std::size_t i = firstDisturbed; i < y.size(); ++i) {
                const long double t = i * h - disturbance.at;
                if (t > dEnd + h / 2) {
                    valid = std::min(valid, i);
                    break;
                }
                yd[i] = fromDisturbance.at(t);
            }
        }
    }
    std::vector<ResponsePoint> out;
    out.reserve(valid);
    for (std::size_t i = 0; i < valid; ++i) {
        ResponsePoint p;
        p.t = i == std::size_t(points - 1) ? to : i * h;
        p.reference = referenceAt(reference, p.t);
        p.output = y[i] + disturbance.size * yd[i];
        if (!(std::fabs(p.output) <= kBound)) break;
        p.error = p.reference - p.output;
        out.push_back(p);
    }
    return out;
}

static std::optional<StepValues> closedLoopStepValuesUnchecked(const Loop& loop)
{
    if (!stability(loop).stable) return std::nullopt;
    const detail::Factored f = detail::factored(loop);
    StepValues v;
    v.finalValue = f.integrators > 0 ? 1 : f.gain / (1 + f.gain);
    v.staticError = 1 - v.finalValue;
    // From half the settling span (five time constants of the slowest mode:
    // within the 5 % band unless it starts above seven times the final
    // value), twice as long until the response settles, as far as a delay
    // lets the integration go (a delayed loop's integration goes on from
    // where it stopped).
    long double span = settlingSpan(loop) / 2;
    const long double band = 0.05L * std::fabs(v.finalValue);
    for (int attempt = 0; attempt < 7 && !(loop.process.delay > 0 && span * 1.01L / loop.process.delay > kMaxSteps);
         ++attempt, span *= 2) {
        std::shared_ptr<const Trajectory> y;
        if (loop.process.delay == 0) {
            const ClosedLoop cl = closedLoopOf(loop);
            y = std::make_shared<const RationalTrajectory>(cl.fromReference, cl.den, false);
        } else {
            y = referenceTrajectory(loop, Reference::step, span * 1.01L);
        }
        constexpr int samples = 4000;
        const long double h = span / samples;
        std::vector<long double> values(samples + 1);
        if (loop.process.delay == 0) {
            const auto* rational = static_cast<const RationalTrajectory*>(y.get());
            values = rational->sampled(0, h, samples + 1);
            if (values.size() < std::size_t(samples) + 1) return std::nullopt;
        } else {
            for (int i = 0; i <= samples; ++i) values[std::size_t(i)] = y->at(i * h);
        }
        const auto outside = [&](long double value) { return std::fabs(value - v.finalValue) - band; };
        if (outside(values.back()) > 0 || outside(values[samples - samples / 20]) > 0) continue; // not settled yet
        // The last exit from the band: the last sample outside, then the crossing after it.
        int last = samples;
        while (last >= 0 && outside(values[std::size_t(last)]) <= 0) --last;
        if (last >= 0) {
            const auto g = [&](long double t) { return outside(y->at(t)); };
            v.tr5 = detail::brent(g, last * h, (last + 1) * h, outside(values[std::size_t(last)]),
                                  outside(values[std::size_t(last) + 1]));
        } else {
            v.tr5 = 0;
        }
        // The first maximum above the final value.
        const long double sign = v.finalValue < 0 ? -1 : 1;
        for (int i = 1; i < samples; ++i) {
            const long double yi = sign * values[std::size_t(i)];
            if (yi > sign * values[std::size_t(i) - 1] && yi >= sign * values[std::size_t(i) + 1] && yi > sign * v.finalValue) {
                const auto of = [&](long double t) { return sign * y->at(t); };
                const long double t1 = detail::extremum(of, (i - 1) * h, (i + 1) * h, true);
                v.t1 = t1;
                v.peak = y->at(t1);
                v.d1 = (*v.peak - v.finalValue) / v.finalValue * 100;
                break;
            }
        }
        return v;
    }
    return v; // never settled within the spans tried: the values read so far
}

std::optional<StepValues> closedLoopStepValues(const Loop& loop)
{
    return detail::checked([&] { return closedLoopStepValuesUnchecked(loop); });
}

std::vector<ResponsePoint> closedLoopResponse(const Loop& loop, Reference reference, long double to, int points,
                                              Disturbance disturbance)
{
    return detail::checked([&] { return closedLoopResponseUnchecked(loop, reference, to, points, disturbance); });
}

} // namespace asserv::loop
