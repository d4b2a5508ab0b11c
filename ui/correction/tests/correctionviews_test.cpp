// SPDX-License-Identifier: GPL-3.0-or-later
// The correction window's response, precision and poles views and its
// guided tuning, each shown alone for a given loop and driven by real keys
// and clicks on its own controls; their numbers checked against the closed
// forms of the course, their marks read back as pixels, their legends
// above the plots.
#include "ui/correction/guidedtuning.h"
#include "ui/correction/timeviews.h"

#include "core/loop/frequency.h"
#include "ui/chart/chartmarkers.h"
#include "ui/tests/pixels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>
#include <numbers>

using namespace asserv;
using loop::CorrectorKind;

Q_DECLARE_METATYPE(asserv::loop::Loop)
Q_DECLARE_METATYPE(asserv::loop::Process)

namespace {

loop::Process firstOrder(long double k, long double tau, bool integrator = false, long double delay = 0)
{
    loop::Process p;
    p.kind = loop::ProcessKind::firstOrder;
    p.gain = k;
    p.tau = tau;
    p.integrator = integrator;
    p.delay = delay;
    return p;
}

loop::Process secondOrder(long double k, long double zeta, long double omega0, bool integrator = false)
{
    loop::Process p;
    p.kind = loop::ProcessKind::secondOrder;
    p.gain = k;
    p.damping = zeta;
    p.omega0 = omega0;
    p.integrator = integrator;
    return p;
}

loop::Loop withP(const loop::Process& p, long double kp)
{
    loop::Loop l{p, {}};
    l.corrector.kind = CorrectorKind::p;
    l.corrector.kp = kp;
    return l;
}

loop::Loop withPI(const loop::Process& p, long double kp, long double ti)
{
    loop::Loop l = withP(p, kp);
    l.corrector.kind = CorrectorKind::pi;
    l.corrector.ti = ti;
    return l;
}

// The view or panel shown in a window of its own, at about the size of a
// tab of the correction window.
template <class W> std::unique_ptr<W> shown(std::unique_ptr<W> w)
{
    w->resize(980, 600);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
    return w;
}

int colourCount(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour, 40)) ++n;
    return n;
}

// Types a new value into a spin box as a user does: the whole text
// selected, the number typed with the regional separator, Enter.
void typeInto(QDoubleSpinBox* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

const QColor kError(0xe6, 0x51, 0x00);

} // namespace

class CorrectionViewsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rampShowsTheTrackingError_data();
    void rampShowsTheTrackingError();
    void disturbanceShowsItsRejection_data();
    void disturbanceShowsItsRejection();
    void stepMarksSitOnTheCharacteristicValues();
    void legendsLeaveThePlotItsWidth_data();
    void legendsLeaveThePlotItsWidth();
    void unstableLoopIsDrawnAsADivergence();
    void controlsAreReachedByTab();
    void precisionTableMatchesTheClosedForms_data();
    void precisionTableMatchesTheClosedForms();
    void polesAndTheirVerdict();
    void applyReachesTheTargetMargin_data();
    void applyReachesTheTargetMargin();
    void infeasibleTuningIsSaid_data();
    void infeasibleTuningIsSaid();
};

void CorrectionViewsTest::initTestCase()
{
    setShownDecimalPoint(QLatin1Char(','));
}

// ---------------------------------------------------------------- Response

void CorrectionViewsTest::rampShowsTheTrackingError_data()
{
    QTest::addColumn<loop::Loop>("loop");
    QTest::addColumn<double>("finalError"); // NaN: grows without limit
    QTest::addColumn<double>("slope");      // of the error at the end, for the growing case
    QTest::addColumn<QString>("said");
    // L = 1/(1 + p): class 0, e(t) ~ t/(1 + K) with K = 1.
    QTest::newRow("class 0") << withP(firstOrder(1, 1), 1) << std::nan("") << 0.5 << QString("erreur de traînage ∞");
    // L = 2/(p(1 + p)): Kv = 2, e -> 1/Kv.
    QTest::newRow("class 1") << withP(firstOrder(1, 1, true), 2) << 0.5 << 0.0
                             << QString("erreur de traînage 1/Kv = 0,5");
    // The integrator and a PI: class 2, e -> 0.
    QTest::newRow("class 2") << withPI(firstOrder(1, 1, true), 1, 10) << 0.0 << 0.0 << QString("erreur de traînage 0");
}

