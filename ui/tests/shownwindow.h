// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests start from and share: the main window shown and
// active, its controls found by role under the names teachers know them
// by, and a slider given the keyboard by a click on its thumb.
#include "core/studywindow.h"
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "ui/studypage.h"
#include "ui/tabcontrol.h"
#include "ui/teachingaids.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using asserv::FloatSlider;
using asserv::MainWindow;
using asserv::ReadoutId;
using asserv::SliderId;
using asserv::StudyOrder;
using asserv::StudyPage;
using asserv::TabControl;
using asserv::TeachingAids;

// The window's controls, as the window and its pages offer them.
struct Controls {
    QWidget* topLayer = nullptr;
    QWidget* sceneBar = nullptr;
    StudyPage* systeme1ordre = nullptr;
    StudyPage* systeme2ordre = nullptr;
    QLabel* firstOrderChainPicture = nullptr;
    QLabel* secondOrderChainPicture = nullptr;

    QGroupBox* firstOrderVariables = nullptr;
    FloatSlider* gain = nullptr;
    FloatSlider* tau = nullptr;
    QLineEdit* valeurtau = nullptr;
    QLineEdit* valeurgain = nullptr;
    asserv::ResponseChart* firstOrderChart = nullptr;
    FloatSlider* vitesseangulaire = nullptr;
    QPushButton* tracer = nullptr;
    QLineEdit* valeurvitesseangulaire = nullptr;
    QLineEdit* frequencefinale = nullptr;

    asserv::ResponseChart* secondOrderChart = nullptr;
    QGroupBox* secondOrderVariables = nullptr;
    FloatSlider* gain2 = nullptr;
    FloatSlider* tau2 = nullptr;
    QLineEdit* valeurtau2 = nullptr;
    QLineEdit* valeurgain2 = nullptr;
    FloatSlider* coefamor = nullptr;
    QLineEdit* valeurcoefamor = nullptr;
    QPushButton* tracer2 = nullptr;
    QLineEdit* valeurvitesseangulaire2 = nullptr;
    FloatSlider* vitesseangulaire2 = nullptr;
    QLineEdit* valeuranglefinal = nullptr;

    FloatSlider* rotationsousmarin = nullptr;
    FloatSlider* inclinaisonlampe = nullptr;

    asserv::FirstOrderAids* firstOrderAids = nullptr;
    asserv::SecondOrderAids* secondOrderAids = nullptr;

    Controls() = default;
    explicit Controls(MainWindow& w)
    {
        topLayer = w.findChild<QWidget*>(QStringLiteral("Layer3D1"));
        sceneBar = w.findChild<QWidget*>(QStringLiteral("Layer3D2"));
        firstOrderChainPicture = w.findChild<QLabel*>(QStringLiteral("Image1"));
        secondOrderChainPicture = w.findChild<QLabel*>(QStringLiteral("Image2"));
        StudyPage* p1 = systeme1ordre = w.page(StudyOrder::first);
        StudyPage* p2 = systeme2ordre = w.page(StudyOrder::second);
        firstOrderVariables = p1->variablesBox();
        gain = p1->slider(SliderId::gain);
        tau = p1->slider(SliderId::tau);
        valeurtau = p1->readout(ReadoutId::valeurtau);
        valeurgain = p1->readout(ReadoutId::valeurgain);
        firstOrderChart = p1->chart();
        vitesseangulaire = p1->slider(SliderId::vitesseangulaire);
        tracer = p1->startButton();
        valeurvitesseangulaire = p1->readout(ReadoutId::valeurvitesseangulaire);
        frequencefinale = p1->finalReadout();
        secondOrderChart = p2->chart();
        secondOrderVariables = p2->variablesBox();
        gain2 = p2->slider(SliderId::gain2);
        tau2 = p2->slider(SliderId::tau2);
        valeurtau2 = p2->readout(ReadoutId::valeurtau2);
        valeurgain2 = p2->readout(ReadoutId::valeurgain2);
        coefamor = p2->slider(SliderId::coefamor);
        valeurcoefamor = p2->readout(ReadoutId::valeurcoefamor);
        tracer2 = p2->startButton();
        valeurvitesseangulaire2 = p2->readout(ReadoutId::valeurvitesseangulaire2);
        vitesseangulaire2 = p2->slider(SliderId::vitesseangulaire2);
        valeuranglefinal = p2->finalReadout();
        rotationsousmarin = w.sceneBarSlider(SliderId::rotationsousmarin);
        inclinaisonlampe = w.sceneBarSlider(SliderId::inclinaisonlampe);
        firstOrderAids = static_cast<asserv::FirstOrderAids*>(&p1->aids());
        secondOrderAids = static_cast<asserv::SecondOrderAids*>(&p2->aids());
    }
};

// Shows the window and waits until it is exposed and active; false if it
// never is.
inline bool showAndActivate(MainWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Gives the slider the focus by a click on its thumb (after a message box
// the window first takes the keyboard back: with no window manager nothing
// gives it back by itself), then types the keys. False if the slider did
// not take the focus.
inline bool clickThumbAndType(MainWindow& window, FloatSlider* slider, const QList<Qt::Key>& keys)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      slider->mapTo(&window, slider->thumbRect().center()));
    if (!slider->hasFocus()) return false;
    for (Qt::Key k : keys) QTest::keyClick(window.windowHandle(), k);
    return true;
}

