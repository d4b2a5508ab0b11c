// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data of a response chart without its widget: the two line series and
// the axis ranges they give, or the ends the user has fixed by a zoom, pan
// or scroll. Plain data and arithmetic, usable without a window.
#include "ui/chart/axisrange.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace asserv::chart {

// The two series of a chart: the setpoint line lies in the back depth row,
// the response in the front row.
enum class Row { Setpoint = 0, Response = 1 };
constexpr int rowCount = 2;
constexpr int rowIndex(Row row) { return static_cast<int>(row); }

// Points stay in the order added (never sorted); appending is O(1).
struct Series {
    QString title;
    QRgb colour = 0;
    bool active = true;
    int style = 0; // the look of an overlay curve (see keptruns.h)
    std::vector<double> xs;
    std::vector<double> ys;
    std::size_t size() const { return xs.size(); }
};

// One axis end pair that the user has fixed by a zoom, pan or scroll; none
// while the axis follows the data.
struct AxisView {
    std::optional<Range> fixed;
    friend bool operator==(const AxisView&, const AxisView&) = default;
};

// The two series and the user's view of them.
class ChartModel {
public:
    ChartModel();

    Series& series(Row row) { return series_[rowIndex(row)]; }
    const Series& series(Row row) const { return series_[rowIndex(row)]; }

    void clear(Row row);
    void setActive(Row row, bool active);
    // Appends after the last point whatever its x; returns the new index.
    std::size_t addXY(Row row, double x, double y);

    // Ranges the data alone gives: left from the fixed minimum 0 to the
    // largest y of the active series (0 with no point), bottom from the
    // smallest to the largest x (0..0 with no point).
    Range dataLeftRange() const;
    Range dataBottomRange() const;
    // Ranges in force: the user's fixed ends where set, else the data's.
    Range leftRange() const;
    Range bottomRange() const;

    // Curves drawn with the two series (earlier runs kept for comparison),
    // listed in the legend after them; the active ones count in the data
    // ranges, so that zoom, pan, scroll and undo apply to them as well.
    std::vector<Series> overlays;

    AxisView leftView;
    AxisView bottomView;
    bool zoomedOrScrolled() const { return leftView.fixed || bottomView.fixed; }

    int activeCount() const;

private:
    // The active series, then the active overlays.
    template <class F> void forEachActive(F f) const
    {
        for (const Series& s : series_)
            if (s.active)
                f(s);
        for (const Series& s : overlays)
            if (s.active)
                f(s);
    }

    std::array<Series, rowCount> series_;
};

} // namespace asserv::chart
