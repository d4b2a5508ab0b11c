// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Analyse…" button of a study page and the window it opens, built at
// the first click; it follows the page's parameters while it is shown.
#include "core/studywindow.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/windowopener.h"

namespace asserv {

class Study;

class AnalysisOpener : public WindowOpener<AnalysisWindow> {
public:
    // windowParent: the main window; decimalPoint: the regional settings'
    // separator.
    AnalysisOpener(QAbstractButton* button, const Study& study, StudyOrder order, QWidget* windowParent,
                   QChar decimalPoint = QLatin1Char(','));

    // The page's parameters changed: an open window redraws.
    void parametersChanged();
};

} // namespace asserv
