// SPDX-License-Identifier: GPL-3.0-or-later
// "Mesure…" on each study page of the real window and the other ways in:
// the button reached by Tab and pressed with Space opens the study's
// measurement window, built then and not before; left unused it changes
// nothing but its own rectangle; a file dropped on the window (the drag's
// events given to the window as the platform gives them) opens in the
// measurement window of the page shown, as a file named on the command
// line does.
#include "ui/tests/shownwindow.h"

#include "ui/correction/correctionwindow.h"
#include "ui/measure/measureopener.h"
#include "ui/measure/measurewindow.h"
#include "ui/measure/tests/recordings.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

using asserv::MeasureWindow;

class MeasureMainWindowTest : public WindowTestBase {
    Q_OBJECT

    void showPage(int index)
    {
        clickTab(form->pageTabs(), index);
        QCOMPARE(form->pageTabs()->currentIndex(), index);
    }
    QPushButton* measureButton(StudyOrder order) const
    {
        return form->page(order)->findChild<QPushButton*>(order == StudyOrder::first ? QStringLiteral("boutonmesure")
                                                                                     : QStringLiteral("boutonmesure2"));
    }
    MeasureWindow* measureWindow(StudyOrder order) const
    {
        for (auto* w : form->findChildren<MeasureWindow*>())
            if (w->order() == order) return w;
        return nullptr;
    }
    // A drag carrying the file from outside the program, let go at a
    // point of the window: enter, move, drop, as the platform sends them.
    bool dropOnWindow(QMimeData* mime, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle(), &move);
        const bool accepted = move.isAccepted();
        if (accepted) {
            QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(handle(), &drop);
        } else {
            QDragLeaveEvent leave;
            QApplication::sendEvent(handle(), &leave);
        }
        return accepted;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString recording_;

private slots:
    void initTestCase()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        recording_ = dir_->filePath("moteur.csv");
        QVERIFY(recordings::write(recording_, recordings::motorBench()));
    }
    void init() { start(); }
    void cleanup() { stop(); }

    void byPage_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("first order") << 0;
        QTest::newRow("second order") << 1;
    }

    // The button in the page's free space, last of its added controls,
    // named for screen readers; Tab reaches it, Space builds and opens the
    // window of that study (not modal), pressed again it raises the same.
    void opensByKeyboard_data() { byPage_data(); }
    void opensByKeyboard()
    {
        QFETCH(int, order);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showPage(order + 1);
        QPushButton* button = measureButton(study);
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Mesure…"));
        QVERIFY(button->isVisible());
        QVERIFY(form->page(study)->freeSpace().contains(button->geometry()));
        QCOMPARE(button->accessibleName(), study == StudyOrder::first ? QStringLiteral("Mesure sur le système premier ordre")
                                                                      : QStringLiteral("Mesure sur le système second ordre"));
        QVERIFY(!button->accessibleDescription().isEmpty());
        const QList<QWidget*> added = form->page(study)->addedFocusChain();
        QCOMPARE(added.last(), button);
        QVERIFY(form->findChildren<MeasureWindow*>().isEmpty());
        added.at(added.size() - 2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Space);
        MeasureWindow* w = measureWindow(study);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isWindow() && !w->isModal());
        QCOMPARE(form->measureOpener(study)->window(), w);
        QVERIFY(!measureWindow(order == 0 ? StudyOrder::second : StudyOrder::first));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        click(button);
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(form->findChildren<MeasureWindow*>().size(), 1);
    }

    // Unused, the button is the page's only difference: the page drawn with
    // and without it differs inside its rectangle alone, at start and after
    // a run; no measurement window is built.
    void changesNothingElse_data() { byPage_data(); }
    void changesNothingElse()
    {
        QFETCH(int, order);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showPage(order + 1);
        StudyPage* page = form->page(study);
        QPushButton* button = measureButton(study);
        QVERIFY(button);
        onlyItsRectangleChangesAcrossARun(page, button);
        if (QTest::currentTestFailed()) return;
        QVERIFY(form->findChildren<MeasureWindow*>().isEmpty());
    }

    // A file dropped on the window opens in the measurement window of the
    // page shown, the first order's on the presentation page.
    void droppedFileOpensInThePageShown_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("order");
        QTest::newRow("presentation") << 0 << 0;
        QTest::newRow("first order") << 1 << 0;
        QTest::newRow("second order") << 2 << 1;
    }
    void droppedFileOpensInThePageShown()
    {
        QFETCH(int, page);
        QFETCH(int, order);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showPage(page);
        // Let go over the scene bar's corner, where no control takes drops.
        const QPoint at = inForm(ui.sceneBar, QPoint(3, 3));
        QMimeData text;
        text.setText(QStringLiteral("pas un fichier"));
        QVERIFY(!dropOnWindow(&text, at));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.org/mesure.csv"))});
        QVERIFY(!dropOnWindow(&web, at));
        QVERIFY(form->findChildren<MeasureWindow*>().isEmpty());

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(recording_)});
        QVERIFY(dropOnWindow(&file, at));
        QTRY_VERIFY(measureWindow(study) && measureWindow(study)->isVisible());
        MeasureWindow* w = measureWindow(study);
        QCOMPARE(w->filePath(), recording_);
        QVERIFY(w->recording());
        QCOMPARE(w->recording()->rows, std::size_t(400));
        QCOMPARE(form->findChildren<MeasureWindow*>().size(), 1);
        QCOMPARE(form->pageTabs()->currentIndex(), page); // the main window stays as it was
    }

    // The command line's file goes the same way (main.cpp calls
    // openRecording once the window is shown); an unreadable one opens the
    // window with its message.
    void commandLineRecordingOpensTheWindow()
    {
        showPage(2);
        QVERIFY(form->openRecording(recording_));
        MeasureWindow* w = measureWindow(StudyOrder::second);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->filePath(), recording_);
        showPage(0);
        const QString missing = dir_->filePath("absent.csv");
        QVERIFY(!form->openRecording(missing));
        MeasureWindow* first = measureWindow(StudyOrder::first);
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QVERIFY(first->message().contains(QStringLiteral("absent.csv")));
        QVERIFY(!first->recording());
    }

    // "Corriger ce modèle…" clicked in the second order's measurement
    // window opens that study's correction window on the identified
    // process, the file named in its process line.
    void correctedModelOpensTheCorrectionWindow()
    {
        // A second order's step response: K = 2, ζ = 0.3, ω0 = 4 rad/s, step at 0.5 s.
        QByteArray text = "t;y\n";
        recordings::Noise noise(11);
        const double zeta = 0.3, w0 = 4, wp = w0 * std::sqrt(1 - zeta * zeta);
        for (int i = 0; i < 1500; ++i) {
            const double t = i * 0.004, s = t - 0.5;
            const double y = s < 0 ? 0 : 2 * (1 - std::exp(-zeta * w0 * s) * (std::cos(wp * s) + zeta * w0 / wp * std::sin(wp * s)));
            text += QByteArray::number(t, 'f', 3) + ';' + QByteArray::number(y + noise(0.005), 'f', 5) + '\n';
        }
        const QString path = dir_->filePath("projecteur.csv");
        QVERIFY(recordings::write(path, text));
        showPage(2);
        QVERIFY(form->openRecording(path));
        MeasureWindow* w = measureWindow(StudyOrder::second);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->correctButton()->isEnabled());
        QVERIFY(form->findChildren<asserv::CorrectionWindow*>().isEmpty());
        QTest::mouseClick(w->correctButton(), Qt::LeftButton);
        asserv::CorrectionWindow* correction = nullptr;
        QTRY_VERIFY((correction = form->findChildren<asserv::CorrectionWindow*>().value(0)) && correction->isVisible());
        QCOMPARE(correction->order(), StudyOrder::second);
        QVERIFY(correction->usesIdentifiedProcess());
        const asserv::loop::Process p = correction->currentLoop().process;
        QCOMPARE(p.kind, asserv::loop::ProcessKind::secondOrder);
        QVERIFY2(std::abs(double(p.gain) - 2) < 0.02, qPrintable(QString::number(double(p.gain))));
        QVERIFY2(std::abs(double(p.damping) - zeta) < 0.02, qPrintable(QString::number(double(p.damping))));
        QVERIFY2(std::abs(double(p.omega0) - w0) < 0.05, qPrintable(QString::number(double(p.omega0))));
        QTRY_VERIFY2(correction->processLine()->text().contains(QStringLiteral("projecteur.csv")),
                     qPrintable(correction->processLine()->text()));
    }
};

QTEST_MAIN(MeasureMainWindowTest)
#include "measure_mainwindow_test.moc"
