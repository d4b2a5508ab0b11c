// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pointer hovers on a drawn chart: a legend entry, an axis label or
// a segment of a series.
#include "ui/chart/chartlayout.h"
#include "ui/chart/chartmodel.h"

#include <QPointF>

#include <cstddef>

namespace asserv::chart {

struct HoverTarget {
    enum class Kind { None, LegendEntry, LeftLabel, BottomLabel, Segment };
    Kind kind = Kind::None;
    Row row = Row::Setpoint; // legend entry or segment
    std::size_t index = 0;   // label index or segment index (points index, index+1)
    friend bool operator==(const HoverTarget&, const HoverTarget&) = default;
};

HoverTarget hitTest(const ChartModel& model, const ChartLayout& layout, QPointF p);

} // namespace asserv::chart
