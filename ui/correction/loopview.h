// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One view of the correction window: a view of the plot kit that draws the
// corrected loop C(p)·G(p) it is given.
#include "ui/plotkit/plotview.h"

#include "core/loop/loop.h"

namespace asserv {

class LoopView : public PlotView {
    Q_OBJECT
public:
    // The smallest plot area of the window's charts: five ticks a side
    // with their labels read. The window's tabs scroll below it.
    static constexpr QSize kMinimumPlot{200, 120};

    LoopView(const QString& name, QWidget* parent = nullptr) : PlotView(name, parent) { setMinimumPlotSize(kMinimumPlot); }

    // Draws the loop (process and corrector as the window holds them).
    // A loop the view cannot draw is said in the view (showMessage).
    virtual void refresh(const loop::Loop& loop) = 0;
};

} // namespace asserv
