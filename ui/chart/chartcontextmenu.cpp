// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartcontextmenu.h"

#include "ui/chart/responsechart.h"

#include <QMenu>

namespace asserv {

// Answers the chart's menu requests with a popup menu built anew each time, so its entries reflect
// what the model holds at that moment. Choosing an entry runs the callback handed over at
// construction, and an empty callback does nothing. The chart is this object's QObject parent.
ChartContextMenu::ChartContextMenu(ResponseChart* chart, Actions actions)
    : QObject(chart), chart_(chart), actions_(std::move(actions))
{
    if (chart_->focusPolicy() == Qt::NoFocus)
        chart_->setFocusPolicy(Qt::ClickFocus);
    connect(chart_, &ResponseChart::menuRequested, this, &ChartContextMenu::open);
}

ChartContextMenu::~ChartContextMenu()
{
    // The menu is a child of the chart, not of this object, so it has to be deleted here.
    delete menu_;
}

void ChartContextMenu::open(QPoint at)
{
    delete menu_;
    menu_ = new QMenu(chart_);
    menu_->setObjectName("chartMenu");
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this](const QString& text, const std::function<void()>& action) {
        // Queued, so that the menu is closed before a dialog opens.
        connect(menu_->addAction(text), &QAction::triggered, this,
                [action] { if (action) action(); }, Qt::QueuedConnection);
    };
    add(tr("Copier l'image"), actions_.copyImage);
    add(tr("Enregistrer l'image…"), actions_.saveImage);
    const chart::ChartModel& m = chart_->model();
    if (m.series(chart::Row::Setpoint).size() > 0 || m.series(chart::Row::Response).size() > 0)
        add(tr("Enregistrer les données…"), actions_.saveData);
    add(tr("Imprimer…"), actions_.print);
    menu_->popup(chart_->mapToGlobal(at));
}

} // namespace asserv
