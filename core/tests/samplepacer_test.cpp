// SPDX-License-Identifier: GPL-3.0-or-later
// The pause between samples keeps each sample's period at 30 ms whatever
// the event-loop pass costs, and a long pass only lengthens its own period.
#include "core/samplepacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using asserv::SamplePacer;
using std::chrono::milliseconds;

// A run of samples against a fake clock: each pass costs passCost(sample),
// each pause sleeps on the same clock. Returns the sample periods, from one
// pause's end to the next.
std::vector<milliseconds> periodsOfRun(int samples, const std::function<milliseconds(int)>& passCost)
{
    SamplePacer::Clock::time_point clock{};
    SamplePacer pacer([&] { return clock; }, [&](SamplePacer::Duration d) { clock += d; });
    pacer.start();
    std::vector<SamplePacer::Clock::time_point> pauseEnds;
    for (int s = 0; s < samples; ++s) {
        clock += milliseconds(1); // the sample's own work before its pause
        pacer.pause();
        pauseEnds.push_back(clock);
        clock += passCost(s); // the pass of the event loop
    }
    std::vector<milliseconds> periods;
    for (std::size_t i = 1; i < pauseEnds.size(); ++i)
        periods.push_back(std::chrono::duration_cast<milliseconds>(pauseEnds[i] - pauseEnds[i - 1]));
    return periods;
}

struct PacingCase {
    const char* name;
    milliseconds pass;
};

class PacingWithPassCost : public testing::TestWithParam<PacingCase> {};

TEST_P(PacingWithPassCost, EveryPeriodIsThirtyMilliseconds)
{
    const milliseconds pass = GetParam().pass;
    for (milliseconds period : periodsOfRun(192, [&](int) { return pass; })) EXPECT_EQ(period, milliseconds(30));
}

INSTANTIATE_TEST_SUITE_P(Passes, PacingWithPassCost,
                         testing::Values(PacingCase{"free", milliseconds(0)}, PacingCase{"quick", milliseconds(5)},
                                         PacingCase{"slowed", milliseconds(20)},
                                         PacingCase{"almostFull", milliseconds(28)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pacing, ALongPassLengthensItsOwnPeriodWithoutABurstAfterwards)
{
    const auto periods = periodsOfRun(60, [](int s) { return s == 20 ? milliseconds(100) : milliseconds(20); });
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (i == 20) {
            EXPECT_EQ(periods[i], milliseconds(101)); // the pass and the sample's own work, no pause
        } else {
            EXPECT_EQ(periods[i], milliseconds(30)) << "period " << i;
        }
    }
}

TEST(Pacing, PassesLongerThanThePeriodAreNeverToppedUp)
{
    for (milliseconds period : periodsOfRun(20, [](int) { return milliseconds(45); }))
        EXPECT_EQ(period, milliseconds(46));
}

TEST(Pacing, TheFirstPauseCountsFromTheRunsStart)
{
    SamplePacer::Clock::time_point clock{};
    SamplePacer pacer([&] { return clock; }, [&](SamplePacer::Duration d) { clock += d; });
    clock += std::chrono::seconds(5); // idle time before the run
    pacer.start();
    clock += milliseconds(4);
    EXPECT_EQ(pacer.pause(), milliseconds(26));
}

} // namespace
