// SPDX-License-Identifier: GPL-3.0-or-later
// The correction and measurement windows at a small size, at their default
// size and on a large screen, every tab visited with real clicks and keys:
// each chart keeps a plot area in which its axes read, the residuals stay
// the smaller chart under the measured response, the margins are said once,
// and from the default size up no chart title, axis label or label is cut.
#include "ui/correction/correctionwindow.h"
#include "ui/correction/frequencyviews.h"
#include "ui/correction/loopview.h"
#include "ui/correction/timeviews.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/measurewindow.h"
#include "ui/measure/tests/recordings.h"
#include "ui/tests/probe.h"

#include <QAbstractAxis>
#include <QAbstractSpinBox>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using asserv::CorrectionWindow;
using asserv::MeasureWindow;
using asserv::StudyOrder;
namespace loop = asserv::loop;

namespace {

// The smallest plot area a chart keeps, in pixels: room for five ticks
// with their labels on each axis.
constexpr int kPlotHeight = 120;
constexpr int kPlotWidth = 200;
// The residuals' chart under the measured response: its zero and a few
// ticks either side.
constexpr int kResidualPlotHeight = 60;

enum class Subject { correctionPid, correctionDelay, measure };

// What a chart draws as text, QtCharts' own elisions ("..." or "…") included.
QStringList drawnTexts(const QChart* chart)
{
    QStringList texts;
    if (!chart->scene()) return texts;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible() || (item != chart && !chart->isAncestorOf(item))) continue;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) texts << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << s->text();
    }
    return texts;
}

bool elided(const QString& text)
{
    return text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026));
}

// Every visible chart of the window, laid out at its view's size.
QList<QChartView*> shownCharts(QWidget* window)
{
    QList<QChartView*> shown;
    for (QChartView* v : window->findChildren<QChartView*>())
        if (v->isVisible() && v->chart()) shown << v;
    return shown;
}

bool chartsFollowTheirViews(QWidget* window)
{
    for (QChartView* v : shownCharts(window))
        if (v->chart()->size().toSize() != v->viewport()->size() || v->chart()->plotArea().isEmpty()) return false;
    return true;
}

} // namespace

class WindowSizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTabKeepsReadableCharts_data();
    void everyTabKeepsReadableCharts();

private:
    // Checks what the window shows now; `where` names the tab for messages.
    void checkShown(QWidget* window, const QSize& size, const QString& where, const QString& margins,
                    const asserv::IdentificationView* measured);
    std::unique_ptr<QTemporaryDir> dir_;
    QString recording_;
};

void WindowSizesTest::initTestCase()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // A noisy bench: residuals of several units, which a short chart would
    // label on five ticks.
    const recordings::FirstOrder motor{30, 0.35, {{0.5, 6.0}}};
    recordings::Noise noise(2024);
    QByteArray text = "Temps;Consigne;Vitesse\n";
    for (int i = 0; i < 1500; ++i) {
        const double t = i * 0.002;
        text += QStringLiteral("%1;%2;%3\n")
                    .arg(recordings::comma(t, 3), recordings::comma(motor.input(t), 1),
                         recordings::comma(std::round(motor.output(t) + noise(2.5)), 0))
                    .toUtf8();
    }
    recording_ = dir_->filePath(QStringLiteral("banc moteur.csv"));
    QVERIFY(recordings::write(recording_, text));
}

void WindowSizesTest::everyTabKeepsReadableCharts_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<QSize>("size");
    const std::pair<const char*, Subject> subjects[] = {{"correction PID", Subject::correctionPid},
                                                        {"correction with a delay", Subject::correctionDelay},
                                                        {"measurement", Subject::measure}};
    for (const auto& [name, subject] : subjects)
        for (QSize size : {QSize(700, 560), QSize(1000, 700), QSize(1600, 1000)})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(name).arg(size.width()).arg(size.height())))
                << int(subject) << size;
}

