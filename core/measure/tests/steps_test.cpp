// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the steps of a recording, and the segment of one: bench-like
// responses with seeded noise, several steps, no input column; then the
// baseline and final value read on a segment and after a marker's move.
#include "core/measure/steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace asserv::measure;

// An input made of levels held from given instants, and the response of a
// first order (gain, time constant) or a second order (gain, damping,
// natural pulsation) to it, sampled every dt, with Gaussian noise from a
// fixed seed.
struct Bench {
    double dt = 0.01, duration = 10;
    std::vector<std::pair<double, double>> levels; // (from this instant, input level)
    double gain = 1, tau = 0.5;
    double damping = 0, omega0 = 0; // a second order when omega0 > 0
    double inputNoise = 0, outputNoise = 0;
    unsigned seed = 1;
    double quantum = 0; // output rounded to this, as an ADC does
    bool withInput = true;
};

Signals record(const Bench& b)
{
    Signals s;
    std::mt19937 random(b.seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    const int n = static_cast<int>(std::lround(b.duration / b.dt));
    double y = b.levels.front().second * b.gain, v = 0; // the model's state, at rest
    for (int i = 0; i < n; ++i) {
        const double t = i * b.dt;
        double u = b.levels.front().second;
        for (const auto& [from, level] : b.levels)
            if (t >= from - 1e-9) u = level;
        // Exact step response over one sample for the first order, small
        // Euler steps for the second.
        if (i > 0) {
            if (b.omega0 > 0) {
                for (int k = 0; k < 100; ++k) {
                    const double h = b.dt / 100;
                    const double a = b.omega0 * b.omega0 * (b.gain * u - y) - 2 * b.damping * b.omega0 * v;
                    v += h * a;
                    y += h * v;
                }
            } else {
                y = b.gain * u + (y - b.gain * u) * std::exp(-b.dt / b.tau);
            }
        }
        double out = y + b.outputNoise * noise(random);
        if (b.quantum > 0) out = std::round(out / b.quantum) * b.quantum;
        s.time.push_back(t);
        s.output.push_back(out);
        if (b.withInput) s.input.push_back(u + b.inputNoise * noise(random));
    }
    s.hasInput = b.withInput;
    return s;
}

// The input takes its new level at the sample whose time is the level's
// instant; the response has moved by that sample.
struct ExpectedStep {
    double t0;
    double before, after; // levels of the signal the step is found on
};

struct StepCase {
    std::string title;
    Bench bench;
    std::vector<ExpectedStep> steps;
    double timeTolerance;  // on t0
    double levelTolerance; // on the levels
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.title; }

std::vector<StepCase> stepCases()
{
    std::vector<StepCase> cases;
    {
        Bench b;
        b.levels = {{0, 0}, {2, 1}};
        b.gain = 2;
        b.inputNoise = 0.01;
        b.outputNoise = 0.02;
        cases.push_back({"oneInputStep", b, {{2.0, 0, 1}}, 1e-9, 0.01});
    }
    {
        Bench b;
        b.duration = 30;
        b.levels = {{0, 0}, {2, 1}, {12, 3}, {22, 0}};
        b.gain = 1.5;
        b.tau = 0.2;
        b.inputNoise = 0.02;
        b.outputNoise = 0.05;
        b.seed = 7;
        cases.push_back({"threeInputStepsUpAndDown", b, {{2.0, 0, 1}, {12.0, 1, 3}, {22.0, 3, 0}}, 1e-9, 0.01});
    }
    {
        // A small step on top of a large one, both on the input.
        Bench b;
        b.duration = 20;
        b.levels = {{0, 0}, {3, 5}, {11, 5.5}};
        b.inputNoise = 0.005;
        cases.push_back({"smallSecondInputStep", b, {{3.0, 0, 5}, {11.0, 5, 5.5}}, 1e-9, 0.005});
    }
    {
        Bench b;
        b.levels = {{0, 5}, {4, 0}};
        b.inputNoise = 0.02;
        b.seed = 3;
        cases.push_back({"downwardInputStep", b, {{4.0, 5, 0}}, 1e-9, 0.01});
    }
    {
        // No input column: the steps are where the output leaves its level.
        Bench b;
        b.withInput = false;
        b.levels = {{0, 0}, {3, 1}};
        b.gain = 4;
        b.tau = 0.8;
        b.outputNoise = 0.03;
        b.seed = 11;
        cases.push_back({"outputOnlyFirstOrder", b, {{3.0, 0, 4}}, 0.05, 0.03});
    }
    {
        Bench b;
        b.withInput = false;
        b.duration = 40;
        b.levels = {{0, 1}, {5, 3}, {20, 1}};
        b.gain = 2;
        b.tau = 1;
        b.outputNoise = 0.04;
        b.seed = 5;
        cases.push_back({"outputOnlyUpThenDown", b, {{5.0, 2, 6}, {20.0, 6, 2}}, 0.1, 0.04});
    }
    {
        // A lightly damped second order rings without making more steps.
        Bench b;
        b.withInput = false;
        b.duration = 30;
        b.levels = {{0, 0}, {2, 1}};
        b.gain = 1;
        b.damping = 0.2;
        b.omega0 = 4;
        b.outputNoise = 0.01;
        b.seed = 9;
        cases.push_back({"outputOnlyRingingSecondOrder", b, {{2.0, 0, 1}}, 0.1, 0.02});
    }
    {
        // A microcontroller's ADC: integers, the noise of one count.
        Bench b;
        b.withInput = false;
        b.dt = 0.02;
        b.duration = 12;
        b.levels = {{0, 0}, {2, 1}};
        b.gain = 600;
        b.tau = 0.6;
        b.outputNoise = 0.6;
        b.quantum = 1;
        b.seed = 13;
        cases.push_back({"outputOnlyQuantised", b, {{2.0, 0, 600}}, 0.06, 1.0});
    }
    return cases;
}

class StepFinding : public testing::TestWithParam<StepCase> {};

// Each bench with several noise draws: no lucky seed.
TEST_P(StepFinding, FindsEachStepAndItsLevels)
{
    const StepCase& c = GetParam();
    for (unsigned draw = 0; draw < 8; ++draw) {
        Bench bench = c.bench;
        bench.seed += 1000 * draw;
        const Signals s = record(bench);
        const std::vector<Step> steps = findSteps(s);
        ASSERT_EQ(steps.size(), c.steps.size()) << "seed " << bench.seed;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("seed " + std::to_string(bench.seed) + ", step " + std::to_string(k));
            EXPECT_NEAR(steps[k].t0, c.steps[k].t0, c.timeTolerance);
            EXPECT_EQ(steps[k].t0, s.time[steps[k].index]);
            EXPECT_NEAR(steps[k].levelBefore, c.steps[k].before, c.levelTolerance);
            EXPECT_NEAR(steps[k].levelAfter, c.steps[k].after, c.levelTolerance);
            EXPECT_EQ(steps[k].fromInput, c.bench.withInput);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Benches, StepFinding, testing::ValuesIn(stepCases()),
                         [](const testing::TestParamInfo<StepCase>& info) { return info.param.title; });

TEST(StepFindingWithoutStep, NoiseSpikesAndFlatSignalsMakeNone)
{
    Bench b;
    b.levels = {{0, 1}};
    b.inputNoise = 0.05;
    b.outputNoise = 0.05;
    EXPECT_TRUE(findSteps(record(b)).empty());

    b.withInput = false;
    EXPECT_TRUE(findSteps(record(b)).empty());

    b.outputNoise = 0;
    EXPECT_TRUE(findSteps(record(b)).empty());

    // One-sample glitches on a clean input, then a real step.
    b.withInput = true;
    b.inputNoise = 0;
    b.levels = {{0, 0}, {6, 1}};
    Signals s = record(b);
    s.input[200] = 1;
    s.input[350] = -1;
    const std::vector<Step> steps = findSteps(s);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_DOUBLE_EQ(steps[0].t0, 6.0);
}

// A recording made to show each reading: the input steps at samples 100
// and 300 of 400; the output is 1 and 3 in turn before the first step, 3
// on the first 180 samples of the first segment and 7 on its last 20, and
// 10 then 12 (its last 10 %) after the second step.
Signals designed(bool withInput)
{
    Signals s;
    s.hasInput = withInput;
    for (int i = 0; i < 400; ++i) {
        s.time.push_back(0.5 * i);
        double y;
        if (i < 100) y = i % 2 ? 3 : 1;
        else if (i < 280) y = 3;
        else if (i < 300) y = 7;
        else if (i < 390) y = 10;
        else y = 12;
        s.output.push_back(y);
        if (withInput) s.input.push_back(i < 100 ? 0 : i < 300 ? 2 : 4);
    }
    return s;
}

TEST(Segments, RunFromTheStepToTheNextWithTheirBaselineAndFinalValue)
{
    const Signals s = designed(true);
    const std::vector<Step> steps = findSteps(s);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].index, 100u);
    EXPECT_EQ(steps[1].index, 300u);

    const Segment first = segmentOf(s, steps, 0);
    EXPECT_EQ(first.begin, 100u);
    EXPECT_EQ(first.end, 300u);
    EXPECT_EQ(first.baselineBegin, 0u);
    EXPECT_DOUBLE_EQ(first.t0, 50.0);
    EXPECT_DOUBLE_EQ(first.baseline, 2.0);   // 1 and 3 in turn
    EXPECT_DOUBLE_EQ(first.finalValue, 7.0); // the last 20 of 200 samples
    EXPECT_DOUBLE_EQ(first.inputBefore, 0.0);
    EXPECT_DOUBLE_EQ(first.inputAfter, 2.0);

    // The second: its baseline from the first step on, up to the file's end.
    const Segment second = segmentOf(s, steps, 1, 9.0);
    EXPECT_EQ(second.begin, 300u);
    EXPECT_EQ(second.end, 400u);
    EXPECT_EQ(second.baselineBegin, 100u);
    EXPECT_DOUBLE_EQ(second.baseline, (180 * 3.0 + 20 * 7.0) / 200);
    EXPECT_DOUBLE_EQ(second.finalValue, 12.0); // the last 10 of 100
    EXPECT_DOUBLE_EQ(second.inputBefore, 2.0); // the input's, not the typed step
    EXPECT_DOUBLE_EQ(second.inputAfter, 4.0);

    EXPECT_THROW(segmentOf(s, steps, 2), std::out_of_range);
}

