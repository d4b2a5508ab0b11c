// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotkit/exportmenu.h"

#include "ui/language.h"
#include "ui/plotkit/plotview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace asserv {

// Carries out the copy, save and print requests of the views given to serve. A save asks for a
// file name, then the view writes the file and returns a message, which report shows unless it is
// empty; printing does the same with a print dialog in place of the file name. The proposed folder
// is shared by the views served and starts at the home folder.
ExportMenus::ExportMenus(QWidget* window) : QObject(window), window_(window), lastFolder_(QDir::homePath()) {}

QString ExportMenus::ask(PlotView* view, const QString& caption, const QString& extension, const QString& filters)
{
    const QString proposed = QDir(lastFolder_).filePath(view->fileStem() + '.' + extension);
    const QString name = QFileDialog::getSaveFileName(window_, caption, proposed, filters);
    // A cancelled dialog returns an empty name: the folder stays as it was and the caller writes
    // nothing.
    if (!name.isEmpty()) lastFolder_ = QFileInfo(name).absolutePath();
    return name;
}

void ExportMenus::report(const QString& failure)
{
    if (failure.isEmpty()) return;
    QMessageBox box(QMessageBox::Warning, translate("asserv::Plot", "Enregistrement impossible"), failure,
                    QMessageBox::Ok, window_);
    box.setObjectName("exportFailure");
    box.exec();
}

void ExportMenus::serve(PlotView* view)
{
    // With this as the context, the connections end with either object, so the lambdas do not run
    // on a pointer to one that is gone.
    connect(view, &PlotView::copyRequested, this, [view] { view->copyImage(); });
    connect(view, &PlotView::saveImageRequested, this, [this, view] {
        const QString name = ask(view, translate("asserv::Plot", "Enregistrer l'image"), QStringLiteral("png"),
                                 translate("asserv::Plot", "Image PNG (*.png);;Image SVG (*.svg)"));
        if (!name.isEmpty()) report(view->saveImage(name));
    });
    connect(view, &PlotView::saveDataRequested, this, [this, view] {
        const QString name = ask(view, translate("asserv::Plot", "Enregistrer les données"), QStringLiteral("csv"),
                                 translate("asserv::Plot", "Données CSV (*.csv)"));
        if (!name.isEmpty()) report(view->saveData(name));
    });
    connect(view, &PlotView::printRequested, this, [this, view] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(view->fileStem());
        QPrintDialog dialog(&printer, window_);
        // Cancelling is not a failure, so nothing is reported.
        if (dialog.exec() != QDialog::Accepted) return;
        report(view->print(printer));
    });
}

} // namespace asserv
