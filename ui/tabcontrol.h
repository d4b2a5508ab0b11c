// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tab control laid out in exact pixels: a strip of tabs 24 pixels high
// across the top, each tab as wide as given, and the pages' content area
// under it. Pressing a tab (a double click's second press too), or
// Left/Right on a focused tab, selects a page at once.
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace asserv {

class TabControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabHeight = 24;

    explicit TabControl(QWidget* parent = nullptr);

    // Adds a page with its tab; returns the page, whose children are placed
    // relative to the content area.
    QWidget* addPage(const QString& text, int tabWidth, const QString& objectName);
    // Adds a page made elsewhere (a study page, named already), with its tab.
    void addPage(QWidget* page, const QString& text, int tabWidth);
    QWidget* page(int index) const;
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar* tabBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void fitTabFont();

    QTabBar* bar_;
    QStackedWidget* pages_;
};

} // namespace asserv
