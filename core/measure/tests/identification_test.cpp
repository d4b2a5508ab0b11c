// SPDX-License-Identifier: GPL-3.0-or-later
// Identifying a model from a step response: responses generated here from
// known parameters (closed forms written again in the test), with seeded
// noise, an offset and the step away from t = 0.
#include "core/floaterror.h"
#include "core/measure/identification.h"
#include "core/measure/steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <string>

namespace {

using namespace asserv::measure;
constexpr double pi = std::numbers::pi;

// The true process behind a generated recording.
struct Truth {
    Model model = Model::firstOrder;
    double gain = 2, tau = 1, delay = 0;
    int order = 1;
    double damping = 0.5, omega0 = 1;
};

// Unit step responses, written from the course's formulas.
double unitStep(const Truth& p, double s)
{
    if (s <= 0) return 0;
    switch (p.model) {
    case Model::firstOrder:
    case Model::firstOrderDelay: return 1 - std::exp(-s / p.tau);
    case Model::strejc: {
        const double x = s / p.tau;
        double term = 1, sum = 0;
        for (int k = 0; k < p.order; ++k) {
            sum += term;
            term *= x / (k + 1);
        }
        return 1 - std::exp(-x) * sum;
    }
    case Model::integrator: return s - p.tau * (1 - std::exp(-s / p.tau));
    case Model::secondOrder: {
        const double z = p.damping, w = p.omega0;
        if (z < 1) {
            const double wd = w * std::sqrt(1 - z * z);
            return 1 - std::exp(-z * w * s) * (std::cos(wd * s) + z / std::sqrt(1 - z * z) * std::sin(wd * s));
        }
        if (z == 1) return 1 - std::exp(-w * s) * (1 + w * s);
        const double r1 = w * (z - std::sqrt(z * z - 1)), r2 = w * (z + std::sqrt(z * z - 1));
        return 1 - (r2 * std::exp(-r1 * s) - r1 * std::exp(-r2 * s)) / (r2 - r1);
    }
    }
    return 0;
}

const Truth kFirstTruth{Model::firstOrder, 2, 1.2};

// A recording of the process: n samples from tStart to tEnd, the step of
// the input (height du) at t0, the output starting at `offset`, with white
// noise of deviation `noise` (seeded).
struct Recording {
    Truth truth;
    double tStart = 0, tEnd = 12, t0 = 1.3, du = 1.5, offset = 2.5;
    int n = 2000;
    double noise = 0;
    unsigned seed = 1;
    bool t0Known = true;
    std::function<double(double)> transform; // applied to every value (clipping, quantizing)
};

StepData generate(const Recording& r)
{
    StepData d;
    std::mt19937 engine(r.seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (int i = 0; i < r.n; ++i) {
        const double t = r.tStart + (r.tEnd - r.tStart) * i / (r.n - 1);
        double y = r.offset + r.truth.gain * r.du * unitStep(r.truth, t - r.t0 - r.truth.delay);
        if (r.noise > 0) y += r.noise * normal(engine);
        if (r.transform) y = r.transform(y);
        d.t.push_back(t);
        d.y.push_back(y);
    }
    d.t0 = r.t0;
    d.t0Known = r.t0Known;
    d.inputStep = r.du;
    estimateLevels(d);
    if (r.truth.model == Model::integrator) d.finalValue = d.y.back();
    return d;
}

bool has(const Identification& id, Warning w)
{
    return std::find(id.warnings.begin(), id.warnings.end(), w) != id.warnings.end();
}

double constructionValue(const Identification& id, const std::string& key)
{
    for (const Parameter& p : id.construction.values)
        if (p.key == key) return p.value;
    ADD_FAILURE() << "no construction value " << key;
    return NAN;
}

// ---------------------------------------------------------------- Strejc's table

// The course's table, to its three decimals.
TEST(StrejcTable, MatchesTheCourseForTheFirstSixOrders)
{
    const double course[6][3] = {{0, 1, 0}, {0.104, 2.718, 0.282}, {0.218, 3.695, 0.805},
                                 {0.319, 4.463, 1.425}, {0.410, 5.119, 2.100}, {0.493, 5.699, 2.811}};
    for (int n = 1; n <= 6; ++n) {
        const StrejcRow& r = strejcTable()[n - 1];
        SCOPED_TRACE(n);
        EXPECT_EQ(r.n, n);
        EXPECT_NEAR(static_cast<double>(r.tuOverTa), course[n - 1][0], 6e-4);
        EXPECT_NEAR(static_cast<double>(r.taOverTau), course[n - 1][1], 6e-4);
        EXPECT_NEAR(static_cast<double>(r.tuOverTau), course[n - 1][2], 6e-4);
    }
}

// Every row, against the construction done numerically on the sampled
// response of n first orders: the steepest slope, its tangent, where it
// meets 0 and 1.
TEST(StrejcTable, EveryRowIsTheTangentConstructionOnTheModel)
{
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        Truth p{Model::strejc, 1, 1, 0, n};
        const double h = 1e-4;
        double bestSlope = 0, bestX = 0;
        for (double x = 0; x < 3.0 * n + 5; x += 1e-3) {
            const double slope = (unitStep(p, x + h) - unitStep(p, x - h)) / (2 * h);
            if (slope > bestSlope) {
                bestSlope = slope;
                bestX = x;
            }
        }
        if (n == 1) { // the steepest point is the start itself
            bestSlope = 1;
            bestX = 0;
        }
        const double tu = bestX - unitStep(p, bestX) / bestSlope;
        const double ta = 1 / bestSlope;
        const StrejcRow& r = strejcTable()[n - 1];
        EXPECT_NEAR(static_cast<double>(r.tuOverTau), tu, 2e-4);
        EXPECT_NEAR(static_cast<double>(r.taOverTau), ta, 2e-4);
        EXPECT_NEAR(static_cast<double>(r.tuOverTa), tu / ta, 2e-5);
        if (n > 1) {
            EXPECT_GT(r.tuOverTa, strejcTable()[n - 2].tuOverTa);
        }
    }
}

// ---------------------------------------------------------------- the model's response

TEST(ModelValue, FollowsEachModelsFormula)
{
    struct Case {
        const char* name;
        ModelParameters m;
        Truth truth;
    };
    const auto params = [](Model model, long double tau, long double delay, int order, long double z, long double w) {
        ModelParameters m;
        m.model = model;
        m.gain = 1.5L;
        m.inputStep = -2;
        m.tau = tau;
        m.delay = delay;
        m.order = order;
        m.damping = z;
        m.omega0 = w;
        m.t0 = 0.5L;
        m.baseline = 4;
        return m;
    };
    const Case cases[] = {
        {"first", params(Model::firstOrder, 0.7L, 0, 1, 1, 1), {Model::firstOrder, 1.5, 0.7}},
        {"first_delay", params(Model::firstOrderDelay, 0.7L, 0.3L, 1, 1, 1), {Model::firstOrder, 1.5, 0.7, 0.3}},
        {"strejc_4", params(Model::strejc, 0.4L, 0.2L, 4, 1, 1), {Model::strejc, 1.5, 0.4, 0.2, 4}},
        {"integrator", params(Model::integrator, 0.6L, 0, 1, 1, 1), {Model::integrator, 1.5, 0.6}},
        {"second_underdamped", params(Model::secondOrder, 1, 0, 1, 0.3L, 2.5L), {Model::secondOrder, 1.5, 1, 0, 1, 0.3, 2.5}},
        {"second_critical", params(Model::secondOrder, 1, 0, 1, 1, 2.5L), {Model::secondOrder, 1.5, 1, 0, 1, 1, 2.5}},
        {"second_overdamped", params(Model::secondOrder, 1, 0, 1, 2.5L, 2.5L), {Model::secondOrder, 1.5, 1, 0, 1, 2.5, 2.5}},
        // Just either side of ζ = 1, where the formula changes branch.
        {"second_near_one_below", params(Model::secondOrder, 1, 0, 1, 1 - 1e-7L, 2.5L), {Model::secondOrder, 1.5, 1, 0, 1, 1, 2.5}},
        {"second_near_one_above", params(Model::secondOrder, 1, 0, 1, 1 + 1e-7L, 2.5L), {Model::secondOrder, 1.5, 1, 0, 1, 1, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double t : {0.0, 0.5, 0.7, 1.0, 2.0, 6.0, 40.0}) {
            const double expected = 4 + 1.5 * -2 * unitStep(c.truth, t - 0.5 - c.truth.delay);
            EXPECT_NEAR(static_cast<double>(modelValue(c.m, t)), expected, 1e-6 * (1 + std::fabs(expected))) << "t = " << t;
        }
    }
}

TEST(ModelValue, ATimeConstantThatIsNotPositiveIsAnError)
{
    ModelParameters m;
    m.model = Model::firstOrder;
    m.tau = 0;
    EXPECT_THROW(modelValue(m, 1), asserv::FloatError);
    m.model = Model::secondOrder;
    m.omega0 = -1;
    EXPECT_THROW(modelValue(m, 1), asserv::FloatError);
}

// ---------------------------------------------------------------- graphical methods on exact responses

struct ExactCase {
    const char* name;
    Truth truth;
    double tEnd;
    double tauTolerance;   // relative
    double delayTolerance; // absolute, s
};

class GraphicalOnExactResponse : public testing::TestWithParam<ExactCase> {};

TEST_P(GraphicalOnExactResponse, GivesTheModelsParameters)
{
    const ExactCase& c = GetParam();
    Recording r;
    r.truth = c.truth;
    r.tEnd = c.tEnd;
    r.n = 20000;
    const StepData d = generate(r);
    const Identification id = identifyGraphical(d, c.truth.model);
    EXPECT_FALSE(id.leastSquares);
    EXPECT_NEAR(id.value("gain"), c.truth.gain, 1e-3 * c.truth.gain);
    EXPECT_EQ(id.value("t0"), r.t0);
    switch (c.truth.model) {
    case Model::secondOrder:
        EXPECT_NEAR(id.value("damping"), c.truth.damping, c.tauTolerance * c.truth.damping);
        EXPECT_NEAR(id.value("omega0"), c.truth.omega0, c.tauTolerance * c.truth.omega0);
        break;
    case Model::strejc:
        EXPECT_EQ(id.value("order"), c.truth.order);
        [[fallthrough]];
    case Model::firstOrderDelay:
        EXPECT_NEAR(id.value("delay"), c.truth.delay, c.delayTolerance);
        [[fallthrough]];
    default:
        EXPECT_NEAR(id.value("tau"), c.truth.tau, c.tauTolerance * c.truth.tau);
    }
    EXPECT_TRUE(id.warnings.empty()) << "first warning " << static_cast<int>(id.warnings.front());
    EXPECT_GT(id.r2, 0.999);
}

INSTANTIATE_TEST_SUITE_P(Models, GraphicalOnExactResponse, testing::Values(
    ExactCase{"first_order", {Model::firstOrder, 2, 1.2}, 12, 2e-3, 0},
    // Broïda's formulas are exact to 0.03 % of τ on a first order with a delay.
    ExactCase{"broida", {Model::firstOrderDelay, 0.8, 0.9, 0.6}, 12, 3e-3, 2e-3},
    ExactCase{"broida_no_delay", {Model::firstOrderDelay, 0.8, 0.9, 0}, 12, 3e-3, 2e-3},
    // Strejc's method gives n, τ and the delay exactly while the delay is
    // shorter than the gap between n's and n + 1's Tu/Ta (times Ta): 0.19 s
    // for these three.
    ExactCase{"strejc_2", {Model::strejc, 1.2, 0.6, 0.1, 2}, 14, 5e-3, 5e-3},
    ExactCase{"strejc_3", {Model::strejc, 1.2, 0.5, 0.1, 3}, 14, 5e-3, 5e-3},
    ExactCase{"strejc_5", {Model::strejc, 1.2, 0.4, 0.1, 5}, 14, 5e-3, 5e-3},
    ExactCase{"second_order_light", {Model::secondOrder, 3, 1, 0, 1, 0.15, 4}, 14, 5e-3, 0},
    ExactCase{"second_order_medium", {Model::secondOrder, 3, 1, 0, 1, 0.45, 3}, 14, 5e-3, 0},
    ExactCase{"integrator", {Model::integrator, 0.5, 0.4}, 12, 1e-2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first order's three readings, and what is drawn for them.
TEST(GraphicalFirstOrder, ReadsThe63PercentTheTangentAndThe5PercentTimes)
{
    Recording r;
    r.truth = {Model::firstOrder, 2, 1.2};
    r.n = 20000;
    r.du = -1.5; // a falling output
    const StepData d = generate(r);
    const Identification id = identifyGraphical(d, Model::firstOrder);
    EXPECT_NEAR(constructionValue(id, "t63"), r.t0 + 1.2, 2e-3);
    EXPECT_NEAR(constructionValue(id, "tauTangent"), 1.2, 6e-3);
    // t5 % = 3 τ within the course's rounding of ln 20.
    EXPECT_NEAR(constructionValue(id, "tau5"), std::log(20.0) / 3 * 1.2, 2e-3);
    EXPECT_NEAR(constructionValue(id, "t5"), r.t0 + std::log(20.0) * 1.2, 5e-3);
    const auto point = std::find_if(id.construction.points.begin(), id.construction.points.end(),
                                    [](const auto& p) { return p.label == "63%"; });
    ASSERT_NE(point, id.construction.points.end());
    EXPECT_NEAR(point->y, d.baseline + (1 - std::exp(-1.0)) * (d.finalValue - d.baseline), 1e-9);
    const auto tangent = std::find_if(id.construction.lines.begin(), id.construction.lines.end(),
                                      [](const auto& l) { return l.label == "tangent"; });
    ASSERT_NE(tangent, id.construction.lines.end());
    EXPECT_DOUBLE_EQ(tangent->t1, r.t0);
    EXPECT_DOUBLE_EQ(tangent->y1, d.baseline);
    EXPECT_DOUBLE_EQ(tangent->y2, d.finalValue);
    EXPECT_NEAR(tangent->t2, r.t0 + 1.2, 6e-3);
}

// Strejc's tangent touches the curve at its steepest point, and D1 sits
// on the first peak.
TEST(GraphicalConstruction, TangentAndPeakLieOnTheCurve)
{
    Recording r;
    r.truth = {Model::strejc, 1.2, 0.5, 0.1, 3};
    r.n = 20000;
    r.tEnd = 14;
    StepData d = generate(r);
    Identification id = identifyGraphical(d, Model::strejc);
    const auto inflection = std::find_if(id.construction.points.begin(), id.construction.points.end(),
                                         [](const auto& p) { return p.label == "inflection"; });
    ASSERT_NE(inflection, id.construction.points.end());
    // The inflection of n = 3 is at 2 τ after the start.
    EXPECT_NEAR(inflection->t, r.t0 + 0.1 + 2 * 0.5, 0.02);
    EXPECT_NEAR(inflection->y, r.offset + 1.2 * 1.5 * unitStep(r.truth, inflection->t - r.t0 - 0.1), 1e-5);
    // Tu holds the delay as well.
    const StrejcRow& row = strejcTable()[2];
    EXPECT_NEAR(constructionValue(id, "tuOverTa"), static_cast<double>((row.tuOverTau * 0.5L + 0.1L) / (row.taOverTau * 0.5L)), 2e-3);

    r.truth = {Model::secondOrder, 3, 1, 0, 1, 0.3, 2};
    d = generate(r);
    id = identifyGraphical(d, Model::secondOrder);
    const auto peak = std::find_if(id.construction.points.begin(), id.construction.points.end(),
                                   [](const auto& p) { return p.label == "D1"; });
    ASSERT_NE(peak, id.construction.points.end());
    const double wd = 2 * std::sqrt(1 - 0.09);
    EXPECT_NEAR(peak->t, r.t0 + pi / wd, 2e-3);
    EXPECT_NEAR(peak->y, *std::max_element(d.y.begin(), d.y.end()), 1e-6);
    // D1 against the levels the step finder gave.
    const double yPeak = r.offset + 4.5 * (1 + std::exp(-pi * 0.3 / std::sqrt(1 - 0.09)));
    EXPECT_NEAR(constructionValue(id, "d1"), (yPeak - d.finalValue) / (d.finalValue - d.baseline), 1e-5);
    EXPECT_NEAR(constructionValue(id, "pseudoPeriod"), 2 * pi / wd, 5e-3);
}

// A delay longer than the gap between two rows of the table reads as the
// next order (the graphical method's limit); the fit, which tries the
// orders either side, finds the true one.
TEST(Strejc, ALongDelayReadsAsTheNextOrderTheFitFindsTheTrueOne)
{
    Recording r;
    r.truth = {Model::strejc, 1.2, 0.5, 0.3, 3};
    r.tEnd = 14;
    r.n = 4000;
    r.noise = 0.005;
    const StepData d = generate(r);
    const Identification g = identifyGraphical(d, Model::strejc);
    EXPECT_EQ(g.value("order"), 4);
    const Identification ls = identifyLeastSquares(d, Model::strejc, g);
    EXPECT_EQ(ls.value("order"), 3);
    EXPECT_NEAR(ls.value("tau"), 0.5, 0.01);
    EXPECT_NEAR(ls.value("delay"), 0.3, 0.006);
}

// Without an input column the step instant is read where the output has
// visibly left its baseline: the part of the S before it is lost, the
// graphical order comes out two or more below the truth, and the fit,
// which goes on past the seed's neighbours while the best order is the
// highest tried, finds the true one (the start of the response as t0, the
// delay counted in it).
TEST(Strejc, AStepInstantReadLateGivesALowOrderTheFitWalksToTheTrueOne)
{
    Recording r;
    r.truth = {Model::strejc, 1.2, 0.5, 0.1, 4};
    r.tEnd = 14;
    r.n = 4000;
    r.noise = 0.005;
    r.t0Known = false;
    StepData d = generate(r);
    const double late = 0.1 + 0.6;
    d.t0 += late;
    d.baseline = r.offset;
    const Identification g = identifyGraphical(d, Model::strejc);
    ASSERT_LE(g.value("order"), 2);
    const Identification ls = identifyLeastSquares(d, Model::strejc, g);
    EXPECT_EQ(ls.value("order"), 4);
    EXPECT_NEAR(ls.value("tau"), 0.5, 0.01);
    EXPECT_EQ(ls.value("delay"), 0);
    EXPECT_NEAR(ls.value("t0"), r.t0 + 0.1, 0.02 * late);
    EXPECT_NEAR(ls.rms, r.noise, 0.1 * r.noise);
}

// ---------------------------------------------------------------- noisy recordings

struct NoisyCase {
    const char* name;
    Truth truth;
    double tEnd;
    double du;
    bool t0Known;
    double graphicalTolerance; // relative, on τ / ζ and ω0
};

class NoisyRecording : public testing::TestWithParam<NoisyCase> {};

// Least squares within 2 % of the truth, the graphical method within its
// own accuracy, on a recording with 1 % noise, an offset and the step at
// 1.3 s.
TEST_P(NoisyRecording, LeastSquaresWithinTwoPercentGraphicalWithinItsAccuracy)
{
    const NoisyCase& c = GetParam();
    Recording r;
    r.truth = c.truth;
    r.tEnd = c.tEnd;
    r.du = c.du;
    r.t0Known = c.t0Known;
    r.n = 3000;
    r.noise = 0.01 * std::fabs(c.truth.gain * c.du);
    r.seed = 7;
    StepData d = generate(r);
    if (!c.t0Known) d.t0 += 0.02; // the step finder's estimate, a little late
    const Identification g = identifyGraphical(d, c.truth.model);
    const Identification ls = identifyLeastSquares(d, c.truth.model, g);
    ASSERT_TRUE(ls.leastSquares);
    EXPECT_FALSE(has(ls, Warning::fitDidNotConverge));

    auto within = [&](const Identification& id, const char* key, double truth, double tolerance) {
        EXPECT_NEAR(id.value(key), truth, tolerance * std::fabs(truth)) << (id.leastSquares ? "least squares " : "graphical ") << key;
    };
    within(ls, "gain", c.truth.gain, 0.02);
    within(ls, "baseline", r.offset, 0.02);
    within(g, "gain", c.truth.gain, 0.02);
    if (c.truth.model == Model::secondOrder) {
        within(ls, "damping", c.truth.damping, 0.02);
        within(ls, "omega0", c.truth.omega0, 0.02);
        within(g, "damping", c.truth.damping, c.graphicalTolerance);
        within(g, "omega0", c.truth.omega0, c.graphicalTolerance);
    } else {
        within(ls, "tau", c.truth.tau, 0.02);
        within(g, "tau", c.truth.tau, c.graphicalTolerance);
    }
    if (c.truth.model == Model::strejc) {
        EXPECT_EQ(ls.value("order"), c.truth.order);
    }
    const bool delayModel = c.truth.model == Model::firstOrderDelay || c.truth.model == Model::strejc;
    if (delayModel && c.t0Known) {
        within(ls, "delay", c.truth.delay, 0.02);
        EXPECT_EQ(ls.value("t0"), d.t0);
    } else if (delayModel) {
        // Without an input column the delay is counted in t0.
        EXPECT_EQ(ls.value("delay"), 0);
        EXPECT_EQ(g.value("delay"), 0);
        EXPECT_NEAR(ls.value("t0"), r.t0 + c.truth.delay, 0.02 * c.truth.tau);
    } else if (!c.t0Known) {
        EXPECT_NEAR(ls.value("t0"), r.t0, 0.02 * c.truth.tau);
    }
    // Each interval holds its value, and the parameters the fit did not
    // move have none.
    for (const Parameter& p : ls.parameters) {
        SCOPED_TRACE(p.key);
        if (p.key == "order" || (p.key == "t0" && c.t0Known) || (p.key == "delay" && !c.t0Known)) {
            EXPECT_FALSE(p.low95.has_value());
            continue;
        }
        ASSERT_TRUE(p.low95 && p.high95);
        EXPECT_LT(*p.low95, p.value);
        EXPECT_GT(*p.high95, p.value);
    }
    for (const Parameter& p : g.parameters) EXPECT_FALSE(p.low95.has_value()) << p.key;
    // Residuals are the data less the model, their RMS the noise.
    const std::vector<double> model = modelResponse(ls, d.t);
    ASSERT_EQ(ls.residuals.size(), d.y.size());
    double ss = 0;
    for (std::size_t i = 0; i < d.y.size(); ++i) {
        EXPECT_NEAR(ls.residuals[i], d.y[i] - model[i], 1e-12);
        ss += ls.residuals[i] * ls.residuals[i];
    }
    EXPECT_NEAR(ls.rms, std::sqrt(ss / static_cast<double>(d.y.size())), 1e-12);
    EXPECT_NEAR(ls.rms, r.noise, 0.1 * r.noise);
    EXPECT_GT(ls.r2, 0.99);
    EXPECT_LE(ls.rms, g.rms * (1 + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Models, NoisyRecording, testing::Values(
    NoisyCase{"first_order", {Model::firstOrder, 2, 1.2}, 12, 1.5, true, 0.03},
    NoisyCase{"first_order_falling_output", {Model::firstOrder, 2, 1.2}, 12, -1.5, true, 0.03},
    NoisyCase{"first_order_no_input_column", {Model::firstOrder, 2, 1.2}, 12, 1.5, false, 0.05},
    NoisyCase{"first_order_delay", {Model::firstOrderDelay, 0.8, 0.9, 0.6}, 12, 1.5, true, 0.06},
    NoisyCase{"first_order_delay_no_input_column", {Model::firstOrderDelay, 0.8, 0.9, 0.6}, 12, 1.5, false, 0.06},
    NoisyCase{"strejc_3", {Model::strejc, 1.2, 0.5, 0.1, 3}, 14, 1.5, true, 0.06},
    NoisyCase{"integrator", {Model::integrator, 0.5, 0.8}, 12, 1.5, true, 0.08},
    NoisyCase{"integrator_no_input_column", {Model::integrator, 0.5, 0.8}, 12, 1.5, false, 0.1},
    NoisyCase{"second_order", {Model::secondOrder, 3, 1, 0, 1, 0.25, 3}, 12, 1.5, true, 0.05},
    NoisyCase{"second_order_no_input_column", {Model::secondOrder, 3, 1, 0, 1, 0.4, 2}, 12, -0.5, false, 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

// Fits must not diverge from poor starting values: each seed is far off
// the truth, and the fit still lands within 2 %.
TEST(LeastSquares, ConvergesFromPoorStartingValues)
{
    struct Case {
        const char* name;
        Truth truth;
        std::function<void(Identification&)> spoil;
    };
    const auto scale = [](const char* key, double k) {
        return [key, k](Identification& id) {
            for (Parameter& p : id.parameters)
                if (p.key == key) p.value *= k;
        };
    };
    const auto both = [](std::function<void(Identification&)> a, std::function<void(Identification&)> b) {
        return [a, b](Identification& id) { a(id); b(id); };
    };
    const Case cases[] = {
        {"tau_ten_times", {Model::firstOrder, 2, 1.2}, scale("tau", 10)},
        {"tau_tenth_gain_fifth", {Model::firstOrder, 2, 1.2}, both(scale("tau", 0.1), scale("gain", 0.2))},
        {"delay_model_tau_five_times", {Model::firstOrderDelay, 0.8, 0.9, 0.6}, both(scale("tau", 5), scale("delay", 0))},
        {"damping_high", {Model::secondOrder, 3, 1, 0, 1, 0.2, 3}, scale("damping", 4.5)},
        {"omega0_three_times", {Model::secondOrder, 3, 1, 0, 1, 0.3, 3}, scale("omega0", 3)},
        {"omega0_third", {Model::secondOrder, 3, 1, 0, 1, 0.3, 3}, scale("omega0", 1.0 / 3)},
        // So far off that the solver alone runs away (ζ without bound): the
        // other starts bring it back.
        {"omega0_twentieth_damping_tenth", {Model::secondOrder, 3, 1, 0, 1, 0.1, 3}, both(scale("omega0", 0.05), scale("damping", 0.1))},
        {"omega0_twentieth_damping_eight_times", {Model::secondOrder, 3, 1, 0, 1, 0.3, 3}, both(scale("omega0", 0.05), scale("damping", 8))},
        {"strejc_order_off", {Model::strejc, 1.2, 0.5, 0.3, 4}, both(scale("order", 0.5), scale("tau", 3))},
        {"integrator_tau_twenty_times", {Model::integrator, 0.5, 0.4}, scale("tau", 20)},
        // No overshoot to read: the graphical seed is the critically damped
        // response, the truth well beyond it.
        {"overdamped_from_the_critical_reading", {Model::secondOrder, 3, 1, 0, 1, 1.5, 3}, scale("damping", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording r;
        r.truth = c.truth;
        r.noise = 0.01 * c.truth.gain * r.du;
        r.seed = 11;
        const StepData d = generate(r);
        Identification seed = identifyGraphical(d, c.truth.model);
        c.spoil(seed);
        const Identification ls = identifyLeastSquares(d, c.truth.model, seed);
        EXPECT_FALSE(has(ls, Warning::fitDidNotConverge));
        EXPECT_NEAR(ls.value("gain"), c.truth.gain, 0.02 * c.truth.gain);
        if (c.truth.model == Model::secondOrder) {
            EXPECT_NEAR(ls.value("damping"), c.truth.damping, 0.02 * c.truth.damping);
            EXPECT_NEAR(ls.value("omega0"), c.truth.omega0, 0.02 * c.truth.omega0);
        } else {
            EXPECT_NEAR(ls.value("tau"), c.truth.tau, 0.02 * c.truth.tau);
        }
    }
}

// The 95 % intervals hold the truth about 95 times in 100: over 40 noise
// draws, between 33 and 40 of them.
TEST(LeastSquares, IntervalsHoldTheTruthAtTheirLevel)
{
    int tauHeld = 0, gainHeld = 0;
    const int draws = 40;
    for (int k = 0; k < draws; ++k) {
        Recording r;
        r.truth = {Model::firstOrder, 2, 1.2};
        r.n = 300;
        r.noise = 0.05;
        r.seed = 100 + static_cast<unsigned>(k);
        const StepData d = generate(r);
        const Identification ls = identifyLeastSquares(d, Model::firstOrder, identifyGraphical(d, Model::firstOrder));
        const Parameter* tau = ls.parameter("tau");
        const Parameter* gain = ls.parameter("gain");
        ASSERT_TRUE(tau && gain && tau->low95 && gain->low95);
        tauHeld += *tau->low95 <= 1.2 && 1.2 <= *tau->high95;
        gainHeld += *gain->low95 <= 2 && 2 <= *gain->high95;
    }
    EXPECT_GE(tauHeld, 33);
    EXPECT_GE(gainHeld, 33);
    // Intervals that held always would be too wide to mean 95 %.
    EXPECT_LT(tauHeld + gainHeld, 2 * draws);
}

// ---------------------------------------------------------------- warnings

struct WarningCase {
    const char* name;
    Recording recording;
    Model model;
    bool leastSquares;
    Warning warning;
    bool expected;
};

Recording recordingOf(Truth truth, double tEnd = 12, double noise = 0, int n = 2000, unsigned seed = 3)
{
    Recording r;
    r.truth = truth;
    r.tEnd = tEnd;
    r.noise = noise;
    r.n = n;
    r.seed = seed;
    return r;
}

Recording with(Recording r, std::function<double(double)> transform)
{
    r.transform = std::move(transform);
    return r;
}

class Warnings : public testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, RaisedWhereTheMethodDoesNotHoldOnly)
{
    const WarningCase& c = GetParam();
    const StepData d = generate(c.recording);
    Identification id = identifyGraphical(d, c.model);
    if (c.leastSquares) id = identifyLeastSquares(d, c.model, id);
    EXPECT_EQ(has(id, c.warning), c.expected);
    // warningsFor gives the same as the identification's own list.
    const std::vector<Warning> again = warningsFor(d, c.model, id);
    EXPECT_EQ(std::find(again.begin(), again.end(), c.warning) != again.end(), c.expected);
}

const Truth kFirst = kFirstTruth;
// The first order's change is 3 (gain 2, step 1.5) from 2.5 to 5.5.
INSTANTIATE_TEST_SUITE_P(Cases, Warnings, testing::Values(
    WarningCase{"short_plateau", recordingOf(kFirst, 1.3 + 2 * 1.2), Model::firstOrder, false, Warning::shortPlateau, true},
    WarningCase{"short_plateau_least_squares", recordingOf(kFirst, 1.3 + 2 * 1.2, 0.01), Model::firstOrder, true, Warning::shortPlateau, true},
    WarningCase{"long_plateau", recordingOf(kFirst, 1.3 + 5 * 1.2), Model::firstOrder, false, Warning::shortPlateau, false},
    WarningCase{"second_order_not_settled", recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.1, 3}, 6), Model::secondOrder, false, Warning::shortPlateau, true},
    WarningCase{"second_order_settled", recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.3, 3}, 12), Model::secondOrder, false, Warning::shortPlateau, false},
    WarningCase{"overshoot_damped", recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.8, 3}), Model::secondOrder, false, Warning::overshootTooSmall, true},
    WarningCase{"overshoot_in_noise", recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.55, 3}, 12, 0.2), Model::secondOrder, true, Warning::overshootTooSmall, true},
    WarningCase{"overshoot_clear", recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.3, 3}, 12, 0.02), Model::secondOrder, false, Warning::overshootTooSmall, false},
    WarningCase{"saturation_noisy", with(recordingOf(kFirst, 12, 0.03), [](double y) { return std::min(y, 5.2); }), Model::firstOrder, false, Warning::saturation, true},
    WarningCase{"saturation_exact", with(recordingOf(kFirst), [](double y) { return std::min(y, 5.2); }), Model::firstOrder, false, Warning::saturation, true},
    WarningCase{"saturation_overshoot", with(recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.2, 3}, 12, 0.03), [](double y) { return std::min(y, 8.2); }), Model::secondOrder, false, Warning::saturation, true},
    WarningCase{"no_saturation_noisy", recordingOf(kFirst, 12, 0.03), Model::firstOrder, false, Warning::saturation, false},
    WarningCase{"no_saturation_quantized", with(recordingOf(kFirst, 12, 0.03), [](double y) { return std::round(y / 0.02) * 0.02; }), Model::firstOrder, false, Warning::saturation, false},
    WarningCase{"no_saturation_exact_long", recordingOf(kFirst, 60), Model::firstOrder, false, Warning::saturation, false},
    WarningCase{"noisy_tangent", recordingOf(kFirst, 12, 0.45, 150), Model::firstOrder, false, Warning::noisyTangent, true},
    WarningCase{"noisy_inflection_tangent", recordingOf({Model::strejc, 1.2, 0.5, 0.3, 3}, 14, 0.45, 150), Model::strejc, false, Warning::noisyTangent, true},
    WarningCase{"clean_tangent", recordingOf(kFirst, 12, 0.01), Model::firstOrder, false, Warning::noisyTangent, false},
    WarningCase{"clean_inflection_tangent", recordingOf({Model::strejc, 1.2, 0.5, 0.3, 3}, 14, 0.01), Model::strejc, false, Warning::noisyTangent, false},
    WarningCase{"no_tangent_for_least_squares", recordingOf(kFirst, 12, 0.45, 150), Model::firstOrder, true, Warning::noisyTangent, false},
    WarningCase{"s_shape_as_first_order", recordingOf({Model::strejc, 1.2, 0.5, 0, 3}, 14, 0.01), Model::firstOrder, false, Warning::sShapedForFirstOrder, true},
    WarningCase{"s_shape_as_first_order_least_squares", recordingOf({Model::strejc, 1.2, 0.5, 0, 2}, 14, 0.01), Model::firstOrder, true, Warning::sShapedForFirstOrder, true},
    WarningCase{"first_order_as_first_order", recordingOf(kFirst, 12, 0.01), Model::firstOrder, false, Warning::sShapedForFirstOrder, false},
    // Noise makes no S: the slopes are read over windows the noise averages out in.
    WarningCase{"noisy_first_order_as_first_order", recordingOf(kFirst, 12, 0.05), Model::firstOrder, false, Warning::sShapedForFirstOrder, false},
    WarningCase{"noisy_first_order_as_first_order_other_seed", recordingOf(kFirst, 12, 0.05, 2000, 8), Model::firstOrder, false, Warning::sShapedForFirstOrder, false},
    WarningCase{"delayed_first_order_as_first_order", recordingOf({Model::firstOrderDelay, 2, 1.2, 0.8}, 12, 0.01), Model::firstOrder, false, Warning::sShapedForFirstOrder, false},
    WarningCase{"s_shape_as_strejc", recordingOf({Model::strejc, 1.2, 0.5, 0, 3}, 14, 0.01), Model::strejc, false, Warning::sShapedForFirstOrder, false},
    WarningCase{"ramp_as_first_order", recordingOf({Model::integrator, 0.5, 0.8}, 12, 0.01), Model::firstOrder, false, Warning::keepsRising, true},
    // A ramp seen through a lag keeps its slope to the end: integrating, not S-shaped.
    WarningCase{"ramp_not_s_shaped", recordingOf({Model::integrator, 0.5, 0.8}, 12, 0.01), Model::firstOrder, false, Warning::sShapedForFirstOrder, false},
    WarningCase{"ramp_not_s_shaped_least_squares", recordingOf({Model::integrator, 0.5, 0.8}, 12, 0.01), Model::firstOrder, true, Warning::sShapedForFirstOrder, false},
    // Still an S when the recording stops before it has settled.
    WarningCase{"s_shape_cut_short_as_first_order", recordingOf({Model::strejc, 1.2, 0.5, 0, 3}, 1.3 + 3.5 * 0.5, 0.01), Model::firstOrder, false, Warning::sShapedForFirstOrder, true},
    // An S's tangent at the origin is flat because of its shape, not of the noise.
    WarningCase{"s_shape_tangent_not_noisy", recordingOf({Model::strejc, 1.2, 0.5, 0, 3}, 14, 0.01), Model::firstOrder, false, Warning::noisyTangent, false},
    WarningCase{"ramp_as_second_order", recordingOf({Model::integrator, 0.5, 0.8}, 12, 0.01), Model::secondOrder, true, Warning::keepsRising, true},
    WarningCase{"settled_first_order", recordingOf(kFirst, 12, 0.01), Model::firstOrder, false, Warning::keepsRising, false},
    WarningCase{"barely_settled_first_order", recordingOf(kFirst, 1.3 + 3 * 1.2, 0.01), Model::firstOrder, false, Warning::keepsRising, false},
    WarningCase{"oscillating_second_order", recordingOf({Model::secondOrder, 3, 1, 0, 1, 0.15, 2}, 20, 0.01), Model::secondOrder, false, Warning::keepsRising, false},
    WarningCase{"ramp_as_integrator", recordingOf({Model::integrator, 0.5, 0.8}, 12, 0.01), Model::integrator, false, Warning::keepsRising, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a recording's steps

// A step up at 2 s and down at 14 s: the second step's data start where the
// first response has settled, on the level it settled to.
TEST(StepDataOf, ALaterStepStartsOnThePreviousSettledLevel)
{
    Signals s;
    s.hasInput = true;
    std::mt19937 engine(23);
    std::normal_distribution<double> noise(0.0, 0.02);
    for (int i = 0; i < 4000; ++i) {
        const double t = 26.0 * i / 3999;
        const double u = 0.5 + (t >= 2 ? 1.5 : 0) + (t >= 14 ? -1.0 : 0);
        const double y = 2.5 + 2 * 1.5 * unitStep(kFirstTruth, t - 2) - 2 * 1.0 * unitStep(kFirstTruth, t - 14);
        s.time.push_back(t);
        s.input.push_back(u);
        s.output.push_back(y + noise(engine));
    }
    const std::vector<Step> steps = findSteps(s);
    ASSERT_EQ(steps.size(), 2u);
    const StepData d = stepDataOf(s, steps, 1, segmentOf(s, steps, 1));
    EXPECT_TRUE(d.t0Known);
    EXPECT_NEAR(d.t0, 14, 0.01);
    EXPECT_DOUBLE_EQ(d.inputStep, -1.0);
    EXPECT_GT(d.t.front(), 12.0); // the first response, settled by then, is left out
    EXPECT_LT(d.t.front(), 14.0);
    EXPECT_NEAR(d.baseline, 5.5, 0.01);
    EXPECT_NEAR(d.finalValue, 3.5, 0.01);
    const Identification ls = identifyLeastSquares(d, Model::firstOrder, identifyGraphical(d, Model::firstOrder));
    EXPECT_NEAR(ls.value("gain"), 2, 0.04);
    EXPECT_NEAR(ls.value("tau"), 1.2, 0.024);
    // The first step's data start with the recording.
    const StepData first = stepDataOf(s, steps, 0, segmentOf(s, steps, 0));
    EXPECT_EQ(first.t.front(), 0.0);
    EXPECT_NEAR(first.baseline, 2.5, 0.01);
    EXPECT_THROW(stepDataOf(s, steps, 2, segmentOf(s, steps, 1)), std::out_of_range);
}

// ---------------------------------------------------------------- Strejc's row

// The row a measured Tu/Ta gives: the largest not above it, the rest a
// delay; a ratio that reads as a row of the table printed to three
// decimals is that row, with no delay.
TEST(StrejcTable, TheRowOfAMeasuredRatio)
{
    struct Case {
        long double ratio;
        int n;
        bool readAsRow;
    };
    const Case cases[] = {
        {0.2180L, 3, true},  {0.2175L, 3, true},  {0.2185L, 3, true}, {0.25L, 3, false},  {0.2170L, 2, false},
        {0.1L, 1, false},    {0.1035L, 2, true},  {0.0004L, 1, true}, {0.3185L, 4, true}, {0.317L, 3, false},
        {0.41L, 5, true},    {0.493L, 6, true},   {0.6L, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.ratio));
        const StrejcChoice choice = strejcRowFor(c.ratio);
        EXPECT_EQ(choice.n, c.n);
        EXPECT_EQ(choice.readAsRow, c.readAsRow);
        // Below the ratio unless read as the row.
        if (!c.readAsRow) {
            EXPECT_LE(strejcTable()[static_cast<std::size_t>(c.n - 1)].tuOverTa, c.ratio);
        }
    }
}

// The construction on exact responses: the table's own order without a
// delay reads as its row, with no delay; a short delay keeps the row below
// and is the rest of Tu. The construction says the ratio and the row.
TEST(Strejc, TheConstructionTakesTheRowItReadsAs)
{
    struct Case {
        const char* name;
        Truth truth;
        int n;
        bool readAsRow;
    };
    const Case cases[] = {
        {"order_3_no_delay", {Model::strejc, 1.2, 0.5, 0, 3}, 3, true},
        {"order_2_no_delay", {Model::strejc, 1.2, 0.5, 0, 2}, 2, true},
        {"order_3_short_delay", {Model::strejc, 1.2, 0.5, 0.05, 3}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording r;
        r.truth = c.truth;
        r.tEnd = 14;
        r.n = 6000;
        const StepData d = generate(r);
        const Identification g = identifyGraphical(d, Model::strejc);
        EXPECT_EQ(g.value("order"), c.n);
        EXPECT_EQ(constructionValue(g, "readAsRow"), c.readAsRow ? 1 : 0);
        EXPECT_EQ(constructionValue(g, "tableTuOverTa"), static_cast<double>(strejcTable()[static_cast<std::size_t>(c.n - 1)].tuOverTa));
        if (c.readAsRow) {
            EXPECT_EQ(g.value("delay"), 0);
            EXPECT_NEAR(constructionValue(g, "tuOverTa"), constructionValue(g, "tableTuOverTa"), 5e-4);
        } else {
            EXPECT_NEAR(g.value("delay"), c.truth.delay, 0.01);
            EXPECT_GT(constructionValue(g, "tuOverTa"), constructionValue(g, "tableTuOverTa") + 5e-4);
        }
        EXPECT_NEAR(g.value("tau"), c.truth.tau, 0.02 * c.truth.tau);
    }
}

// ---------------------------------------------------------------- the step instant and the delay

// Without an input column the step is found on the output, where it
// leaves its baseline: a step instant and a delay cannot both be read from
// it (they trade off), so a model with a delay counts the delay in t0 and
// says so; the instant found is the start of the response. With the input
// column both are read.
struct InstantCase {
    const char* name;
    Model model;
    int order;
    double delay;
    bool withInput;
};

class StepInstantAndDelay : public testing::TestWithParam<InstantCase> {};

TEST_P(StepInstantAndDelay, ToldApartOnlyWithAnInputColumn)
{
    const InstantCase& c = GetParam();
    const double step = 14.0, tau = 1.5;
    const Truth truth{c.model, 153.5, tau, c.delay, c.order};
    Signals s;
    s.hasInput = c.withInput;
    std::mt19937 engine(5);
    std::normal_distribution<double> noise(0.0, 0.5);
    for (int i = 0; i < 3000; ++i) {
        const double t = 30.0 * i / 2999;
        s.time.push_back(t);
        if (c.withInput) s.input.push_back(t >= step ? 2.0 : 0.0);
        s.output.push_back(40 + 153.5 * 2 * unitStep(truth, t - step - c.delay) + noise(engine));
    }
    const std::vector<Step> steps = findSteps(s);
    ASSERT_EQ(steps.size(), 1u);
    StepData d = stepDataOf(s, steps, 0, segmentOf(s, steps, 0, 2.0));
    ASSERT_EQ(d.t0Known, c.withInput);
    const Identification g = identifyGraphical(d, c.model);
    const Identification ls = identifyLeastSquares(d, c.model, g);
    for (const Identification* id : {&g, &ls}) {
        SCOPED_TRACE(id->leastSquares ? "least squares" : "graphical");
        EXPECT_EQ(has(*id, Warning::delayInStepInstant), !c.withInput);
        if (!c.withInput) {
            EXPECT_EQ(id->value("delay"), 0);
        }
    }
    if (c.withInput) {
        EXPECT_NEAR(ls.value("t0"), step, 0.02);
        EXPECT_NEAR(ls.value("delay"), c.delay, 0.02);
        EXPECT_TRUE(ls.parameter("delay")->low95.has_value());
    } else {
        // The start of the response, with its interval.
        EXPECT_NEAR(ls.value("t0"), step + c.delay, 0.02);
        EXPECT_TRUE(ls.parameter("t0")->low95.has_value());
        EXPECT_FALSE(ls.parameter("delay")->low95.has_value());
    }
    EXPECT_NEAR(ls.value("tau"), tau, 0.03 * tau);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepInstantAndDelay, testing::Values(
    InstantCase{"first_delay_no_input", Model::firstOrderDelay, 1, 0.3, false},
    InstantCase{"first_delay_no_input_no_delay", Model::firstOrderDelay, 1, 0, false},
    InstantCase{"strejc_no_input", Model::strejc, 2, 0.3, false},
    InstantCase{"first_delay_with_input", Model::firstOrderDelay, 1, 0.3, true},
    InstantCase{"strejc_with_input", Model::strejc, 2, 0.3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- values that do not stand

// A value the data or the model cannot back is marked with its reason
// rather than given as a result: a delay that comes out negative (the step
// instant of the input column later than the response's start), a fit of a
// first order on a ramp (its gain and final value run away with intervals
// wider than themselves); a clean fit marks nothing.
TEST(NotIdentified, EachValueThatDoesNotStandSaysWhy)
{
    struct Case {
        const char* name;
        Recording recording;
        double markLate; // the step instant given this much after the truth
        Model model;
        bool leastSquares;
        std::vector<std::pair<std::string, ParameterStatus>> marked;
    };
    Recording late;
    late.truth = {Model::firstOrderDelay, 2, 1.2, 0};
    late.noise = 0.01;
    Recording ramp;
    ramp.truth = {Model::integrator, 0.5, 0.8};
    ramp.noise = 0.05;
    ramp.t0Known = false;
    Recording clean;
    clean.truth = {Model::firstOrderDelay, 2, 1.2, 0.5};
    clean.noise = 0.01;
    const Case cases[] = {
        {"negative_delay_graphical", late, 0.4, Model::firstOrderDelay, false, {{"delay", ParameterStatus::negative}}},
        {"negative_delay_least_squares", late, 0.4, Model::firstOrderDelay, true, {{"delay", ParameterStatus::negative}}},
        {"ramp_as_first_order", ramp, 0, Model::firstOrder, true,
         {{"gain", ParameterStatus::intervalWiderThanValue}, {"tau", ParameterStatus::intervalWiderThanValue},
          {"final", ParameterStatus::intervalWiderThanRecording}}},
        {"clean_delay", clean, 0, Model::firstOrderDelay, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepData d = generate(c.recording);
        d.t0 += c.markLate;
        Identification id = identifyGraphical(d, c.model);
        if (c.leastSquares) id = identifyLeastSquares(d, c.model, id);
        for (const Parameter& p : id.parameters) {
            SCOPED_TRACE(p.key);
            ParameterStatus expected = ParameterStatus::identified;
            for (const auto& [key, status] : c.marked)
                if (key == p.key) expected = status;
            EXPECT_EQ(p.status, expected);
            EXPECT_EQ(p.identified(), expected == ParameterStatus::identified);
        }
        for (const auto& [key, status] : c.marked) EXPECT_NE(id.parameter(key), nullptr) << key;
    }
}

// Each reason on its own: the values and intervals a fit can hand over.
TEST(NotIdentified, TheReasonOfEachValue)
{
    struct Case {
        const char* name;
        Parameter parameter;
        ParameterStatus expected;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"negative_delay", {"delay", -0.3386, -0.3586, -0.3186}, ParameterStatus::negative},
        {"negative_graphical_delay", {"delay", -0.2, std::nullopt, std::nullopt}, ParameterStatus::negative},
        {"delay_about_zero", {"delay", -0.01, -0.03, 0.01}, ParameterStatus::intervalWiderThanValue},
        {"delay_standing", {"delay", 0.3, 0.28, 0.32}, ParameterStatus::identified},
        {"tau_interval_infinite", {"tau", 2, 0, inf}, ParameterStatus::intervalNotFinite},
        {"tau_interval_nan", {"tau", 2, NAN, NAN}, ParameterStatus::intervalNotFinite},
        {"gain_wider_than_itself", {"gain", 1221, -941, 3383}, ParameterStatus::intervalWiderThanValue},
        {"gain_standing", {"gain", 2, 1.99, 2.01}, ParameterStatus::identified},
        {"t0_beyond_the_recording", {"t0", 7.699, 7.699 - 3.8e29, 7.699 + 3.8e29}, ParameterStatus::intervalWiderThanRecording},
        {"t0_standing", {"t0", 1.3, 1.29, 1.31}, ParameterStatus::identified},
        {"baseline_zero_standing", {"baseline", 0, -0.01, 0.01}, ParameterStatus::identified},
        {"final_beyond_the_change", {"final", 1833, -1409, 5076}, ParameterStatus::intervalWiderThanRecording},
        {"order_never", {"order", 3, std::nullopt, std::nullopt}, ParameterStatus::identified},
    };
    Recording r; // 12 s, a change of 3
    const StepData d = generate(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Identification id;
        id.parameters = {c.parameter};
        markParameters(d, id);
        EXPECT_EQ(id.parameters[0].status, c.expected);
    }
}

// ---------------------------------------------------------------- refusals

TEST(Refusal, DataThatCannotBeIdentified)
{
    using R = IdentificationError::Reason;
    struct Case {
        const char* name;
        std::function<void(StepData&)> spoil;
        R reason;
    };
    const Case cases[] = {
        {"sizes_differ", [](StepData& d) { d.y.pop_back(); }, R::notIncreasing},
        {"time_goes_back", [](StepData& d) { std::swap(d.t[10], d.t[11]); }, R::notIncreasing},
        {"time_repeated", [](StepData& d) { d.t[11] = d.t[10]; }, R::notIncreasing},
        {"value_not_a_number", [](StepData& d) { d.y[300] = NAN; }, R::notFinite},
        {"infinite_time", [](StepData& d) { d.t.back() = INFINITY; }, R::notFinite},
        {"step_before_the_data", [](StepData& d) { d.t0 = -1; }, R::stepOutside},
        {"step_after_the_data", [](StepData& d) { d.t0 = 13; }, R::stepOutside},
        {"step_at_the_end", [](StepData& d) { d.t0 = d.t[d.t.size() - 5]; }, R::tooFewPoints},
        {"no_change", [](StepData& d) { d.finalValue = d.baseline; }, R::noChange},
        {"change_within_noise", [](StepData& d) { std::fill(d.y.begin(), d.y.end(), 1.0); for (std::size_t i = 0; i < d.y.size(); i += 2) d.y[i] = 1.1; d.finalValue = d.baseline + 0.05; }, R::noChange},
        {"no_input_step", [](StepData& d) { d.inputStep = 0; }, R::zeroInputStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording r;
        r.truth = kFirst;
        r.n = 1000;
        StepData d = generate(r);
        c.spoil(d);
        for (int method = 0; method < 2; ++method) {
            try {
                if (method == 0) identifyGraphical(d, Model::firstOrder);
                else identifyLeastSquares(d, Model::firstOrder, Identification{});
                ADD_FAILURE() << "accepted";
            } catch (const IdentificationError& e) {
                EXPECT_EQ(e.reason(), c.reason);
            }
        }
    }
}

TEST(Refusal, ALevelTheConstructionNeedsIsNeverReached)
{
    // A final value beyond anything recorded: 63 % of it is never crossed.
    Recording r;
    r.truth = kFirst;
    StepData d = generate(r);
    d.finalValue = d.baseline + 10 * (d.finalValue - d.baseline);
    try {
        identifyGraphical(d, Model::firstOrder);
        ADD_FAILURE() << "accepted";
    } catch (const IdentificationError& e) {
        EXPECT_EQ(e.reason(), IdentificationError::Reason::noCrossing);
    }
}

TEST(ModelNames, KeysGoBothWays)
{
    for (Model m : {Model::firstOrder, Model::firstOrderDelay, Model::strejc, Model::integrator, Model::secondOrder})
        EXPECT_EQ(modelFromKey(modelKey(m)), m);
    EXPECT_EQ(modelKey(Model::firstOrderDelay), "first-delay");
    EXPECT_FALSE(modelFromKey("third").has_value());
}

} // namespace
