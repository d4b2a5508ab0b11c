// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor on the correction window's charts, driven by the real pointer
// and keys: the pointer over a point of a curve reads that point until it
// leaves the plot; the arrow keys on the focused view place a cursor that
// moves sample by sample and goes with Escape. Each view is shown alone
// for a given loop; the readings are checked against the loop's own points.
#include "ui/correction/frequencyviews.h"
#include "ui/correction/timeviews.h"
#include "ui/plotkit/numbers.h"
#include "ui/plotkit/plotcursor.h"

#include <QChartView>
#include <QComboBox>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace asserv;

namespace {

loop::Loop firstOrderWithPI(long double k, long double tau, long double kp, long double ti)
{
    loop::Loop l;
    l.process.kind = loop::ProcessKind::firstOrder;
    l.process.gain = k;
    l.process.tau = tau;
    l.process.integrator = true;
    l.corrector.kind = loop::CorrectorKind::pi;
    l.corrector.kp = kp;
    l.corrector.ti = ti;
    return l;
}

// A view shown for a loop, the curve the pointer goes over (its chart and
// series, and its place among the cursor's curves) and what the cursor
// must read at a point of it.
struct Case {
    std::unique_ptr<LoopView> view;
    QChartView* chartView = nullptr;
    QXYSeries* series = nullptr;
    int curve = 0;
    std::function<QStringList(int)> expected;
};

QStringList openLoopTexts(const loop::Loop& l, int i, bool complex)
{
    const loop::OpenLoopPoint& p = frequencyReading(l).points.at(std::size_t(i));
    QStringList texts{QStringLiteral("ω = %1 rad/s").arg(shownNumber(p.omega)),
                      QStringLiteral("gain = %1 dB").arg(shownNumber(p.gainDb)),
                      QStringLiteral("phase = %1°").arg(shownNumber(p.phaseDeg))};
    if (complex)
        texts << QStringLiteral("partie réelle = %1").arg(shownNumber(p.re))
              << QStringLiteral("partie imaginaire = %1").arg(shownNumber(p.im));
    return texts;
}

Case makeCase(const QString& kind, const loop::Loop& l)
{
    Case c;
    if (kind.startsWith(QLatin1String("bode"))) {
        auto* v = new OpenLoopBodeView;
        c.view.reset(v);
        c.curve = kind == QLatin1String("bode phase") ? 1 : 0;
        c.chartView = v->chartViews()[std::size_t(c.curve)];
        c.series = c.curve == 1 ? v->phaseCurve() : v->gainCurve();
        c.expected = [l](int i) { return openLoopTexts(l, i, false); };
    } else if (kind == QLatin1String("nichols") || kind == QLatin1String("nyquist")) {
        LoopView* v = nullptr;
        if (kind == QLatin1String("nichols")) {
            auto* n = new NicholsView;
            c.series = n->locus();
            v = n;
        } else {
            auto* n = new NyquistView;
            c.series = n->locus();
            v = n;
        }
        c.view.reset(v);
        c.chartView = v->chartViews().front();
        c.expected = [l](int i) { return openLoopTexts(l, i, true); };
    } else {
        auto* v = new ClosedLoopResponseView(StudyOrder::first);
        c.view.reset(v);
        const bool ramp = kind == QLatin1String("ramp error");
        if (ramp) v->inputChoice()->setCurrentIndex(1);
        c.curve = ramp ? 1 : 0;
        c.chartView = ramp ? v->errorChartView() : v->chartViews().front();
        c.series = ramp ? v->error() : v->response();
        c.expected = [v, ramp](int i) {
            const QPointF p = v->response()->at(i);
            QStringList texts{QStringLiteral("t = %1 s").arg(shownNumber(p.x())),
                              QStringLiteral("sortie = %1").arg(shownNumber(p.y()))};
            if (ramp) texts << QStringLiteral("erreur = %1").arg(shownNumber(v->error()->at(i).y()));
            return texts;
        };
    }
    c.view->resize(1200, 800);
    c.view->refresh(l);
    return c;
}

// The viewport pixel of a point of a series.
QPoint pixelOf(QChartView* view, QXYSeries* series, int i)
{
    QChart* chart = view->chart();
    return view->mapFromScene(chart->mapToScene(chart->mapToPosition(series->at(i), series)));
}

// A point of the series inside the plot, at least 2 pixels from the
// pixels of its neighbours, from a third of the curve on: the pointer
// there is nearest to that point alone.
int apartPoint(QChartView* view, QXYSeries* series)
{
    const QRectF plot = view->chart()->plotArea().adjusted(40, 10, -40, -10);
    for (int i = int(series->count()) / 3; i + 1 < series->count(); ++i) {
        const QPointF p = view->chart()->mapToPosition(series->at(i), series);
        const auto apart = [&](int j) {
            const QPointF d = view->chart()->mapToPosition(series->at(j), series) - p;
            return std::hypot(d.x(), d.y()) >= 2;
        };
        if (plot.contains(p) && apart(i - 1) && apart(i + 1)) return i;
    }
    return -1;
}

} // namespace

class CorrectionCursorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setShownDecimalPoint(QLatin1Char(',')); }
    void pointerAndKeysReadTheCurve_data();
    void pointerAndKeysReadTheCurve();
};

void CorrectionCursorTest::pointerAndKeysReadTheCurve_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"bode gain", "bode phase", "nichols", "nyquist", "step response", "ramp error"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void CorrectionCursorTest::pointerAndKeysReadTheCurve()
{
    QFETCH(QString, kind);
    Case c = makeCase(kind, firstOrderWithPI(2, 0.5, 1.5, 2));
    LoopView* view = c.view.get();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QVERIFY(view->message().isEmpty());
    QVERIFY(c.chartView->isVisible());
    auto* cursor = view->findChild<PlotCursor*>();
    QVERIFY(cursor);
    const QString values = view->values();
    const auto reads = [&](int i) {
        const QStringList expected = c.expected(i);
        for (const QString& text : expected) {
            if (!cursor->text().contains(text)) return false;
            if (!view->accessibleDescription().contains(text)) return false;
        }
        return cursor->shownIndex() == i && c.chartView->accessibleDescription() == cursor->text() &&
               cursor->box(c.curve)->isVisible() &&
               cursor->box(c.curve)->childItems().size() == 1 &&
               static_cast<QGraphicsSimpleTextItem*>(cursor->box(c.curve)->childItems().front())->text() ==
                   expected.join(QLatin1Char('\n'));
    };

    // The pointer over a point reads it, in a box beside it inside the plot.
    const int i = apartPoint(c.chartView, c.series);
    QVERIFY2(i > 0, qPrintable(QStringLiteral("%1 points, plot %2 x %3").arg(c.series->count()).arg(c.chartView->chart()->plotArea().width()).arg(c.chartView->chart()->plotArea().height())));
    const QPoint at = pixelOf(c.chartView, c.series, i);
    QTest::mouseMove(c.chartView->viewport(), at);
    QTRY_VERIFY2(reads(i), qPrintable(cursor->text() + " | " + c.expected(i).join(" ; ")));
    QVERIFY(view->accessibleDescription().startsWith(values));
    const QRectF box = cursor->box(c.curve)->mapRectToScene(cursor->box(c.curve)->rect());
    const QPointF point = c.chartView->chart()->mapToScene(c.chartView->chart()->mapToPosition(c.series->at(i), c.series));
    QVERIFY(!box.contains(point));
    const qreal dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const qreal dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    QVERIFY2(std::hypot(dx, dy) <= 15, qPrintable(QString::number(std::hypot(dx, dy))));
    QVERIFY(c.chartView->chart()->mapToScene(c.chartView->chart()->plotArea()).boundingRect().contains(box));
    // It leaves the curve it reads in sight.
    for (int j = 0; j < c.series->count(); ++j)
        QVERIFY2(!box.contains(c.chartView->chart()->mapToScene(c.chartView->chart()->mapToPosition(c.series->at(j), c.series))),
                 qPrintable(QStringLiteral("point %1 under the box").arg(j)));

    // Off the plot: no cursor, the description is the values again.
    QTest::mouseMove(c.chartView->viewport(), QPoint(3, 3));
    QTRY_VERIFY(!cursor->shownIndex());
    QVERIFY(!cursor->box(c.curve)->isVisible());
    QCOMPARE(view->accessibleDescription(), values);

    // A click gives the view the keys; they walk the samples.
    QTest::mouseClick(c.chartView->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(view->hasFocus());
    const int last = int(c.series->count()) - 1;
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(reads(0));
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(reads(1));
    QTest::keyClick(view, Qt::Key_End);
    QVERIFY(reads(last));
    QTest::keyClick(view, Qt::Key_Left);
    QVERIFY(reads(last - 1));
    QTest::keyClick(view, Qt::Key_Home);
    QVERIFY(reads(0));
    QCOMPARE(cursor->placedIndex(), 0);
    // The keys' cursor stays when the pointer leaves the plot.
    QTest::mouseMove(c.chartView->viewport(), at);
    QTRY_COMPARE(cursor->shownIndex(), i);
    QTest::mouseMove(c.chartView->viewport(), QPoint(3, 3));
    QTRY_VERIFY(reads(0));
    // Escape removes it, and is taken only then.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &escape);
    QVERIFY(escape.isAccepted());
    QVERIFY(!cursor->shownIndex());
    QVERIFY(!cursor->box(c.curve)->isVisible());
    QCOMPARE(view->accessibleDescription(), values);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &again);
    QVERIFY(!again.isAccepted());
}

QTEST_MAIN(CorrectionCursorTest)
#include "correctioncursor_test.moc"
