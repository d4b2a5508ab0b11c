// SPDX-License-Identifier: GPL-3.0-or-later
// "Repères" and the chart cursor in the main window, driven with real mouse
// and key events: where the controls lie, what the pages show with the aids
// off (nothing new) and on (markers and values of the run shown).
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "ui/tabcontrol.h"
#include "ui/teachingaids.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QAccessible>
#include "shownwindow.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using asserv::ResponseChart;
using Row = ResponseChart::Row;

namespace {

QImage imageOf(QWidget* w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ between two images of the same size, leaving out one
// rectangle.
int differencesOutside(const QImage& a, const QImage& b, const QRect& leftOut)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += !leftOut.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The chart as one that never had aids would draw the same points.
QImage plainChartImage(const ResponseChart& shown)
{
    ResponseChart plain(shown.leftAxisCaption());
    plain.resize(shown.size());
    for (Row row : {Row::Setpoint, Row::Response}) {
        const auto& s = shown.model().series(row);
        for (std::size_t i = 0; i < s.size(); ++i)
            plain.addXY(row, s.xs[i], s.ys[i]);
    }
    return plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect boxOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

const double kZeta = 0.550000011920928955078125; // coefamor after four Right presses

} // namespace

class AidsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    Controls ui;

    QWidget* page(int index) const { return index == 1 ? ui.systeme1ordre : ui.systeme2ordre; }
    TeachingAids* aids(int index) const
    {
        return index == 1 ? static_cast<TeachingAids*>(ui.firstOrderAids) : ui.secondOrderAids;
    }
    ResponseChart* chart(int index) const { return index == 1 ? ui.firstOrderChart : ui.secondOrderChart; }

    void showPage(int index)
    {
        QTabBar* bar = form->pageTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QTRY_VERIFY(page(index)->isVisible());
    }
    // Presses the slider's thumb (which gives it the focus), then the keys.
    static void press(FloatSlider* slider, const QList<Qt::Key>& keys)
    {
        QTest::mouseClick(slider, Qt::LeftButton, {}, slider->thumbRect().center());
        QVERIFY(slider->hasFocus());
        for (Qt::Key k : keys)
            QTest::keyClick(slider, k);
    }
    void setFirstOrder() // gain 1, tau 2, 1000 tr/mn
    {
        showPage(1);
        press(ui.gain, {Qt::Key_End});
        press(ui.tau, {Qt::Key_Right});
        press(ui.vitesseangulaire, QList<Qt::Key>(10, Qt::Key_Right));
    }
    void setSecondOrder(int tau2Steps) // gain 1, damping 0.55, 90 degrees
    {
        showPage(2);
        press(ui.gain2, {Qt::Key_End});
        press(ui.tau2, QList<Qt::Key>(tau2Steps, Qt::Key_Right));
        press(ui.coefamor, QList<Qt::Key>(4, Qt::Key_Right));
        press(ui.vitesseangulaire2, QList<Qt::Key>(9, Qt::Key_Right));
    }
    // A click on the check box's text (the box is wider than its text).
    void clickToggle(int index)
    {
        QCheckBox* box = aids(index)->toggle();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
    // Starts the page's run with a click on its button; `during` runs
    // within the run's passes of the event loop.
    void run(int index, const std::function<void()>& during = {})
    {
        if (during)
            QTimer::singleShot(1500, during);
        QPushButton* button = index == 1 ? ui.tracer : ui.tracer2;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(chart(index)->model().series(Row::Response).size(), std::size_t(192));
    }
    // The page's pixels with the aids' check box hidden agree with those
    // with it shown, outside the check box itself.
    void checkPageUnchangedOutsideToggle(int index)
    {
        TeachingAids* a = aids(index);
        const QImage withAids = imageOf(page(index));
        a->toggle()->hide();
        const QImage without = imageOf(page(index));
        a->toggle()->show();
        QCOMPARE(differencesOutside(withAids, without, a->toggle()->geometry()), 0);
        QVERIFY(differencesOutside(withAids, without, QRect()) > 0); // the check box itself shows
    }
    // The marked point, where the chart's layout puts its values.
    void checkMarkedPointAt(int index, QPointF data)
    {
        ResponseChart* c = chart(index);
        const QRect box = boxOf(imageOf(c), asserv::chart::markerPointColour);
        const asserv::chart::ChartLayout l = c->currentLayout();
        const QPointF expected(l.xPixel(data.x()) + l.rowDepth / 2, l.yPixel(data.y()) - l.rowDepth / 2);
        QVERIFY2(!box.isEmpty() && std::abs(box.center().x() - expected.x()) <= 1 &&
                     std::abs(box.center().y() - expected.y()) <= 1,
                 qPrintable(QStringLiteral("marker %1,%2 expected %3,%4")
                                .arg(box.center().x()).arg(box.center().y()).arg(expected.x()).arg(expected.y())));
    }

private slots:
    void init()
    {
        form = std::make_unique<MainWindow>(",");
        ui = Controls(*form);
        QVERIFY(showAndActivate(*form));
    }
    void cleanup() { form.reset(); }

    void aidsLieInTheFreeSpaceAfterEveryControl()
    {
        const struct {
            int page;
            QRect toggle, table;
        } expected[] = {{1, QRect(24, 264, 160, 20), QRect(312, 262, 178, 92)},
                        {2, QRect(16, 258, 180, 20), QRect(335, 254, 170, 100)}};
        for (const auto& e : expected) {
            TeachingAids* a = aids(e.page);
            QCOMPARE(a->toggle()->parentWidget(), page(e.page));
            QCOMPARE(a->toggle()->text(), QStringLiteral("Repères"));
            QCOMPARE(a->toggle()->geometry(), e.toggle);
            QCOMPARE(a->table()->geometry(), e.table);
            QVERIFY(!a->toggle()->isChecked());
            QVERIFY(a->table()->isHidden());
            // Inside the visible part of the page, over no other control.
            const int visibleHeight = MainWindow::kTopLayerHeight - form->pageTabs()->tabBar()->height();
            QCOMPARE(visibleHeight, 356);
            for (QWidget* w : {static_cast<QWidget*>(a->toggle()), static_cast<QWidget*>(a->table())}) {
                QVERIFY(w->geometry().bottom() < visibleHeight);
                for (QWidget* other : page(e.page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (other != a->toggle() && other != a->table())
                        QVERIFY2(!other->geometry().intersects(w->geometry()),
                                 qPrintable(w->objectName() + " over " + other->objectName()));
            }
        }
        // Tab order: the charts in their places, the check boxes after
        // every other control.
        showPage(1);
        ui.valeurgain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.valeurgain, Qt::Key_Tab);
        QVERIFY(ui.firstOrderChart->hasFocus());
        QTest::keyClick(ui.firstOrderChart, Qt::Key_Tab);
        QVERIFY(ui.vitesseangulaire->hasFocus());
        ui.inclinaisonlampe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.inclinaisonlampe, Qt::Key_Tab);
        QVERIFY(ui.firstOrderAids->toggle()->hasFocus());
        showPage(2);
        ui.inclinaisonlampe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.inclinaisonlampe, Qt::Key_Tab);
        QVERIFY(ui.secondOrderAids->toggle()->hasFocus());
    }

    void aidsOffLeaveEveryPageAsBefore_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first order") << 1;
        QTest::newRow("second order") << 2;
    }
    void aidsOffLeaveEveryPageAsBefore()
    {
        QFETCH(int, index);
        index == 1 ? setFirstOrder() : setSecondOrder(0);
        checkPageUnchangedOutsideToggle(index);
        run(index);
        QVERIFY(!chart(index)->markers());
        QVERIFY(aids(index)->table()->isHidden());
        QCOMPARE(imageOf(chart(index)), plainChartImage(*chart(index)));
        checkPageUnchangedOutsideToggle(index);
        // On then off again: back to the same pixels (the focus taken by the
        // check box is given to it beforehand, for the slider to lose it too).
        aids(index)->toggle()->setFocus(Qt::MouseFocusReason);
        const QImage before = imageOf(page(index));
        clickToggle(index);
        QVERIFY(aids(index)->table()->isVisible());
        QVERIFY(imageOf(page(index)) != before);
        QTest::keyClick(aids(index)->toggle(), Qt::Key_Space);
        QVERIFY(!aids(index)->toggle()->isChecked());
        QCOMPARE(imageOf(page(index)), before);
    }