TEST(Segments, WithoutInputOrWithoutStep)
{
    // No input column: the input goes from 0 to the typed step.
    const Signals s = designed(false);
    const std::vector<Step> steps = {Step{100, 50.0, 2, 3, false}, Step{300, 150.0, 3, 10, false}};
    const Segment seg = segmentOf(s, steps, 0, 2.5);
    EXPECT_DOUBLE_EQ(seg.inputBefore, 0.0);
    EXPECT_DOUBLE_EQ(seg.inputAfter, 2.5);
    EXPECT_DOUBLE_EQ(seg.baseline, 2.0);

    // No step at all: the whole recording, its baseline the first sample.
    const Segment whole = segmentOf(s, {}, 0);
    EXPECT_EQ(whole.begin, 0u);
    EXPECT_EQ(whole.end, 400u);
    EXPECT_DOUBLE_EQ(whole.t0, 0.0);
    EXPECT_DOUBLE_EQ(whole.baseline, 1.0);
    EXPECT_DOUBLE_EQ(whole.finalValue, (30 * 10.0 + 10 * 12.0) / 40);
    EXPECT_THROW(segmentOf(s, {}, 1), std::out_of_range);

    // A segment of a single sample still has a final value.
    const std::vector<Step> late = {Step{399, 199.5, 0, 1, false}};
    EXPECT_DOUBLE_EQ(segmentOf(s, late, 0).finalValue, 12.0);
}

