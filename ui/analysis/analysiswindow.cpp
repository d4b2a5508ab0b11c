// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysiswindow.h"

#include "ui/language.h"
#include "ui/tabpress.h"
#include "ui/analysis/analysisviews.h"
#include "ui/plotkit/exportmenu.h"

#include "core/floaterror.h"
#include "core/study.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace asserv {

// Builds a study's analysis window and keeps it in step with that study. The constructor stacks a
// bold parameters line, the tabbed views and a close button; the study is held by reference, so it
// must outlive the window. Showing the window leads to refresh(), which rereads the study,
// rewrites the parameters line and has each view redraw itself. Closing only hides the window, so
// open() can bring the same one back.
AnalysisWindow::AnalysisWindow(const Study& study, StudyOrder order, QWidget* parent, QChar decimalPoint)
    : QWidget(parent, Qt::Window), study_(study), order_(order)
{
    setShownDecimalPoint(decimalPoint);
    const bool first = order == StudyOrder::first;
    setObjectName(first ? "analyseFirstOrder" : "analyseSecondOrder");
    setWindowTitle(first ? translate("asserv::Analysis", "Analyse du système premier ordre")
                         : translate("asserv::Analysis", "Analyse du système second ordre"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(520, 420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    parameters_ = new QLabel(this);
    parameters_->setObjectName("analysisParameters");
    parameters_->setWordWrap(true);
    QFont bold = parameters_->font();
    bold.setBold(true);
    parameters_->setFont(bold);
    layout->addWidget(parameters_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("analysisTabs");
    selectTabOnEveryPress(tabs_->tabBar()); // a quick second press on a tab selects it too
    tabs_->setAccessibleName(translate("asserv::Analysis", "Vues de l'analyse"));
    layout->addWidget(tabs_, 1);

    // The views go into views_ in the same order as their tabs, since callers use one index for
    // both. The tab widget owns them; views_ only points to them.
    views_.push_back(new PolesView(order, tabs_));
    tabs_->addTab(views_.back(), translate("asserv::Analysis", "Pôles"));
    views_.push_back(new BodeView(order, tabs_));
    tabs_->addTab(views_.back(), translate("asserv::Analysis", "Bode"));
    if (first) {
        views_.push_back(new NormalisedResponseView(tabs_));
        tabs_->addTab(views_.back(), translate("asserv::Analysis", "Réponse réduite"));
    } else {
        views_.push_back(new ReducedChartsView(tabs_));
        tabs_->addTab(views_.back(), translate("asserv::Analysis", "Abaques"));
    }
    // Runs once views_ is complete, because a view added after this loop would get no export menu.
    auto* menus = new ExportMenus(this);
    for (AnalysisView* v : views_) menus->serve(v);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    closeButton_ = new QPushButton(translate("asserv::Analysis", "Fermer"), this);
    closeButton_->setObjectName("analysisClose");
    closeButton_->setAccessibleName(translate("asserv::Analysis", "Fermer la fenêtre d'analyse"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
}

void AnalysisWindow::open()
{
    // Clears only the minimised bit, so a window that was maximised comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AnalysisWindow::refresh()
{
    // Changes skipped here are not lost: showEvent() calls this again when the window reappears.
    if (!isVisible()) return;
    const AnalysisParameters p = AnalysisParameters::of(study_, order_);
    const QString line = parametersText(p);
    if (parameters_->text() != line) parameters_->setText(line);
    for (AnalysisView* v : views_) {
        // The try sits inside the loop so that a view whose calculation fails does not keep the
        // later ones from refreshing.
        try {
            v->refresh(study_);
        } catch (const FloatError& e) {
            // Parameters no view foresees: said in the view, never a blank.
            v->showMessage(translate("asserv::Analysis", "Calcul impossible pour ces paramètres : %1.").arg(coreMessage(e.what())));
        }
    }
}

void AnalysisWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt already counts the widget as visible when this event arrives, so the guard in refresh()
    // lets the call through.
    refresh();
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier, such as Shift+Escape, goes on to QWidget like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace asserv
