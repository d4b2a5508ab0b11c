// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chart contents of the response runs the tests draw: the setpoint line at
// x = 0..23 and 192 response points at x = 0, 0.125, ... 23.875, computed
// with the study's own models.
#include "core/models.h"

#include <functional>

namespace charttest {

enum class Run { None, SetpointZero, FirstOrder, SecondOrder, FirstRedraw };

// Calls add(row, x, y) for every point of the run in the order a run adds
// them (setpoint line first). row is 0 for the setpoint, 1 for the response.
// FirstRedraw is the first-order run as it stands at its first redraw: the
// setpoint line and the single point (0, 0).
inline void fill(Run run, const std::function<void(int, double, double)>& add)
{
    if (run == Run::None)
        return;
    const long double setpoint = run == Run::SecondOrder ? 90 : run == Run::SetpointZero ? 0 : 1000;
    for (int i = 0; i < 24; ++i)
        add(0, i, static_cast<double>(setpoint));
    const int samples = run == Run::FirstRedraw ? 1 : 192;
    long double l = 0, k = 0;
    for (int n = 0; n < samples; ++n) {
        add(1, static_cast<double>(l), static_cast<double>(k));
        l = l + 0.125L;
        k = run == Run::SecondOrder ? asserv::secondOrderValue(l, 1, 0.550000011920928955078125L, setpoint)
                                    : asserv::firstOrderValue(l, 1, 0.5L, setpoint);
    }
}

} // namespace charttest
