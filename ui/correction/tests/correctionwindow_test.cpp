// SPDX-License-Identifier: GPL-3.0-or-later
// The correction window beside the real main window: opened from the study
// pages by mouse and keys, its controls and the page's sliders moved by
// real clicks and keys, the views read back as pixels where their drawing
// is the behaviour.
#include "ui/correction/correctionopener.h"
#include "ui/correction/correctionwindow.h"
#include "ui/plotkit/plotcursor.h"
#include "ui/correction/frequencyviews.h"
#include "ui/correction/guidedtuning.h"

#include "core/loop/frequency.h"
#include "core/loop/response.h"
#include "core/loop/stability.h"
#include "ui/plotkit/numbers.h"
#include "ui/tests/pixels.h"
#include "ui/tests/shownwindow.h"

#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QRegularExpression>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(asserv::loop::Process)
Q_DECLARE_METATYPE(asserv::loop::Corrector)

using asserv::CorrectionWindow;
using asserv::LogParameter;
namespace loop = asserv::loop;
using Parameter = CorrectionWindow::Parameter;

namespace {

const QColor kMark(0xc6, 0x28, 0x28);
const QColor kCurve(0x1f, 0x4e, 0x9c);

QPushButton* correctionButton(MainWindow& main, StudyOrder order)
{
    return main.page(order)->findChild<QPushButton*>(order == StudyOrder::first ? QStringLiteral("boutoncorrection")
                                                                                 : QStringLiteral("boutoncorrection2"));
}

// A process as a measurement would identify it.
loop::Process process(loop::ProcessKind kind, long double gain, long double tauOrOmega0, long double damping = 0.5L,
                      bool integrator = false)
{
    loop::Process p;
    p.kind = kind;
    p.gain = gain;
    if (kind == loop::ProcessKind::firstOrder) p.tau = tauOrOmega0;
    else p.omega0 = tauOrOmega0;
    p.damping = damping;
    p.integrator = integrator;
    return p;
}

} // namespace

class CorrectionWindowTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unusedButtonChangesNothingElse();
    void opensFromBothPagesByMouseAndKeyboard();
    void closesByEscapeAndItsButton();
    void viewReachedByTabTakesTheCursorKeysAndEscapeFirst();
    void quickSecondPressOnATabSelectsIt();
    void kpMovesTheBlackLocusAndTheMarginsMarks();
    void nicholsLabelsLeaveTheMarginsReadable();
    void followsThePageInOneRedrawPerPass();
    void correctorChoiceShowsItsParameters_data();
    void correctorChoiceShowsItsParameters();
    void logarithmicSliderAndSpinBox();
    void integratorAndDelayOptions();
    void marginsSummary_data();
    void marginsSummary();
    void identifiedProcessAndBackToThePage();
    void guidedTuningAppliedReachesItsTarget_data();
    void guidedTuningAppliedReachesItsTarget();
    void guidedTuningJudgesTheAppliedLoop_data();
    void guidedTuningJudgesTheAppliedLoop();
    void guidedGainKeptExactlyAndSteppedByARatio();
    void typedParameterAcceptedOrRefusedWithItsReason_data();
    void typedParameterAcceptedOrRefusedWithItsReason();
    void identifiedDelayKeptExactlyUntilChanged();
    void backToThePageRestoresItsOptions_data();
    void backToThePageRestoresItsOptions();
    void viewsExportTheirPlottedData();

private:
    CorrectionWindow* window(StudyOrder order) const;
    CorrectionWindow* openByClick(StudyOrder order, int tab);
    // A click on the window's tab, then waits for the view to be shown.
    void clickTab(CorrectionWindow* w, int tab);
    // Waits for the window's next redraw.
    bool redrawn(CorrectionWindow* w, int before);
    // On the guided tuning's tab, by keys: the target margin typed, the
    // corrector chosen `downs` presses of Down from P; then a click on
    // "Appliquer", and waits for the window to take the corrector.
    void applyGuidedTuning(CorrectionWindow* w, const QString& target, int downs);
    // Types `text` into a spin box's line and presses Enter.
    static void typeInto(QAbstractSpinBox* box, const QString& text);
};

void CorrectionWindowTest::initTestCase()
{
    start();
    if (QTest::currentTestFailed()) return;
    // Nothing of the correction exists before the first click.
    QVERIFY(form->findChildren<CorrectionWindow*>().isEmpty());
}

void CorrectionWindowTest::cleanupTestCase()
{
    stop();
}

CorrectionWindow* CorrectionWindowTest::window(StudyOrder order) const
{
    for (CorrectionWindow* w : form->findChildren<CorrectionWindow*>())
        if (w->order() == order) return w;
    return nullptr;
}

CorrectionWindow* CorrectionWindowTest::openByClick(StudyOrder order, int tab)
{
    showStudyPage(order);
    QPushButton* button = correctionButton(*form, order);
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    CorrectionWindow* w = window(order);
    if (!w || !QTest::qWaitForWindowExposed(w)) return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    clickTab(w, tab);
    return w;
}

void CorrectionWindowTest::clickTab(CorrectionWindow* w, int tab)
{
    QTabBar* bar = w->tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QTRY_COMPARE(w->tabs()->currentIndex(), tab);
    QTRY_VERIFY(w->views()[size_t(tab)]->isVisible());
}

bool CorrectionWindowTest::redrawn(CorrectionWindow* w, int before)
{
    return QTest::qWaitFor([&] { return w->redraws() > before; }, 2000);
}

void CorrectionWindowTest::applyGuidedTuning(CorrectionWindow* w, const QString& target, int downs)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTabBar* bar = w->tabs()->tabBar();
    const int tab = w->tabs()->indexOf(w->guidedTuning());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QTRY_VERIFY(w->guidedTuning()->isVisible());
    asserv::GuidedTuningPanel* panel = w->guidedTuning();
    QLineEdit* edit = panel->targetMargin()->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, target);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(panel->targetMargin()->value(), target.toDouble());
    panel->correctorChoice()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->windowHandle(), Qt::Key_Home);
    for (int i = 0; i < downs; ++i) QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    QTRY_VERIFY(panel->applyButton()->isEnabled());
    QVERIFY(panel->tuning());
    const loop::Corrector proposed = panel->tuning()->corrector;
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QTRY_COMPARE(int(w->currentLoop().corrector.kind), int(proposed.kind));
}

void CorrectionWindowTest::typeInto(QAbstractSpinBox* box, const QString& text)
{
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Enter);
}