void CorrectionViewsTest::rampShowsTheTrackingError()
{
    QFETCH(loop::Loop, loop);
    QFETCH(double, finalError);
    QFETCH(double, slope);
    QFETCH(QString, said);
    auto view = shown(std::make_unique<ClosedLoopResponseView>(StudyOrder::first));
    QVERIFY(view);
    view->refresh(loop);
    QVERIFY(view->message().isEmpty());
    QVERIFY(view->errorChartView()->isHidden());
    QCOMPARE(view->error()->count(), 0);

    // Down on the input list: the ramp.
    view->inputChoice()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->inputChoice(), Qt::Key_Down);
    QCOMPARE(view->inputChoice()->currentIndex(), 1);
    QVERIFY(view->errorChartView()->isVisible());
    QVERIFY(view->values().contains(said));
    const QList<QPointF> e = view->error()->points(), out = view->response()->points(),
                         ref = view->reference()->points();
    QCOMPARE(e.size(), ClosedLoopResponseView::kPoints);
    QCOMPARE(out.size(), e.size());
    // The reference is the ramp r(t) = t, the error what the output lacks of it.
    QCOMPARE(ref.size(), 2);
    QCOMPARE(ref.front(), QPointF(0, 0));
    QCOMPARE(ref.back(), QPointF(view->axisX()->max(), view->axisX()->max()));
    for (qsizetype i = 0; i < e.size(); i += 30)
        QVERIFY(std::fabs(e[i].y() - (e[i].x() - out[i].y())) < 1e-9 * std::max(1.0, e[i].x()));
    if (std::isnan(finalError)) {
        const QPointF a = e[e.size() * 3 / 4], b = e.back();
        QVERIFY2(std::fabs((b.y() - a.y()) / (b.x() - a.x()) - slope) < 5e-3, qPrintable(QString::number(b.y())));
        QCOMPARE(view->finalValueLine()->count(), 0);
    } else {
        // The asymptote is drawn at the closed form; the curve gets there.
        QVERIFY(std::fabs(e.back().y() - finalError) < 0.02);
        QCOMPARE(view->errorChart()->series().size(), 4);
    }
    // The error curve is on screen, in its colour, under the response.
    QVERIFY(colourCount(picture(view->errorChartView()), kError) > 100);
    QVERIFY(!view->csv().isEmpty());
    QCOMPARE(view->csv().count('\n'), ClosedLoopResponseView::kPoints + 1);

    // Up: the step again, the error chart gone.
    QTest::keyClick(view->inputChoice(), Qt::Key_Up);
    QVERIFY(view->errorChartView()->isHidden());
    QVERIFY(view->values().startsWith(QStringLiteral("Échelon unité")));
}

void CorrectionViewsTest::disturbanceShowsItsRejection_data()
{
    QTest::addColumn<loop::Loop>("loop");
    QTest::addColumn<double>("before"); // output just before the disturbance
    QTest::addColumn<double>("after");  // output at the end
    QTest::addColumn<double>("bump");   // least rise above `after` after the disturbance
    QTest::addColumn<QString>("said");
    // P: Kp K/(1 + Kp K) = 0.8, moved by d K/(1 + Kp K) = 0.5/5 = 0.1.
    QTest::newRow("P keeps an offset") << withP(firstOrder(1, 1), 4) << 0.8 << 0.9 << 0.0
                                       << QString("effet final sur la sortie 0,1");
    // PI: the disturbance's effect p/(p^2 + 2p + 2) returns to 0, after a
    // bump of d e^(-t) sin t, 0.322 d at t = pi/4.
    QTest::newRow("PI rejects it") << withPI(firstOrder(1, 1), 1, 0.5) << 1.0 << 1.0 << 0.15
                                   << QString("rejetée, son effet final sur la sortie est nul");
}

