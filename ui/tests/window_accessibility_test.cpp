// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technologies get of the window: read-out tooltips, slider
// values and their announcements, the end of a run. The main window driven
// through its real widgets with real mouse and key events, delivered through
// the window as the platform would deliver them.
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

class WindowAccessibilityTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // A read-out's tooltip holds its whole text with the unit of its value.
    void readoutToolTipsHoldTheWholeText_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QString>("toolTip");
        using K = QList<int>;
        QTest::newRow("gain") << "gain" << K{Qt::Key_End} << "valeurgain" << "1";
        QTest::newRow("coefamor") << "coefamor" << K{Qt::Key_Right} << "valeurcoefamor" << "0,219999998807907";
        QTest::newRow("speed") << "vitesseangulaire" << K{Qt::Key_Right, Qt::Key_Right} << "valeurvitesseangulaire"
                               << "200 tr/mn";
        QTest::newRow("angle") << "vitesseangulaire2" << K{Qt::Key_End} << "valeurvitesseangulaire2" << "360 degrès";
        QTest::newRow("final speed") << QString() << K{} << "frequencefinale" << "0  tr/mn";
        QTest::newRow("final angle") << QString() << K{} << "valeuranglefinal" << "0 degrès";
    }

    void readoutToolTipsHoldTheWholeText()
    {
        QFETCH(QString, slider);
        QFETCH(QList<int>, keys);
        QFETCH(QString, readout);
        QFETCH(QString, toolTip);
        if (!slider.isEmpty()) {
            clickTab(form->pageTabs(), slider.endsWith('2') || slider == "coefamor" ? 2 : 1);
            auto* s = form->findChild<FloatSlider*>(slider);
            QList<Qt::Key> sequence;
            for (int k : keys) sequence << Qt::Key(k);
            this->keys(s, sequence);
        }
        QCOMPARE(form->findChild<QLineEdit*>(readout)->toolTip(), toolTip);
    }

    // Every slider exposes its value, read as its read-out shows it, and
    // announces each change once the read-out shows it.
    void slidersExposeAndAnnounceTheirValue_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("gain") << "gain" << 1 << double(0.1f) << "0,100000001490116";
        QTest::newRow("tau") << "tau" << 1 << 2.0 << "2";
        QTest::newRow("vitesseangulaire") << "vitesseangulaire" << 1 << 100.0 << "100 tr/mn";
        QTest::newRow("gain2") << "gain2" << 2 << double(0.1f) << "0,100000001490116";
        QTest::newRow("tau2") << "tau2" << 2 << 2.0 << "2";
        QTest::newRow("coefamor") << "coefamor" << 2 << double(0.22f) << "0,219999998807907";
        QTest::newRow("vitesseangulaire2") << "vitesseangulaire2" << 2 << 10.0 << "10 degrès";
        QTest::newRow("rotationsousmarin") << "rotationsousmarin" << 0 << 10.0 << "10 degrès";
        QTest::newRow("inclinaisonlampe") << "inclinaisonlampe" << 0 << 5.0 << "5 degrès";
    }

    void slidersExposeAndAnnounceTheirValue()
    {
        QFETCH(QString, slider);
        QFETCH(int, page);
        QFETCH(double, value);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); // the scene sliders' notation
        clickTab(form->pageTabs(), page);
        auto* s = form->findChild<FloatSlider*>(slider);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s);
        QVERIFY(a && a->valueInterface());
        QCOMPARE(a->role(), QAccessible::Slider);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        const double before = a->valueInterface()->currentValue().toDouble();
        QCOMPARE(a->valueInterface()->minimumStepSize().toDouble(), s->range().frequency);
        keys(s, {Qt::Key_Right});
        QLocale::setDefault(QLocale::c());
        QVERIFY(a->valueInterface()->currentValue().toDouble() > before);
        QCOMPARE(a->valueInterface()->currentValue().toDouble(), value);
        QCOMPARE(a->text(QAccessible::Value), text);
    }

    // With the platform's accessibility bridge on (the accessibility_events
    // registration runs this under a private D-Bus session), a slider
    // announces each new value once its read-out shows it, and a run's end
    // is announced by its final read-out and the chart's new description;
    // the values along the run are not announced.
    void accessibilityEventsAnnounceChanges()
    {
        if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QSKIP("needs the platform's accessibility bridge (registration accessibility_events)");
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        const AccessibleEvents events;
        clickTab(form->pageTabs(), 1);
        keys(ui.gain, {Qt::Key_Right, Qt::Key_Right});
        QCOMPARE(AccessibleEvents::values(ui.gain), (QList<QVariant>{double(0.1f), double(0.2f)}));
        keys(ui.gain, {Qt::Key_Home, Qt::Key_Home});
        QCOMPARE(AccessibleEvents::values(ui.gain).size(), 3); // no change, no announcement
        keys(ui.gain, {Qt::Key_End});
        keys(ui.vitesseangulaire, repeat(Qt::Key_Right, 10));
        AccessibleEvents::seen.clear();
        click(ui.tracer);
        QVERIFY(ui.frequencefinale->text().endsWith("  tr/mn"));
        QCOMPARE(AccessibleEvents::values(ui.frequencefinale), QList<QVariant>{ui.frequencefinale->text()});
        QCOMPARE(AccessibleEvents::count(ui.firstOrderChart, QAccessible::DescriptionChanged), 1);
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"
