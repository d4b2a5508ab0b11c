// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: the tab order, the charts' focus, the start buttons and the
// focus after a run. The main window driven through its real widgets with
// real mouse and key events, delivered through the window as the platform
// would deliver them.
#include "core/studywindow.h"
#include "scene/node.h"
#include "scene/scene.h"
#include "ui/errorreport.h"
#include "ui/chart/responsechart.h"
#include "shownwindow.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

using Row = asserv::ResponseChart::Row;

class WindowKeyboardTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // Tab goes round the shown controls: the tab strips, the page's own
    // controls in their order with the chart in its place, the scene bar,
    // then the controls added to the page.
    void tabChainReachesStripsAndCharts_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("presentation") << 0 << QStringList{"pageTabs", "chainTabs", "rotationsousmarin", "inclinaisonlampe"};
        QTest::newRow("first order") << 1
                                     << QStringList{"pageTabs", "gain", "tau", "valeurtau", "valeurgain", "Chart1",
                                                    "vitesseangulaire", "tracer", "valeurvitesseangulaire",
                                                    "frequencefinale", "rotationsousmarin", "inclinaisonlampe",
                                                    "reperes", "superposer", "effacer", "boutonexercice", "boutonanalyse",
                                                    "boutoncorrection", "boutonmesure"};
        QTest::newRow("second order") << 2
                                      << QStringList{"pageTabs", "Chart2", "gain2", "tau2", "valeurtau2", "valeurgain2",
                                                     "coefamor", "valeurcoefamor", "tracer2", "valeurvitesseangulaire2",
                                                     "vitesseangulaire2", "valeuranglefinal", "rotationsousmarin",
                                                     "inclinaisonlampe", "reperes2", "superposer2", "effacer2",
                                                     "boutonexercice2", "boutonanalyse2", "boutoncorrection2", "boutonmesure2"};
    }

    void tabChainReachesStripsAndCharts()
    {
        QFETCH(int, page);
        QFETCH(QStringList, stops);
        clickTab(form->pageTabs(), page);
        QStringList visited;
        for (int i = 0; i <= stops.size(); ++i) {
            visited << focusName();
            QTest::keyClick(handle(), Qt::Key_Tab);
        }
        QCOMPARE(visited, stops + QStringList{"pageTabs"});
    }

    // A tab clicked, the page changed with a key on the focused strip, and
    // the same tab clicked again 150 ms after the first click: the second
    // press comes as a double click, and it shows that tab's page too.
    void quickSecondClickOnATabShowsItsPage_data()
    {
        QTest::addColumn<bool>("chains"); // the presentation's strip of the two chains
        QTest::addColumn<int>("clicked");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("afterKey");
        QTest::newRow("second order, Left") << false << 2 << Qt::Key_Left << 1;
        QTest::newRow("first order, Left") << false << 1 << Qt::Key_Left << 0;
        QTest::newRow("first order, Right") << false << 1 << Qt::Key_Right << 2;
        QTest::newRow("presentation, Right") << false << 0 << Qt::Key_Right << 1;
        QTest::newRow("first chain, Right") << true << 0 << Qt::Key_Right << 1;
    }

    void quickSecondClickOnATabShowsItsPage()
    {
        QFETCH(bool, chains);
        QFETCH(int, clicked);
        QFETCH(Qt::Key, key);
        QFETCH(int, afterKey);
        TabControl* tabs = chains ? form->chainTabs() : form->pageTabs();
        QSignalSpy doubleClicks(tabs->tabBar(), &QTabBar::tabBarDoubleClicked);
        clickTab(tabs, clicked);
        QCOMPARE(tabs->currentIndex(), clicked);
        QCOMPARE(focusName(), chains ? QStringLiteral("chainTabs") : QStringLiteral("pageTabs"));
        QTest::keyClick(handle(), key);
        QCOMPARE(tabs->currentIndex(), afterKey);
        // Qt's test clock keeps clicks a double-click interval apart; this
        // one follows the first as closely as a quick hand clicks.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 150;
        clickTab(tabs, clicked);
        QCOMPARE(doubleClicks.count(), 1); // the press did come as a double click
        QCOMPARE(tabs->currentIndex(), clicked);
        QCOMPARE(tabs->page(clicked)->isVisible(), true);
    }

    // A focused chart shows a frame along its edge, and only then.
    void chartShowsItsFocus()
    {
        clickTab(form->pageTabs(), 1);
        asserv::ResponseChart* chart = ui.firstOrderChart;
        const QImage before = chart->grab().toImage();
        keys(ui.gain, {});
        ui.valeurgain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(chart->hasFocus());
        const QImage focused = chart->grab().toImage();
        int inFrame = 0, inside = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != before.pixel(x, y))
                    ++(QRect(5, 5, chart->width() - 10, chart->height() - 10).contains(x, y) ? inside : inFrame);
        QCOMPARE(inside, 0);
        QVERIFY2(inFrame > 2 * (chart->width() + chart->height()), qPrintable(QString::number(inFrame)));
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(!chart->hasFocus());
        QCOMPARE(differingPixels(chart->grab().toImage(), before), 0);
    }

    // After a run started from the keyboard the start button takes the focus
    // back, so that Space starts the next run; not when the user has moved
    // the focus meanwhile.
    void keyboardRunGivesTheFocusBack_data()
    {
        QTest::addColumn<bool>("moveFocus");
        QTest::newRow("focus left where the hiding put it") << false;
        QTest::newRow("focus moved during the run") << true;
    }

    void keyboardRunGivesTheFocusBack()
    {
        QFETCH(bool, moveFocus);
        clickTab(form->pageTabs(), 1);
        keys(ui.vitesseangulaire, {Qt::Key_Right, Qt::Key_Tab});
        QVERIFY(ui.tracer->hasFocus());
        QString duringRun;
        later(500, [&] {
            duringRun = focusName();
            if (moveFocus) keys(ui.gain, {});
        });
        QTest::keyClick(handle(), Qt::Key_Space); // returns at the run's end
        QCOMPARE(duringRun, QStringLiteral("valeurvitesseangulaire"));
        QVERIFY(!ui.tracer->isHidden());
        QCOMPARE(focusName(), moveFocus ? QStringLiteral("gain") : QStringLiteral("tracer"));
        if (moveFocus) return;
        int running = 0;
        later(500, [&] { running = form->runsInProgress(); });
        QTest::keyClick(handle(), Qt::Key_Space);
        QCOMPARE(running, 1);
        QCOMPARE(focusName(), QStringLiteral("tracer"));
    }

    void keysPressTheStartButtonOnlyWithoutModifiers()
    {
        clickTab(form->pageTabs(), 1);
        ui.tracer->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Space, Qt::ShiftModifier);
        QTest::keyClick(handle(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.firstOrderChart->model().series(Row::Setpoint).size(), std::size_t(0));
        QCOMPARE(ui.tracer->cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