void CorrectionViewsTest::disturbanceShowsItsRejection()
{
    QFETCH(loop::Loop, loop);
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(double, bump);
    QFETCH(QString, said);
    auto view = shown(std::make_unique<ClosedLoopResponseView>(StudyOrder::first));
    QVERIFY(view);
    view->refresh(loop);
    QCOMPARE(view->disturbanceLine()->count(), 0);
    const double span = view->axisX()->max();

    typeInto(view->disturbanceTime(), QStringLiteral("6"));
    QCOMPARE(view->disturbanceTime()->value(), 6.0);
    QCOMPARE(view->disturbanceLine()->count(), 0); // no size yet: no disturbance
    typeInto(view->disturbanceSize(), QStringLiteral("0,5"));
    QCOMPARE(view->disturbanceSize()->value(), 0.5);

    // The time axis makes room for it, its line stands at t = 6 s.
    QVERIFY(view->axisX()->max() >= 6 + span * 0.99);
    QCOMPARE(view->disturbanceLine()->count(), 2);
    QCOMPARE(view->disturbanceLine()->at(0).x(), 6.0);
    const QList<QPointF> out = view->response()->points();
    double justBefore = 0, highest = -1e9;
    for (const QPointF& p : out) {
        if (p.x() < 6)
            justBefore = p.y();
        else
            highest = std::max(highest, p.y());
    }
    QVERIFY2(std::fabs(justBefore - before) < 5e-3, qPrintable(QString::number(justBefore)));
    QVERIFY2(std::fabs(out.back().y() - after) < 5e-3, qPrintable(QString::number(out.back().y())));
    QVERIFY2(highest >= after + bump - 1e-3, qPrintable(QString::number(highest)));
    QVERIFY2(view->values().contains(said), qPrintable(view->values()));
    QVERIFY(view->values().contains(QStringLiteral("Perturbation de 0,5 à l'entrée du procédé à t = 6 s")));
    // The uncorrected loop meets the same disturbance.
    QVERIFY(view->uncorrectedResponse()->count() == out.size());
    QVERIFY(view->uncorrectedResponse()->points().back().y() > view->uncorrectedResponse()->at(out.size() / 3).y());
}

void CorrectionViewsTest::stepMarksSitOnTheCharacteristicValues()
{
    // L = 1/(p(1 + p)): the closed loop is a second order with omega0 = 1,
    // zeta = 0.5: D1 = e^(-pi zeta/sqrt(1 - zeta^2)), t1 = pi/sqrt(1 - zeta^2).
    auto view = shown(std::make_unique<ClosedLoopResponseView>(StudyOrder::first));
    QVERIFY(view);
    view->refresh(withP(firstOrder(1, 1, true), 1));
    QVERIFY(view->stepValues());
    const double root = std::sqrt(0.75), d1 = std::exp(-std::numbers::pi * 0.5 / root), t1 = std::numbers::pi / root;
    QCOMPARE(view->peakMark()->count(), 1);
    QVERIFY(std::fabs(view->peakMark()->at(0).x() - t1) < 1e-6);
    QVERIFY(std::fabs(view->peakMark()->at(0).y() - (1 + d1)) < 1e-6);
    QCOMPARE(view->finalValueLine()->at(0).y(), 1.0);
    QVERIFY(view->responseTimeLine()->count() == 2);
    const double tr5 = view->responseTimeLine()->at(0).x();
    // The response is last outside the band just before tr5%, inside after.
    const QList<QPointF> out = view->response()->points();
    bool outsideBefore = false;
    for (const QPointF& p : out) {
        if (p.x() < tr5 && p.x() > tr5 - 1 && std::fabs(p.y() - 1) > 0.05) outsideBefore = true;
        if (p.x() > tr5 + 1e-6) QVERIFY2(std::fabs(p.y() - 1) <= 0.05 + 1e-9, qPrintable(QString::number(p.x())));
    }
    QVERIFY(outsideBefore);
    QVERIFY(view->values().contains(QStringLiteral("D1 = 16,3 % à t1 = 3,63 s")));
    QVERIFY(view->values().contains(QStringLiteral("erreur statique 0")));
    // The peak is drawn where the axes put it.
    QChartView* chart = view->chartViews().front();
    const QPointF pixel = predicted(chart, QPointF(t1, 1 + d1));
    QVERIFY2(colourNear(picture(chart), pixel, QColor::fromRgba(chart::markerPointColour)),
             qPrintable(QString("%1,%2").arg(pixel.x()).arg(pixel.y())));

    // A class-0 loop: the static error 1/(1 + Kp K) between the final value and 1.
    view->refresh(withP(firstOrder(2, 1), 2));
    QVERIFY(view->stepValues());
    QVERIFY(std::fabs(view->finalValueLine()->at(0).y() - 0.8) < 1e-9);
    QVERIFY(view->values().contains(QStringLiteral("erreur statique 0,2")));
    QCOMPARE(view->peakMark()->count(), 0);
    QVERIFY(view->values().contains(QStringLiteral("pas de dépassement")));
}