// Draws the parent with the child shown and hidden: the pictures differ
// inside the child's rectangle and nowhere else.
inline void onlyItsRectangleChanges(QWidget* parent, QWidget* child)
{
    const QImage with = parent->grab().toImage();
    child->hide();
    const QImage without = parent->grab().toImage();
    child->show();
    QCOMPARE(with.size(), without.size());
    const QRect inside = child->geometry();
    int outside = 0, within = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ++(inside.contains(x, y) ? within : outside);
    QCOMPARE(outside, 0);
    QVERIFY(within > 0);
}

// What the window test cases share: a window made and shown before each
// case, or once for all of them (start), and closed after (stop), its
// controls, and input through the window as the platform delivers it.
class WindowTestBase : public QObject {
protected:
    std::unique_ptr<MainWindow> form;
    Controls ui;

    // A new window, shown and active; gone after stop.
    void start()
    {
        form = std::make_unique<MainWindow>(",");
        ui = Controls(*form);
        QVERIFY(showAndActivate(*form));
    }
    void stop() { form.reset(); }

    // Shows the study's page by a click on its tab bar, the window made
    // active first (a window opened beside it may have the keyboard).
    void showStudyPage(StudyOrder order)
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTabBar* bar = form->pageTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(order == StudyOrder::first ? 1 : 2).center());
        QTRY_VERIFY(form->page(order)->isVisible());
    }
    // Shows the slider's page in the same way, then clicks its thumb and
    // types the keys; false if a step fails.
    bool moveSlider(FloatSlider* slider, const QList<Qt::Key>& sequence)
    {
        const bool first = form->page(StudyOrder::first)->isAncestorOf(slider);
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) return false;
        QTabBar* bar = form->pageTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(first ? 1 : 2).center());
        if (!QTest::qWaitFor([&] { return slider->isVisible(); })) return false;
        return clickThumbAndType(*form, slider, sequence);
    }
    // The page drawn with and without the button differs inside the
    // button's rectangle alone, at start and after a run (started by a
    // click: the run goes on inside it, the events served between samples).
    void onlyItsRectangleChangesAcrossARun(StudyPage* page, QWidget* button)
    {
        onlyItsRectangleChanges(page, button);
        if (QTest::currentTestFailed()) return;
        click(page->startButton());
        QTRY_VERIFY_WITH_TIMEOUT(page->startButton()->isVisible(), 60000);
        onlyItsRectangleChanges(page, button);
    }

    QWindow* handle() const { return form->windowHandle(); }
    QPoint inForm(QWidget* w, QPoint local) const { return w->mapTo(form.get(), local); }
    QPoint centreOf(QWidget* w) const { return inForm(w, w->rect().center()); }

    void clickAt(QPoint p) { QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, p); }
    void click(QWidget* w) { clickAt(centreOf(w)); }
    void clickTab(TabControl* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        clickAt(inForm(bar, bar->tabRect(index).center()));
    }
    // Gives a slider the focus by pressing and releasing on its thumb, then
    // types the keys.
    static QList<Qt::Key> repeat(Qt::Key k, int n) { return QList<Qt::Key>(n, k); }
    void keys(FloatSlider* slider, const QList<Qt::Key>& sequence)
    {
        const QPoint thumb = inForm(slider, slider->thumbRect().center());
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, thumb);
        QVERIFY(slider->hasFocus());
        for (Qt::Key k : sequence) QTest::keyClick(handle(), k);
    }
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
            later(50, [read] { answerErrorBox(read); });
            return;
        }
        read(box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }
    // Runs check once the event loop has been entered again, that is from
    // within a run's pass of the event loop when a run is in progress.
    static void later(int ms, std::function<void()> check) { QTimer::singleShot(ms, check); }

    // Records the accessibility events the window sends, as the platform's
    // accessibility bridge receives them, while it lives.
    struct AccessibleEvents {
        struct Seen {
            QObject* object;
            QAccessible::Event type;
            QVariant value;
        };
        static inline QList<Seen> seen;
        AccessibleEvents()
        {
            seen.clear();
            QAccessible::installUpdateHandler(&record);
            QAccessible::setActive(true);
        }
        ~AccessibleEvents()
        {
            QAccessible::setActive(false);
            QAccessible::installUpdateHandler(nullptr);
        }
        static void record(QAccessibleEvent* e)
        {
            const QVariant value =
                e->type() == QAccessible::ValueChanged ? static_cast<QAccessibleValueChangeEvent*>(e)->value() : QVariant();
            seen.append({e->object(), e->type(), value});
        }
        static QList<QVariant> values(QObject* object)
        {
            QList<QVariant> found;
            for (const Seen& s : seen)
                if (s.object == object && s.type == QAccessible::ValueChanged) found << s.value;
            return found;
        }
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
        if (w == form->pageTabs()->tabBar()) return QStringLiteral("pageTabs");
        if (w == form->chainTabs()->tabBar()) return QStringLiteral("chainTabs");
        return w->objectName();
    }
};
