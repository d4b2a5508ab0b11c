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
#include <memory>
#include <string>

class QCheckBox;
class QPrinter;
class QPushButton;
class QWidget;

namespace asserv {

class ChartContextMenu;
class ResponseChart;
class StudyPage;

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
    // Works the "Superposer" and "Effacer" of the two study pages and the
    // context menus of their charts; the dialogs and reports open over
    // dialogParent. The labels use the pages' decimal separator.
    RunComparison(StudyPage& firstOrder, StudyPage& secondOrder, QWidget* dialogParent);
    ~RunComparison() override;

    void setDialogs(std::unique_ptr<ExportDialogs> dialogs);

    // A run of the study starts: with "Superposer" on, the run on its chart,
    // if it ended without error, becomes a kept run.
    void runStarting(StudyOrder study);
    // The run has ended without error.
    void runSucceeded(StudyOrder study);

    QCheckBox* superposer(StudyOrder study) const;
    QPushButton* effacer(StudyOrder study) const;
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

private:
    struct Page {
        StudyPage* page = nullptr;
        ResponseChart* chart = nullptr;
        ChartContextMenu* menu = nullptr;
        // The label of the run on the chart, set when it ended without error.
        QString finishedRun;
    };
    Page& of(StudyOrder study) { return pages_[study == StudyOrder::first ? 0 : 1]; }
    const Page& of(StudyOrder study) const { return pages_[study == StudyOrder::first ? 0 : 1]; }
    void bindPage(StudyOrder study, StudyPage& page);
    QString number(long double v) const;
    // Asks for a file name in the last folder; empty when cancelled.
    QString askFileName(StudyOrder study, const QString& caption, const QString& suffix, const QString& filters);
    void report(const QString& failure);

    QWidget* dialogParent_;
    std::string separator_;
    std::array<Page, 2> pages_;
    std::unique_ptr<ExportDialogs> dialogs_;
    QString lastFolder_;
};

} // namespace asserv