TEST(Segments, FollowTheMarkersTheUserMoves)
{
    const Signals s = designed(true);
    const Segment first = segmentOf(s, findSteps(s), 0);

    // The step instant moved to 60 s, between samples: the segment begins
    // at the next sample (121, 60.5 s), the baseline takes in samples 100
    // to 120 (3), the final value is the mean of the last 18 of 179.
    const Segment moved = adjusted(s, first, 60.2, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(moved.t0, 60.2);
    EXPECT_EQ(moved.begin, 121u);
    EXPECT_EQ(moved.end, 300u);
    EXPECT_EQ(moved.baselineBegin, 0u);
    EXPECT_DOUBLE_EQ(moved.baseline, (50 * 1.0 + 50 * 3.0 + 21 * 3.0) / 121);
    EXPECT_DOUBLE_EQ(moved.finalValue, 7.0);
    EXPECT_DOUBLE_EQ(moved.inputAfter, first.inputAfter);

    // Values set by hand stay; the rest is read again.
    const Segment set = adjusted(s, moved, std::nullopt, 2.5, std::nullopt);
    EXPECT_DOUBLE_EQ(set.baseline, 2.5);
    EXPECT_DOUBLE_EQ(set.finalValue, 7.0);
    const Segment both = adjusted(s, first, 50.0, 1.75, 6.5);
    EXPECT_EQ(both.begin, 100u);
    EXPECT_DOUBLE_EQ(both.baseline, 1.75);
    EXPECT_DOUBLE_EQ(both.finalValue, 6.5);

    // Moved back to the original instant: the same segment again.
    const Segment back = adjusted(s, moved, 50.0, std::nullopt, std::nullopt);
    EXPECT_EQ(back.begin, first.begin);
    EXPECT_DOUBLE_EQ(back.baseline, first.baseline);
    EXPECT_DOUBLE_EQ(back.finalValue, first.finalValue);

    // Beyond the segment: held at its last sample, or at the baseline's start.
    const Segment late = adjusted(s, first, 1000.0, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(late.t0, 149.5);
    EXPECT_EQ(late.begin, 299u);
    EXPECT_DOUBLE_EQ(late.finalValue, 7.0);
    const Segment early = adjusted(s, first, -5.0, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(early.t0, 0.0);
    EXPECT_EQ(early.begin, 0u);
    EXPECT_DOUBLE_EQ(early.baseline, 1.0);

    // A segment that does not belong to these signals.
    Segment wrong = first;
    wrong.end = 401;
    EXPECT_THROW(adjusted(s, wrong, 10.0, std::nullopt, std::nullopt), std::out_of_range);
}

} // namespace