// Never opened, "Correction…" is the page's only difference: the page drawn
// with and without it differs inside its rectangle alone, at start and
// after a run; no correction window is made.
void CorrectionWindowTest::unusedButtonChangesNothingElse()
{
    for (StudyOrder order : {StudyOrder::first, StudyOrder::second}) {
        showStudyPage(order);
        StudyPage* page = form->page(order);
        QPushButton* button = correctionButton(*form, order);
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Correction…"));
        QVERIFY(page->freeSpace().contains(button->geometry()));
        onlyItsRectangleChangesAcrossARun(page, button);
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(form->findChildren<CorrectionWindow*>().isEmpty());
}

void CorrectionWindowTest::opensFromBothPagesByMouseAndKeyboard()
{
    for (StudyOrder order : {StudyOrder::first, StudyOrder::second}) {
        StudyPage* page = form->page(order);
        QPushButton* button = correctionButton(*form, order);
        QVERIFY(button);
        showStudyPage(order);
        QVERIFY(button->isVisible());
        // Keyboard: Tab from "Effacer" reaches it after "Exercice…" and "Analyse…"; Space opens.
        const QList<QWidget*> chain = page->addedFocusChain();
        QVERIFY(chain.indexOf(button) > chain.indexOf(page->effacer()));
        page->effacer()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 6 && !button->hasFocus(); ++i) QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QTRY_VERIFY(window(order) && window(order)->isVisible());
        CorrectionWindow* w = window(order);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isWindow());
        QVERIFY(!w->isModal());
        QCOMPARE(w->size(), QSize(CorrectionWindow::kDefaultWidth, CorrectionWindow::kDefaultHeight));
        QCOMPARE(w->windowTitle(), order == StudyOrder::first ? QStringLiteral("Correction du système premier ordre")
                                                              : QStringLiteral("Correction du système second ordre"));
        // The main window still takes input; a mouse click raises the same window.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(form->findChildren<CorrectionWindow*>().size(), order == StudyOrder::first ? 1 : 2);
        // Resizable.
        w->resize(700, 560);
        QTRY_COMPARE(w->size(), QSize(700, 560));
        w->resize(CorrectionWindow::kDefaultWidth, CorrectionWindow::kDefaultHeight);
        w->close();
    }
}

void CorrectionWindowTest::closesByEscapeAndItsButton()
{
    CorrectionWindow* w = openByClick(StudyOrder::second, 0);
    QVERIFY(w);
    // Escape with the focus on a control of the window.
    w->correctorChoice()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
    // Opened again by the page's button: the same window.
    QCOMPARE(openByClick(StudyOrder::second, 0), w);
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(w->closeButton()->text(), QStringLiteral("Fermer"));
}

// Tab reaches the Bode view; there the arrows place a cursor on its
// curves, which Escape removes before a second Escape closes the window.
void CorrectionWindowTest::viewReachedByTabTakesTheCursorKeysAndEscapeFirst()
{
    // The page's first order with a gain, so that the loop is drawn.
    QVERIFY(moveSlider(ui.gain, {Qt::Key_End}));
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    asserv::LoopView* bode = w->views()[0];
    QTRY_VERIFY(bode->message().isEmpty());
    auto* cursor = bode->findChild<asserv::PlotCursor*>();
    QVERIFY(cursor);
    w->correctorChoice()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40 && QApplication::focusWidget() != bode; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bode);
    QTest::keyClick(w->windowHandle(), Qt::Key_Right);
    QTest::keyClick(w->windowHandle(), Qt::Key_Right);
    QCOMPARE(cursor->placedIndex(), 1);
    QVERIFY(bode->accessibleDescription().contains(QStringLiteral("Curseur : ω = ")));
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QVERIFY(!cursor->shownIndex());
    QVERIFY(!bode->accessibleDescription().contains(QStringLiteral("Curseur")));
    QVERIFY(w->isVisible());
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
}

// A tab clicked, another view shown meanwhile, and the same tab clicked
// again at once: the platform makes that press a double click, which a
// QTabWidget's bar takes for no selection; the window's tabs select on it.
void CorrectionWindowTest::quickSecondPressOnATabSelectsIt()
{
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    QTabBar* bar = w->tabs()->tabBar();
    const QPoint nyquist = bar->mapTo(w, bar->tabRect(2).center());
    // Through the window, as the platform delivers presses (and tells a
    // double click).
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, nyquist);
    QTRY_COMPARE(w->tabs()->currentIndex(), 2);
    w->tabs()->setCurrentIndex(3);
    // QTest puts a double-click interval after each click; this one follows
    // the first as closely as a quick hand clicks.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 150;
    QSignalSpy doubleClicks(bar, &QTabBar::tabBarDoubleClicked);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, nyquist);
    QCOMPARE(doubleClicks.count(), 1); // the press did come as a double click
    QCOMPARE(w->tabs()->currentIndex(), 2);
    QTRY_VERIFY(w->views()[2]->isVisible());
}