void CorrectionViewsTest::legendsLeaveThePlotItsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("a tab's width") << 980;
    QTest::newRow("a narrow window") << 560;
}

// The response's and the error's legends (every entry they have: the
// reference, the uncorrected and the corrected curves) lie above their
// plots, which keep at least 80 % of the width they have without them.
void CorrectionViewsTest::legendsLeaveThePlotItsWidth()
{
    QFETCH(int, width);
    auto view = shown(std::make_unique<ClosedLoopResponseView>(StudyOrder::first));
    QVERIFY(view);
    view->resize(width, 600);
    view->refresh(withPI(firstOrder(1, 1, true), 1, 10));
    view->inputChoice()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->inputChoice(), Qt::Key_Down); // the ramp: the error chart too
    QVERIFY(view->errorChartView()->isVisible());
    for (QChart* chart : {view->chart(), view->errorChart()}) {
        int named = 0;
        for (QLegendMarker* m : chart->legend()->markers())
            named += m->isVisible();
        QVERIFY(named >= 2);
        QTRY_VERIFY(chart->legend()->geometry().bottom() <= chart->plotArea().top());
        const QRectF withLegend = chart->plotArea();
        const double shared = withLegend.width();
        chart->legend()->hide();
        QTRY_VERIFY(chart->plotArea() != withLegend); // laid out again without it
        const double alone = chart->plotArea().width();
        QVERIFY2(shared >= 0.8 * alone, qPrintable(QStringLiteral("%1 of %2").arg(shared).arg(alone)));
        chart->legend()->show();
    }
}

void CorrectionViewsTest::unstableLoopIsDrawnAsADivergence()
{
    // 1/(p(1 + p + p^2)) with Kp = 3: p^3 + p^2 + p + 3 has two roots on the right.
    auto view = shown(std::make_unique<ClosedLoopResponseView>(StudyOrder::second));
    QVERIFY(view);
    view->refresh(withP(secondOrder(1, 0.5, 1, true), 3));
    QVERIFY(view->message().isEmpty());
    QVERIFY(view->diverges());
    QVERIFY(!view->stepValues());
    QVERIFY(view->chart()->title().contains(QStringLiteral("instable")));
    QVERIFY(view->values().startsWith(QStringLiteral("Boucle fermée instable")));
    const QList<QPointF> out = view->response()->points();
    QVERIFY(out.size() > 10 && out.size() < ClosedLoopResponseView::kPoints);
    for (const QPointF& p : out)
        QVERIFY(std::isfinite(p.y()) && p.y() >= view->axisY()->min() && p.y() <= view->axisY()->max());
    QVERIFY(std::fabs(out.back().y()) >= 2.9); // cut where it leaves the drawn range
    QCOMPARE(view->finalValueLine()->count(), 0);
    QCOMPARE(view->peakMark()->count(), 0);
    QVERIFY(!view->csv().contains("nan") && !view->csv().contains("inf"));

    // A bad parameter: said in French, no chart.
    loop::Loop bad = withP(firstOrder(1, 1), 1);
    bad.process.tau = 0;
    view->refresh(bad);
    QVERIFY(view->message().contains(QStringLiteral("constante de temps")));
}

