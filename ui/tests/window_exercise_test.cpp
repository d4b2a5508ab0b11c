// SPDX-License-Identifier: GPL-3.0-or-later
// "Exercice…" on each study page of the real window: a click, or Tab to it
// and Space, opens the study's exercise window, not modal; pressed again it
// raises the same window. Left unused, it changes nothing but its own
// rectangle in the page's free space, and no exercise window exists.
#include "shownwindow.h"

#include "ui/exercise/exercisewindow.h"

class WindowExerciseTest : public WindowTestBase {
    Q_OBJECT

    void showPage(StudyOrder order)
    {
        clickTab(form->pageTabs(), order == StudyOrder::first ? 1 : 2);
        QVERIFY(form->page(order)->isVisible());
    }
    QPushButton* exerciseButton(StudyOrder order) const
    {
        for (QPushButton* b : form->page(order)->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Exercice…")) return b;
        return nullptr;
    }
    asserv::ExerciseWindow* exerciseWindow(StudyOrder order) const
    {
        for (auto* w : form->findChildren<asserv::ExerciseWindow*>())
            if (w->study() == order) return w;
        return nullptr;
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void opensByMouse_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("first order") << 0;
        QTest::newRow("second order") << 1;
    }
    void opensByMouse()
    {
        QFETCH(int, order);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showPage(study);
        QPushButton* button = exerciseButton(study);
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QVERIFY(form->page(study)->freeSpace().contains(button->geometry()));
        QVERIFY(!exerciseWindow(study));
        click(button);
        asserv::ExerciseWindow* w = exerciseWindow(study);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isWindow() && !w->isModal());
        QCOMPARE(w->study(), study);
        QVERIFY(!exerciseWindow(order == 0 ? StudyOrder::second : StudyOrder::first));
        // The main window still takes input: its tabs switch.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        clickTab(form->pageTabs(), 0);
        QCOMPARE(form->pageTabs()->currentIndex(), 0);
        showPage(study);
        // Pressed again: the same window, raised, still on its exercise.
        w->showExercise(42);
        click(button);
        QCOMPARE(form->findChildren<asserv::ExerciseWindow*>().size(), 1);
        QCOMPARE(exerciseWindow(study), w);
        QCOMPARE(w->exercise().number, 42);
        QVERIFY(w->isVisible());
    }

    // Tab from the page's added controls reaches the button after the aids,
    // "Superposer" and "Effacer"; Space opens the window.
    void opensByKeyboard_data() { opensByMouse_data(); }
    void opensByKeyboard()
    {
        QFETCH(int, order);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showPage(study);
        QPushButton* button = exerciseButton(study);
        QVERIFY(button);
        const QList<QWidget*> added = form->page(study)->addedFocusChain();
        QCOMPARE(added.indexOf(button), 3); // the first window button
        added.at(0)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Space);
        asserv::ExerciseWindow* w = exerciseWindow(study);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->study(), study);
    }

    // Unused, the button is the page's only difference: the page drawn with
    // and without it differs inside its rectangle alone, at start and after
    // a run; no exercise window is created.
    void changesNothingElse_data() { opensByMouse_data(); }
    void changesNothingElse()
    {
        QFETCH(int, order);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showPage(study);
        StudyPage* page = form->page(study);
        QPushButton* button = exerciseButton(study);
        QVERIFY(button);
        onlyItsRectangleChangesAcrossARun(page, button);
        if (QTest::currentTestFailed()) return;
        QVERIFY(form->findChildren<asserv::ExerciseWindow*>().isEmpty());
    }
};

QTEST_MAIN(WindowExerciseTest)
#include "window_exercise_test.moc"