// The Black–Nichols view draws the locus and both margins where the loop's
// numbers put them, and moves them when Kp moves: the gain of the whole
// locus goes up by 20·log10 of Kp's ratio, the gain margin down by as much.
void CorrectionWindowTest::kpMovesTheBlackLocusAndTheMarginsMarks()
{
    // The page's second order: gain to the end of its slider.
    QVERIFY(moveSlider(ui.gain2, {Qt::Key_End}));
    QVERIFY(form->page(StudyOrder::second)->study().g2 > 0);
    CorrectionWindow* w = openByClick(StudyOrder::second, 1);
    QVERIFY(w);
    // The integrator by a click on its box: a class 1 loop, with a -180 degrees crossing.
    if (!w->integratorBox()->isChecked()) {
        QTest::mouseClick(w->integratorBox(), Qt::LeftButton, {}, QPoint(8, w->integratorBox()->height() / 2));
        QTRY_VERIFY(w->integratorBox()->isChecked());
    }
    LogParameter* kp = w->parameter(Parameter::kp);
    QSlider* slider = kp->slider();
    // Kp at its slider's step nearest 0.1, typed into the spin box.
    QDoubleSpinBox* spin = kp->spinBox();
    QTest::mouseDClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
    spin->selectAll();
    QTest::keyClicks(spin->findChild<QLineEdit*>(), QStringLiteral("0,1"));
    QTest::keyClick(spin->findChild<QLineEdit*>(), Qt::Key_Enter);
    QTRY_COMPARE(double(w->currentLoop().corrector.kp), 0.1);

    auto* view = static_cast<asserv::NicholsView*>(w->views()[1]);
    QChartView* chart = view->chartViews().front();
    const auto checkDrawing = [&](const loop::Loop& l) {
        QCoreApplication::processEvents();
        QVERIFY(view->message().isEmpty());
        const QImage shot = picture(chart);
        const loop::Margins m = loop::margins(l);
        QVERIFY(m.headlineGain >= 0);
        QVERIFY(m.headlinePhase >= 0);
        // The gain margin's segment: vertical at the -180 degrees crossing
        // (its ends under the critical point's and the graduation's marks).
        const loop::Crossing& g = m.crossings[size_t(m.headlineGain)];
        for (double f : {0.4, 0.6}) {
            const QPointF at = predicted(chart, QPointF(double(g.phaseDeg), double(g.gainDb) * f));
            QVERIFY2(colourNear(shot, at, kMark), qPrintable(QString("gain margin at %1,%2").arg(at.x()).arg(at.y())));
        }
        // The phase margin's segment: at 0 dB from -180 degrees to the locus.
        const loop::Crossing& p = m.crossings[size_t(m.headlinePhase)];
        const double from = double(p.phaseDeg - *m.phaseMarginDeg);
        for (double f : {0.25, 0.5, 0.75}) {
            const QPointF at = predicted(chart, QPointF(from + (double(p.phaseDeg) - from) * f, 0));
            QVERIFY2(colourNear(shot, at, kMark), qPrintable(QString("phase margin at %1,%2").arg(at.x()).arg(at.y())));
        }
        // The locus, at pulsations around the -180 degrees crossing.
        for (double k : {0.5, 0.8, 1.25, 2.0}) {
            const loop::OpenLoopPoint q = loop::openLoopAt(l, g.omega * k);
            const QPointF at = predicted(chart, QPointF(double(q.phaseDeg), double(q.gainDb)));
            QVERIFY2(colourNear(shot, at, kCurve),
                     qPrintable(QString("locus at ω %1: %2,%3").arg(double(g.omega * k)).arg(at.x()).arg(at.y())));
        }
        QVERIFY(view->values().contains(asserv::gainMarginText(m)));
        QVERIFY(view->values().contains(asserv::phaseMarginText(m)));
    };
    const loop::Loop before = w->currentLoop();
    checkDrawing(before);
    const loop::Margins m0 = loop::margins(before);

    // The slider: two pages right, a factor 10^(100/1000 * 8) = 6.3 on Kp.
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
    slider->setFocus(Qt::MouseFocusReason);
    const int start = kp->position(0.1);
    slider->setValue(start); // the click's page step undone: the test's starting point
    const int redraws = w->redraws();
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QVERIFY(redrawn(w, redraws));
    const loop::Loop after = w->currentLoop();
    QCOMPARE(slider->value(), start + 2 * slider->pageStep());
    QVERIFY(after.corrector.kp > before.corrector.kp * 2);
    checkDrawing(after);
    // The gain margin went down by 20 log10 of Kp's ratio; the critical point stayed.
    const loop::Margins m1 = loop::margins(after);
    QVERIFY(qAbs(double(*m0.gainMarginDb - *m1.gainMarginDb - 20 * std::log10(after.corrector.kp / before.corrector.kp))) < 1e-6);
    const QImage shot = picture(chart);
    const loop::Crossing& g0 = m0.crossings[size_t(m0.headlineGain)];
    // Where the old gain margin's segment was (below the critical point), nothing red remains.
    QVERIFY(!colourNear(shot, predicted(chart, QPointF(double(g0.phaseDeg), double(g0.gainDb) * 0.75)), kMark, 1));
    QVERIFY(colourNear(shot, predicted(chart, QPointF(-180, 0)), Qt::black, 2));
}

// On the Black–Nichols chart the iso-module curves' names and the ω
// graduations give way to the margins' and the resonance's labels (moved
// beside their point, or left unpainted): a PI on the searchlight puts the
// phase margin's label over the 12 dB curve's name and the gain margin's
// over the graduation ω = 1. Every label painted is clear of those, at the
// default size and smaller.
void CorrectionWindowTest::nicholsLabelsLeaveTheMarginsReadable()
{
    form->openCorrection(StudyOrder::second, process(loop::ProcessKind::secondOrder, 1, 1, 0.5, true),
                          QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::second);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    loop::Corrector pi;
    pi.kind = loop::CorrectorKind::pi;
    pi.kp = 0.5L;
    pi.ti = 10;
    w->setCorrector(pi);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    clickTab(w, 1);
    auto* view = static_cast<asserv::NicholsView*>(w->views()[1]);
    QChart* chart = view->chartViews().front()->chart();
    const QRegularExpression lesser(QStringLiteral("^(ω = .*|[−0-9,.]+ dB)$"));
    for (const QSize size : {QSize(CorrectionWindow::kDefaultWidth, CorrectionWindow::kDefaultHeight), QSize(700, 560)}) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QCoreApplication::processEvents();
        QVERIFY(view->message().isEmpty());
        std::vector<QGraphicsSimpleTextItem*> margins, painted;
        int given = 0;
        for (QGraphicsItem* item : chart->childItems()) {
            auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            if (!text || !text->isVisible() || text->text().isEmpty()) continue;
            if (!lesser.match(text->text()).hasMatch()) margins.push_back(text);
            else if (text->opacity() > 0) painted.push_back(text);
            else ++given;
        }
        QVERIFY(margins.size() >= 3); // MG, Mφ, Q
        for (QGraphicsSimpleTextItem* m : margins)
            for (QGraphicsSimpleTextItem* p : painted)
                QVERIFY2(!m->sceneBoundingRect().intersects(p->sceneBoundingRect()),
                         qPrintable(p->text() + QStringLiteral(" over ") + m->text()));
        // Lesser notes met others here: at the default size at least two
        // of them gave way or moved from their preferred place.
        int moved = 0;
        for (const asserv::ChartNote& n : view->notes()) {
            if (!n.series || n.series->chart() != chart || !n.item->isVisible() || n.item->text().isEmpty() ||
                n.item->opacity() == 0 || !lesser.match(n.item->text()).hasMatch())
                continue;
            QPointF preferred = chart->mapToPosition(n.at, n.series) + n.offset;
            if (n.offset.x() < 0) preferred.rx() -= n.item->boundingRect().width();
            if (QLineF(preferred, n.item->pos()).length() > 0.5) ++moved;
        }
        if (size.width() == CorrectionWindow::kDefaultWidth) QVERIFY2(given + moved >= 2, qPrintable(QString::number(given + moved)));
    }
    w->resize(CorrectionWindow::kDefaultWidth, CorrectionWindow::kDefaultHeight);
    w->usePageProcess();
    w->close();
}

