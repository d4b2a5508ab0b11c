// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every press of the left button on a tab selects it. A press on the spot
// of the previous one, within the double-click interval, comes as a double
// click, which QTabBar takes for a press that selects nothing: a tab
// clicked, the page changed with the keys (Left, Home) and the same tab
// clicked again at once would not show its page. The main window's strips
// and the tabs of the windows opened from the pages all select on it.
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTabBar>

namespace asserv {

// The tab under a double click's press, selected.
inline void selectPressedTab(QTabBar* bar, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const int index = bar->tabAt(event->position().toPoint());
    if (index >= 0 && bar->isTabEnabled(index)) bar->setCurrentIndex(index);
}

// For a QTabWidget's own bar, which cannot be replaced by a subclass.
inline void selectTabOnEveryPress(QTabBar* bar)
{
    class Filter : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Selected before the bar handles the double click (its signal).
            if (event->type() == QEvent::MouseButtonDblClick)
                selectPressedTab(static_cast<QTabBar*>(watched), static_cast<QMouseEvent*>(event));
            return false;
        }
    };
    bar->installEventFilter(new Filter(bar));
}

} // namespace asserv