void WindowSizesTest::everyTabKeepsReadableCharts()
{
    QFETCH(int, subject);
    QFETCH(QSize, size);
    if (Subject(subject) == Subject::measure) {
        MeasureWindow w(StudyOrder::first);
        w.resize(size);
        w.open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.openFile(recording_));
        QTRY_VERIFY(w.graphical() && w.leastSquares());
        QTRY_COMPARE(w.size(), size);
        checkShown(&w, size, QStringLiteral("measurement"), {}, w.view());
        return;
    }

    probe::ProbeStudyWindow quiet;
    asserv::Study study(quiet, ",");
    const bool pid = Subject(subject) == Subject::correctionPid;
    loop::Corrector corrector;
    if (pid) {
        probe::setParameters(study, false, 1, 1, 0.5L);
        corrector.kind = loop::CorrectorKind::pid;
        corrector.kp = 2;
        corrector.ti = 1;
        corrector.td = 0.2L;
    } else {
        // A delay: the phase crosses -180 degrees again and again, a long list of crossings.
        probe::setParameters(study, true, 2, 1, 0);
        corrector.kp = 3;
    }
    CorrectionWindow w(study, pid ? StudyOrder::second : StudyOrder::first);
    w.resize(size);
    w.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!pid) w.delayBox()->setValue(0.5);
    w.setCorrector(corrector);
    QTRY_COMPARE(w.size(), size);
    const QString margins = asserv::marginsText(asserv::frequencyReading(w.currentLoop()).margins);
    QVERIFY(!pid == margins.contains(QStringLiteral("autres")));

    QTabBar* bar = w.tabs()->tabBar();
    for (int tab = 0; tab < w.tabs()->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QTRY_COMPARE(w.tabs()->currentIndex(), tab);
        const QString where = bar->tabText(tab);
        checkShown(&w, size, where, margins, nullptr);
        if (QTest::currentTestFailed()) return;
        // The margins in three lines at most, the rest reached by scrolling.
        QLabel* line = w.marginsLine();
        const int lines = 3 * line->fontMetrics().lineSpacing() + 2 * line->margin();
        QVERIFY2(line->visibleRegion().boundingRect().height() <= lines + 1, qPrintable(where));
        if (qEnvironmentVariableIsSet("WINDOWSIZES_LOG"))
            qInfo("%s: margins %d px high for %d px shown", qPrintable(where), line->heightForWidth(line->width()), lines);
        if (line->heightForWidth(line->width()) > lines + 1) {
            auto* area = qobject_cast<QScrollArea*>(line->parentWidget()->parentWidget());
            QVERIFY2(area && area->verticalScrollBar()->isVisible() && area->verticalScrollBar()->maximum() > 0,
                     qPrintable(where));
        }
        auto* response = size_t(tab) < w.views().size() ? qobject_cast<asserv::ClosedLoopResponseView*>(w.views()[size_t(tab)]) : nullptr;
        if (response) {
            // The ramp, and its tracking error on a chart of its own.
            QComboBox* input = response->inputChoice();
            input->setFocus(Qt::TabFocusReason);
            QTest::keyClick(input, Qt::Key_Down);
            QTRY_COMPARE(input->currentIndex(), 1);
            QTRY_VERIFY(response->errorChartView()->isVisible());
            checkShown(&w, size, where + QStringLiteral(" (rampe)"), margins, nullptr);
            QTest::keyClick(input, Qt::Key_Up);
            QTRY_COMPARE(input->currentIndex(), 0);
            if (QTest::currentTestFailed()) return;
        }
    }
}

void WindowSizesTest::checkShown(QWidget* window, const QSize& size, const QString& where, const QString& margins,
                                 const asserv::IdentificationView* measured)
{
    // Laid out: the layouts' requests answered, each chart at its view's size.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY2(chartsFollowTheirViews(window), qPrintable(where));
    QCoreApplication::processEvents();
    const bool roomy = size.width() >= 1000 && size.height() >= 700;

    for (QChartView* v : shownCharts(window)) {
        const QChart* chart = v->chart();
        const QRectF plot = chart->plotArea();
        const bool residuals = measured && chart == measured->residualChart();
        const QString name = QStringLiteral("%1, chart « %2 »%3: plot %4x%5 in a view of %6x%7")
                                 .arg(where, chart->title(), residuals ? QStringLiteral(" (residuals)") : QString())
                                 .arg(plot.width())
                                 .arg(plot.height())
                                 .arg(v->width())
                                 .arg(v->height());
        if (qEnvironmentVariableIsSet("WINDOWSIZES_LOG")) qInfo("%s", qPrintable(name));
        QVERIFY2(plot.height() >= (residuals ? kResidualPlotHeight : kPlotHeight), qPrintable(name));
        QVERIFY2(plot.width() >= kPlotWidth, qPrintable(name));
        // Tick labels and axis titles, at every size.
        for (const QString& text : drawnTexts(chart))
            QVERIFY2(!elided(text) || (!roomy && text == chart->title()), qPrintable(name + QStringLiteral(": « %1 »").arg(text)));
        if (roomy && !chart->title().isEmpty()) {
            const QMargins m = chart->margins();
            const qreal room = chart->size().width() - m.left() - m.right();
            QVERIFY2(QFontMetricsF(chart->titleFont()).horizontalAdvance(chart->title()) <= room, qPrintable(name));
        }
    }
    if (measured) {
        const QRectF main = measured->chart()->plotArea(), residuals = measured->residualChart()->plotArea();
        QVERIFY2(residuals.height() < main.height(),
                 qPrintable(QStringLiteral("residuals %1 px high, the response %2").arg(residuals.height()).arg(main.height())));
    }

    int marginsShown = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        const QString text = label->text();
        if (!margins.isEmpty() && text.contains(margins)) ++marginsShown;
        const QString name = QStringLiteral("%1, label %2 « %3 » %4x%5")
                                 .arg(where, label->objectName(), text.left(60))
                                 .arg(label->width())
                                 .arg(label->height());
        // A wrapped label is given its whole height (a long one scrolls in its place).
        if (label->wordWrap()) QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
        if (!roomy) continue;
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(name));
        if (!label->wordWrap()) QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(name));
    }
    // Every value typed in shows whole.
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>())
        if (box->isVisible())
            QVERIFY2(box->width() >= box->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1, %2 %3 px wide for %4").arg(where, box->accessibleName()).arg(box->width()).arg(box->minimumSizeHint().width())));
    if (!margins.isEmpty())
        QVERIFY2(marginsShown == 1, qPrintable(QStringLiteral("%1: the margins shown %2 times").arg(where).arg(marginsShown)));
}

QTEST_MAIN(WindowSizesTest)
#include "windowsizes_test.moc"