void CorrectionViewsTest::controlsAreReachedByTab()
{
    auto view = shown(std::make_unique<ClosedLoopResponseView>(StudyOrder::first));
    QVERIFY(view);
    view->refresh(withP(firstOrder(1, 1), 1));
    view->inputChoice()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(view->disturbanceSize()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(view->disturbanceTime()->hasFocus());
    // Alt+E reaches the input list by its label's mnemonic.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QVERIFY(view->inputChoice()->hasFocus());
    for (QWidget* w : {static_cast<QWidget*>(view->inputChoice()), static_cast<QWidget*>(view->disturbanceSize()),
                       static_cast<QWidget*>(view->disturbanceTime())})
        QVERIFY(!w->accessibleName().isEmpty());
    QVERIFY(view->accessibleDescription().startsWith(QStringLiteral("Échelon unité")));
}

// ---------------------------------------------------------------- Precision

void CorrectionViewsTest::precisionTableMatchesTheClosedForms_data()
{
    QTest::addColumn<loop::Loop>("loop");
    QTest::addColumn<int>("loopClass");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("constant");
    const QString undefined = QStringLiteral("indéfinie : la boucle fermée est instable");
    // K = Kp K = 1.5 x 2 = 3: 1/(1 + K) = 0.25.
    QTest::newRow("class 0") << withP(firstOrder(2, 1), 1.5) << 0 << QStringList{"1/(1 + K) = 0,25", "∞", "∞"}
                             << QString("K = 3");
    // The process's integrator: Kv = Kp K = 2.
    QTest::newRow("class 1, integrator") << withP(firstOrder(1, 1, true), 2) << 1 << QStringList{"0", "1/Kv = 0,5", "∞"}
                                         << QString("Kv = 2 s⁻¹");
    // The PI's integrator: Kv = Kp K / Ti = 0.5 x 2 / 4.
    QTest::newRow("class 1, PI") << withPI(secondOrder(2, 0.7, 1), 0.5, 4) << 1 << QStringList{"0", "1/Kv = 4", "∞"}
                                 << QString("Kv = 0,25 s⁻¹");
    // Both: Ka = Kp K / Ti = 0.1.
    QTest::newRow("class 2") << withPI(firstOrder(1, 1, true), 1, 10) << 2 << QStringList{"0", "0", "1/Ka = 10"}
                             << QString("Ka = 0,1 s⁻²");
    QTest::newRow("unstable") << withP(secondOrder(1, 0.5, 1, true), 3) << 1
                              << QStringList{undefined, undefined, undefined} << QString("Kv = 3 s⁻¹");
}

void CorrectionViewsTest::precisionTableMatchesTheClosedForms()
{
    QFETCH(loop::Loop, loop);
    QFETCH(int, loopClass);
    QFETCH(QStringList, cells);
    QFETCH(QString, constant);
    auto view = shown(std::make_unique<PrecisionView>(StudyOrder::first));
    QVERIFY(view);
    view->refresh(loop);
    QVERIFY(view->message().isEmpty());
    QCOMPARE(view->precision().loopClass, loopClass);
    for (int r = 0; r < 3; ++r) QCOMPARE(view->table()->item(r, 1)->text(), cells[r]);
    QVERIFY2(view->classLine()->text().contains(QStringLiteral(": %1 (").arg(loopClass)),
             qPrintable(view->classLine()->text()));
    QVERIFY2(view->classLine()->text().contains(constant), qPrintable(view->classLine()->text()));
    // The values line carries the table for screen readers, and the CSV its numbers.
    for (const QString& c : cells) QVERIFY(view->accessibleDescription().contains(c) || view->precision().unstable);
    if (view->precision().unstable) QVERIFY(view->accessibleDescription().contains(QStringLiteral("instable")));
    const QList<QByteArray> rows = view->csv().split('\n');
    QCOMPARE(rows.size(), 5); // header, three inputs, the final newline
    QVERIFY(rows[1].startsWith("echelon,"));
}

// ---------------------------------------------------------------- Poles

void CorrectionViewsTest::polesAndTheirVerdict()
{
    auto view = shown(std::make_unique<LoopPolesView>(StudyOrder::first));
    QVERIFY(view);
    // p^2 + p + 1: -1/2 ± j sqrt(3)/2.
    view->refresh(withP(firstOrder(1, 1, true), 1));
    QVERIFY(view->message().isEmpty());
    QCOMPARE(view->poleSeries()->count(), 2);
    for (const QPointF& p : view->poleSeries()->points()) {
        QVERIFY(std::fabs(p.x() + 0.5) < 1e-9);
        QVERIFY(std::fabs(std::fabs(p.y()) - std::sqrt(3.0) / 2) < 1e-9);
    }
    QVERIFY(view->values().contains(QStringLiteral("p1,2 = −0,5 ± 0,866 j")));
    QVERIFY(view->values().contains(QStringLiteral("Boucle fermée stable")));
    QVERIFY(view->verdictLine()->text().endsWith(QStringLiteral(": stable")));
    QChartView* chart = view->chartViews().front();
    // A square plot: a unit spans as many pixels across as up.
    const QPointF origin = predicted(chart, {0, 0}), unit = predicted(chart, {0.5, 0.5});
    QVERIFY(std::fabs((unit.x() - origin.x()) + (unit.y() - origin.y())) < 1.5);
    const QImage shot = picture(chart);
    QVERIFY(colourNear(shot, predicted(chart, {-0.5, std::sqrt(3.0) / 2}), QColor(0x1f, 0x4e, 0x9c)));
    QVERIFY(colourNear(shot, predicted(chart, {-0.5, -std::sqrt(3.0) / 2}), QColor(0x1f, 0x4e, 0x9c)));

    // p^3 + p^2 + p + 3: two poles on the right, the verdict from them.
    view->refresh(withP(secondOrder(1, 0.5, 1, true), 3));
    QCOMPARE(view->poleSeries()->count(), 3);
    QVERIFY(!view->verdict().stable);
    QCOMPARE(view->verdict().closedLoopUnstable, 2);
    int right = 0;
    for (const QPointF& p : view->poleSeries()->points()) right += p.x() > 0;
    QCOMPARE(right, 2);
    QVERIFY(view->values().contains(QStringLiteral("Boucle fermée instable : 2 pôle(s)")));
    QVERIFY(view->verdictLine()->text().endsWith(QStringLiteral(": instable")));

    // With a delay: infinitely many poles, the verdict from Nyquist.
    view->refresh(withP(firstOrder(1, 1, false, 0.5), 1));
    QVERIFY(view->message().contains(QStringLiteral("infinité de pôles")));
    QVERIFY(view->message().contains(QStringLiteral("critère de Nyquist : boucle fermée stable")));
    view->refresh(withP(firstOrder(1, 1, false, 0.5), 20));
    QVERIFY(view->message().contains(QStringLiteral("critère de Nyquist : boucle fermée instable")));
    QCOMPARE(view->csv().count('\n'), 1); // the header alone
}

// ---------------------------------------------------------------- Guided tuning

void CorrectionViewsTest::applyReachesTheTargetMargin_data()
{
    QTest::addColumn<loop::Process>("process");
    QTest::addColumn<int>("kindRow");    // row of the corrector list: P, PI, lead
    QTest::addColumn<QString>("target"); // typed
    QTest::addColumn<double>("targetDeg");
    QTest::addColumn<QString>("reached"); // as the panel says it after "Appliquer"
    QTest::newRow("P, second order and integrator")
        << secondOrder(1, 0.5, 1, true) << 0 << QString("45") << 45.0 << QString("marge obtenue : 45,0° (visée 45°)");
    QTest::newRow("PI, first order and delay")
        << firstOrder(2, 1, false, 0.5) << 1 << QString("50") << 50.0 << QString("marge obtenue : 50,0° (visée 50°)");
    QTest::newRow("lead, first order and integrator")
        << firstOrder(1, 1, true) << 2 << QString("50") << 50.0 << QString("marge obtenue : 50,0° (visée 50°)");
    QTest::newRow("lead, second order and integrator")
        << secondOrder(1, 0.5, 1, true) << 2 << QString("45") << 45.0 << QString("marge obtenue : 45,0° (visée 45°)");
}

void CorrectionViewsTest::applyReachesTheTargetMargin()
{
    QFETCH(loop::Process, process);
    QFETCH(int, kindRow);
    QFETCH(QString, target);
    QFETCH(double, targetDeg);
    QFETCH(QString, reached);
    auto panel = shown(std::make_unique<GuidedTuningPanel>());
    QVERIFY(panel);
    loop::Loop loop = withP(process, 1);
    panel->refresh(loop);
    QCOMPARE(panel->targetMargin()->value(), 45.0);
    typeInto(panel->targetMargin(), target);
    QCOMPARE(panel->targetMargin()->value(), targetDeg);
    panel->correctorChoice()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < kindRow; ++i) QTest::keyClick(panel->correctorChoice(), Qt::Key_Down);
    QCOMPARE(panel->correctorChoice()->currentIndex(), kindRow);
    QVERIFY(panel->tuning() && panel->tuning()->feasible);
    QVERIFY(panel->applyButton()->isEnabled());
    // The steps are shown with their numbers.
    const QString steps = panel->steps()->accessibleDescription();
    QVERIFY(steps.contains(QStringLiteral("ωc = ")));
    QVERIFY(steps.contains(QStringLiteral("Kp = ")));
    if (kindRow == 1) QVERIFY(steps.contains(QStringLiteral("Ti = 10/ωc")));
    if (kindRow == 2) {
        QVERIFY(steps.contains(QStringLiteral("φm")));
        QVERIFY(steps.contains(QStringLiteral("τ = 1/(ωc·√a)")));
        // Without a choice, omega_c is twice the P tuning's, shown in its box.
        const loop::GuidedTuning p = loop::guidedTuning(process, CorrectorKind::p, targetDeg);
        QVERIFY(std::fabs(panel->omegaC()->value() - double(2 * p.omegaC)) < 1e-3);
        QVERIFY(!panel->omegaC()->isEnabled());
    }

    std::optional<loop::Corrector> applied;
    connect(panel.get(), &GuidedTuningPanel::applyRequested, this, [&](const loop::Corrector& c) { applied = c; });
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QVERIFY(applied);
    QCOMPARE(int(applied->kind), int(kindRow == 0   ? CorrectorKind::p
                                     : kindRow == 1 ? CorrectorKind::pi
                                                    : CorrectorKind::lead));
    loop.corrector = *applied;
    const loop::Margins m = loop::margins(loop);
    QVERIFY(m.phaseMarginDeg);
    QVERIFY2(std::fabs(double(*m.phaseMarginDeg) - targetDeg) < 0.5,
             qPrintable(QString::number(double(*m.phaseMarginDeg))));
    // The window hands the corrected loop back: the panel says what it reached.
    QVERIFY(!panel->result()->text().startsWith(QStringLiteral("Appliqué")));
    panel->refresh(loop);
    QVERIFY2(panel->result()->text().contains(reached), qPrintable(panel->result()->text()));
    QVERIFY(panel->result()->text().startsWith(QStringLiteral("Appliqué")));
}