    void firstOrderAidsMarkTheRun()
    {
        setFirstOrder();
        clickToggle(1);
        QVERIFY(ui.firstOrderAids->toggle()->isChecked());
        bool markersDuringRun = true;
        QString tableDuringRun;
        run(1, [&] {
            markersDuringRun = ui.firstOrderChart->markers().has_value();
            tableDuringRun = ui.firstOrderAids->table()->text();
        });
        QVERIFY(!markersDuringRun);
        QVERIFY(tableDuringRun.contains(QStringLiteral("τ = —")));
        // K E = 1000, tau = 2: s(tau) = 1000 (1 - 1/e), tr5 = 2 ln 20, rise = 2 ln 9.
        const QStringList lines = ui.firstOrderAids->table()->text().split('\n');
        QCOMPARE(lines, (QStringList{QStringLiteral("Valeur finale = 1000 tr/mn"), QStringLiteral("τ = 2 s"),
                                     QStringLiteral("s(τ) = 632 tr/mn (63 %)"), QStringLiteral("tr5% = 5,99 s"),
                                     QStringLiteral("tm 10-90 % = 4,39 s")}));
        // A screen reader hears the values with the chart's description.
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(ui.firstOrderChart)
                        ->text(QAccessible::Description)
                        .endsWith(QStringLiteral("Valeurs caractéristiques : Valeur finale = 1000 tr/mn ; τ = 2 s ; "
                                                 "s(τ) = 632 tr/mn (63 %) ; tr5% = 5,99 s ; tm 10-90 % = 4,39 s.")));
        const auto& m = ui.firstOrderChart->markers();
        QVERIFY(m && m->point && m->responseTime && m->tangentEnd);
        QCOMPARE(m->point->label, QStringLiteral("τ = 2 s"));
        QCOMPARE(m->point->at.x(), 2.0);
        QVERIFY(std::abs(m->point->at.y() - 1000 * (1 - std::exp(-1.0))) < 1e-9);
        QVERIFY(std::abs(*m->responseTime - 2 * std::log(20.0)) < 1e-12);
        checkMarkedPointAt(1, QPointF(2, 1000 * (1 - std::exp(-1.0))));

