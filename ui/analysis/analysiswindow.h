// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analysis window of a study: a separate, non-modal, resizable window
// with the study's poles, its Bode diagram and its reduced charts, each in
// a tab, following the study's parameters live. It reads the parameters
// from the study and needs only to be told when they change.
#include "core/studywindow.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace asserv {

class AnalysisView;
class Study;

class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 900;
    static constexpr int kDefaultHeight = 650;

    // parent: the main window (the analysis window stays a window of its own);
    // decimalPoint: the regional settings' separator, for every analysis window.
    AnalysisWindow(const Study& study, StudyOrder order, QWidget* parent = nullptr, QChar decimalPoint = QLatin1Char(','));

    // Opens the window, or raises it when it is already open.
    void open();

    StudyOrder order() const { return order_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* parametersLine() const { return parameters_; }
    QPushButton* closeButton() const { return closeButton_; }
    // The views in tab order: poles, Bode, reduced charts.
    const std::vector<AnalysisView*>& views() const { return views_; }

public slots:
    // Reads the parameters again and redraws the views (connect the page's
    // change signal here). Does nothing while the window is hidden; it
    // reads them when shown.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Study& study_;
    StudyOrder order_;
    QLabel* parameters_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    std::vector<AnalysisView*> views_;
};

} // namespace asserv
