// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysisopener.h"

#include "ui/analysis/analysiswindow.h"

#include <QAbstractButton>

namespace asserv {

// Puts off building the analysis window until its button is clicked, then reuses it; parameter
// changes are passed on once it exists. The opener is the button's child, so it is destroyed with
// it.
AnalysisOpener::AnalysisOpener(QAbstractButton* button, const Study& study, StudyOrder order, QWidget* windowParent,
                               QChar decimalPoint)
    : QObject(button), study_(study), order_(order), windowParent_(windowParent), decimalPoint_(decimalPoint)
{
    connect(button, &QAbstractButton::clicked, this, &AnalysisOpener::open);
}

void AnalysisOpener::open()
{
    // The QPointer turns null if the window is destroyed, and the next click then builds another.
    if (!window_) window_ = new AnalysisWindow(study_, order_, windowParent_, decimalPoint_);
    window_->open();
}

void AnalysisOpener::parametersChanged()
{
    if (window_) window_->refresh();
}

} // namespace asserv
