// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context menu of a response chart, opened by a right click without
// movement (a right drag still pans), or by the Menu key or Shift+F10 while
// the chart has the focus. Its entries call what the window provides:
// "Copier l'image", "Enregistrer l'image…", "Enregistrer les données…"
// (only when the chart holds a run) and "Imprimer…".
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

namespace asserv {

class ResponseChart;

class ChartContextMenu : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> copyImage;
        std::function<void()> saveImage;
        std::function<void()> saveData;
        std::function<void()> print;
    };

    // Gives the chart the focus on a click, so that the keys reach it.
    ChartContextMenu(ResponseChart* chart, Actions actions);
    ~ChartContextMenu() override;

    // The menu last opened, while it exists.
    QMenu* menu() const { return menu_; }
    // Opens the menu at a place of the chart.
    void open(QPoint at);

private:
    ResponseChart* chart_;
    Actions actions_;
    QPointer<QMenu> menu_;
};

} // namespace asserv
