// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartmodel.h"

#include "ui/language.h"
#include "ui/chart/chartcolours.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace asserv::chart {

ChartModel::ChartModel()
{
    series_[rowIndex(Row::Setpoint)].title = translate("asserv::ChartModel", "consigne");
    series_[rowIndex(Row::Setpoint)].colour = setpointColour;
    series_[rowIndex(Row::Response)].title = translate("asserv::ChartModel", "Valeur sortie");
    series_[rowIndex(Row::Response)].colour = responseColour;
}

// Only the points go. Title, colour and active flag stay, as do the overlays and any fixed axis
// ends, so a new run is drawn in the view the user had set.
void ChartModel::clear(Row row)
{
    Series& s = series(row);
    s.xs.clear();
    s.ys.clear();
}

void ChartModel::setActive(Row row, bool active)
{
    series(row).active = active;
}

// Both vectors grow together, which keeps index i the same point in each. Non-finite values are
// stored too; the range methods skip them.
std::size_t ChartModel::addXY(Row row, double x, double y)
{
    Series& s = series(row);
    s.xs.push_back(x);
    s.ys.push_back(y);
    return s.xs.size() - 1;
}

// Counts the two series only, whereas the data ranges also take in active overlays.
int ChartModel::activeCount() const
{
    return static_cast<int>(std::count_if(series_.begin(), series_.end(),
                                          [](const Series& s) { return s.active; }));
}

Range ChartModel::dataLeftRange() const
{
    // Starting from minus infinity tells "no finite y" apart from a largest value of 0.
    double top = -std::numeric_limits<double>::infinity();
    forEachActive([&](const Series& s) {
        for (double y : s.ys)
            if (std::isfinite(y) && y > top)
                top = y;
    });
    if (!std::isfinite(top))
        return {0, 0};
    // The minimum is fixed at 0; a largest value below it would give
    // inverted ends, which are put back in order.
    return {std::min(0.0, top), std::max(0.0, top)};
}

// Every x is compared because points keep the order they were added in, so the first and last need
// not be the extremes.
Range ChartModel::dataBottomRange() const
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    forEachActive([&](const Series& s) {
        for (double x : s.xs) {
            if (!std::isfinite(x))
                continue;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    });
    // With no finite x, lo is still above hi and the test fails. A single point at 3 passes and
    // gives 3..3.
    if (!(lo <= hi))
        return {0, 0};
    return {lo, hi};
}

// A fixed view replaces both ends at once, so added points do not move the axis until it is reset.
Range ChartModel::leftRange() const
{
    return leftView.fixed ? *leftView.fixed : dataLeftRange();
}

Range ChartModel::bottomRange() const
{
    return bottomView.fixed ? *bottomView.fixed : dataBottomRange();
}

} // namespace asserv::chart
