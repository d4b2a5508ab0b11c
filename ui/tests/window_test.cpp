// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its real widgets with real mouse and key
// events, delivered through the window as the platform would deliver them.
#include "core/studywindow.h"
#include "scene/node.h"
#include "scene/scene.h"
#include "ui/errorreport.h"
#include "ui/mainwindow.h"
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/tabcontrol.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QScreen>
#include <QTimer>
#include "shownwindow.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

using Row = asserv::ResponseChart::Row;

// Each test gets a fresh MainWindow from init. The helpers turn a widget's own coordinates into
// window coordinates and send events to the native window, so Qt itself chooses the widget that
// receives them, by position for the mouse and by focus for the keys. Runs block the click or key
// that starts them; later() and answerErrorBox() therefore queue what must happen meanwhile, and
// AccessibleEvents records what assistive tools would be told.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;

    // A widget has a window handle once its native window exists, so this is of use after init has
    // shown the form.
    QWindow* handle() const { return form->windowHandle(); }
    // mapTo needs the form to be an ancestor of w; a widget of another window, such as an error
    // box, cannot be located this way.
    QPoint inForm(QWidget* w, QPoint local) const { return w->mapTo(form.get(), local); }
    QPoint centreOf(QWidget* w) const { return inForm(w, w->rect().center()); }

    void clickAt(QPoint p) { QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, p); }
    void click(QWidget* w) { clickAt(centreOf(w)); }
    // The tab's rectangle is in the coordinates of the inner tab bar, not of the TabControl, so
    // the bar is what gets mapped to the window.
    void clickTab(TabControl* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        clickAt(inForm(bar, bar->tabRect(index).center()));
    }
    // Gives a slider the focus by pressing and releasing on its thumb, then
    // types the keys.
    static QList<Qt::Key> repeat(Qt::Key k, int n) { return QList<Qt::Key>(n, k); }
    // An empty sequence just moves the focus to the slider, which several tests use. A failed
    // QVERIFY here marks the test as failed but returns from this helper only, so the calling test
    // goes on.
    void keys(FloatSlider* slider, const QList<Qt::Key>& sequence)
    {
        const QPoint thumb = inForm(slider, slider->thumbRect().center());
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, thumb);
        QVERIFY(slider->hasFocus());
        for (Qt::Key k : sequence) QTest::keyClick(handle(), k);
    }
    // Each entry is a move relative to the last pointer position, not to the start: {-10, -40}
    // ends 50 pixels left of the thumb's centre. An empty list is a plain press and release.
    void drag(FloatSlider* slider, const QList<int>& dxs)
    {
        QPoint p = inForm(slider, slider->thumbRect().center());
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, p);
        for (int dx : dxs) {
            p.rx() += dx;
            QTest::mouseMove(handle(), p);
        }
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, p);
    }
    // Counts the pixels whose colour differs, leaving alpha out. Images of unequal size give -1,
    // so a comparison with 0 fails for them too.
    static int differingPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
        return n;
    }
    // Waits, within the event loop, for the error box, reads it, then
    // presses its OK button.
    static void answerErrorBox(std::function<void(QMessageBox*)> read)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // No box yet, so it tries again in 50 ms, and goes on trying without a limit. The
            // function is captured by copy because the parameter is gone by the time the timer
            // fires.
            later(50, [read] { answerErrorBox(read); });
            return;
        }
        // Read before OK is pressed, since the press ends the box's modal loop and the box may not
        // outlive it.
        read(box);
        // Sent to the button itself: the box is a window of its own, which events given to
        // handle() would not reach.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }
    // Runs check once the event loop has been entered again, that is from
    // within a run's pass of the event loop when a run is in progress.
    static void later(int ms, std::function<void()> check) { QTimer::singleShot(ms, check); }

    // Records the accessibility events the window sends, as the platform's
    // accessibility bridge receives them, while it lives.
    struct AccessibleEvents {
        // A copy of what is needed from an event, since the event object belongs to the sender and
        // need not last beyond the handler's call.
        struct Seen {
            QObject* object;
            QAccessible::Event type;
            QVariant value;
        };
        // Shared by the whole program because the handler is a plain function pointer with no
        // object to write to. Two recorders alive at once would mix their events, and the
        // constructor of the second would clear those of the first.
        static inline QList<Seen> seen;
        // The list is emptied and the handler installed before accessibility is switched on, so
        // events raised by the switch itself are recorded too.
        AccessibleEvents()
        {
            seen.clear();
            QAccessible::installUpdateHandler(&record);
            QAccessible::setActive(true);
        }
        // Undone in the reverse order. A handler left installed would go on recording into the
        // shared list during later tests.
        ~AccessibleEvents()
        {
            QAccessible::setActive(false);
            QAccessible::installUpdateHandler(nullptr);
        }
        static void record(QAccessibleEvent* e)
        {
            // Just a ValueChanged event is of the class that carries a value, so the type is
            // tested before the cast; other events are stored with an empty QVariant.
            const QVariant value =
                e->type() == QAccessible::ValueChanged ? static_cast<QAccessibleValueChangeEvent*>(e)->value() : QVariant();
            seen.append({e->object(), e->type(), value});
        }
        // Gives the values announced for one object in the order they came, so a test can compare
        // the sequence as well as the number.
        static QList<QVariant> values(QObject* object)
        {
            QList<QVariant> found;
            for (const Seen& s : seen)
                if (s.object == object && s.type == QAccessible::ValueChanged) found << s.value;
            return found;
        }
        // Counts the events of one type for one object. It serves for events without a value, such
        // as a changed description.
        static int count(QObject* object, QAccessible::Event type)
        {
            return int(std::count_if(seen.begin(), seen.end(),
                                     [&](const Seen& s) { return s.object == object && s.type == type; }));
        }
    };
    QString focusName() const
    {
        QWidget* w = QApplication::focusWidget();
        if (!w) return QStringLiteral("(none)");
        // The focus sits on the inner tab bar, not on the TabControl around it, so the strips are
        // recognised by pointer and given the names the tests expect.
        if (w == form->pageTabs->tabBar()) return QStringLiteral("pageTabs");
        if (w == form->chainTabs->tabBar()) return QStringLiteral("chainTabs");
        return w->objectName();
    }

