// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Correction…" button of a study page and the window it opens: the
// window is built at the first click (nothing of it exists before, so the
// program starts as fast as without it), opened again it is raised, and it
// follows the page's parameters while it is shown.
#include "core/studywindow.h"
#include "ui/correction/correctionwindow.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace asserv {

class Study;

class CorrectionOpener : public QObject {
    Q_OBJECT
public:
    // windowParent: the main window (the correction window is a window of
    // its own); decimalPoint: the regional settings' separator.
    CorrectionOpener(QAbstractButton* button, const Study& study, StudyOrder order, QWidget* windowParent,
                     QChar decimalPoint = QLatin1Char(','));

    // The window, once built.
    CorrectionWindow* window() const { return window_; }

public slots:
    // Builds the window the first time, then shows and raises it.
    void open();
    // The page's parameters changed: an open window redraws.
    void parametersChanged();

private:
    const Study& study_;
    StudyOrder order_;
    QWidget* windowParent_;
    QChar decimalPoint_;
    QPointer<CorrectionWindow> window_;
};

} // namespace asserv
