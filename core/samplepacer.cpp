// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/samplepacer.h"

#include <thread>
#include <utility>

namespace asserv {

SamplePacer::SamplePacer()
    : SamplePacer([] { return Clock::now(); }, [](Duration d) { std::this_thread::sleep_for(d); })
{
}

// Members are initialised in the order the header declares them, so now_ is ready when
// periodStart_ calls it.
SamplePacer::SamplePacer(std::function<Clock::time_point()> now, std::function<void(Duration)> sleep)
    : now_(std::move(now)), sleep_(std::move(sleep)), periodStart_(now_())
{
}

void SamplePacer::start() { periodStart_ = now_(); }

SamplePacer::Duration SamplePacer::pause()
{
    const Duration used = now_() - periodStart_;
    // With 12 ms used the rest is 18 ms; with 45 ms used it is zero and sleep_ is not called.
    const Duration rest = used < kSamplePeriod ? kSamplePeriod - used : Duration::zero();
    if (rest > Duration::zero()) sleep_(rest);
    // The clock is read again, so an overrun is not taken back from later samples.
    periodStart_ = now_();
    return rest;
}

} // namespace asserv
