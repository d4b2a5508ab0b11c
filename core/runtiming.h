// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timing of a response run, shared by the study, the window's pacing,
// the teaching aids and the study-table tool: 24 s of model time sampled
// every 0.125 s (192 samples after the origin), the setpoint drawn at each
// whole second (24 points), and 30 ms of real time per sample.
#include <chrono>

namespace asserv::run {

// Model time at the run's last sample, in seconds.
inline constexpr long double kDuration = 24;
// Model time between two samples, in seconds (exact in binary).
inline constexpr long double kStep = 0.125L;
// Samples after the origin: the response series holds this many points
// (the origin and every sample but the last).
inline constexpr int kSamples = 192;
static_assert(kSamples * kStep == kDuration);
// Setpoint points, one per whole second from 0 to kDuration - 1.
inline constexpr int kSetpointPoints = 24;
// Real time per sample (its pass of the event loop plus its pause).
inline constexpr std::chrono::milliseconds kPace{30};

} // namespace asserv::run
