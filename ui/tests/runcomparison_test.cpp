// SPDX-License-Identifier: GPL-3.0-or-later
// Earlier runs kept on the charts ("Superposer", "Effacer"), driven through
// the real window with real mouse and key events; on both pages, five kept
// runs in the legend leave the plot its width. Each run takes its full
// paced time (192 samples of 30 ms).
#include "core/studywindow.h"
#include "ui/chart/chartcolours.h"
#include "ui/chart/keptruns.h"
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "ui/runcomparison.h"
#include "ui/tabcontrol.h"
#include "../chart/tests/runs.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include "shownwindow.h"

#include <QtTest>

#include <functional>
#include <memory>

using asserv::StudyOrder;
using asserv::chart::Row;

class RunComparisonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    Controls ui;

    QWindow* handle() const { return form->windowHandle(); }
    QPoint inForm(QWidget* w, QPoint local) const { return w->mapTo(form.get(), local); }
    void click(QWidget* w) { QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(w, w->rect().center())); }
    void clickTab(int index)
    {
        QTabBar* bar = form->pageTabs()->tabBar();
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(bar, bar->tabRect(index).center()));
    }
    // Focuses a slider by a click on its thumb, then types the keys.
    void keys(FloatSlider* slider, const QList<Qt::Key>& sequence)
    {
        QVERIFY(clickThumbAndType(*form, slider, sequence));
    }
    static QList<Qt::Key> repeat(Qt::Key k, int n) { return QList<Qt::Key>(n, k); }
    // A first-order run with the gain at step `gainSteps` (tenths).
    void firstOrderRun(int gainSteps)
    {
        keys(ui.gain, QList<Qt::Key>{Qt::Key_Home} + repeat(Qt::Key_Right, gainSteps));
        click(ui.tracer);
        QVERIFY(!ui.tracer->isHidden());
    }
    static int pixelsOf(const QImage& image, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    QStringList keptTitles(StudyOrder study) const
    {
        QStringList out;
        for (const auto& s : form->chartOf(study)->model().overlays)
            if (s.active) out << s.title;
        return out;
    }
    int keptLegendEntries(StudyOrder study) const
    {
        int n = 0;
        for (const auto& e : form->chartOf(study)->currentLayout().legend)
            n += e.overlay >= 0;
        return n;
    }
    QImage chartPicture(StudyOrder study) const { return form->chartOf(study)->grab().toImage(); }
    // With its kept runs listed, the chart's plot keeps at least 80 % of
    // the width `bare` it has without them, and the legend stays inside
    // the chart; an entry cut short is the start of its run's title and
    // "…"; each kept run's curve is drawn.
    void plotKeepsItsWidth(StudyOrder study, double bare)
    {
        asserv::ResponseChart* chart = form->chartOf(study);
        const asserv::chart::ChartLayout l = chart->currentLayout();
        QVERIFY2(l.plot.width() >= asserv::chart::keptLegendPlotShare * bare,
                 qPrintable(QStringLiteral("%1 of %2").arg(l.plot.width()).arg(bare)));
        QVERIFY(QRectF(chart->rect()).contains(l.legendRect));
        const QImage picture = chartPicture(study);
        for (const asserv::chart::LegendEntry& e : l.legend) {
            if (e.overlay < 0)
                continue;
            const QString title = chart->model().overlays[std::size_t(e.overlay)].title;
            QVERIFY(e.shortened == (e.shown != title));
            if (!e.shortened)
                continue;
            QVERIFY2(e.shown.endsWith(QChar(0x2026)) && title.startsWith(e.shown.chopped(1).trimmed()),
                     qPrintable(e.shown));
        }
        // The kept runs' curves are on the chart.
        for (int style = 0; style < keptLegendEntries(study); ++style)
            QVERIFY2(pixelsOf(picture, asserv::chart::keptStyle(style).tint) > 20, qPrintable(QString::number(style)));
    }

private slots:
    void init()
    {
        form = std::make_unique<MainWindow>(",");
        ui = Controls(*form);
        QVERIFY(showAndActivate(*form));
    }
    void cleanup() { form.reset(); }

    void controlsStandBesideTheStartButtons()
    {
        asserv::RunComparison* c = form->runComparison();
        QCOMPARE(c->superposer(StudyOrder::first)->geometry(), QRect(24, 290, 95, 20));
        QCOMPARE(c->effacer(StudyOrder::first)->geometry(), QRect(122, 288, 70, 24));
        QCOMPARE(c->superposer(StudyOrder::second)->geometry(), QRect(16, 286, 95, 20));
        QCOMPARE(c->effacer(StudyOrder::second)->geometry(), QRect(114, 284, 70, 24));
        QCOMPARE(c->superposer(StudyOrder::first)->parentWidget(), ui.systeme1ordre);
        QCOMPARE(c->superposer(StudyOrder::second)->parentWidget(), ui.systeme2ordre);
        QCOMPARE(c->superposer(StudyOrder::first)->text(), QStringLiteral("Superposer"));
        QCOMPARE(c->effacer(StudyOrder::second)->text(), QStringLiteral("Effacer"));
        QVERIFY(!c->superposer(StudyOrder::first)->isChecked() && !c->superposer(StudyOrder::second)->isChecked());
        // Inside the visible part of the page, clear of every control the
        // page had before.
        for (StudyOrder s : {StudyOrder::first, StudyOrder::second}) {
            QWidget* page = s == StudyOrder::first ? ui.systeme1ordre : ui.systeme2ordre;
            for (QWidget* added : {static_cast<QWidget*>(c->superposer(s)), static_cast<QWidget*>(c->effacer(s))}) {
                QVERIFY(added->geometry().bottom() < 356);
                for (QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (other == c->superposer(s) || other == c->effacer(s) || !other->isVisible()) continue;
                    QVERIFY2(!added->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
                }
            }
        }
        // Tab order: after the window's last control and the page's "Repères".
        clickTab(1);
        ui.inclinaisonlampe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("reperes"));
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c->superposer(StudyOrder::first));
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c->effacer(StudyOrder::first));
        // Space on the focused check box checks it.
        QTest::keyClick(handle(), Qt::Key_Backtab);
        QTest::keyClick(handle(), Qt::Key_Space);
        QVERIFY(c->superposer(StudyOrder::first)->isChecked());
    }

    // Off, a run clears the previous one exactly as before: the chart is
    // pixel for pixel that of a chart given only the last run. On, the run
    // on the chart is kept; unchecking hides it, checking shows it again.
    void offLooksAsBeforeAndUncheckingHides()
    {
        clickTab(1);
        keys(ui.tau, {Qt::Key_Right});
        keys(ui.vitesseangulaire, repeat(Qt::Key_Right, 10));
        firstOrderRun(5);
        firstOrderRun(10); // gain 1, τ 2, 1000 tr/mn: the run of runs.h
        asserv::ResponseChart reference(QStringLiteral("Vitesse angulaire"), ui.systeme1ordre);
        reference.setGeometry(ui.firstOrderChart->geometry());
        charttest::fill(charttest::Run::FirstOrder, [&](int row, double x, double y) {
            reference.addXY(row == 0 ? Row::Setpoint : Row::Response, x, y);
        });
        const QImage expected = reference.grab().toImage();
        QCOMPARE(chartPicture(StudyOrder::first), expected);
        QVERIFY(ui.firstOrderChart->model().overlays.empty());

        QCheckBox* superposer = form->runComparison()->superposer(StudyOrder::first);
        click(superposer);
        QVERIFY(superposer->isChecked());
        QCOMPARE(chartPicture(StudyOrder::first), expected); // nothing kept yet
        firstOrderRun(10);
        QCOMPARE(keptTitles(StudyOrder::first), QStringList{QStringLiteral("K = 1 ; τ = 2 ; 1000 tr/mn")});
        const QImage overlaid = chartPicture(StudyOrder::first);
        QVERIFY(overlaid != expected);
        QVERIFY(pixelsOf(overlaid, asserv::chart::keptStyle(0).tint) > 20);
        click(superposer);
        QCOMPARE(chartPicture(StudyOrder::first), expected);
        click(superposer);
        QCOMPARE(chartPicture(StudyOrder::first), overlaid);
    }

    // Three runs with different gains show three responses, two of them
    // kept and listed with their parameters; six runs keep five; "Effacer"
    // leaves the current run alone.
    void keepsFiveEarlierRunsAndEffacerRemovesThem()
    {
        clickTab(1);
        keys(ui.vitesseangulaire, repeat(Qt::Key_Right, 10));
        click(form->runComparison()->superposer(StudyOrder::first));
        firstOrderRun(1); // nothing kept before it
        QVERIFY(ui.firstOrderChart->model().overlays.empty());
        const double bare = ui.firstOrderChart->currentLayout().plot.width();
        for (int gain = 2; gain <= 3; ++gain)
            firstOrderRun(gain);
        QCOMPARE(keptTitles(StudyOrder::first),
                 (QStringList{QStringLiteral("K = 0,2 ; τ = 1 ; 1000 tr/mn"), QStringLiteral("K = 0,1 ; τ = 1 ; 1000 tr/mn")}));
        QCOMPARE(keptLegendEntries(StudyOrder::first), 2);
        const QImage three = chartPicture(StudyOrder::first);
        for (int style = 0; style < 2; ++style)
            QVERIFY2(pixelsOf(three, asserv::chart::keptStyle(style).tint) > 20, qPrintable(QString::number(style)));
        QVERIFY(pixelsOf(three, asserv::chart::responseColour) > 50);
        QCOMPARE(pixelsOf(three, asserv::chart::keptStyle(2).tint), 0);

        for (int gain = 4; gain <= 6; ++gain)
            firstOrderRun(gain);
        QStringList five;
        for (int gain = 5; gain >= 1; --gain)
            five << QStringLiteral("K = 0,%1 ; τ = 1 ; 1000 tr/mn").arg(gain);
        QCOMPARE(keptTitles(StudyOrder::first), five);
        QCOMPARE(keptLegendEntries(StudyOrder::first), 5);
        plotKeepsItsWidth(StudyOrder::first, bare);
        if (QTest::currentTestFailed()) return; // its checks failed
        const QImage six = chartPicture(StudyOrder::first);
        for (int style = 0; style < asserv::chart::maxKeptRuns; ++style)
            QVERIFY2(pixelsOf(six, asserv::chart::keptStyle(style).tint) > 20, qPrintable(QString::number(style)));

        click(form->runComparison()->effacer(StudyOrder::first));
        QVERIFY(ui.firstOrderChart->model().overlays.empty());
        QCOMPARE(keptLegendEntries(StudyOrder::first), 0);
        QCOMPARE(ui.firstOrderChart->model().series(Row::Response).size(), std::size_t(192));
        const QImage cleared = chartPicture(StudyOrder::first);
        for (int style = 0; style < asserv::chart::maxKeptRuns; ++style)
            QCOMPARE(pixelsOf(cleared, asserv::chart::keptStyle(style).tint), 0);
        QVERIFY(pixelsOf(cleared, asserv::chart::responseColour) > 50);
    }

    // The second order's longer labels: six runs with the damping a step
    // higher each time keep five, and the plot its width.
    void secondOrderLegendOfFiveLeavesThePlotItsWidth()
    {
        clickTab(2);
        keys(ui.vitesseangulaire2, repeat(Qt::Key_Right, 9));
        keys(ui.gain2, {Qt::Key_End});
        click(ui.tracer2);
        const double bare = ui.secondOrderChart->currentLayout().plot.width();
        click(form->runComparison()->superposer(StudyOrder::second));
        for (int run = 0; run < 6; ++run) {
            keys(ui.coefamor, {Qt::Key_Right});
            click(ui.tracer2);
            QVERIFY(!ui.tracer2->isHidden());
        }
        QCOMPARE(keptLegendEntries(StudyOrder::second), asserv::chart::maxKeptRuns);
        plotKeepsItsWidth(StudyOrder::second, bare);
        if (QTest::currentTestFailed()) return; // its checks failed
    }

    // A run ended by an error is not kept; the run before it is.
    void runEndedByAnErrorIsNotKept()
    {
        clickTab(2);
        keys(ui.gain2, {Qt::Key_End});
        keys(ui.coefamor, {Qt::Key_Right, Qt::Key_Right}); // 0.33
        keys(ui.vitesseangulaire2, repeat(Qt::Key_Right, 9));
        click(form->runComparison()->superposer(StudyOrder::second));
        click(ui.tracer2);
        // A damping of 0, which the slider never delivers, ends the next
        // run at its first sample.
        form->study().z2 = 0;
        bool answered = false;
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(50, answer);
                return;
            }
            answered = true;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        };
        QTimer::singleShot(50, answer);
        click(ui.tracer2);
        QVERIFY(answered);
        QCOMPARE(ui.secondOrderChart->model().series(Row::Response).size(), std::size_t(1));
        const QString first = QStringLiteral("K = 1 ; ζ = 0,33 ; τ = 1 ; 90°");
        QCOMPARE(keptTitles(StudyOrder::second), QStringList{first});
        keys(ui.coefamor, {Qt::Key_Right, Qt::Key_Left}); // back to 0.33
        QVERIFY(form->study().z2 > 0);
        click(ui.tracer2);
        QCOMPARE(ui.secondOrderChart->model().series(Row::Response).size(), std::size_t(192));
        QCOMPARE(keptTitles(StudyOrder::second), QStringList{first});
        // The other chart keeps nothing of this.
        QVERIFY(ui.firstOrderChart->model().overlays.empty());
    }
};

QTEST_MAIN(RunComparisonTest)
#include "runcomparison_test.moc"
