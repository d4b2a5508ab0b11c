// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/runcomparison.h"

#include "ui/chart/chartcontextmenu.h"
#include "ui/chart/chartexport.h"
#include "ui/chart/responsechart.h"
#include "ui/studypage.h"
#include "ui/uitext.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>


namespace asserv {

namespace {

// Links each study page's run signals to the runs kept on its chart, and carries out the chart's
// export commands. A run that finishes leaves its label in the page's finishedRun. The next start
// keeps the drawn curve under that label if the box is checked, then empties it, so a run that
// never reports its end is not kept later. The saves and printing ask through an ExportDialogs
// object, Qt's standard dialogs by default, and share one remembered folder; they pass a failure
// text to report, where empty means success.
class StandardDialogs : public ExportDialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filters) override
    {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filters);
    }
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

QString unitOf(StudyOrder study)
{
    return unitQString(unitText(study == StudyOrder::first ? Unit::speed : Unit::angle));
}

} // namespace

// Both studies' labels use the separator of the first-order page. The dialog parent is also the
// QObject parent and so deletes this object; the pages are held as plain pointers and must outlive
// its use of them.
RunComparison::RunComparison(StudyPage& firstOrder, StudyPage& secondOrder, QWidget* dialogParent)
    : QObject(dialogParent), dialogParent_(dialogParent), separator_(firstOrder.decimalSeparator()),
      dialogs_(std::make_unique<StandardDialogs>()), lastFolder_(QDir::homePath())
{
    bindPage(StudyOrder::first, firstOrder);
    bindPage(StudyOrder::second, secondOrder);
}

RunComparison::~RunComparison() = default;

// Meant to be called once per study: a second call would double the connections. The lambdas take
// study by value because they run long after this method has returned.
void RunComparison::bindPage(StudyOrder study, StudyPage& page)
{
    Page& p = of(study);
    p.page = &page;
    p.chart = page.chart();
    connect(page.superposer(), &QCheckBox::toggled, p.chart, &ResponseChart::showKeptRuns);
    connect(page.effacer(), &QPushButton::clicked, p.chart, &ResponseChart::clearKeptRuns);
    connect(&page, &StudyPage::runStarting, this, [this, study] { runStarting(study); });
    connect(&page, &StudyPage::runFinished, this, [this, study] { runSucceeded(study); });
    // The four actions are matched by position: copy, save image, save data, print.
    p.menu = new ChartContextMenu(p.chart, {[this, study] { copyImage(study); }, [this, study] { saveImage(study); },
                                            [this, study] { saveData(study); }, [this, study] { print(study); }});
}

QCheckBox* RunComparison::superposer(StudyOrder study) const { return of(study).page->superposer(); }
QPushButton* RunComparison::effacer(StudyOrder study) const { return of(study).page->effacer(); }

void RunComparison::setDialogs(std::unique_ptr<ExportDialogs> dialogs)
{
    dialogs_ = std::move(dialogs);
}

// Has to run while the chart still holds the previous curve, since that curve is what gets kept.
void RunComparison::runStarting(StudyOrder study)
{
    Page& p = of(study);
    if (p.page->superposer()->isChecked() && !p.finishedRun.isEmpty())
        p.chart->keepResponse(p.finishedRun, true);
    // Emptied even with the box unchecked; otherwise a run that fails would later be kept under
    // the label of the run before it.
    p.finishedRun.clear();
}

void RunComparison::runSucceeded(StudyOrder study)
{
    // The text is fixed now, because runLabel reads the study's live parameters and these may
    // change before the label is used.
    of(study).finishedRun = runLabel(study);
}

// At most two decimals, without trailing zeros, with the regional separator.
QString RunComparison::number(long double v) const
{
    return numberQString(v, NumberStyle::twoDecimals, separator_);
}

