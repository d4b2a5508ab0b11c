// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paces the samples of a response run: each sample's period (its pass of
// the event loop plus its pause) is one sample period. The pause tops up
// what the rest of the sample has not used and is nothing when the sample
// took longer; a long sample (a nested run, an error box) simply lengthens
// that one period, with no catch-up burst afterwards.
#include "core/runtiming.h"

#include <chrono>
#include <functional>

namespace asserv {

class SamplePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::nanoseconds;

    static constexpr Duration kSamplePeriod = run::kPace;

    // now and sleep default to the steady clock and the thread's sleep.
    SamplePacer();
    SamplePacer(std::function<Clock::time_point()> now, std::function<void(Duration)> sleep);

    // A run starts: its first pause counts from here.
    void start();
    // The pause between samples: sleeps what remains of the period begun
    // at the previous pause's end (or the run's start), then begins the
    // next period. Returns the time slept.
    Duration pause();

private:
    std::function<Clock::time_point()> now_;
    std::function<void(Duration)> sleep_;
    Clock::time_point periodStart_{};
};

} // namespace asserv
