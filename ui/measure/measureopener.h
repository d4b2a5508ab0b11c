// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Mesure…" button of a study page and the window it opens: the window
// is built at its first use (a click, a file dropped on the main window or
// given on the command line; nothing of it exists before, so the program
// starts as fast as without it), opened again it is raised.
#include "core/studywindow.h"
#include "ui/measure/measurewindow.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace asserv {

class MeasureOpener : public QObject {
    Q_OBJECT
public:
    // windowParent: the main window (the measurement window is a window of
    // its own); decimalPoint: the regional settings' separator.
    MeasureOpener(QAbstractButton* button, StudyOrder order, QWidget* windowParent,
                  QChar decimalPoint = QLatin1Char(','));

    // The window, once built.
    MeasureWindow* window() const { return window_; }
    // Given to the window when it is built (and to the built one).
    void setCorrectionHandler(MeasureWindow::CorrectionHandler handler);

public slots:
    // Builds the window the first time, then shows and raises it.
    void open();
    // Opens the window with that recording; false when it could not be
    // read (the window then says why).
    bool openFile(const QString& path);

private:
    StudyOrder order_;
    QWidget* windowParent_;
    QChar decimalPoint_;
    MeasureWindow::CorrectionHandler correctionHandler_;
    QPointer<MeasureWindow> window_;
};

} // namespace asserv