QString RunComparison::runLabel(StudyOrder study) const
{
    const Study& s = of(study).page->study();
    // The sliders deliver τ from 1 to 5: its reciprocal is never 0.
    const auto tau = [this](long double reciprocal) {
        // The study stores 1/τ, so a stored 0.5 is shown as 2. The test keeps a zero from being
        // divided by.
        return reciprocal != 0 ? number(1 / reciprocal) : QStringLiteral("–");
    };
    if (study == StudyOrder::first)
        return tr("K = %1 ; τ = %2 ; %3 tr/mn").arg(number(s.g), tau(s.t), number(s.j));
    return QStringLiteral("K = %1 ; ζ = %2 ; τ = %3 ; %4°").arg(number(s.g2), number(s.z2), tau(s.t2), number(s.j2));
}

// Same values as runLabel in a form fit for a file name: no spaces, semicolons or Greek letters.
// With a comma separator, K = 0.5, τ = 2 and 1000 tr/mn give premier-ordre_K0,5_tau2_1000trmn.
QString RunComparison::proposedName(StudyOrder study) const
{
    const Study& s = of(study).page->study();
    const auto tau = [this](long double r) { return r != 0 ? number(1 / r) : QStringLiteral("0"); };
    if (study == StudyOrder::first)
        return tr("premier-ordre_K%1_tau%2_%3trmn").arg(number(s.g), tau(s.t), number(s.j));
    return tr("second-ordre_K%1_zeta%2_tau%3_%4deg")
        .arg(number(s.g2), number(s.z2), tau(s.t2), number(s.j2));
}

QString RunComparison::askFileName(StudyOrder study, const QString& caption, const QString& suffix,
                                   const QString& filters)
{
    const QString proposed = QDir(lastFolder_).filePath(proposedName(study) + '.' + suffix);
    QString name = dialogs_->saveFileName(dialogParent_, caption, proposed, filters);
    // Cancelling leaves the remembered folder as it was.
    if (name.isEmpty())
        return {};
    // A name typed without a suffix gets the default one: "essai" becomes "essai.png" for an
    // image.
    if (QFileInfo(name).suffix().isEmpty())
        name += '.' + suffix;
    lastFolder_ = QFileInfo(name).absolutePath();
    return name;
}

void RunComparison::report(const QString& failure)
{
    if (failure.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, tr("Enregistrement impossible"), failure, QMessageBox::Ok,
                    dialogParent_);
    box.setObjectName("exportFailure");
    box.exec();
}

void RunComparison::copyImage(StudyOrder study)
{
    chart::copyChartImage(*of(study).chart);
}

void RunComparison::saveImage(StudyOrder study)
{
    const QString name = askFileName(study, tr("Enregistrer l'image"), QStringLiteral("png"),
                                     tr("Image PNG (*.png);;Image SVG (*.svg)"));
    if (!name.isEmpty())
        report(chart::saveChartImage(*of(study).chart, name));
}

void RunComparison::saveData(StudyOrder study)
{
    const QString name = askFileName(study, tr("Enregistrer les données"), QStringLiteral("csv"),
                                     tr("Données CSV (*.csv)"));
    if (!name.isEmpty())
        report(chart::saveChartCsv(of(study).chart->model(), unitOf(study), name));
}

void RunComparison::print(StudyOrder study)
{
    const Page& p = of(study);
    chart::PrintSheet sheet;
    sheet.heading = study == StudyOrder::first ? tr("Système premier ordre : fréquence de rotation de l'hélice")
                                               : tr("Système second ordre : angle de la lampe");
    // While a run is going on, or after one that failed, finishedRun is empty and the study's
    // present parameters are printed instead.
    sheet.lines << tr("Paramètres : ") + (p.finishedRun.isEmpty() ? runLabel(study) : p.finishedRun);
    for (const chart::Series& kept : p.chart->model().overlays)
        if (kept.active)
            sheet.lines << tr("Tracé conservé : ") + kept.title;
    // The table of values under the chart while its "Repères" are shown.
    sheet.lines << p.page->shownValues();

    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so the user starts from landscape and can still change it.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(proposedName(study)); // the name a PDF file is proposed under
    if (!dialogs_->setUpPrinter(dialogParent_, printer))
        return;
    // Only printing to a PDF file updates the shared folder; a paper printer has no file to take
    // it from.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        lastFolder_ = QFileInfo(printer.outputFileName()).absolutePath();
    report(chart::printChart(*p.chart, sheet, printer));
}

} // namespace asserv
