// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tabcontrol.h"

#include "ui/tabpress.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVector>

namespace asserv {

namespace {

// Tabs of the widths the layout is made for, whatever the style's font.
class FixedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    QVector<int> widths;

    QSize tabSizeHint(int index) const override
    {
        const int w = index < widths.size() ? widths[index] : QTabBar::tabSizeHint(index).width();
        return {w, TabControl::kTabHeight};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTabBar::mouseDoubleClickEvent(event);
        selectPressedTab(this, event);
    }
};

} // namespace

TabControl::TabControl(QWidget* parent) : QWidget(parent)
{
    auto* bar = new FixedTabBar(this);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideNone);
    bar->setFocusPolicy(Qt::StrongFocus); // a click on a tab focuses the strip, and Tab reaches it
    // The strip never scrolls; its hidden scroll buttons are still named,
    // in the program's language, for assistive technologies.
    const std::pair<const char*, QString> scrollButtons[] = {
        {"ScrollLeftButton", tr("Onglets précédents")},
        {"ScrollRightButton", tr("Onglets suivants")}};
    for (const auto& [objectName, name] : scrollButtons)
        if (auto* button = bar->findChild<QToolButton*>(QLatin1String(objectName))) button->setAccessibleName(name);
    bar_ = bar;
    pages_ = new QStackedWidget(this);
    connect(bar_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TabControl::addPage(const QString& text, int tabWidth, const QString& objectName)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    addPage(page, text, tabWidth);
    return page;
}

void TabControl::addPage(QWidget* page, const QString& text, int tabWidth)
{
    static_cast<FixedTabBar*>(bar_)->widths.push_back(tabWidth);
    pages_->addWidget(page);
    bar_->addTab(text);
    fitTabFont();
    resizeEvent(nullptr);
}

// The tabs keep their widths; their text takes the largest font size (at
// most the window's) with which every label fits inside its tab.
void TabControl::fitTabFont()
{
    const auto* bar = static_cast<FixedTabBar*>(bar_);
    const int padding = bar_->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar_) + 4;
    QFont font = this->font();
    int pixels = QFontInfo(font).pixelSize();
    for (; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (int i = 0; i < bar_->count(); ++i)
            fits = fits && metrics.horizontalAdvance(bar_->tabText(i)) + padding <= bar->widths.value(i);
        if (fits) break;
    }
    font.setPixelSize(pixels);
    bar_->setFont(font);
}

QWidget* TabControl::page(int index) const { return pages_->widget(index); }
int TabControl::count() const { return pages_->count(); }
int TabControl::currentIndex() const { return bar_->currentIndex(); }
void TabControl::setCurrentIndex(int index) { bar_->setCurrentIndex(index); }

void TabControl::resizeEvent(QResizeEvent*)
{
    int stripWidth = 0;
    for (int i = 0; i < bar_->count(); ++i) stripWidth += static_cast<FixedTabBar*>(bar_)->tabSizeHint(i).width();
    bar_->setGeometry(0, 0, std::max(stripWidth, 1), kTabHeight);
    pages_->setGeometry(0, kTabHeight, width(), std::max(height() - kTabHeight, 0));
}

} // namespace asserv