// The page's sliders are followed while the window is shown, several
// changes in one pass of the event loop making one redraw; hidden, it does
// nothing and reads them again when shown.
void CorrectionWindowTest::followsThePageInOneRedrawPerPass()
{
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    QVERIFY(moveSlider(ui.gain, {Qt::Key_End}));
    QVERIFY(moveSlider(ui.tau, {Qt::Key_Home}));
    QTRY_VERIFY(w->processLine()->text().contains(QStringLiteral("τ = 1 s")));
    int before = w->redraws();
    QVERIFY(moveSlider(ui.tau, {Qt::Key_Right, Qt::Key_Right})); // 3 s
    QVERIFY(redrawn(w, before));
    QCoreApplication::processEvents();
    QVERIFY(w->redraws() <= before + 2); // at most one redraw a change
    QVERIFY(w->processLine()->text().contains(QStringLiteral("τ = 3 s")));
    QCOMPARE(double(w->currentLoop().process.tau), 3.0);
    // The window's own controls: two key presses in one pass, one redraw.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QDoubleSpinBox* spin = w->parameter(Parameter::kp)->spinBox();
    spin->setFocus(Qt::TabFocusReason);
    before = w->redraws();
    const double kp = spin->value();
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    QVERIFY(spin->value() > kp);
    QVERIFY(redrawn(w, before));
    QCoreApplication::processEvents();
    QCOMPARE(w->redraws(), before + 1);
    QCOMPARE(double(w->currentLoop().corrector.kp), spin->value());

    // Another tab, drawn as it is shown: its description already has the new τ's margins.
    clickTab(w, 2);
    QVERIFY(w->views()[2]->accessibleDescription().contains(
        asserv::phaseMarginText(loop::margins(w->currentLoop()))));
    clickTab(w, 0);

    // Hidden: the page's changes cost nothing; shown, the window reads them.
    w->close();
    before = w->redraws();
    QVERIFY(moveSlider(ui.tau, {Qt::Key_Right})); // 4 s
    QTest::qWait(50);
    QCOMPARE(w->redraws(), before);
    QTest::mouseClick(correctionButton(*form, StudyOrder::first), Qt::LeftButton);
    QTRY_VERIFY(w->isVisible());
    QVERIFY(w->processLine()->text().contains(QStringLiteral("τ = 4 s")));
    w->close();
}

void CorrectionWindowTest::correctorChoiceShowsItsParameters_data()
{
    QTest::addColumn<int>("downs"); // presses of Down from P in the list
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<int>>("shown"); // the parameters shown
    QTest::addColumn<double>("lowPhase");  // the open loop's phase at its lowest pulsation, degrees
    QTest::newRow("P") << 0 << QStringLiteral("Correcteur P : C(p) = Kp") << QList<int>{0} << 0.0;
    QTest::newRow("PI") << 1 << QStringLiteral("Correcteur PI : C(p) = Kp (1 + 1/(Ti p))") << QList<int>{0, 1} << -90.0;
    QTest::newRow("avance de phase") << 2 << QStringLiteral("Correcteur à avance de phase : C(p) = Kp (1 + a τ p)/(1 + τ p)")
                                     << QList<int>{0, 4, 5} << 0.0;
    QTest::newRow("PID") << 3 << QStringLiteral("Correcteur PID : C(p) = Kp (1 + 1/(Ti p) + Td p/(1 + Td p/N))")
                         << QList<int>{0, 1, 2, 3} << -90.0;
}

// The corrector chosen with the keyboard in its list: its formula, its
// parameters' controls alone, and the loop it makes (an integral action
// starts the phase at -90 degrees).
void CorrectionWindowTest::correctorChoiceShowsItsParameters()
{
    QFETCH(int, downs);
    QFETCH(QString, formula);
    QFETCH(QList<int>, shown);
    QFETCH(double, lowPhase);
    if (form->page(StudyOrder::first)->study().g == 0) QVERIFY(moveSlider(ui.gain, {Qt::Key_End}));
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    QComboBox* list = w->correctorChoice();
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->windowHandle(), Qt::Key_Home);
    for (int i = 0; i < downs; ++i) QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    QCOMPARE(list->currentIndex(), downs);
    QTRY_VERIFY(w->correctorLine()->text().startsWith(formula));
    for (int p = 0; p < 6; ++p)
        QCOMPARE(w->parameter(Parameter(p))->isVisible(), shown.contains(p));
    auto* bode = static_cast<asserv::OpenLoopBodeView*>(w->views()[0]);
    QVERIFY(bode->message().isEmpty());
    QVERIFY(qAbs(bode->phaseCurve()->at(0).y() - lowPhase) < 1);
    w->close();
}

// Kp's slider is logarithmic over its range; the spin box sets the exact
// value and puts the slider at its place.
void CorrectionWindowTest::logarithmicSliderAndSpinBox()
{
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    LogParameter* kp = w->parameter(Parameter::kp);
    QSlider* slider = kp->slider();
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
    QVERIFY(slider->hasFocus());
    // Gains over eight decades, from 1e-4 to 1e4.
    QCOMPARE(kp->from(), 1e-4);
    QCOMPARE(kp->to(), 1e4);
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(kp->value(), kp->to());
    QCOMPARE(double(w->currentLoop().corrector.kp), kp->to());
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(kp->value(), kp->from());
    // A quarter of the slider is two decades up from its start, to three digits.
    slider->setValue(LogParameter::kSliderSteps / 4);
    QCOMPARE(kp->value(), kp->from() * 100);
    QCOMPARE(kp->spinBox()->value(), kp->from() * 100);
    // Typed: "2,5" exactly, the slider at log(2.5/1e-4)/log(1e8) of its way.
    QLineEdit* edit = kp->spinBox()->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2,5"));
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(double(w->currentLoop().corrector.kp), 2.5);
    QCOMPARE(slider->value(), int(std::lround(1000 * std::log(2.5 / kp->from()) / std::log(kp->to() / kp->from()))));
    QTRY_VERIFY(w->correctorLine()->text().contains(QStringLiteral("Kp = 2,5")));
    // The slider's description tells its scale and value.
    QVERIFY(slider->accessibleDescription().contains(QStringLiteral("logarithmique")));
    QVERIFY(slider->accessibleDescription().contains(QStringLiteral("2,5")));
    // Its ends as the box writes them, without an exponent.
    QVERIFY2(slider->accessibleDescription().contains(QStringLiteral("de 0,0001 à 10000")),
             qPrintable(slider->accessibleDescription()));
    w->close();
}