void CorrectionViewsTest::infeasibleTuningIsSaid_data()
{
    QTest::addColumn<loop::Process>("process");
    QTest::addColumn<int>("kindRow");
    QTest::addColumn<QString>("omegaC"); // typed after ticking "Choisir ωc", when given
    QTest::addColumn<QString>("said");
    // A first order lags by less than 90 degrees: -135 is never reached.
    QTest::newRow("P, phase never reached")
        << firstOrder(1, 1) << 0 << QString() << QString("ne descend jamais jusqu'à −180° + Mφ = −135°");
    QTest::newRow("PI, phase never reached") << firstOrder(1, 1) << 1 << QString() << QString("ne descend jamais");
    QTest::newRow("negative gain") << firstOrder(-1, 1, true) << 0 << QString() << QString("négatif");
    // At 0.01 rad/s 1/(p(1 + p)) lags by 90.6 degrees: the margin is there already.
    QTest::newRow("lead not needed") << firstOrder(1, 1, true) << 2 << QString("0,01")
                                     << QString("Aucune avance de phase");
    // At 100 rad/s 1/(p(1 + p + p^2)) lags by almost 270 degrees: 135 missing.
    QTest::newRow("lead, too much phase")
        << secondOrder(1, 0.5, 1, true) << 2 << QString("100") << QString("trop pour une seule avance de phase");
    QTest::newRow("lead without a P start") << firstOrder(1, 1) << 2 << QString() << QString("Choisir ωc");
}

