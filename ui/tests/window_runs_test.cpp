// SPDX-License-Identifier: GPL-3.0-or-later
// Runs through the window: both studies, a run inside another, closing during
// a run, and errors in handlers and runs. The main window driven through its
// real widgets with real mouse and key events, delivered through the window
// as the platform would deliver them.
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

// Qt Test calls init and cleanup around each test function and each data row. A click on a start
// button returns when the run it starts has ended, so whatever a test must do or read during a run
// is queued with later() beforehand, and its findings come back through captured locals. A run
// started from such a queued call stacks on the one in progress, and runsInProgress() tells how
// many are open.
class WindowRunsTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // The rows pair the last character of a message with the text shown. Letters, the accented one
    // included, and the slash get a full stop; a full stop, space, exclamation mark or hyphen
    // stays as it is, and an empty message stays empty.
    void errorReportFormatsTheMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Division par zéro en virgule flottante" << "Division par zéro en virgule flottante.";
        QTest::newRow("final dot") << "Fin." << "Fin.";
        QTest::newRow("space") << "Fin " << "Fin ";
        QTest::newRow("exclamation") << "Fin!" << "Fin!";
        QTest::newRow("hyphen") << "Fin-" << "Fin-";
        QTest::newRow("slash") << "Fin/" << "Fin/.";
        QTest::newRow("accent") << QStringLiteral("Débordé") << QStringLiteral("Débordé.");
        QTest::newRow("empty") << "" << "";
    }

    void errorReportFormatsTheMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(asserv::errorReportText(message), shown);
    }

    // Direct connections are called in the order they were made, so the window's own slot finishes
    // its run before the added one throws. guarded() turns the exception into a box, and the click
    // returns once that box is answered.
    void handlerErrorIsReportedAndTheProgramGoesOn()
    {
        // An extra handler on the button, failing after the run has started.
        clickTab(form->pageTabs(), 2);
        keys(ui.coefamor, {Qt::Key_Right});
        bool afterError = false;
        connect(ui.tracer2, &QPushButton::clicked, form.get(), [&] {
            form->guarded([&] {
                throw std::runtime_error("Panne du capteur");
                afterError = true;
            });
        });
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // Queued before the click, because the click does not return until the run and the modal
        // box are both done. Queued after it, nothing would press OK and the test would hang.
        later(50, [&] {
            answerErrorBox([&](QMessageBox* box) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->buttons().size();
            });
        });
        // The run goes first (its own handler), then the failing one.
        click(ui.tracer2);
        QCOMPARE(title, QStringLiteral("Erreur"));
        QCOMPARE(text, QStringLiteral("Panne du capteur."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(!afterError);
        QVERIFY(ui.tracer2->isVisible());
        // The program goes on: the slider still works.
        QTest::keyClick(ui.coefamor, Qt::Key_Right);
        // The second Right goes from 0.22 to 0.33. The digits are those of the float just below
        // the one nearest to 0.33, which would read 0,330000013113022; 0.22f + 0.11f rounds to
        // that lower float.
        QCOMPARE(ui.valeurcoefamor->text(), QStringLiteral("0,329999983310699"));
    }

    // Follows an exception out of a run. The setpoint is already plotted when the first sample
    // fails, the final read-out keeps its starting text, and both the button and the run count are
    // restored on the way out.
    void failingRunShowsItsButtonAgain()
    {
        // A damping of 0 (which the slider itself never delivers) makes the
        // second-order model divide by zero at the first sample.
        clickTab(form->pageTabs(), 2);
        form->study().z2 = 0;
        QString text;
        bool hiddenDuringReport = false;
        later(50, [&] {
            answerErrorBox([&](QMessageBox* box) {
                text = box->text();
                // Read while the box is still open, so it tells whether the button came back
                // before the report and not merely by the end of the click.
                hiddenDuringReport = ui.tracer2->isHidden();
            });
        });
        click(ui.tracer2);
        QCOMPARE(text, QStringLiteral("Division par zéro en virgule flottante."));
        QVERIFY(ui.tracer2->isVisible());
        QVERIFY(!hiddenDuringReport); // shown again as the run is left
        QCOMPARE(ui.secondOrderChart->model().series(Row::Setpoint).size(), std::size_t(24));
        QCOMPARE(ui.secondOrderChart->model().series(Row::Response).size(), std::size_t(1));
        QCOMPARE(ui.valeuranglefinal->text(), QStringLiteral("0 degrès"));
        QCOMPARE(form->runsInProgress(), 0);
    }

    // A failing second-order run started within a first-order run's pass of
    // the event loop is reported once; the first-order run then completes.
    void nestedRunErrorIsReportedOnceAndTheOuterRunCompletes()
    {
        clickTab(form->pageTabs(), 1);
        keys(ui.gain, {Qt::Key_End});
        keys(ui.vitesseangulaire, {Qt::Key_End});
        int boxes = 0;
        QString text;
        int runsDuringReport = 0;
        later(500, [&] {
            clickTab(form->pageTabs(), 2);
            form->study().z2 = 0;
            // The nested click holds up this callback, and with it the outer run, until its box is
            // closed, so the reader of the box has to be waiting first.
            later(50, [&] {
                answerErrorBox([&](QMessageBox* box) {
                    ++boxes;
                    text = box->text();
                    runsDuringReport = form->runsInProgress();
                });
            });
            click(ui.tracer2);
        });
        click(ui.tracer);
        QCOMPARE(boxes, 1);
        QCOMPARE(text, QStringLiteral("Division par zéro en virgule flottante."));
        QCOMPARE(runsDuringReport, 1); // the nested run was already left
        // The ending is two spaces and "tr/mn", seven characters. The read-out has no unit while a
        // run goes on, so this shows that the outer run reached its end, without fixing the value.
        QCOMPARE(ui.frequencefinale->text().right(7), QStringLiteral("  tr/mn"));
        QCOMPARE(ui.firstOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QVERIFY(!ui.tracer->isHidden() && !ui.tracer2->isHidden());
        // A second report would need the event loop to open its box; these 200 ms give it the
        // chance before the count is checked again.
        QTest::qWait(200);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxes, 1);
    }

    // Works one case through: gain 1, tau 2 and a setpoint of 1000, reached in ten steps of 100.
    // The read-out is sampled one second into the run, then the page is switched while the run
    // goes on.
    void firstOrderRunThroughTheWindow()
    {
        clickTab(form->pageTabs(), 1);
        keys(ui.gain, {Qt::Key_End});
        keys(ui.tau, {Qt::Key_Right});
        keys(ui.vitesseangulaire, repeat(Qt::Key_Right, 10));
        QCOMPARE(ui.valeurvitesseangulaire->text(), QStringLiteral("1000"));
        bool hidden = false;
        int running = 0;
        QString midway, midwayToolTip;
        QAccessibleInterface* chartAccessible = QAccessible::queryAccessibleInterface(ui.firstOrderChart);
        QCOMPARE(chartAccessible->role(), QAccessible::Chart);
        QCOMPARE(chartAccessible->text(QAccessible::Name), QStringLiteral("Réponse indicielle du premier ordre"));
        QCOMPARE(chartAccessible->text(QAccessible::Description), QStringLiteral("Aucune réponse tracée."));
        QVERIFY(chartAccessible->state().focusable);
        later(1000, [&] {
            hidden = ui.tracer->isHidden();
            running = form->runsInProgress();
            midway = ui.frequencefinale->text();
            midwayToolTip = ui.frequencefinale->toolTip();
            clickTab(form->pageTabs(), 2);
        });
        click(ui.tracer);
        QCOMPARE(midwayToolTip, midway + " tr/mn");
        // With tau 2 the study's rate is 0.5, and 1000 * (1 - e^-12) = 999.993855787647, where 12
        // is 0.5 * 24. The value thus belongs to time 24, one step after the last plotted sample.
        QCOMPARE(ui.frequencefinale->toolTip(), QStringLiteral("999,993855787647  tr/mn"));
        QCOMPARE(chartAccessible->text(QAccessible::Description),
                 QStringLiteral("Consigne 1000 tr/mn, valeur finale 999,993855787647 tr/mn."));
        QVERIFY(hidden);
        QCOMPARE(running, 1);
        QVERIFY(!midway.isEmpty() && !midway.endsWith("tr/mn"));
        QVERIFY(!ui.firstOrderChart->isVisible()); // the other page was shown meanwhile
        QVERIFY(!ui.tracer->isHidden());
        QCOMPARE(ui.frequencefinale->text(), QStringLiteral("999,993855787647  tr/mn"));
        const auto& response = ui.firstOrderChart->model().series(Row::Response);
        QCOMPARE(response.size(), std::size_t(192));
        // The 192 samples lie 0.125 apart from 0, so the last one is at 191 * 0.125 = 23.875.
        QCOMPARE(response.xs.back(), 23.875);
        QCOMPARE(ui.firstOrderChart->model().series(Row::Setpoint).size(), std::size_t(24));
        QCOMPARE(ui.firstOrderChart->model().series(Row::Setpoint).ys.front(), 1000.0);
        // Back on its page, the chart shows the whole run: the response
        // ribbon reaches the setpoint's, at the top of the plot.
        clickTab(form->pageTabs(), 1);
        QTest::qWait(50);
        const QImage chart = form->screen()->grabWindow(form->winId(), 24, 80, 449, 200).toImage();
        int orangeHigh = 0, blue = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) {
                // The mask drops the alpha byte. Colours must match exactly, so blended pixels
                // along a ribbon's edge are not counted.
                const QRgb c = chart.pixel(x, y) & 0xFFFFFF;
                if (c == 0xF39C35 && y < chart.height() / 2) ++orangeHigh;
                if (c == 0x4466A3) ++blue;
            }
        QVERIFY2(orangeHigh > 50, qPrintable(QString::number(orangeHigh)));
        QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
    }

    // The inner run starts from the outer run's pass of the event loop, so the outer one waits
    // lower on the call stack until the inner one returns. Both must still end with their full 192
    // samples.
    void secondOrderRunInsideAFirstOrderRun()
    {
        clickTab(form->pageTabs(), 1);
        keys(ui.gain, {Qt::Key_End});
        keys(ui.vitesseangulaire, {Qt::Key_End});
        QString outerAtNestedStart, outerDuringNested;
        int runsDuringNested = 0;
        bool bothHidden = false;
        later(600, [&] {
            clickTab(form->pageTabs(), 2);
            keys(ui.gain2, {Qt::Key_End});
            keys(ui.coefamor, repeat(Qt::Key_Right, 4));
            // Nine steps of 10 ask for 90 degrees. The run ends at 89.99984, and the scene node's
            // rotation about Y must hold that same angle as a float.
            keys(ui.vitesseangulaire2, repeat(Qt::Key_Right, 9));
            outerAtNestedStart = ui.frequencefinale->text();
            // Queued before the Return key, which comes back at the nested run's end. The 2000 ms
            // must fall within that run, or the count read here would not be 2.
            later(2000, [&] {
                outerDuringNested = ui.frequencefinale->text();
                runsDuringNested = form->runsInProgress();
                bothHidden = ui.tracer->isHidden() && ui.tracer2->isHidden();
            });
            // Enter on the focused button starts the run.
            ui.tracer2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(handle(), Qt::Key_Return);
        });
        click(ui.tracer);
        QCOMPARE(runsDuringNested, 2);
        QVERIFY(bothHidden);
        QVERIFY(!outerAtNestedStart.isEmpty());
        QCOMPARE(outerDuringNested, outerAtNestedStart); // the outer run stood still
        QCOMPARE(ui.valeuranglefinal->text(), QStringLiteral("89,9998367727767 degrès"));
        QCOMPARE(ui.frequencefinale->text().right(7), QStringLiteral("  tr/mn"));
        QCOMPARE(ui.firstOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QCOMPARE(ui.secondOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QVERIFY(!ui.tracer->isHidden() && !ui.tracer2->isHidden());
        const scene::Node* support = form->sceneModel()->node("supportlampe");
        QVERIFY(support);
        QCOMPARE(support->rotationAngle(scene::Axis::Y), static_cast<float>(89.9998367727767L));
    }

    // Closing is put off, not refused: the window stays visible inside the run and goes
    // afterwards. Gain and speed are left at 0, so a run that completes ends on 0.
    void closingDuringARunWaitsForItsEnd()
    {
        clickTab(form->pageTabs(), 1);
        bool visibleAfterClose = false;
        later(500, [&] {
            form->close();
            visibleAfterClose = form->isVisible();
        });
        click(ui.tracer);
        QVERIFY(visibleAfterClose);
        QCOMPARE(ui.frequencefinale->text(), QStringLiteral("0  tr/mn"));
        // Retried within the event loop, as the window need not be gone at the moment the click
        // returns.
        QTRY_VERIFY(!form->isVisible());
    }
};

QTEST_MAIN(WindowRunsTest)
#include "window_runs_test.moc"