// The integrator makes the loop class 1; a delay makes its phase fall
// without bound and hands the verdict to the Nyquist criterion.
void CorrectionWindowTest::integratorAndDelayOptions()
{
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    w->setCorrector({});
    QCheckBox* integrator = w->integratorBox();
    if (integrator->isChecked()) {
        integrator->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    }
    auto* bode = static_cast<asserv::OpenLoopBodeView*>(w->views()[0]);
    QTRY_VERIFY(qAbs(bode->phaseCurve()->at(0).y()) < 1);
    QVERIFY(!w->processLine()->text().contains(QStringLiteral("K / (p (1 + τ p))")));
    integrator->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    QVERIFY(integrator->isChecked());
    QTRY_VERIFY(w->processLine()->text().contains(QStringLiteral("G(p) = K / (p (1 + τ p))")));
    QVERIFY(qAbs(bode->phaseCurve()->at(0).y() + 90) < 1);
    QVERIFY(loop::loopClass(w->currentLoop()) == 1);

    // The delay typed: 0,5 s.
    QLineEdit* edit = w->delayBox()->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("0,5"));
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(double(w->currentLoop().process.delay), 0.5);
    QTRY_VERIFY(w->processLine()->text().contains(QStringLiteral("G(p) = K e^(−T p) / (p (1 + τ p))")));
    QVERIFY(w->processLine()->text().contains(QStringLiteral("T = 0,5 s")));
    QVERIFY(w->marginsLine()->text().contains(QStringLiteral("critère de Nyquist")));
    // The phase at the highest pulsation: that of the rational part, less ω T in degrees.
    const QPointF last = bode->phaseCurve()->at(bode->phaseCurve()->count() - 1);
    QVERIFY(qAbs(last.y() - (-180 - last.x() * 0.5 * 180 / std::numbers::pi)) < 2);
    // The phase axis stops about a turn below the 0 dB crossing and the
    // headline -180 degrees one, not at the delay's last -180 degrees
    // crossing near 1000 rad/s (some -28000 degrees), and keeps readable ticks.
    const loop::Margins m = loop::margins(w->currentLoop());
    double lowest = -180;
    for (size_t i = 0; i < m.crossings.size(); ++i)
        if (m.crossings[i].kind == loop::CrossingKind::gain || int(i) == m.headlineGain)
            lowest = std::min(lowest, double(m.crossings[i].phaseDeg));
    QVERIFY(m.crossings.size() > 20);
    auto* phaseAxis = qobject_cast<QValueAxis*>(bode->chartViews().back()->chart()->axes(Qt::Vertical).front());
    QVERIFY(phaseAxis);
    QVERIFY2(phaseAxis->min() < lowest && phaseAxis->min() >= lowest - 360 - 60, qPrintable(QString::number(phaseAxis->min())));
    QVERIFY((phaseAxis->max() - phaseAxis->min()) / phaseAxis->tickInterval() <= 9);
    // Back to no delay: the poles decide again.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Enter);
    QTRY_VERIFY(!w->marginsLine()->text().contains(QStringLiteral("critère de Nyquist")));
    integrator->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    QVERIFY(!integrator->isChecked());
    w->close();
}

void CorrectionWindowTest::marginsSummary_data()
{
    QTest::addColumn<loop::Process>("identified");
    QTest::addColumn<loop::Corrector>("corrector");
    QTest::addColumn<QStringList>("texts");    // in the margins line and the Bode view's description
    QTest::addColumn<QStringList>("notTexts"); // in neither
    loop::Corrector p;
    QTest::newRow("first order: no -180 crossing")
        << process(loop::ProcessKind::firstOrder, 2, 1) << p
        << QStringList{QStringLiteral("Marge de gain : ∞"), QStringLiteral("marge de phase : 120°"),
                       QStringLiteral("ωc = 1,73 rad/s"), QStringLiteral("Boucle fermée stable")}
        << QStringList{QStringLiteral("fois par")};
    QTest::newRow("gain under 0 dB: no crossover")
        << process(loop::ProcessKind::firstOrder, 0.5, 1) << p
        << QStringList{QStringLiteral("Marge de gain : ∞"), QStringLiteral("marge de phase : ∞")} << QStringList{};
    // K = 0.9, zeta = 0.1: the resonance lifts the gain over 0 dB and back.
    QTest::newRow("two 0 dB crossings")
        << process(loop::ProcessKind::secondOrder, 0.9, 1, 0.1) << p
        << QStringList{QStringLiteral("Le gain passe 2 fois par 0 dB"), QStringLiteral("(marge "),
                       QStringLiteral("°, la plus petite)"), QStringLiteral("Boucle fermée stable")}
        << QStringList{QStringLiteral("Attention"), QStringLiteral(" autres jusqu'à")};
    // A delay's phase goes down without bound: 2/(1 + p) e^(-0.5 p) crosses
    // -180 degrees mod 360 about 80 times up to 1000 rad/s, the first (at
    // 3.67 rad/s, where the gain is the highest) the smallest margin; the
    // line lists the first five and says how many more.
    loop::Process delayed = process(loop::ProcessKind::firstOrder, 2, 1);
    delayed.delay = 0.5L;
    QTest::newRow("delay: endless phase crossings")
        << delayed << p
        << QStringList{QStringLiteral("fois par −180° : ω−180° = 3,67 rad/s (marge 5,59 dB, la plus petite), ω−180°"),
                       QStringLiteral(" dB) et 75 autres jusqu'à ω = 996 rad/s."), QStringLiteral("critère de Nyquist")}
        << QStringList{};
    QTest::newRow("unstable")
        << process(loop::ProcessKind::secondOrder, 10, 1, 0.2, true) << p
        << QStringList{QStringLiteral("Boucle fermée instable"), QStringLiteral("Marge de gain : −")}
        << QStringList{QStringLiteral("marge de retard")};
    // A PID's lead lifts the phase of a class 2 loop back over -180 degrees:
    // the smallest gain margin is negative, yet the closed loop is stable.
    loop::Corrector pid;
    pid.kind = loop::CorrectorKind::pid;
    pid.kp = 0.3L;
    pid.ti = 0.5L;
    pid.td = 5;
    pid.filter = 10;
    QTest::newRow("conditionally stable")
        << process(loop::ProcessKind::secondOrder, 1, 1, 0.5, true) << pid
        << QStringList{QStringLiteral("Boucle fermée stable"), QStringLiteral("Marge de gain : −"),
                       QStringLiteral("fois par −180°"), QStringLiteral("conditionnellement stable")}
        << QStringList{};
    QTest::newRow("process gain 0")
        << process(loop::ProcessKind::firstOrder, 0, 1) << p
        << QStringList{QStringLiteral("Gain du procédé nul (K = 0)")} << QStringList{QStringLiteral("Marge")};
}

// The margins line and the views' descriptions: the headline margins, "∞"
// without a crossing, every crossing when there are several, the verdict
// from the poles, and a loop that cannot be computed said in each view.
void CorrectionWindowTest::marginsSummary()
{
    QFETCH(loop::Process, identified);
    QFETCH(loop::Corrector, corrector);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, notTexts);
    form->openCorrection(StudyOrder::second, identified, QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::second);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->setCorrector(corrector);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    clickTab(w, 0);
    QTRY_VERIFY(w->processLine()->text().contains(QStringLiteral("essai")));
    QCOMPARE(double(w->currentLoop().process.gain), double(identified.gain));
    QCoreApplication::processEvents();
    const QString line = w->marginsLine()->text();
    const QString bode = w->views()[0]->accessibleDescription();
    for (const QString& text : texts) {
        QVERIFY2(line.contains(text), qPrintable(line + " ⊅ " + text));
        QVERIFY2(bode.contains(text), qPrintable(bode + " ⊅ " + text));
    }
    for (const QString& text : notTexts) {
        QVERIFY2(!line.contains(text), qPrintable(line));
        QVERIFY2(!bode.contains(text), qPrintable(bode));
    }
    QVERIFY(!line.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    // However many crossings, the line names at most six of a kind.
    QVERIFY2(line.count(QStringLiteral("ω−180° =")) <= 7 && line.count(QStringLiteral("ωc =")) <= 7, qPrintable(line));
    // A loop that cannot be computed is said in every view, instead of its
    // charts, each drawn as its tab is shown; with a delay, the poles' view
    // (the last) says why it has none to draw.
    const bool undefined = identified.gain == 0;
    for (int tab = 0; tab < int(w->views().size()); ++tab) {
        clickTab(w, tab);
        const bool poles = tab + 1 == int(w->views().size());
        QCOMPARE(w->views()[size_t(tab)]->message().isEmpty(), !undefined && !(poles && identified.delay > 0));
    }
    w->usePageProcess();
    w->close();
}