private slots:
    void init()
    {
        form = std::make_unique<MainWindow>(",");
        // Keys and focus need an active window. If this fails, Qt Test skips the test function for
        // this round, so no test runs against a window that is not ready.
        QVERIFY(showAndActivate(*form));
    }
    // Destroys the window, so slider positions, plotted runs and study parameters do not pass from
    // one test to the next.
    void cleanup() { form.reset(); }

    // Fixes the starting state that other tests build on: the window's size and layout, the
    // selected tabs, the first texts, and study parameters that agree with the sliders.
    void startsAsDefined()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Etude asservissement (réalisé par Tornavel)"));
        QCOMPARE(form->size(), QSize(874, 690));
        QCOMPARE(form->minimumSize(), QSize(874, 690));
        QCOMPARE(form->maximumSize(), QSize(874, 690));
        // The three strips fill the window's height without a gap: 380 + 256 = 636, where the
        // scene bar starts, and 636 + 54 = 690.
        QCOMPARE(form->topLayer->geometry(), QRect(0, 0, 874, 380));
        QCOMPARE(form->sceneBar->geometry(), QRect(0, 636, 874, 54));
        QCOMPARE(form->band->geometry(), QRect(0, 380, 874, 256));
        QCOMPARE(form->pageTabs->currentIndex(), 0);
        QCOMPARE(form->chainTabs->currentIndex(), 1);
        QVERIFY(form->secondOrderChainPicture->isVisible());
        // The screen comparison in presentationShowsThePictures takes its area from this same
        // corner, so a moved picture has to be changed in both places.
        QCOMPARE(inForm(form->secondOrderChainPicture, {0, 0}), QPoint(0, 48));
        // This gives (24, 80), the corner from which firstOrderRunThroughTheWindow grabs the chart
        // from the screen.
        QCOMPARE(inForm(form->firstOrderChart, {0, 0}), QPoint(24, 24 + 56));
        // The damping starts as "0,1", while the same value reached again with the keys reads
        // "0,100000001490116", as the row "coefamor back home" shows.
        const std::pair<QLineEdit*, const char*> texts[] = {
            {form->valeurgain, "0"}, {form->valeurtau, "1"}, {form->valeurvitesseangulaire, "0"},
            {form->frequencefinale, "0  tr/mn"}, {form->valeurgain2, "0"}, {form->valeurtau2, "1"},
            {form->valeurcoefamor, "0,1"}, {form->valeurvitesseangulaire2, "0"},
            {form->valeuranglefinal, "0 degrès"}};
        for (const auto& [edit, text] : texts) QCOMPARE(edit->text(), QString::fromUtf8(text));
        // The parameters agree with what the sliders show.
        QCOMPARE(form->study().g, 0.0L);
        QCOMPARE(form->study().t, 1.0L);
        QCOMPARE(form->study().t2, 1.0L);
        // Compared with 0.1f widened, not with 0.1L: the parameter comes from a float, which is
        // about 1.5e-9 above 0.1.
        QCOMPARE(form->study().z2, static_cast<long double>(0.1f));
        QCOMPARE(form->inclinaisonlampe->value(), 0.0f);
        // This slider's range goes below 0, so at 0 its thumb stands away from the left end, while
        // gain starts at its lowest value with the thumb on the left.
        QVERIFY(form->inclinaisonlampe->thumbRect().center().x() > 60);
        QVERIFY(form->gain->thumbRect().left() < 10);
    }

    void slidersDeliverTheirValues_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<float>("value");
        using K = QList<int>;
        QTest::newRow("gain right") << "gain" << K{Qt::Key_Right} << "0,100000001490116" << 0.1f;
        // Down counts as a step up, like Right, and Up as a step down, like Left; the mixed
        // sequence here and the row for Up hold that direction in place.
        QTest::newRow("gain right x3") << "gain" << K{Qt::Key_Right, Qt::Key_Down, Qt::Key_Right} << "0,300000011920929" << 0.3f;
        QTest::newRow("gain end") << "gain" << K{Qt::Key_End} << "1" << 1.0f;
        QTest::newRow("gain end left") << "gain" << K{Qt::Key_End, Qt::Key_Left} << "0,900000035762787" << 0.9f;
        // From 0.1 the first Up returns to 0 and the second is stopped there, so the value does
        // not go negative.
        QTest::newRow("gain up at 0") << "gain" << K{Qt::Key_Right, Qt::Key_Up, Qt::Key_Up} << "0" << 0.0f;
        QTest::newRow("tau right") << "tau" << K{Qt::Key_Right} << "2" << 2.0f;
        QTest::newRow("tau end") << "tau" << K{Qt::Key_End} << "5" << 5.0f;
        QTest::newRow("coefamor right") << "coefamor" << K{Qt::Key_Right} << "0,219999998807907" << 0.22f;
        QTest::newRow("coefamor right x4") << "coefamor" << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << "0,550000011920929" << 0.55f;
        QTest::newRow("coefamor end") << "coefamor" << K{Qt::Key_End} << "0,990000009536743" << 0.99f;
        // Home returns to the slider's minimum of 0.1, which is not one of the 0.11 multiples that
        // the other keys land on.
        QTest::newRow("coefamor back home") << "coefamor" << K{Qt::Key_Right, Qt::Key_Home} << "0,100000001490116" << 0.1f;
        QTest::newRow("gain2 left from end") << "gain2" << K{Qt::Key_End, Qt::Key_Left, Qt::Key_Left} << "0,800000011920929" << 0.8f;
        QTest::newRow("vitesseangulaire") << "vitesseangulaire" << K{Qt::Key_Right, Qt::Key_Right} << "200" << 200.0f;
        QTest::newRow("vitesseangulaire end") << "vitesseangulaire" << K{Qt::Key_End} << "3000" << 3000.0f;
        // End goes to 360 and Left takes off one step of 10.
        QTest::newRow("vitesseangulaire2") << "vitesseangulaire2" << K{Qt::Key_End, Qt::Key_Left} << "350" << 350.0f;
        QTest::newRow("tau2 right") << "tau2" << K{Qt::Key_Right, Qt::Key_Right} << "3" << 3.0f;
    }
    void slidersDeliverTheirValues()
    {
        QFETCH(QString, slider);
        QFETCH(QList<int>, keys);
        QFETCH(QString, readout);
        QFETCH(float, value);
        // The second-order page holds the sliders whose names end in 2, and coefamor, which has no
        // such ending. The pages have index 1 and 2, as index 0 is the presentation.
        const bool secondPage = slider.endsWith('2') || slider == "coefamor";
        clickTab(form->pageTabs, secondPage ? 2 : 1);
        auto* s = form->findChild<FloatSlider*>(slider);
        QVERIFY(s);
        // A press on the thumb takes the focus without changing the value, so the keys start from
        // the slider's initial position.
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(s, s->thumbRect().center()));
        QVERIFY(s->hasFocus());
        for (int k : keys) QTest::keyClick(handle(), Qt::Key(k));
        QCOMPARE(s->value(), value);
        // The read-out is found by name, "valeur" followed by the slider's name. Renaming one
        // widget without the other makes the QVERIFY below fail.
        auto* edit = form->findChild<QLineEdit*>("valeur" + slider);
        QVERIFY(edit);
        QCOMPARE(edit->text(), readout);
    }

    void studyParametersFollowTheSliders()
    {
        clickTab(form->pageTabs, 1);
        keys(form->tau, {Qt::Key_Right});
        // The study keeps 1 / tau: one step from 1 to 2 gives 0.5. The same holds for tau2, where
        // 5 gives 1/5.
        QCOMPARE(form->study().t, 0.5L);
        keys(form->gain, {Qt::Key_End});
        QCOMPARE(form->study().g, 1.0L);
        clickTab(form->pageTabs, 2);
        keys(form->coefamor, repeat(Qt::Key_Right, 4));
        // These are the full digits of the float 0.55f, which shows that the parameter takes the
        // slider's float unrounded.
        QCOMPARE(form->study().z2, 0.550000011920928955078125L);
        keys(form->tau2, {Qt::Key_End});
        QCOMPARE(form->study().t2, 1.0L / 5.0L);
    }

    void noEventWhenTheValueStays()
    {
        clickTab(form->pageTabs, 1);
        QSignalSpy spy(form->tau, &FloatSlider::changed);
        // tau starts at its minimum of 1, so Home, Left and Up all leave it there and no signal
        // may come.
        keys(form->tau, {Qt::Key_Home, Qt::Key_Left, Qt::Key_Up});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(form->valeurtau->text(), QStringLiteral("1"));
        // The thumb pressed and released without moving changes nothing.
        drag(form->tau, {});
        QCOMPARE(spy.count(), 0);
        // The wheel does not move a slider.
        QTest::mouseMove(handle(), centreOf(form->tau));
        // The event is built by hand and sent to the slider, with an angle of -120, one usual
        // notch downwards, and no pixel delta.
        QWheelEvent wheel(QPointF(form->tau->rect().center()), QPointF(centreOf(form->tau)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->tau, &wheel);
        QCOMPARE(spy.count(), 0);
    }

    void coefamorDragsToItsSteps()
    {
        clickTab(form->pageTabs, 2);
        // A drag can stop on 0.11, which the keys pass over: one Right from 0.1 gives 0.22.
        drag(form->coefamor, {1, 1, 1});
        QCOMPARE(form->coefamor->value(), 0.11f);
        QCOMPARE(form->valeurcoefamor->text(), QStringLiteral("0,109999999403954"));
        // Back beyond the left end: the pointer may leave the slider.
        drag(form->coefamor, {-10, -40});
        QCOMPARE(form->valeurcoefamor->text(), QStringLiteral("0,100000001490116"));
        QVERIFY(form->coefamor->hasFocus());
    }

    void slowDragRaisesOneEventPerValue()
    {
        clickTab(form->pageTabs, 1);
        QSignalSpy spy(form->gain, &FloatSlider::changed);
        drag(form->gain, QList<int>(120, 1));
        QCOMPARE(form->gain->value(), 1.0f);
        // Ten steps of 0.1 lead from 0 to 1, and each is announced once, however many one-pixel
        // moves fall within it.
        QCOMPARE(spy.count(), 10);
        QCOMPARE(form->valeurgain->text(), QStringLiteral("1"));
        // Within one step: none; a fast move across steps: one.
        spy.clear();
        drag(form->gain, {-1, -1});
        QCOMPARE(spy.count(), 0);
        // The single move crosses several steps, yet the slider takes the value at the new
        // position in one go and raises one signal.
        drag(form->gain, {-60});
        QCOMPARE(spy.count(), 1);
    }

    void trackClickTakesTheReleasePoint()
    {
        clickTab(form->pageTabs, 1);
        FloatSlider* s = form->vitesseangulaire; // 169 wide, 0 to 3000 by 100
        const int w = s->thumbRect().width();
        // The thumb's centre can travel from w / 2 to width - w / 2, whose middle is half the
        // width: 84.5 for 169 pixels, cut to 84 by the cast. The tolerance of one step covers
        // that.
        const double x = w / 2.0 + (s->width() - w) * 0.5; // the middle of the travel
        clickAt(inForm(s, QPoint(int(x), s->height() / 2)));
        QVERIFY(std::abs(s->value() - 1500.0f) <= 100.0f);
        QCOMPARE(form->valeurvitesseangulaire->text(), QString::number(int(s->value())));
        QVERIFY(!s->hasFocus()); // only a press on the thumb gives focus
        // Pressing on the track and releasing outside the slider does nothing.
        const float before = s->value();
        // Pressed close to the right end, where a value taken at the press would be near 3000, far
        // from the 1500 or so kept in before.
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, inForm(s, QPoint(s->width() - 3, 10)));
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, inForm(s, QPoint(s->width() - 3, 60)));
        QCOMPARE(s->value(), before);
    }

    // A caption overlaps a slider in two places, and a mouse click in the shared area must reach
    // the slider beneath. A label that took the mouse would leave the values as they were.
    void labelsLetClicksThrough()
    {
        clickTab(form->pageTabs, 1);
        // A point inside both the "Gain" caption and the left end of gain's track.
        QVERIFY(form->findChild<QLabel*>("Label1")->geometry().intersects(form->gain->geometry()));
        const QRect both = form->findChild<QLabel*>("Label1")->geometry() & form->gain->geometry();
        // QRect::right() is the last column inside the rectangle, so one less stays clear of the
        // edge. The point is in the coordinates of the group box that holds both widgets.
        const QPoint inGroup(both.right() - 1, both.center().y());
        QVERIFY(form->findChild<QLabel*>("Label1")->geometry().contains(inGroup));
        clickAt(inForm(form->firstOrderVariables, inGroup));
        QVERIFY(form->gain->value() > 0.0f);
        // The scene bar: the "Inclinaison lampe" caption over inclinaisonlampe's left end.
        const QRect bar = form->findChild<QLabel*>("Label9")->geometry() & form->inclinaisonlampe->geometry();
        QVERIFY(!bar.isEmpty());
        clickAt(inForm(form->sceneBar, QPoint(bar.left() + 2, bar.center().y())));
        // The click falls at the track's far left, so the slider goes from 0 to its lowest value,
        // -45.
        QCOMPARE(form->inclinaisonlampe->value(), -45.0f);
    }

    void tabsAndPicturesSwitch()
    {
        clickTab(form->chainTabs, 0);
        QVERIFY(form->firstOrderChainPicture->isVisible());
        QVERIFY(!form->secondOrderChainPicture->isVisible());
        clickTab(form->pageTabs, 2);
        QVERIFY(form->secondOrderChart->isVisible());
        // Left and Right on the focused tab strip select the neighbours.
        QTest::keyClick(handle(), Qt::Key_Left);
        QCOMPARE(form->pageTabs->currentIndex(), 1);
        clickTab(form->pageTabs, 0);
        QVERIFY(form->firstOrderChainPicture->isVisible()); // the nested choice stays
    }

    // A click on a tab gives its strip the focus, so that Right then selects
    // the next page of that strip.
    void tabClickThenRightSelectsTheNextPage()
    {
        clickTab(form->pageTabs, 1);
        keys(form->gain, {}); // the focus away from the strips
        clickTab(form->pageTabs, 0);
        QVERIFY(form->pageTabs->tabBar()->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Right);
        QCOMPARE(form->pageTabs->currentIndex(), 1);
        clickTab(form->pageTabs, 0);
        clickTab(form->chainTabs, 0);
        QVERIFY(form->chainTabs->tabBar()->hasFocus());
        // The chain strip lies inside page 0, so this key must move the inner strip and must not
        // also reach the outer one, whose index is checked last.
        QTest::keyClick(handle(), Qt::Key_Right);
        QCOMPARE(form->chainTabs->currentIndex(), 1);
        QCOMPARE(form->pageTabs->currentIndex(), 0);
    }

    // Tab goes round the shown controls: the tab strips, the page's own
    // controls in their order with the chart in its place, the scene bar,
    // then the controls added to the page.
    void tabChainReachesStripsAndCharts_data()
    {
        // The stops are object names in the order Tab visits them, with the two strips under the
        // names focusName() gives them.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("presentation") << 0 << QStringList{"pageTabs", "chainTabs", "rotationsousmarin", "inclinaisonlampe"};
        QTest::newRow("first order") << 1
                                     << QStringList{"pageTabs", "gain", "tau", "valeurtau", "valeurgain", "Chart1",
                                                    "vitesseangulaire", "tracer", "valeurvitesseangulaire",
                                                    "frequencefinale", "rotationsousmarin", "inclinaisonlampe",
                                                    "reperes", "superposer", "effacer"};
        QTest::newRow("second order") << 2
                                      << QStringList{"pageTabs", "Chart2", "gain2", "tau2", "valeurtau2", "valeurgain2",
                                                     "coefamor", "valeurcoefamor", "tracer2", "valeurvitesseangulaire2",
                                                     "vitesseangulaire2", "valeuranglefinal", "rotationsousmarin",
                                                     "inclinaisonlampe", "reperes2", "superposer2", "effacer2"};
    }
    void tabChainReachesStripsAndCharts()
    {
        QFETCH(int, page);
        QFETCH(QStringList, stops);
        clickTab(form->pageTabs, page);
        QStringList visited;
        // One turn more than there are stops: clickTab puts the focus on the page strip, and the
        // extra visit must find it there again. The presentation page, with four stops, gives five
        // visits.
        for (int i = 0; i <= stops.size(); ++i) {
            visited << focusName();
            QTest::keyClick(handle(), Qt::Key_Tab);
        }
        QCOMPARE(visited, stops + QStringList{"pageTabs"});
    }

    // A focused chart shows a frame along its edge, and only then.
    void chartShowsItsFocus()
    {
        clickTab(form->pageTabs, 1);
        asserv::ResponseChart* chart = form->firstOrderChart;
        // Taken while the focus is on the tab strip, as the picture without a frame for the two
        // comparisons below.
        const QImage before = chart->grab().toImage();
        keys(form->gain, {});
        // valeurgain comes just before Chart1 in the tab order, so one Tab from it lands on the
        // chart.
        form->valeurgain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(chart->hasFocus());
        const QImage focused = chart->grab().toImage();
        int inFrame = 0, inside = 0;
        // Sorts the changed pixels into the five-pixel border and the area within. The frame may
        // alter the border but nothing inside, so it must not cover the plot.
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != before.pixel(x, y))
                    ++(QRect(5, 5, chart->width() - 10, chart->height() - 10).contains(x, y) ? inside : inFrame);
        QCOMPARE(inside, 0);
        // A one-pixel outline has 2 * (w + h) - 4 pixels, so passing this bound takes a frame
        // thicker than one pixel.
        QVERIFY2(inFrame > 2 * (chart->width() + chart->height()), qPrintable(QString::number(inFrame)));
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(!chart->hasFocus());
        QCOMPARE(differingPixels(chart->grab().toImage(), before), 0);
    }

    // The left-axis caption reads white on its near-black box.
    void chartCaptionReadsWhiteOnItsBox()
    {
        for (int page : {1, 2}) {
            clickTab(form->pageTabs, page);
            asserv::ResponseChart* chart = page == 1 ? form->firstOrderChart : form->secondOrderChart;
            const QImage image = chart->grab().toImage();
            // Shrunk by two pixels on each side, so the border of the box and its blended edge do
            // not enter the counts.
            const QRect box = chart->currentLayout().captionBox.toAlignedRect().adjusted(2, 2, -2, -2);
            int light = 0, boxFill = 0, black = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                    light += qGray(c) > 200;
                    // The fill must cover more than half of the area, which shows that the box was
                    // painted and the text does not fill it. Pure black is counted apart, because
                    // black text on this fill could hardly be seen.
                    boxFill += c == 0x171313;
                    black += c == 0x000000;
                }
            QVERIFY2(light > 40, qPrintable(QString::number(light)));
            QVERIFY(boxFill > box.width() * box.height() / 2);
            QCOMPARE(black, 0);
        }
    }

    // A read-out's tooltip holds its whole text with the unit of its value.
    void readoutToolTipsHoldTheWholeText_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QString>("toolTip");
        using K = QList<int>;
        // A plain factor such as gain has no unit in its tooltip, while speeds end in "tr/mn" and
        // angles in "degrès".
        QTest::newRow("gain") << "gain" << K{Qt::Key_End} << "valeurgain" << "1";
        QTest::newRow("coefamor") << "coefamor" << K{Qt::Key_Right} << "valeurcoefamor" << "0,219999998807907";
        QTest::newRow("speed") << "vitesseangulaire" << K{Qt::Key_Right, Qt::Key_Right} << "valeurvitesseangulaire"
                               << "200 tr/mn";
        QTest::newRow("angle") << "vitesseangulaire2" << K{Qt::Key_End} << "valeurvitesseangulaire2" << "360 degrès";
        // Without a slider name no key is sent, so these two rows check the tooltips as the window
        // starts.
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
            clickTab(form->pageTabs, slider.endsWith('2') || slider == "coefamor" ? 2 : 1);
            auto* s = form->findChild<FloatSlider*>(slider);
            QList<Qt::Key> sequence;
            for (int k : keys) sequence << Qt::Key(k);
            // The fetched local named keys hides the helper of the same name, so the helper has to
            // be called through this.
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
        // The expected values are one step from the start. double(0.1f) is written on purpose:
        // QCOMPARE's tolerance for doubles is far smaller than the gap between 0.1f and 0.1.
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
        clickTab(form->pageTabs, page);
        auto* s = form->findChild<FloatSlider*>(slider);
        // Qt keeps and owns the interface object, so the test must not delete it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s);
        QVERIFY(a && a->valueInterface());
        QCOMPARE(a->role(), QAccessible::Slider);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        const double before = a->valueInterface()->currentValue().toDouble();
        QCOMPARE(a->valueInterface()->minimumStepSize().toDouble(), s->range().frequency);
        keys(s, {Qt::Key_Right});
        // The default locale belongs to the process and not to the window, so a new form in init
        // would not undo the change.
        QLocale::setDefault(QLocale::c());
        // Asks the same interface object again, which shows that it reads the slider live and does
        // not hold the value from when it was queried.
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
        // The bridge may become active some time after the program starts, hence the wait of up to
        // ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        const AccessibleEvents events;
        clickTab(form->pageTabs, 1);
        keys(form->gain, {Qt::Key_Right, Qt::Key_Right});
        QCOMPARE(AccessibleEvents::values(form->gain), (QList<QVariant>{double(0.1f), double(0.2f)}));
        // The first Home goes from 0.2 to 0 and the second changes nothing, so the two earlier
        // values grow to three, not four.
        keys(form->gain, {Qt::Key_Home, Qt::Key_Home});
        QCOMPARE(AccessibleEvents::values(form->gain).size(), 3); // no change, no announcement
        keys(form->gain, {Qt::Key_End});
        keys(form->vitesseangulaire, repeat(Qt::Key_Right, 10));
        // Empties the record so that the slider events just made do not mix with those of the run.
        AccessibleEvents::seen.clear();
        click(form->tracer);
        QVERIFY(form->frequencefinale->text().endsWith("  tr/mn"));
        // A single value, equal to the final text with its unit: an announcement for any value
        // along the way would make the list longer.
        QCOMPARE(AccessibleEvents::values(form->frequencefinale), QList<QVariant>{form->frequencefinale->text()});
        QCOMPARE(AccessibleEvents::count(form->firstOrderChart, QAccessible::DescriptionChanged), 1);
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
        clickTab(form->pageTabs, 1);
        // Right gives a speed other than 0, and Tab goes on to tracer, the next stop after this
        // slider.
        keys(form->vitesseangulaire, {Qt::Key_Right, Qt::Key_Tab});
        QVERIFY(form->tracer->hasFocus());
        QString duringRun;
        later(500, [&] {
            duringRun = focusName();
            // The empty sequence clicks gain's thumb, which stands for a user taking the focus
            // elsewhere while the run goes on.
            if (moveFocus) keys(form->gain, {});
        });
        QTest::keyClick(handle(), Qt::Key_Space); // returns at the run's end
        // Hiding the focused button sends the focus to the next stop in the tab order. The window
        // has to tell this automatic move from one the user made, which is what the two rows
        // compare.
        QCOMPARE(duringRun, QStringLiteral("valeurvitesseangulaire"));
        QVERIFY(!form->tracer->isHidden());
        QCOMPARE(focusName(), moveFocus ? QStringLiteral("gain") : QStringLiteral("tracer"));
        if (moveFocus) return;
        int running = 0;
        // Sampled during the second run: a count of 1 proves that Space reached the button again
        // and started it.
        later(500, [&] { running = form->runsInProgress(); });
        QTest::keyClick(handle(), Qt::Key_Space);
        QCOMPARE(running, 1);
        QCOMPARE(focusName(), QStringLiteral("tracer"));
    }

    // The pictures are drawn pixel for pixel at window row 48, column 0, as
    // the screen shows them.
    void presentationShowsThePictures()
    {
        // Reads from the screen and not from the widget, after 50 ms for the repaint. Both sides
        // are converted to RGB32 so that pixel formats do not matter.
        const auto onScreen = [this] {
            QTest::qWait(50);
            return form->screen()->grabWindow(form->winId(), 0, 48, 874, 280).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage second = QImage(":/pictures/image2.png").convertToFormat(QImage::Format_RGB32);
        const QImage first = QImage(":/pictures/image1.png").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(second.size(), QSize(874, 280));
        // If the two pictures were equal, the comparisons below could not tell which tab is shown.
        QVERIFY(first != second);
        // The macro evaluates its expression anew on each try, so each one grabs the screen again
        // until the picture is there or the time runs out.
        QTRY_COMPARE(differingPixels(onScreen(), second), 0);
        clickTab(form->chainTabs, 0);
        QTRY_COMPARE(differingPixels(onScreen(), first), 0);
    }

    void errorReportFormatsTheMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Division par zéro en virgule flottante" << "Division par zéro en virgule flottante.";
        QTest::newRow("final dot") << "Fin." << "Fin.";
        QTest::newRow("space") << "Fin " << "Fin ";
        QTest::newRow("exclamation") << "Fin!" << "Fin!";
        QTest::newRow("hyphen") << "Fin-" << "Fin-";
        // A slash is followed by a full stop although it is no letter, unlike the hyphen in the
        // row above.
        QTest::newRow("slash") << "Fin/" << "Fin/.";
        // The last letter lies outside ASCII, so a test for a to z alone would miss it.
        QTest::newRow("accent") << QStringLiteral("Débordé") << QStringLiteral("Débordé.");
        QTest::newRow("empty") << "" << "";
    }
    void errorReportFormatsTheMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(asserv::errorReportText(message), shown);
    }

    void handlerErrorIsReportedAndTheProgramGoesOn()
    {
        // An extra handler on the button, failing after the run has started.
        clickTab(form->pageTabs, 2);
        keys(form->coefamor, {Qt::Key_Right});
        bool afterError = false;
        // Made after the window's own connection to the same signal, hence called second. Passing
        // the form as context ends the connection when the window is destroyed.
        connect(form->tracer2, &QPushButton::clicked, form.get(), [&] {
            form->guarded([&] {
                throw std::runtime_error("Panne du capteur");
                afterError = true;
            });
        });
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // The first try comes while the run is still going and finds no box; the reader then asks
        // every 50 ms until the report opens.
        later(50, [&] {
            answerErrorBox([&](QMessageBox* box) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->buttons().size();
            });
        });
        // The run goes first (its own handler), then the failing one.
        click(form->tracer2);
        QCOMPARE(title, QStringLiteral("Erreur"));
        QCOMPARE(text, QStringLiteral("Panne du capteur."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(!afterError);
        QVERIFY(form->tracer2->isVisible());
        // The program goes on: the slider still works.
        QTest::keyClick(form->coefamor, Qt::Key_Right);
        QCOMPARE(form->valeurcoefamor->text(), QStringLiteral("0,329999983310699"));
    }

    void failingRunShowsItsButtonAgain()
    {
        // A damping of 0 (which the slider itself never delivers) makes the
        // second-order model divide by zero at the first sample.
        clickTab(form->pageTabs, 2);
        form->study().z2 = 0;
        QString text;
        bool hiddenDuringReport = false;
        later(50, [&] {
            answerErrorBox([&](QMessageBox* box) {
                text = box->text();
                // The box runs its own event loop, so this reads the button's state at the time of
                // the report. False means that the run had been cleaned up before the message
                // appeared.
                hiddenDuringReport = form->tracer2->isHidden();
            });
        });
        click(form->tracer2);
        QCOMPARE(text, QStringLiteral("Division par zéro en virgule flottante."));
        QVERIFY(form->tracer2->isVisible());
        QVERIFY(!hiddenDuringReport); // shown again as the run is left
        QCOMPARE(form->secondOrderChart->model().series(Row::Setpoint).size(), std::size_t(24));
        // One response point against 24 setpoint points: the setpoint is plotted whole beforehand,
        // and the exception stops the response almost at once.
        QCOMPARE(form->secondOrderChart->model().series(Row::Response).size(), std::size_t(1));
        QCOMPARE(form->valeuranglefinal->text(), QStringLiteral("0 degrès"));
        QCOMPARE(form->runsInProgress(), 0);
    }

    // A failing second-order run started within a first-order run's pass of
    // the event loop is reported once; the first-order run then completes.
    void nestedRunErrorIsReportedOnceAndTheOuterRunCompletes()
    {
        clickTab(form->pageTabs, 1);
        keys(form->gain, {Qt::Key_End});
        keys(form->vitesseangulaire, {Qt::Key_End});
        int boxes = 0;
        QString text;
        int runsDuringReport = 0;
        // The callback runs inside the outer run's event processing, so the click in it starts a
        // second run on top of the first. The outer one goes on after the inner has failed and its
        // box is closed.
        later(500, [&] {
            clickTab(form->pageTabs, 2);
            form->study().z2 = 0;
            later(50, [&] {
                answerErrorBox([&](QMessageBox* box) {
                    ++boxes;
                    text = box->text();
                    runsDuringReport = form->runsInProgress();
                });
            });
            click(form->tracer2);
        });
        click(form->tracer);
        QCOMPARE(boxes, 1);
        QCOMPARE(text, QStringLiteral("Division par zéro en virgule flottante."));
        // Counted while the box is open: 1 is the outer run alone. A count of 2 would mean that
        // the report came before the failed run had left.
        QCOMPARE(runsDuringReport, 1); // the nested run was already left
        QCOMPARE(form->frequencefinale->text().right(7), QStringLiteral("  tr/mn"));
        QCOMPARE(form->firstOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QVERIFY(!form->tracer->isHidden() && !form->tracer2->isHidden());
        QTest::qWait(200);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes, 1);
    }

    void keysPressTheStartButtonOnlyWithoutModifiers()
    {
        clickTab(form->pageTabs, 1);
        form->tracer->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Space, Qt::ShiftModifier);
        QTest::keyClick(handle(), Qt::Key_Return, Qt::ControlModifier);
        // A run would have put 24 points in this series, so 0 shows that neither key combination
        // started one.
        QCOMPARE(form->firstOrderChart->model().series(Row::Setpoint).size(), std::size_t(0));
        QCOMPARE(form->tracer->cursor().shape(), Qt::PointingHandCursor);
    }

    // Takes gain 1, tau 2 and a setpoint of 1000 from the sliders to the screen, and leaves the
    // page in mid-run to show that plotting does not depend on the chart being visible.
    void firstOrderRunThroughTheWindow()
    {
        clickTab(form->pageTabs, 1);
        keys(form->gain, {Qt::Key_End});
        keys(form->tau, {Qt::Key_Right});
        keys(form->vitesseangulaire, repeat(Qt::Key_Right, 10));
        QCOMPARE(form->valeurvitesseangulaire->text(), QStringLiteral("1000"));
        bool hidden = false;
        int running = 0;
        QString midway, midwayToolTip;
        QAccessibleInterface* chartAccessible = QAccessible::queryAccessibleInterface(form->firstOrderChart);
        QCOMPARE(chartAccessible->role(), QAccessible::Chart);
        QCOMPARE(chartAccessible->text(QAccessible::Name), QStringLiteral("Réponse indicielle du premier ordre"));
        QCOMPARE(chartAccessible->text(QAccessible::Description), QStringLiteral("Aucune réponse tracée."));
        QVERIFY(chartAccessible->state().focusable);
        later(1000, [&] {
            hidden = form->tracer->isHidden();
            running = form->runsInProgress();
            midway = form->frequencefinale->text();
            midwayToolTip = form->frequencefinale->toolTip();
            clickTab(form->pageTabs, 2);
        });
        click(form->tracer);
        // During the run the box shows the bare number and the tooltip adds the unit; at the end
        // the text itself carries the unit and the tooltip equals it.
        QCOMPARE(midwayToolTip, midway + " tr/mn");
        QCOMPARE(form->frequencefinale->toolTip(), QStringLiteral("999,993855787647  tr/mn"));
        QCOMPARE(chartAccessible->text(QAccessible::Description),
                 QStringLiteral("Consigne 1000 tr/mn, valeur finale 999,993855787647 tr/mn."));
        QVERIFY(hidden);
        QCOMPARE(running, 1);
        QVERIFY(!midway.isEmpty() && !midway.endsWith("tr/mn"));
        QVERIFY(!form->firstOrderChart->isVisible()); // the other page was shown meanwhile
        QVERIFY(!form->tracer->isHidden());
        // This is 1000 * (1 - e^-12), with 12 = 24 / 2 for tau 2: the value at time 24, one step
        // of 0.125 beyond the last sample at 23.875.
        QCOMPARE(form->frequencefinale->text(), QStringLiteral("999,993855787647  tr/mn"));
        const auto& response = form->firstOrderChart->model().series(Row::Response);
        QCOMPARE(response.size(), std::size_t(192));
        QCOMPARE(response.xs.back(), 23.875);
        QCOMPARE(form->firstOrderChart->model().series(Row::Setpoint).size(), std::size_t(24));
        QCOMPARE(form->firstOrderChart->model().series(Row::Setpoint).ys.front(), 1000.0);
        // Back on its page, the chart shows the whole run: the response
        // ribbon reaches the setpoint's, at the top of the plot.
        clickTab(form->pageTabs, 1);
        QTest::qWait(50);
        const QImage chart = form->screen()->grabWindow(form->winId(), 24, 80, 449, 200).toImage();
        int orangeHigh = 0, blue = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) {
                const QRgb c = chart.pixel(x, y) & 0xFFFFFF;
                // Counted in the upper half alone, since the curve has to climb to the setpoint's
                // level; an orange ribbon left low in the plot would not pass.
                if (c == 0xF39C35 && y < chart.height() / 2) ++orangeHigh;
                if (c == 0x4466A3) ++blue;
            }
        QVERIFY2(orangeHigh > 50, qPrintable(QString::number(orangeHigh)));
        QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
    }

    void secondOrderRunInsideAFirstOrderRun()
    {
        clickTab(form->pageTabs, 1);
        keys(form->gain, {Qt::Key_End});
        keys(form->vitesseangulaire, {Qt::Key_End});
        QString outerAtNestedStart, outerDuringNested;
        int runsDuringNested = 0;
        bool bothHidden = false;
        later(600, [&] {
            clickTab(form->pageTabs, 2);
            keys(form->gain2, {Qt::Key_End});
            keys(form->coefamor, repeat(Qt::Key_Right, 4));
            keys(form->vitesseangulaire2, repeat(Qt::Key_Right, 9));
            outerAtNestedStart = form->frequencefinale->text();
            // Queued before the Return key that starts the nested run, since that key returns when
            // the run has ended. It fires from the nested run's own event processing.
            later(2000, [&] {
                outerDuringNested = form->frequencefinale->text();
                runsDuringNested = form->runsInProgress();
                bothHidden = form->tracer->isHidden() && form->tracer2->isHidden();
            });
            // Enter on the focused button starts the run.
            form->tracer2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(handle(), Qt::Key_Return);
        });
        click(form->tracer);
        QCOMPARE(runsDuringNested, 2);
        QVERIFY(bothHidden);
        QVERIFY(!outerAtNestedStart.isEmpty());
        // Both texts are read from the outer run's read-out, two seconds apart. They agree because
        // the outer loop cannot take its next sample until the nested call returns.
        QCOMPARE(outerDuringNested, outerAtNestedStart); // the outer run stood still
        QCOMPARE(form->valeuranglefinal->text(), QStringLiteral("89,9998367727767 degrès"));
        QCOMPARE(form->frequencefinale->text().right(7), QStringLiteral("  tr/mn"));
        QCOMPARE(form->firstOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QCOMPARE(form->secondOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QVERIFY(!form->tracer->isHidden() && !form->tracer2->isHidden());
        const scene::Node* support = form->sceneModel()->node("supportlampe");
        QVERIFY(support);
        // The scene node holds a float, so the final angle is narrowed in the same way before the
        // two are compared.
        QCOMPARE(support->rotationAngle(scene::Axis::Y), static_cast<float>(89.9998367727767L));
    }

    void closingDuringARunWaitsForItsEnd()
    {
        clickTab(form->pageTabs, 1);
        bool visibleAfterClose = false;
        later(500, [&] {
            form->close();
            visibleAfterClose = form->isVisible();
        });
        click(form->tracer);
        QVERIFY(visibleAfterClose);
        // With gain and speed at 0 the result is 0, and the unit is there because the run went to
        // its end despite the request to close.
        QCOMPARE(form->frequencefinale->text(), QStringLiteral("0  tr/mn"));
        QTRY_VERIFY(!form->isVisible());
    }
};

// Creates the QApplication and runs the private slots as tests. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
