// SPDX-License-Identifier: GPL-3.0-or-later
// The window at start and its tab pages: layers, pages, pictures, tabs and
// the captions over the controls. The main window driven through its real
// widgets with real mouse and key events, delivered through the window as the
// platform would deliver them.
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

class WindowLayoutTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void startsAsDefined()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Etude asservissement (réalisé par Tornavel)"));
        QCOMPARE(form->size(), QSize(874, 690));
        QCOMPARE(form->minimumSize(), QSize(874, 690));
        QCOMPARE(form->maximumSize(), QSize(874, 690));
        QCOMPARE(ui.topLayer->geometry(), QRect(0, 0, 874, 380));
        QCOMPARE(ui.sceneBar->geometry(), QRect(0, 636, 874, 54));
        QCOMPARE(form->band()->geometry(), QRect(0, 380, 874, 256));
        QCOMPARE(form->pageTabs()->currentIndex(), 0);
        QCOMPARE(form->chainTabs()->currentIndex(), 1);
        QVERIFY(ui.secondOrderChainPicture->isVisible());
        QCOMPARE(inForm(ui.secondOrderChainPicture, {0, 0}), QPoint(0, 48));
        QCOMPARE(inForm(ui.firstOrderChart, {0, 0}), QPoint(24, 24 + 56));
        const std::pair<QLineEdit*, const char*> texts[] = {
            {ui.valeurgain, "0"}, {ui.valeurtau, "1"}, {ui.valeurvitesseangulaire, "0"},
            {ui.frequencefinale, "0  tr/mn"}, {ui.valeurgain2, "0"}, {ui.valeurtau2, "1"},
            {ui.valeurcoefamor, "0,1"}, {ui.valeurvitesseangulaire2, "0"},
            {ui.valeuranglefinal, "0 degrès"}};
        for (const auto& [edit, text] : texts) QCOMPARE(edit->text(), QString::fromUtf8(text));
        // The parameters agree with what the sliders show.
        QCOMPARE(form->study().g, 0.0L);
        QCOMPARE(form->study().t, 1.0L);
        QCOMPARE(form->study().t2, 1.0L);
        QCOMPARE(form->study().z2, static_cast<long double>(0.1f));
        QCOMPARE(ui.inclinaisonlampe->value(), 0.0f);
        QVERIFY(ui.inclinaisonlampe->thumbRect().center().x() > 60);
        QVERIFY(ui.gain->thumbRect().left() < 10);
    }

    void labelsLetClicksThrough()
    {
        clickTab(form->pageTabs(), 1);
        // A point inside both the "Gain" caption and the left end of gain's track.
        QVERIFY(form->findChild<QLabel*>("Label1")->geometry().intersects(ui.gain->geometry()));
        const QRect both = form->findChild<QLabel*>("Label1")->geometry() & ui.gain->geometry();
        const QPoint inGroup(both.right() - 1, both.center().y());
        QVERIFY(form->findChild<QLabel*>("Label1")->geometry().contains(inGroup));
        clickAt(inForm(ui.firstOrderVariables, inGroup));
        QVERIFY(ui.gain->value() > 0.0f);
        // The scene bar: the "Inclinaison lampe" caption over inclinaisonlampe's left end.
        const QRect bar = form->findChild<QLabel*>("Label9")->geometry() & ui.inclinaisonlampe->geometry();
        QVERIFY(!bar.isEmpty());
        clickAt(inForm(ui.sceneBar, QPoint(bar.left() + 2, bar.center().y())));
        QCOMPARE(ui.inclinaisonlampe->value(), -45.0f);
    }

    void tabsAndPicturesSwitch()
    {
        clickTab(form->chainTabs(), 0);
        QVERIFY(ui.firstOrderChainPicture->isVisible());
        QVERIFY(!ui.secondOrderChainPicture->isVisible());
        clickTab(form->pageTabs(), 2);
        QVERIFY(ui.secondOrderChart->isVisible());
        // Left and Right on the focused tab strip select the neighbours.
        QTest::keyClick(handle(), Qt::Key_Left);
        QCOMPARE(form->pageTabs()->currentIndex(), 1);
        clickTab(form->pageTabs(), 0);
        QVERIFY(ui.firstOrderChainPicture->isVisible()); // the nested choice stays
    }

    // A click on a tab gives its strip the focus, so that Right then selects
    // the next page of that strip.
    void tabClickThenRightSelectsTheNextPage()
    {
        clickTab(form->pageTabs(), 1);
        keys(ui.gain, {}); // the focus away from the strips
        clickTab(form->pageTabs(), 0);
        QVERIFY(form->pageTabs()->tabBar()->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Right);
        QCOMPARE(form->pageTabs()->currentIndex(), 1);
        clickTab(form->pageTabs(), 0);
        clickTab(form->chainTabs(), 0);
        QVERIFY(form->chainTabs()->tabBar()->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Right);
        QCOMPARE(form->chainTabs()->currentIndex(), 1);
        QCOMPARE(form->pageTabs()->currentIndex(), 0);
    }

    // The pictures are drawn pixel for pixel at window row 48, column 0, as
    // the screen shows them.
    void presentationShowsThePictures()
    {
        const auto onScreen = [this] {
            QTest::qWait(50);
            return form->screen()->grabWindow(form->winId(), 0, 48, 874, 280).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage second = QImage(":/pictures/image2.png").convertToFormat(QImage::Format_RGB32);
        const QImage first = QImage(":/pictures/image1.png").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(second.size(), QSize(874, 280));
        QVERIFY(first != second);
        QTRY_COMPARE(differingPixels(onScreen(), second), 0);
        clickTab(form->chainTabs(), 0);
        QTRY_COMPARE(differingPixels(onScreen(), first), 0);
    }

    // The left-axis caption reads white on its near-black box.
    void chartCaptionReadsWhiteOnItsBox()
    {
        for (int page : {1, 2}) {
            clickTab(form->pageTabs(), page);
            asserv::ResponseChart* chart = page == 1 ? ui.firstOrderChart : ui.secondOrderChart;
            const QImage image = chart->grab().toImage();
            const QRect box = chart->currentLayout().captionBox.toAlignedRect().adjusted(2, 2, -2, -2);
            int light = 0, boxFill = 0, black = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                    light += qGray(c) > 200;
                    boxFill += c == 0x171313;
                    black += c == 0x000000;
                }
            QVERIFY2(light > 40, qPrintable(QString::number(light)));
            QVERIFY(boxFill > box.width() * box.height() / 2);
            QCOMPARE(black, 0);
        }
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