void CorrectionViewsTest::infeasibleTuningIsSaid()
{
    QFETCH(loop::Process, process);
    QFETCH(int, kindRow);
    QFETCH(QString, omegaC);
    QFETCH(QString, said);
    auto panel = shown(std::make_unique<GuidedTuningPanel>());
    QVERIFY(panel);
    panel->refresh(withP(process, 1));
    panel->correctorChoice()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < kindRow; ++i) QTest::keyClick(panel->correctorChoice(), Qt::Key_Down);
    if (!omegaC.isEmpty()) {
        panel->chooseOmegaC()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel->chooseOmegaC(), Qt::Key_Space);
        QVERIFY(panel->chooseOmegaC()->isChecked());
        QVERIFY(panel->omegaC()->isEnabled());
        typeInto(panel->omegaC(), omegaC);
    }
    QVERIFY(panel->tuning() && !panel->tuning()->feasible);
    QVERIFY2(panel->steps()->accessibleDescription().contains(said),
             qPrintable(panel->steps()->accessibleDescription()));
    QVERIFY(!panel->applyButton()->isEnabled());
    int emitted = 0;
    connect(panel.get(), &GuidedTuningPanel::applyRequested, this, [&] { ++emitted; });
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QCOMPARE(emitted, 0);
}

QTEST_MAIN(CorrectionViewsTest)
#include "correctionviews_test.moc"
