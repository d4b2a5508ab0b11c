// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/runcomparison.h"

#include "ui/chart/chartcontextmenu.h"
#include "ui/chart/chartexport.h"
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

namespace asserv {

namespace {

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
    return study == StudyOrder::first ? QStringLiteral("tr/mn") : QStringLiteral("degrés");
}

} // namespace

RunComparison::RunComparison(MainWindow& window, QWidget* lastInTabOrder, std::string decimalSeparator)
    : QObject(&window), window_(window), separator_(std::move(decimalSeparator)),
      dialogs_(std::make_unique<StandardDialogs>()), lastFolder_(QDir::homePath())
{
    buildPage(StudyOrder::first, window.systeme1ordre, QRect(24, 290, 95, 20), QRect(122, 288, 70, 24));
    buildPage(StudyOrder::second, window.systeme2ordre, QRect(16, 286, 95, 20), QRect(114, 284, 70, 24));
    // After every control of the window in the tab order.
    QWidget* previous = lastInTabOrder;
    for (const Page& p : pages_)
        for (QWidget* w : {static_cast<QWidget*>(p.superposer), static_cast<QWidget*>(p.effacer)}) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
}

RunComparison::~RunComparison() = default;

void RunComparison::buildPage(StudyOrder study, QWidget* page, const QRect& checkBox, const QRect& button)
{
    Page& p = of(study);
    p.chart = window_.chartOf(study);
    const QString suffix = study == StudyOrder::first ? QString() : QStringLiteral("2");
    p.superposer = new QCheckBox(QStringLiteral("Superposer"), page);
    p.superposer->setObjectName("superposer" + suffix);
    p.superposer->setGeometry(checkBox);
    p.effacer = new QPushButton(QStringLiteral("Effacer"), page);
    p.effacer->setObjectName("effacer" + suffix);
    p.effacer->setGeometry(button);
    connect(p.superposer, &QCheckBox::toggled, p.chart, &ResponseChart::showKeptRuns);
    connect(p.effacer, &QPushButton::clicked, p.chart, &ResponseChart::clearKeptRuns);
    p.menu = new ChartContextMenu(p.chart, {[this, study] { copyImage(study); }, [this, study] { saveImage(study); },
                                            [this, study] { saveData(study); }, [this, study] { print(study); }});
}

void RunComparison::setDialogs(std::unique_ptr<ExportDialogs> dialogs)
{
    dialogs_ = std::move(dialogs);
}

void RunComparison::runStarting(StudyOrder study)
{
    Page& p = of(study);
    if (p.superposer->isChecked() && !p.finishedRun.isEmpty())
        p.chart->keepResponse(p.finishedRun, true);
    p.finishedRun.clear();
}

void RunComparison::runSucceeded(StudyOrder study)
{
    of(study).finishedRun = runLabel(study);
}

// At most two decimals, without trailing zeros, with the regional separator.
QString RunComparison::number(long double v) const
{
    QString s = QString::number(std::round(static_cast<double>(v) * 100) / 100, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s.replace('.', QString::fromStdString(separator_));
}

QString RunComparison::runLabel(StudyOrder study) const
{
    const Study& s = window_.study();
    // The sliders deliver τ from 1 to 5: its reciprocal is never 0.
    const auto tau = [this](long double reciprocal) {
        return reciprocal != 0 ? number(1 / reciprocal) : QStringLiteral("–");
    };
    if (study == StudyOrder::first)
        return QStringLiteral("K = %1 ; τ = %2 ; %3 tr/mn").arg(number(s.g), tau(s.t), number(s.j));
    return QStringLiteral("K = %1 ; ζ = %2 ; τ = %3 ; %4°").arg(number(s.g2), number(s.z2), tau(s.t2), number(s.j2));
}

QString RunComparison::proposedName(StudyOrder study) const
{
    const Study& s = window_.study();
    const auto tau = [this](long double r) { return r != 0 ? number(1 / r) : QStringLiteral("0"); };
    if (study == StudyOrder::first)
        return QStringLiteral("premier-ordre_K%1_tau%2_%3trmn").arg(number(s.g), tau(s.t), number(s.j));
    return QStringLiteral("second-ordre_K%1_zeta%2_tau%3_%4deg")
        .arg(number(s.g2), number(s.z2), tau(s.t2), number(s.j2));
}

QString RunComparison::askFileName(StudyOrder study, const QString& caption, const QString& suffix,
                                   const QString& filters)
{
    const QString proposed = QDir(lastFolder_).filePath(proposedName(study) + '.' + suffix);
    QString name = dialogs_->saveFileName(&window_, caption, proposed, filters);
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).suffix().isEmpty())
        name += '.' + suffix;
    lastFolder_ = QFileInfo(name).absolutePath();
    return name;
}

void RunComparison::report(const QString& failure)
{
    if (failure.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Enregistrement impossible"), failure, QMessageBox::Ok,
                    &window_);
    box.setObjectName("exportFailure");
    box.exec();
}

void RunComparison::copyImage(StudyOrder study)
{
    chart::copyChartImage(*of(study).chart);
}

void RunComparison::saveImage(StudyOrder study)
{
    const QString name = askFileName(study, QStringLiteral("Enregistrer l'image"), QStringLiteral("png"),
                                     QStringLiteral("Image PNG (*.png);;Image SVG (*.svg)"));
    if (!name.isEmpty())
        report(chart::saveChartImage(*of(study).chart, name));
}

void RunComparison::saveData(StudyOrder study)
{
    const QString name = askFileName(study, QStringLiteral("Enregistrer les données"), QStringLiteral("csv"),
                                     QStringLiteral("Données CSV (*.csv)"));
    if (!name.isEmpty())
        report(chart::saveChartCsv(of(study).chart->model(), unitOf(study), name));
}

void RunComparison::print(StudyOrder study)
{
    const Page& p = of(study);
    chart::PrintSheet sheet;
    sheet.heading = study == StudyOrder::first ? QStringLiteral("Système premier ordre : fréquence de rotation de l'hélice")
                                               : QStringLiteral("Système second ordre : angle de la lampe");
    sheet.lines << QStringLiteral("Paramètres : ") + (p.finishedRun.isEmpty() ? runLabel(study) : p.finishedRun);
    for (const chart::Series& kept : p.chart->model().overlays)
        if (kept.active)
            sheet.lines << QStringLiteral("Tracé conservé : ") + kept.title;
    if (extraPrintLines)
        sheet.lines << extraPrintLines(study);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(proposedName(study)); // the name a PDF file is proposed under
    if (!dialogs_->setUpPrinter(&window_, printer))
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        lastFolder_ = QFileInfo(printer.outputFileName()).absolutePath();
    report(chart::printChart(*p.chart, sheet, printer));
}

} // namespace asserv
