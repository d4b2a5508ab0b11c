// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Mesure…" button of a study page and the window it opens, built at
// its first use: a click, a file dropped on the main window or given on
// the command line.
#include "core/studywindow.h"
#include "ui/measure/measurewindow.h"
#include "ui/windowopener.h"

namespace asserv {

class MeasureOpener : public WindowOpener<MeasureWindow> {
public:
    // windowParent: the main window; decimalPoint: the regional settings'
    // separator.
    MeasureOpener(QAbstractButton* button, StudyOrder order, QWidget* windowParent,
                  QChar decimalPoint = QLatin1Char(','));

    // Given to the window when it is built (and to the built one).
    void setCorrectionHandler(MeasureWindow::CorrectionHandler handler);
    // Opens the window with that recording; false when it could not be
    // read (the window then says why).
    bool openFile(const QString& path);

private:
    MeasureWindow::CorrectionHandler correctionHandler_;
};

} // namespace asserv
