// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One view of the analysis window: a view of the plot kit that reads the
// study's parameters.
#include "ui/plotkit/plotview.h"

#include "core/studywindow.h"

namespace asserv {

class Study;

class AnalysisView : public PlotView {
    Q_OBJECT
public:
    using PlotView::PlotView;

    // Reads the study's parameters and redraws.
    virtual void refresh(const Study& study) = 0;
};

} // namespace asserv
