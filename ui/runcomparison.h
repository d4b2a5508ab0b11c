// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comparing runs and taking them out of the window. On each study page a
// check box "Superposer" keeps the earlier runs of its chart on it (up to
// five, each labelled with its parameters: "K = 0,5 ; τ = 2 ; 1000 tr/mn",
// "K = 1 ; ζ = 0,33 ; τ = 1 ; 90°") and a button "Effacer" removes them. The
// charts' context menus copy, save (PNG, SVG, CSV) and print the chart; the
// file dialogs remember the last folder for the session and propose a name
// made of the study and its parameters.
#include "core/studywindow.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>

class MainWindow;
class QCheckBox;
class QPrinter;
class QPushButton;
class QWidget;

namespace asserv {

class ChartContextMenu;
class ResponseChart;

// The dialogs the exports ask through; tests put their own in place.
class ExportDialogs {
public:
    virtual ~ExportDialogs() = default;
    // The name of the file to write, or empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                 const QString& filters) = 0;
    // Lets the user set the printer up; false when cancelled.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

class RunComparison : public QObject {
    Q_OBJECT
public:
    // Adds the controls to the window's study pages, in its tab order after
    // lastInTabOrder, the last of the window's other controls;
    // decimalSeparator is the one of the regional settings.
    RunComparison(MainWindow& window, QWidget* lastInTabOrder, std::string decimalSeparator);
    ~RunComparison() override;

    void setDialogs(std::unique_ptr<ExportDialogs> dialogs);

    // A run of the study starts: with "Superposer" on, the run on its chart,
    // if it ended without error, becomes a kept run.
    void runStarting(StudyOrder study);
    // The run has ended without error.
    void runSucceeded(StudyOrder study);

    QCheckBox* superposer(StudyOrder study) const { return of(study).superposer; }
    QPushButton* effacer(StudyOrder study) const { return of(study).effacer; }
    ChartContextMenu* contextMenu(StudyOrder study) const { return of(study).menu; }

    // The legend label of a run with the study's present parameters.
    QString runLabel(StudyOrder study) const;
    // The file name proposed for a chart's image or data (without folder
    // and suffix).
    QString proposedName(StudyOrder study) const;
    QString lastFolder() const { return lastFolder_; }

    // The context-menu entries.
    void copyImage(StudyOrder study);
    void saveImage(StudyOrder study);
    void saveData(StudyOrder study);
    void print(StudyOrder study);

    // Further lines printed under the chart (a table of values, say).
    std::function<QStringList(StudyOrder)> extraPrintLines;

private:
    struct Page {
        ResponseChart* chart = nullptr;
        QCheckBox* superposer = nullptr;
        QPushButton* effacer = nullptr;
        ChartContextMenu* menu = nullptr;
        // The label of the run on the chart, set when it ended without error.
        QString finishedRun;
    };
    Page& of(StudyOrder study) { return pages_[study == StudyOrder::first ? 0 : 1]; }
    const Page& of(StudyOrder study) const { return pages_[study == StudyOrder::first ? 0 : 1]; }
    void buildPage(StudyOrder study, QWidget* page, const QRect& checkBox, const QRect& button);
    QString number(long double v) const;
    // Asks for a file name in the last folder; empty when cancelled.
    QString askFileName(StudyOrder study, const QString& caption, const QString& suffix, const QString& filters);
    void report(const QString& failure);

    MainWindow& window_;
    std::string separator_;
    std::array<Page, 2> pages_;
    std::unique_ptr<ExportDialogs> dialogs_;
    QString lastFolder_;
};

} // namespace asserv
