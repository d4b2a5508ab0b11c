// SPDX-License-Identifier: GPL-3.0-or-later
// The study sliders driven by the pointer and the keys: the values they
// deliver, their read-outs and the study parameters they set. The main window
// driven through its real widgets with real mouse and key events, delivered
// through the window as the platform would deliver them.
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

// Each test works on the window that init starts and cleanup stops. The tests press a slider's
// thumb to give it the focus, send keys or pointer moves, then compare three results of the same
// change: the slider's value, the text of its read-out and the parameter in study(). A signal spy
// on changed() counts how often a change is announced.
class WindowSlidersTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void slidersDeliverTheirValues_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<float>("value");
        using K = QList<int>;
        QTest::newRow("gain right") << "gain" << K{Qt::Key_Right} << "0,100000001490116" << 0.1f;
        // Down raises the value as Right does, so these three keys make three steps of 0.1. The
        // read-out shows 15 significant digits of the float, hence 0,300000011920929 and not 0,3.
        QTest::newRow("gain right x3") << "gain" << K{Qt::Key_Right, Qt::Key_Down, Qt::Key_Right} << "0,300000011920929" << 0.3f;
        QTest::newRow("gain end") << "gain" << K{Qt::Key_End} << "1" << 1.0f;
        QTest::newRow("gain end left") << "gain" << K{Qt::Key_End, Qt::Key_Left} << "0,900000035762787" << 0.9f;
        // One step up and two down: the second Up meets the lower end and the value stays at 0.
        QTest::newRow("gain up at 0") << "gain" << K{Qt::Key_Right, Qt::Key_Up, Qt::Key_Up} << "0" << 0.0f;
        QTest::newRow("tau right") << "tau" << K{Qt::Key_Right} << "2" << 2.0f;
        QTest::newRow("tau end") << "tau" << K{Qt::Key_End} << "5" << 5.0f;
        // The keyed values are multiples of 0.11, although the slider starts at 0.1: one Right
        // gives 0.22, not 0.21, and four give 0.55.
        QTest::newRow("coefamor right") << "coefamor" << K{Qt::Key_Right} << "0,219999998807907" << 0.22f;
        QTest::newRow("coefamor right x4") << "coefamor" << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << "0,550000011920929" << 0.55f;
        QTest::newRow("coefamor end") << "coefamor" << K{Qt::Key_End} << "0,990000009536743" << 0.99f;
        QTest::newRow("coefamor back home") << "coefamor" << K{Qt::Key_Right, Qt::Key_Home} << "0,100000001490116" << 0.1f;
        QTest::newRow("gain2 left from end") << "gain2" << K{Qt::Key_End, Qt::Key_Left, Qt::Key_Left} << "0,800000011920929" << 0.8f;
        QTest::newRow("vitesseangulaire") << "vitesseangulaire" << K{Qt::Key_Right, Qt::Key_Right} << "200" << 200.0f;
        QTest::newRow("vitesseangulaire end") << "vitesseangulaire" << K{Qt::Key_End} << "3000" << 3000.0f;
        QTest::newRow("vitesseangulaire2") << "vitesseangulaire2" << K{Qt::Key_End, Qt::Key_Left} << "350" << 350.0f;
        QTest::newRow("tau2 right") << "tau2" << K{Qt::Key_Right, Qt::Key_Right} << "3" << 3.0f;
    }

    void slidersDeliverTheirValues()
    {
        QFETCH(QString, slider);
        QFETCH(QList<int>, keys);
        QFETCH(QString, readout);
        QFETCH(float, value);
        const bool secondPage = slider.endsWith('2') || slider == "coefamor";
        clickTab(form->pageTabs(), secondPage ? 2 : 1);
        auto* s = form->findChild<FloatSlider*>(slider);
        QVERIFY(s);
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(s, s->thumbRect().center()));
        // The keys below go to the window, which passes them to the focused widget. Without the
        // focus they would act on another control.
        QVERIFY(s->hasFocus());
        for (int k : keys) QTest::keyClick(handle(), Qt::Key(k));
        // QCOMPARE accepts floats that differ by a tiny relative error, so the read-out compared
        // below is the stricter check of the digits.
        QCOMPARE(s->value(), value);
        auto* edit = form->findChild<QLineEdit*>("valeur" + slider);
        QVERIFY(edit);
        QCOMPARE(edit->text(), readout);
    }

    void studyParametersFollowTheSliders()
    {
        clickTab(form->pageTabs(), 1);
        keys(ui.tau, {Qt::Key_Right});
        // The study holds the inverse of the slider's value: tau 2 gives t = 0.5, and tau2 5 gives
        // t2 = 1/5.
        QCOMPARE(form->study().t, 0.5L);
        keys(ui.gain, {Qt::Key_End});
        QCOMPARE(form->study().g, 1.0L);
        clickTab(form->pageTabs(), 2);
        keys(ui.coefamor, repeat(Qt::Key_Right, 4));
        // This is the exact decimal expansion of 0.55f. The slider's float is widened to long
        // double without being rounded back to 0.55.
        QCOMPARE(form->study().z2, 0.550000011920928955078125L);
        keys(ui.tau2, {Qt::Key_End});
        QCOMPARE(form->study().t2, 1.0L / 5.0L);
    }

    void noEventWhenTheValueStays()
    {
        clickTab(form->pageTabs(), 1);
        QSignalSpy spy(ui.tau, &FloatSlider::changed);
        keys(ui.tau, {Qt::Key_Home, Qt::Key_Left, Qt::Key_Up});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(ui.valeurtau->text(), QStringLiteral("1"));
        // The thumb pressed and released without moving changes nothing.
        drag(ui.tau, {});
        QCOMPARE(spy.count(), 0);
        // The wheel does not move a slider.
        QTest::mouseMove(handle(), centreOf(ui.tau));
        // One notch down: angleDelta counts eighths of a degree, and a usual notch is 15 degrees,
        // or 120. The event is sent straight to the slider, so nothing else can take it first.
        QWheelEvent wheel(QPointF(ui.tau->rect().center()), QPointF(centreOf(ui.tau)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui.tau, &wheel);
        QCOMPARE(spy.count(), 0);
    }

    void coefamorDragsToItsSteps()
    {
        clickTab(form->pageTabs(), 2);
        // Three pixels to the right are enough to leave 0.1 for 0.11, a value that the keys step
        // over on their way to 0.22.
        drag(ui.coefamor, {1, 1, 1});
        QCOMPARE(ui.coefamor->value(), 0.11f);
        QCOMPARE(ui.valeurcoefamor->text(), QStringLiteral("0,109999999403954"));
        // Back beyond the left end: the pointer may leave the slider.
        drag(ui.coefamor, {-10, -40});
        QCOMPARE(ui.valeurcoefamor->text(), QStringLiteral("0,100000001490116"));
        QVERIFY(ui.coefamor->hasFocus());
    }

    void slowDragRaisesOneEventPerValue()
    {
        clickTab(form->pageTabs(), 1);
        QSignalSpy spy(ui.gain, &FloatSlider::changed);
        drag(ui.gain, QList<int>(120, 1));
        QCOMPARE(ui.gain->value(), 1.0f);
        // From 0 to 1 by 0.1 there are ten new values, so 120 one-pixel moves raise ten signals,
        // not 120.
        QCOMPARE(spy.count(), 10);
        QCOMPARE(ui.valeurgain->text(), QStringLiteral("1"));
        // Within one step: none; a fast move across steps: one.
        spy.clear();
        drag(ui.gain, {-1, -1});
        QCOMPARE(spy.count(), 0);
        drag(ui.gain, {-60});
        QCOMPARE(spy.count(), 1);
    }

    void trackClickTakesTheReleasePoint()
    {
        clickTab(form->pageTabs(), 1);
        FloatSlider* s = ui.vitesseangulaire; // 169 wide, 0 to 3000 by 100
        const int w = s->thumbRect().width();
        // The thumb's centre travels from w / 2 to width - w / 2, so the middle is 169 / 2 = 84.5
        // whatever the thumb's width. The cast takes 84, and the check allows one step of 100
        // either way.
        const double x = w / 2.0 + (s->width() - w) * 0.5; // the middle of the travel
        clickAt(inForm(s, QPoint(int(x), s->height() / 2)));
        QVERIFY(std::abs(s->value() - 1500.0f) <= 100.0f);
        QCOMPARE(ui.valeurvitesseangulaire->text(), QString::number(int(s->value())));
        QVERIFY(!s->hasFocus()); // only a press on the thumb gives focus
        // Pressing on the track and releasing outside the slider does nothing.
        const float before = s->value();
        // The press is near the right end, so a slider that took the press point would jump from
        // about 1500 towards 3000.
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, inForm(s, QPoint(s->width() - 3, 10)));
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, inForm(s, QPoint(s->width() - 3, 60)));
        QCOMPARE(s->value(), before);
    }
};

QTEST_MAIN(WindowSlidersTest)
#include "window_sliders_test.moc"