// A process identified from a recording replaces the page's system until
// the button brings the page's back; meanwhile the page's sliders do not
// change the loop.
void CorrectionWindowTest::identifiedProcessAndBackToThePage()
{
    const loop::Process measured = process(loop::ProcessKind::firstOrder, 1.5, 2.5);
    form->openCorrection(StudyOrder::first, measured, QStringLiteral("enregistrement du 3 mars"));
    CorrectionWindow* w = window(StudyOrder::first);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY(w->processLine()->text().startsWith(QStringLiteral("Procédé identifié (enregistrement du 3 mars)")));
    QVERIFY(w->processLine()->text().contains(QStringLiteral("K = 1,5 ; τ = 2,5 s")));
    QVERIFY(w->pageProcessButton()->isVisible());
    QVERIFY(w->usesIdentifiedProcess());
    const QString identifiedLine = w->processLine()->text();
    QVERIFY(moveSlider(ui.tau, {Qt::Key_Left}));
    QTest::qWait(20);
    QCOMPARE(w->processLine()->text(), identifiedLine);
    QCOMPARE(double(w->currentLoop().process.tau), 2.5);
    // Back to the page by a click on the button.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->pageProcessButton(), Qt::LeftButton);
    QTRY_VERIFY(w->processLine()->text().startsWith(QStringLiteral("Procédé : le système premier ordre de la page")));
    QVERIFY(!w->pageProcessButton()->isVisible());
    const asserv::Study& study = form->page(StudyOrder::first)->study();
    QCOMPARE(double(w->currentLoop().process.gain), double(study.g));
    QCOMPARE(double(w->currentLoop().process.tau), double(1 / study.t));
    w->close();
}

void CorrectionWindowTest::guidedTuningAppliedReachesItsTarget_data()
{
    QTest::addColumn<int>("downs"); // presses of Down from P in the routine's list
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("kind");
    QTest::newRow("P, 45°") << 0 << QStringLiteral("45") << int(loop::CorrectorKind::p);
    QTest::newRow("PI, 50°") << 1 << QStringLiteral("50") << int(loop::CorrectorKind::pi);
    QTest::newRow("avance de phase, 60°") << 2 << QStringLiteral("60") << int(loop::CorrectorKind::lead);
}

// The routine's tab driven by keys and a click on "Appliquer": the window
// takes the corrector (its list and controls show it) and the loop reaches
// the target phase margin within half a degree, as the Bode view says.
void CorrectionWindowTest::guidedTuningAppliedReachesItsTarget()
{
    QFETCH(int, downs);
    QFETCH(QString, target);
    QFETCH(int, kind);
    // The searchlight's angle: the second order with its integrator.
    form->openCorrection(StudyOrder::second, process(loop::ProcessKind::secondOrder, 2, 1, 0.5, true),
                          QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::second);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    clickTab(w, 0);
    QCOMPARE(w->tabs()->tabText(w->tabs()->indexOf(w->guidedTuning())), QStringLiteral("Réglage guidé"));
    applyGuidedTuning(w, target, downs);
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE(int(w->currentLoop().corrector.kind), kind);
    QCOMPARE(w->correctorChoice()->currentData().toInt(), kind);
    QVERIFY(w->parameter(Parameter::ti)->isVisibleTo(w) == (kind == int(loop::CorrectorKind::pi)));
    QVERIFY(w->parameter(Parameter::leadRatio)->isVisibleTo(w) == (kind == int(loop::CorrectorKind::lead)));
    const loop::Margins m = loop::margins(w->currentLoop());
    QVERIFY(m.phaseMarginDeg);
    QVERIFY2(qAbs(double(*m.phaseMarginDeg) - target.toDouble()) < 0.5, qPrintable(QString::number(double(*m.phaseMarginDeg))));
    clickTab(w, 0);
    QVERIFY(w->views()[0]->accessibleDescription().contains(asserv::phaseMarginText(m)));
    QVERIFY(w->marginsLine()->text().contains(asserv::phaseMarginText(m)));
    w->usePageProcess();
    w->close();
}

void CorrectionWindowTest::guidedTuningJudgesTheAppliedLoop_data()
{
    QTest::addColumn<loop::Process>("identified");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("downs");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QStringList>("texts"); // in the verdict
    // A Broïda model of a lab recording (first order with a delay): the lead
    // at twice the P crossover reaches its 50 degrees, with almost no gain
    // margin left.
    loop::Process broida = process(loop::ProcessKind::firstOrder, 153.5L, 1.502L);
    broida.delay = 0.33L;
    QTest::newRow("Broïda, avance de phase 50°")
        << broida << QStringLiteral("50") << 2 << false
        << QStringList{QStringLiteral("Boucle non acceptable"), QStringLiteral("marge de gain"),
                       QStringLiteral("moins que les 6 dB"), QStringLiteral("dépassement D1"),
                       QStringLiteral("le retard T = 0,33 s"), QStringLiteral("ωc·T")};
    QTest::newRow("K/(p(1 + τp)), P 45°")
        << process(loop::ProcessKind::firstOrder, 1, 1, 0.5L, true) << QStringLiteral("45") << 0 << true
        << QStringList{QStringLiteral("Boucle acceptable"), QStringLiteral("marge de gain ∞")};
}