        // The markers follow the run, not the sliders moved since.
        press(ui.tau, {Qt::Key_End});
        QCOMPARE(ui.firstOrderChart->markers()->point->at.x(), 2.0);

        // A zoom around the marked point keeps it on the data.
        const asserv::chart::ChartLayout l = ui.firstOrderChart->currentLayout();
        const QPoint a(int(l.xPixel(0.5)), int(l.yPixel(900))), b(int(l.xPixel(6)), int(l.yPixel(300)));
        QTest::mousePress(ui.firstOrderChart, Qt::LeftButton, {}, a);
        QTest::mouseMove(ui.firstOrderChart, b);
        QTest::mouseRelease(ui.firstOrderChart, Qt::LeftButton, {}, b);
        QVERIFY(ui.firstOrderChart->model().zoomedOrScrolled());
        checkMarkedPointAt(1, QPointF(2, 1000 * (1 - std::exp(-1.0))));

        // The cursor by the pointer, then by the keys.
        const asserv::chart::ChartLayout z = ui.firstOrderChart->currentLayout();
        const auto& s = ui.firstOrderChart->model().series(Row::Response);
        const QPoint p(int(std::lround(z.xPixel(s.xs[29]) + z.rowDepth / 2)),
                       int(std::lround(z.yPixel(s.ys[29]) - z.rowDepth / 2)));
        QTest::mouseMove(ui.firstOrderChart, p);
        QTRY_COMPARE(ui.firstOrderChart->cursorLabel(), QStringLiteral("t = 3,625 s ; 836,75 tr/mn"));
        QTest::mouseClick(ui.firstOrderChart, Qt::LeftButton, {}, p);
        QVERIFY(ui.firstOrderChart->hasFocus());
        QTest::keyClick(ui.firstOrderChart, Qt::Key_Right);
        QCOMPARE(ui.firstOrderChart->cursorLabel(), QStringLiteral("t = 3,750 s ; 846,65 tr/mn"));
        QTest::keyClick(ui.firstOrderChart, Qt::Key_Home);
        QCOMPARE(ui.firstOrderChart->cursorLabel(), QStringLiteral("t = 0,000 s ; 0,00 tr/mn"));
        QTest::keyClick(ui.firstOrderChart, Qt::Key_Escape);
        QVERIFY(ui.firstOrderChart->cursorLabel().isEmpty());
    }

    void secondOrderAidsFollowItsTimeScale()
    {
        // tau2 = 2: natural pulsation 0.5, so the first peak comes at twice
        // the time it has with tau2 = 1.
        setSecondOrder(1);
        clickToggle(2);
        run(2);
        const double damped = std::sqrt(1 - kZeta * kZeta);
        const double t1 = 2 * std::numbers::pi / damped;
        const double d1 = 100 * std::exp(-std::numbers::pi * kZeta / damped);
        const double peak = 90 * (1 + d1 / 100);
        const auto& s = ui.secondOrderChart->model().series(Row::Response);
        std::size_t top = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s.ys[i] > s.ys[top])
                top = i;
        QVERIFY(std::abs(s.xs[top] - t1) <= 0.125);
        checkMarkedPointAt(2, QPointF(t1, peak));
        QCOMPARE(ui.secondOrderChart->markers()->point->label, QStringLiteral("D1 = 12,6 %"));
        const QStringList lines = ui.secondOrderAids->table()->text().split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("Valeur finale = 90 degrès"));
        QCOMPARE(lines[1], QStringLiteral("ω0 = 0,5 rad/s"));
        QCOMPARE(lines[2], QStringLiteral("Pseudo-période = 15 s"));
        QCOMPARE(lines[3], QStringLiteral("t1 = 7,52 s"));
        QCOMPARE(lines[4], QStringLiteral("D1 = 12,6 %"));
        QCOMPARE(lines[5], QStringLiteral("Pic = 101 degrès"));
        QVERIFY(lines[6].startsWith(QStringLiteral("tr5% = 10,")));

        // The cursor label in the study's unit.
        QTest::mouseClick(ui.secondOrderChart, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(ui.secondOrderChart, Qt::Key_End);
        QVERIFY(ui.secondOrderChart->cursorLabel().startsWith(QStringLiteral("t = 23,875 s ; ")));
        QVERIFY(ui.secondOrderChart->cursorLabel().endsWith(QStringLiteral(" degrès")));
    }

    void valuesOffThePlotOrUndefined()
    {
        // Damping 0.1: the response leaves the 5 % band at about 29 s,
        // beyond the plotted 24 s; a gain of 0 leaves the response flat.
        ui.secondOrderAids->toggle()->setChecked(true);
        ui.secondOrderAids->runFinished(1, 0.1L, 1, 90);
        QVERIFY2(ui.secondOrderAids->table()->text().contains(QStringLiteral("tr5% = 29 s, hors du tracé")),
                 qPrintable(ui.secondOrderAids->table()->text()));
        QVERIFY(ui.secondOrderChart->markers() && !ui.secondOrderChart->markers()->responseTime);
        ui.secondOrderAids->runFinished(0, 0.1L, 1, 90);
        const QString flat = ui.secondOrderAids->table()->text();
        for (const char* undefined : {"t1 = —", "D1 = —", "tr5% = —"})
            QVERIFY2(flat.contains(QString::fromUtf8(undefined)), qPrintable(flat));
        QVERIFY(flat.contains(QStringLiteral("Pseudo-période = 6,31 s")));
        QVERIFY(!ui.secondOrderChart->markers()->point);
    }
};

QTEST_MAIN(AidsWindowTest)
#include "aids_window_test.moc"
