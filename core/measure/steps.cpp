// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/measure/steps.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace asserv::measure {

namespace {

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

// The standard deviation of the noise on a signal, from the spread of its
// successive differences (the median absolute deviation, which the few
// differences across a step do not move).
double noiseOf(const std::vector<double>& x)
{
    if (x.size() < 3) return 0;
    std::vector<double> d(x.size() - 1);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) d[i] = x[i + 1] - x[i];
    const double centre = median(d);
    for (double& v : d) v = std::abs(v - centre);
    return 1.4826 * median(std::move(d)) / std::sqrt(2.0);
}

// The signal with each sample replaced by the median of it and its two
// neighbours: one-sample spikes gone, steps kept.
std::vector<double> medianOfThree(const std::vector<double>& x)
{
    std::vector<double> m(x);
    for (std::size_t i = 1; i + 1 < x.size(); ++i) m[i] = std::max(std::min(x[i - 1], x[i]), std::min(std::max(x[i - 1], x[i]), x[i + 1]));
    return m;
}

long double meanOf(const std::vector<double>& x, std::size_t begin, std::size_t end)
{
    long double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += x[i];
    return sum / static_cast<long double>(end - begin);
}

// How the levels of a signal are told apart.
struct Thresholds {
    double band; // a sample further than this from its level has left it
    double step; // the least change of level that is a step
};

// The steps of one signal: plateaus, each left for good by more than the
// step threshold. A plateau's level is the mean of its latter half so far,
// which follows a response still creeping towards its final value. A
// departure that comes back within the band before reaching the step
// threshold is noise, not a step.
std::vector<Step> stepsOf(const std::vector<double>& t, const std::vector<double>& x, bool isInput)
{
    const std::size_t n = x.size();
    std::vector<Step> steps;
    if (n < 3) return steps;
    const std::vector<double> m = medianOfThree(x);
    const auto [low, high] = std::minmax_element(m.begin(), m.end());
    const double range = *high - *low;
    const double sigma = noiseOf(x);
    const Thresholds th = isInput ? Thresholds{std::max(3 * sigma, 0.01 * range), std::max(8 * sigma, 0.05 * range)}
                                  : Thresholds{std::max(3 * sigma, 0.02 * range), std::max(8 * sigma, 0.2 * range)};
    if (!(range > 0) || th.step >= range) return steps;
    const std::size_t window = std::clamp<std::size_t>(n / 100, 3, 50);

    std::vector<long double> prefix(n + 1, 0.0L); // sums of x before each sample
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + x[i];
    std::size_t plateauStart = 0;
    // The level of the plateau [plateauStart, i): the mean of its latter half.
    auto levelBefore = [&](std::size_t i) {
        const std::size_t from = i - std::max<std::size_t>(1, (i - plateauStart) / 2);
        return static_cast<double>((prefix[i] - prefix[from]) / static_cast<long double>(i - from));
    };

    std::size_t i = 1;
    while (i < n) {
        const double level = levelBefore(i);
        if (std::abs(m[i] - level) <= th.band) {
            ++i;
            continue;
        }
        const double side = m[i] > level ? 1.0 : -1.0;
        // Away for good, or back within the band first?
        std::size_t j = i;
        while (j < n && (m[j] - level) * side > th.band && (m[j] - level) * side <= th.step) ++j;
        if (j == n || (m[j] - level) * side <= th.band) {
            i = j; // noise or a bump: the plateau goes on
            continue;
        }
        // A step. It began where the signal started towards its new level.
        // (A clean input shows its step at once.)
        std::size_t k = i;
        if (!isInput)
            while (k > plateauStart + 1 && (m[k - 1] - level) * side > th.band / 2) --k;
        Step step;
        step.fromInput = isInput;
        // The input shows its new level from the step on; the output leaves
        // its level just after the step, which is then at the last sample
        // on the level.
        step.index = isInput ? k : k - 1;
        step.t0 = t[step.index];
        step.levelBefore = levelBefore(k);
        if (!steps.empty()) steps.back().levelAfter = step.levelBefore;
        steps.push_back(step);

        // The next plateau begins once the latter half of the time since
        // the step stays within twice the band (or what the noise alone
        // spreads over): a slow response has crept close to its level
        // then, and a ringing one has calmed down.
        const double calm = std::max(2 * th.band, 8 * sigma);
        std::deque<std::size_t> highest, lowest; // of the window [from, e)
        std::size_t settled = n, resume = n;
        for (std::size_t e = step.index + 1; e <= n; ++e) {
            const std::size_t last = e - 1;
            while (!highest.empty() && m[highest.back()] <= m[last]) highest.pop_back();
            highest.push_back(last);
            while (!lowest.empty() && m[lowest.back()] >= m[last]) lowest.pop_back();
            lowest.push_back(last);
            const std::size_t from = step.index + (e - step.index) / 2;
            while (highest.front() < from) highest.pop_front();
            while (lowest.front() < from) lowest.pop_front();
            if (e > j && e - from >= window && m[highest.front()] - m[lowest.front()] <= calm) {
                settled = from;
                resume = e;
                break;
            }
        }
        if (settled == n) {
            // Still moving at the end: the last samples are its level.
            const std::size_t from = n - std::min(window, n - j);
            steps.back().levelAfter = static_cast<double>(meanOf(x, from, n));
            return steps;
        }
        plateauStart = settled;
        i = resume;
    }
    if (!steps.empty()) steps.back().levelAfter = levelBefore(n);
    return steps;
}