// After "Appliquer" the routine's tab judges the loop as the course does:
// the target phase margin reached is not called a success when the gain
// margin, D1 or tr5% make the loop unusable; the verdict names the numbers
// of the loop the window shows.
void CorrectionWindowTest::guidedTuningJudgesTheAppliedLoop()
{
    QFETCH(loop::Process, identified);
    QFETCH(QString, target);
    QFETCH(int, downs);
    QFETCH(bool, acceptable);
    QFETCH(QStringList, texts);
    form->openCorrection(StudyOrder::first, identified, QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::first);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    applyGuidedTuning(w, target, downs);
    if (QTest::currentTestFailed()) return;
    asserv::GuidedTuningPanel* panel = w->guidedTuning();
    QTRY_VERIFY(panel->result()->text().startsWith(QStringLiteral("Appliqué")));
    const loop::Loop l = w->currentLoop();
    const loop::Margins m = loop::margins(l);
    QVERIFY(m.phaseMarginDeg);
    QVERIFY(qAbs(double(*m.phaseMarginDeg) - target.toDouble()) < 0.5);
    const QString verdict = panel->verdict()->text();
    for (const QString& text : texts) QVERIFY2(verdict.contains(text), qPrintable(verdict + " ⊅ " + text));
    QCOMPARE(verdict.contains(QStringLiteral("Boucle acceptable")), acceptable);
    // The numbers said are those of the loop shown.
    if (m.gainMarginDb) QVERIFY2(verdict.contains(asserv::shownNumber(*m.gainMarginDb, 3) + " dB"), qPrintable(verdict));
    const std::optional<loop::StepValues> step = loop::closedLoopStepValues(l);
    QVERIFY(step && step->d1 && step->tr5);
    QVERIFY2(verdict.contains(asserv::shownNumber(*step->d1, 3) + " %"), qPrintable(verdict));
    QCOMPARE(panel->verdict()->accessibleName(), verdict);
    w->usePageProcess();
    w->close();
}

// The guided P of a process of gain about a thousand gives Kp near 0.0012:
// the box shows it to four significant digits, the loop keeps it exactly,
// and a press of Up steps by a small ratio, keeping the margin near its 45°.
void CorrectionWindowTest::guidedGainKeptExactlyAndSteppedByARatio()
{
    form->openCorrection(StudyOrder::first, process(loop::ProcessKind::firstOrder, 1152.5L, 1, 0.5L, true),
                          QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::first);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    applyGuidedTuning(w, QStringLiteral("45"), 0);
    if (QTest::currentTestFailed()) return;
    const loop::GuidedTuning tuning = *w->guidedTuning()->tuning();
    QVERIFY(tuning.kp > 0.001L && tuning.kp < 0.0013L);
    QCOMPARE(w->currentLoop().corrector.kp, tuning.kp); // exactly, not rounded
    QDoubleSpinBox* spin = w->parameter(Parameter::kp)->spinBox();
    QCOMPARE(spin->text(), asserv::shownLocale().toString(double(tuning.kp), 'g', 4));
    QVERIFY(spin->text().startsWith(QStringLiteral("0,001")));
    // Up, on the box.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    spin->setFocus(Qt::TabFocusReason);
    QTest::keyClick(spin, Qt::Key_Up);
    const double up = double(w->currentLoop().corrector.kp);
    QVERIFY2(up > double(tuning.kp) * 1.005 && up < double(tuning.kp) * 1.05, qPrintable(QString::number(up)));
    QCOMPARE(spin->value(), up);
    QVERIFY(qAbs(spin->locale().toDouble(spin->text()) - up) <= 1e-4 * up);
    const loop::Margins m = loop::margins(w->currentLoop());
    QVERIFY(m.phaseMarginDeg && qAbs(double(*m.phaseMarginDeg) - 45) < 2);
    // Down brings it back to about the routine's value.
    QTest::keyClick(spin, Qt::Key_Down);
    const double down = double(w->currentLoop().corrector.kp);
    QVERIFY2(qAbs(down / double(tuning.kp) - 1) < 0.01, qPrintable(QString::number(down)));
    w->usePageProcess();
    w->close();
}

void CorrectionWindowTest::typedParameterAcceptedOrRefusedWithItsReason_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("taken");   // the value the loop takes, 0 when refused
    QTest::addColumn<QString>("message"); // in the message shown, empty when none
    QTest::newRow("Kp 0,005") << int(Parameter::kp) << QStringLiteral("0,005") << 0.005 << QString();
    QTest::newRow("Kp 2500") << int(Parameter::kp) << QStringLiteral("2500") << 2500.0 << QString();
    QTest::newRow("Kp 0,00001, below the range")
        << int(Parameter::kp) << QStringLiteral("0,00001") << 0.0
        << QStringLiteral("Kp : 0,00001 est hors de la plage admise, de 0,0001 à 10000 : valeur refusée.");
    QTest::newRow("Kp not a number") << int(Parameter::kp) << QStringLiteral("abc") << 0.0
                                     << QStringLiteral("Kp : « abc » n'est pas un nombre, valeur refusée.");
    QTest::newRow("Ti 0,0002 s") << int(Parameter::ti) << QStringLiteral("0,0002") << 0.0002 << QString();
    QTest::newRow("Ti 20000 s, above the range")
        << int(Parameter::ti) << QStringLiteral("20000") << 0.0
        << QStringLiteral("Ti : 20000 est hors de la plage admise, de 0,0001 à 10000 s : valeur refusée.");
}

// A value typed into a parameter's box and Enter: taken exactly when it is
// one of the box's, else refused with its reason in a message under the
// control (which the box's description carries for screen readers), the
// loop unchanged.
void CorrectionWindowTest::typedParameterAcceptedOrRefusedWithItsReason()
{
    QFETCH(int, parameter);
    QFETCH(QString, typed);
    QFETCH(double, taken);
    QFETCH(QString, message);
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    loop::Corrector pi;
    pi.kind = loop::CorrectorKind::pi;
    pi.kp = 0.5L;
    pi.ti = 2;
    w->setCorrector(pi);
    LogParameter* p = w->parameter(Parameter(parameter));
    QTRY_VERIFY(p->spinBox()->isVisible());
    QVERIFY(p->message()->isHidden());
    const loop::Corrector before = w->currentLoop().corrector;
    typeInto(p->spinBox(), typed);
    const loop::Corrector after = w->currentLoop().corrector;
    const long double value = Parameter(parameter) == Parameter::kp ? after.kp : after.ti;
    if (message.isEmpty()) {
        QCOMPARE(double(value), taken);
        QVERIFY(p->message()->isHidden());
    } else {
        QCOMPARE(after.kp, before.kp);
        QCOMPARE(after.ti, before.ti);
        QVERIFY(p->message()->isVisible());
        QCOMPARE(p->message()->text(), message);
        QCOMPARE(p->message()->accessibleName(), message);
        QVERIFY(p->spinBox()->accessibleDescription().contains(message));
        // The next value taken clears the message.
        typeInto(p->spinBox(), QStringLiteral("1,5"));
        QTRY_VERIFY(p->message()->isHidden());
        QVERIFY(!p->spinBox()->accessibleDescription().contains(message));
    }
    w->close();
}

