// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ends of an axis, in data units.

namespace asserv::chart {

struct Range {
    double min = 0;
    double max = 0;
    bool degenerate() const { return !(max > min); }
    double span() const { return max - min; }
    friend bool operator==(const Range&, const Range&) = default;
};

} // namespace asserv::chart
