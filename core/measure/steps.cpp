// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/measure/steps.h"

namespace asserv::measure {

std::vector<Step> findSteps(const Signals&) { return {}; }

Segment segmentOf(const Signals&, const std::vector<Step>&, std::size_t, double) { return {}; }

Segment adjusted(const Signals&, const Segment& segment, std::optional<double>, std::optional<double>, std::optional<double>)
{
    return segment;
}

} // namespace asserv::measure