// An identified delay of a few milliseconds is the loop's exactly (the box
// shows it to the millisecond), until a delay is typed into the box.
void CorrectionWindowTest::identifiedDelayKeptExactlyUntilChanged()
{
    loop::Process fast = process(loop::ProcessKind::firstOrder, 2, 0.05L);
    fast.delay = 0.00437L;
    form->openCorrection(StudyOrder::first, fast, QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::first);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY(w->processLine()->text().startsWith(QStringLiteral("Procédé identifié (essai)")));
    QCOMPARE(w->currentLoop().process.delay, fast.delay);
    QCOMPARE(w->delayBox()->text(), QStringLiteral("0,004 s"));
    QVERIFY(w->processLine()->text().contains(QStringLiteral("T = 0,00437 s")));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    typeInto(w->delayBox(), QStringLiteral("0,25"));
    QCOMPARE(double(w->currentLoop().process.delay), 0.25);
    w->usePageProcess();
    w->close();
}

void CorrectionWindowTest::backToThePageRestoresItsOptions_data()
{
    QTest::addColumn<bool>("integrator"); // the page's options, set before the identified process
    QTest::addColumn<QString>("delay");
    QTest::addColumn<double>("seconds"); // the delay typed
    QTest::newRow("neither integrator nor delay") << false << QStringLiteral("0") << 0.0;
    QTest::newRow("integrator and a delay of 0,2 s") << true << QStringLiteral("0,2") << 0.2;
}

// The page's system with its own options, then a Broïda model with its
// delay handed over, then "Revenir au système de la page" by a click: the
// process, its options and the margins are the page's system's again.
void CorrectionWindowTest::backToThePageRestoresItsOptions()
{
    QFETCH(bool, integrator);
    QFETCH(QString, delay);
    QFETCH(double, seconds);
    CorrectionWindow* w = openByClick(StudyOrder::first, 0);
    QVERIFY(w);
    w->setCorrector({});
    if (w->integratorBox()->isChecked() != integrator) {
        QTest::mouseClick(w->integratorBox(), Qt::LeftButton, {}, QPoint(8, w->integratorBox()->height() / 2));
        QTRY_COMPARE(w->integratorBox()->isChecked(), integrator);
    }
    typeInto(w->delayBox(), delay);
    QCOMPARE(w->delayBox()->value(), seconds);
    QCoreApplication::processEvents(); // the window's redraw
    const loop::Loop page = w->currentLoop();
    QTRY_VERIFY(w->processLine()->text().startsWith(QStringLiteral("Procédé : le système premier ordre de la page")));
    const QString pageMargins = w->marginsLine()->text();
    QVERIFY(!pageMargins.isEmpty());

    loop::Process broida = process(loop::ProcessKind::firstOrder, 153.5L, 1.502L);
    broida.delay = 0.33L;
    form->openCorrection(StudyOrder::first, broida, QStringLiteral("enregistrement"));
    QTRY_VERIFY(w->processLine()->text().startsWith(QStringLiteral("Procédé identifié (enregistrement)")));
    QCOMPARE(w->delayBox()->value(), 0.33);
    QVERIFY(!w->integratorBox()->isChecked());

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->pageProcessButton(), Qt::LeftButton);
    QTRY_VERIFY(w->processLine()->text().startsWith(QStringLiteral("Procédé : le système premier ordre de la page")));
    const loop::Process back = w->currentLoop().process;
    QCOMPARE(int(back.kind), int(page.process.kind));
    QCOMPARE(back.gain, page.process.gain);
    QCOMPARE(back.tau, page.process.tau);
    QCOMPARE(back.integrator, integrator);
    QCOMPARE(double(back.delay), seconds);
    QCOMPARE(w->integratorBox()->isChecked(), integrator);
    QCoreApplication::processEvents();
    QCOMPARE(w->marginsLine()->text(), pageMargins);
    const loop::Margins before = loop::margins(page), after = loop::margins(w->currentLoop());
    QCOMPARE(after.gainMarginDb, before.gainMarginDb);
    QCOMPARE(after.phaseMarginDeg, before.phaseMarginDeg);
    w->close();
}

// Each view's CSV holds the points it draws, with "." and a header naming
// the units; the file is written where asked.
void CorrectionWindowTest::viewsExportTheirPlottedData()
{
    form->openCorrection(StudyOrder::second, process(loop::ProcessKind::secondOrder, 2, 0.5, 0.3, true), QStringLiteral("essai"));
    CorrectionWindow* w = window(StudyOrder::second);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->setCorrector({});
    QTRY_COMPARE(double(w->currentLoop().process.gain), 2.0);
    QCoreApplication::processEvents();
    const loop::Loop l = w->currentLoop();
    const loop::Band band = loop::marginBand(l);
    const loop::OpenLoopPoint first = loop::openLoopAt(l, band.from);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList headers{QStringLiteral("pulsation (rad/s),gain (dB),phase (degrés)"),
                              QStringLiteral("pulsation (rad/s),phase (degrés),gain (dB)"),
                              QStringLiteral("pulsation (rad/s),partie réelle,partie imaginaire")};
    const std::array<std::array<double, 2>, 3> firstValues{{{double(first.gainDb), double(first.phaseDeg)},
                                                            {double(first.phaseDeg), double(first.gainDb)},
                                                            {double(first.re), double(first.im)}}};
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    for (int i = 0; i < 3; ++i) {
        clickTab(w, i);
        const QString path = dir.filePath(QStringLiteral("vue%1.csv").arg(i));
        QCOMPARE(w->views()[size_t(i)]->saveData(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.front(), headers[size_t(i)]);
        QCOMPARE(int(lines.size()), asserv::FrequencyReading::kPoints + 1);
        const QStringList row = lines[1].split(',');
        QCOMPARE(row.size(), 3);
        QVERIFY(qAbs(row[0].toDouble() - double(band.from)) < 1e-12 * double(band.from));
        QVERIFY(qAbs(row[1].toDouble() - firstValues[size_t(i)][0]) < 1e-9 * (1 + qAbs(firstValues[size_t(i)][0])));
        QVERIFY(qAbs(row[2].toDouble() - firstValues[size_t(i)][1]) < 1e-9 * (1 + qAbs(firstValues[size_t(i)][1])));
    }
    // Shift+F10 on a view opens the charts' menu: copy, image, data, print.
    asserv::LoopView* v = w->views()[0];
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    clickTab(w, 0);
    v->setFocus(Qt::TabFocusReason);
    QVERIFY(v->hasFocus());
    QTest::keyClick(w->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(v->menu() && v->menu()->isVisible());
    QStringList entries;
    for (QAction* a : v->menu()->actions()) entries << a->text();
    QCOMPARE(entries, (QStringList{QStringLiteral("Copier l'image"), QStringLiteral("Enregistrer l'image…"),
                                   QStringLiteral("Enregistrer les données…"), QStringLiteral("Imprimer…")}));
    v->menu()->close();
    w->usePageProcess();
    w->close();
}

QTEST_MAIN(CorrectionWindowTest)
#include "correctionwindow_test.moc"