void checkSegment(const Signals& s, const Segment& seg)
{
    if (seg.end > s.output.size() || seg.begin >= seg.end || seg.baselineBegin > seg.begin)
        throw std::out_of_range("segment beyond the signals");
}

// The baseline and final value read from the samples.
void readValues(const Signals& s, Segment& seg, std::optional<double> baseline, std::optional<double> finalValue)
{
    seg.baseline = baseline ? *baseline
                   : seg.begin > seg.baselineBegin ? static_cast<double>(meanOf(s.output, seg.baselineBegin, seg.begin))
                                                   : s.output[seg.begin];
    const std::size_t length = seg.end - seg.begin;
    const std::size_t tail = std::max<std::size_t>(1, (length + 9) / 10);
    seg.finalValue = finalValue ? *finalValue : static_cast<double>(meanOf(s.output, seg.end - tail, seg.end));
}

} // namespace

std::vector<Step> findSteps(const Signals& signals)
{
    if (signals.hasInput && signals.input.size() == signals.time.size()) return stepsOf(signals.time, signals.input, true);
    return stepsOf(signals.time, signals.output, false);
}

Segment segmentOf(const Signals& signals, const std::vector<Step>& steps, std::size_t k, double typedInputStep)
{
    const std::size_t n = signals.output.size();
    if (n == 0 || (steps.empty() ? k != 0 : k >= steps.size())) throw std::out_of_range("no such step");
    Segment seg;
    if (steps.empty()) {
        seg.begin = 0;
        seg.end = n;
        seg.baselineBegin = 0;
        seg.t0 = signals.time.front();
    } else {
        seg.begin = steps[k].index;
        seg.end = k + 1 < steps.size() ? steps[k + 1].index : n;
        seg.baselineBegin = k > 0 ? steps[k - 1].index : 0;
        seg.t0 = steps[k].t0;
    }
    checkSegment(signals, seg);
    readValues(signals, seg, std::nullopt, std::nullopt);
    if (!signals.hasInput) {
        seg.inputBefore = 0;
        seg.inputAfter = typedInputStep;
    } else if (!steps.empty() && steps[k].fromInput) {
        seg.inputBefore = steps[k].levelBefore;
        seg.inputAfter = steps[k].levelAfter;
    } else {
        seg.inputBefore = signals.input[seg.baselineBegin];
        seg.inputAfter = signals.input[seg.end - 1];
    }
    return seg;
}

Segment adjusted(const Signals& signals, const Segment& segment, std::optional<double> t0, std::optional<double> baseline,
                 std::optional<double> finalValue)
{
    checkSegment(signals, segment);
    Segment seg = segment;
    if (t0) {
        const auto& t = signals.time;
        const double instant = std::clamp(*t0, t[seg.baselineBegin], t[seg.end - 1]);
        seg.begin = static_cast<std::size_t>(std::lower_bound(t.begin() + static_cast<std::ptrdiff_t>(seg.baselineBegin),
                                                              t.begin() + static_cast<std::ptrdiff_t>(seg.end), instant) -
                                             t.begin());
        seg.t0 = instant;
    }
    readValues(signals, seg, baseline, finalValue);
    return seg;
}

} // namespace asserv::measure
