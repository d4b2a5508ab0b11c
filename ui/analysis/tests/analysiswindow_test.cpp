// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window beside the real main window: the page's sliders moved
// by real clicks and keys, the views read back as pixels.
#include "ui/analysis/analysisviews.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/exercise/exercisewindow.h"
#include "ui/chart/responsechart.h"

#include "core/reducedtime.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "ui/studypage.h"
#include "ui/tabcontrol.h"
#include "ui/tests/shownwindow.h"
#include "ui/tests/pixels.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

using asserv::AnalysisWindow;

namespace {

// Both pole marks and the current-damping mark are looked for in this colour, so a change of the
// mark colour in the views must be repeated here.
const QColor kMark(0xc6, 0x28, 0x28);

// Green where nothing else of the chart is: the guide lines, blended with
// the white by antialiasing.
bool greenish(QColor c)
{
    // White, grey and black have equal channels, so their difference is 0 and they fail. The red
    // of the marks fails too: 40 - 198 is negative.
    return c.green() - c.red() > 25 && c.green() - c.blue() > 25;
}

// How many rows of a column (give or take a pixel) hold a guide line's
// pixel over the plot's height.
int columnCount(const QImage& image, int x, int top, int bottom)
{
    // The result runs from 0 to bottom - top + 1. A dashed or antialiased line gives fewer rows
    // than a solid one, so callers compare with a threshold, not with the full height.
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y) && greenish(image.pixelColor(x + dx, y))) {
                ++n;
                // Leaves only the inner loop: a row whose line is smeared over two or three
                // columns counts once.
                break;
            }
    return n;
}

} // namespace

// The "Analyse…" button of a study page.
QPushButton* analyseButton(StudyPage* page)
{
    // Searches by the visible text, so renaming the button makes this return null. Hidden buttons
    // are found too, which lets openAnalysis() work whichever page is in front.
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Analyse…")) return b;
    return nullptr;
}

class AnalysisWindowTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensFromBothPagesByMouseAndKeyboard();
    void polesFollowTheSlidersToThePredictedPixels();
    void bodeCornerFollowsTheTimeConstant();
    void reducedChartMarksTheCurrentDamping();
    void reducedChartsShareTheDampingPixels();
    void firstOrderViews();
    void undefinedViewsSayWhyInFrench();
    void menuAndExport();
    void closesByItsButtonAndByEscape();
    void windowsWriteTheRegionalSeparator();

private:
    AnalysisWindow* openAnalysis(StudyOrder order, int tab);
};

void AnalysisWindowTest::initTestCase()
{
    start();
    if (QTest::currentTestFailed()) return;
    // Nothing of the analysis exists before the first click.
    QVERIFY(form->findChildren<AnalysisWindow*>().isEmpty());
}

void AnalysisWindowTest::cleanupTestCase()
{
    stop();
}

void AnalysisWindowTest::opensFromBothPagesByMouseAndKeyboard()
{
    for (StudyOrder order : {StudyOrder::first, StudyOrder::second}) {
        StudyPage* page = form->page(order);
        QPushButton* button = analyseButton(page);
        QVERIFY(button);
        showStudyPage(order);
        QVERIFY(button->isVisible());
        QVERIFY(page->rect().contains(button->geometry()));
        // Keyboard: Tab from "Effacer" reaches it (after any other added button), Space opens.
        page->effacer()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4 && !button->hasFocus(); ++i) QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        const auto shown = [&]() -> AnalysisWindow* {
            for (AnalysisWindow* a : form->findChildren<AnalysisWindow*>())
                if (a->order() == order && a->isVisible()) return a;
            return nullptr;
        };
        QTRY_VERIFY(shown());
        AnalysisWindow* w = shown();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isWindow());
        QCOMPARE(w->size(), QSize(AnalysisWindow::kDefaultWidth, AnalysisWindow::kDefaultHeight));
        QVERIFY(!w->isModal());
        // The main window still takes input; a mouse click raises the same window.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(form->findChildren<AnalysisWindow*>().size(), order == StudyOrder::first ? 1 : 2);
        // Closed, a click opens it again.
        w->close();
        QTRY_VERIFY(!w->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(w->isVisible());
        w->close();
    }
}

AnalysisWindow* AnalysisWindowTest::openAnalysis(StudyOrder order, int tab)
{
    QPushButton* button = analyseButton(form->page(order));
    if (!button) return nullptr;
    button->click();
    for (AnalysisWindow* w : form->findChildren<AnalysisWindow*>())
        if (w->order() == order) {
            w->tabs()->setCurrentIndex(tab);
            if (!QTest::qWaitForWindowExposed(w)) return nullptr;
            return w;
        }
    return nullptr;
}

void AnalysisWindowTest::polesFollowTheSlidersToThePredictedPixels()
{
    AnalysisWindow* w = openAnalysis(StudyOrder::second, 0);
    QVERIFY(w);
    auto* view = static_cast<asserv::PolesView*>(w->views()[0]);
    QChartView* chart = view->chartViews().front();
    // At start: zeta 0.1 (the slider's left end), omega0 = 1.
    const auto poleAt = [](double zeta, double w0) { return QPointF(-zeta * w0, w0 * std::sqrt(1 - zeta * zeta)); };
    const QPointF before = poleAt(0.1f, 1);
    QImage shot = picture(chart);
    QVERIFY(colourNear(shot, predicted(chart, before, false, false), kMark));
    QVERIFY(colourNear(shot, predicted(chart, QPointF(before.x(), -before.y()), false, false), kMark));

    // Right on the damping: 0.22; Right on tau2: 2 s, omega0 = 0.5.
    QVERIFY(moveSlider(ui.coefamor, {Qt::Key_Right}));
    QVERIFY(moveSlider(ui.tau2, {Qt::Key_Right}));
    QCOMPARE(form->page(StudyOrder::second)->study().t2, 0.5L);
    const QPointF after = poleAt(0.22f, 0.5);
    shot = picture(chart);
    const QPointF pixel = predicted(chart, after, false, false);
    QVERIFY2(colourNear(shot, pixel, kMark), qPrintable(QString("no pole at %1,%2").arg(pixel.x()).arg(pixel.y())));
    QVERIFY(colourNear(shot, predicted(chart, QPointF(after.x(), -after.y()), false, false), kMark));
    QVERIFY(!colourNear(shot, predicted(chart, before, false, false), kMark, 1)); // moved away
    QVERIFY(view->accessibleDescription().contains(QStringLiteral("ω0 = 0,5 rad/s")));
    QVERIFY(view->accessibleDescription().contains(QStringLiteral("ζ = 0,22")));
    QVERIFY(w->parametersLine()->text().contains(QStringLiteral("τ2 = 2 s")));
}

void AnalysisWindowTest::bodeCornerFollowsTheTimeConstant()
{
    AnalysisWindow* w = openAnalysis(StudyOrder::second, 1);
    QVERIFY(w);
    auto* view = static_cast<asserv::BodeView*>(w->views()[1]);
    // Gain 0 at start: no level in decibels, said in French.
    if (form->page(StudyOrder::second)->study().g2 == 0) {
        QVERIFY(view->message().contains(QStringLiteral("Gain nul")));
        QVERIFY(moveSlider(ui.gain2, {Qt::Key_End}));
    }
    QVERIFY(view->message().isEmpty());
    QChartView* gain = view->chartViews().front();
    const auto cornerColumn = [&](double w0) {
        const QRectF plot = gain->chart()->plotArea();
        const QPointF top = predicted(gain, QPointF(w0, view->gainChart()->axes(Qt::Vertical).front()->property("max").toDouble()), true, false);
        const QPointF bottom = predicted(gain, QPointF(w0, view->gainChart()->axes(Qt::Vertical).front()->property("min").toDouble()), true, false);
        (void)plot;
        return columnCount(picture(gain), int(std::lround(top.x())), int(top.y()) + 2, int(bottom.y()) - 2);
    };
    const double w0 = double(form->page(StudyOrder::second)->study().t2);
    const int onCorner = cornerColumn(w0);

    QVERIFY2(onCorner > 40, qPrintable(QString::number(onCorner))); // a dashed line, half its pixels
    // tau2 to 4 s: the corner moves to 0.25 rad/s, and off its old place.
    QVERIFY(moveSlider(ui.tau2, {Qt::Key_Right, Qt::Key_Right}));
    QCOMPARE(form->page(StudyOrder::second)->study().t2, 0.25L);
    QVERIFY(cornerColumn(0.25) > 40);
    QVERIFY(cornerColumn(w0) < 10);
    QVERIFY(view->values().contains(QStringLiteral("ω0 = 1/τ2 = 0,25 rad/s")));
    QVERIFY(view->accessibleDescription().contains(QStringLiteral("résonance")));
}

void AnalysisWindowTest::reducedChartMarksTheCurrentDamping()
{
    AnalysisWindow* w = openAnalysis(StudyOrder::second, 2);
    QVERIFY(w);
    auto* view = static_cast<asserv::ReducedChartsView*>(w->views()[2]);
    for (int presses : {1, 3}) {
        QVERIFY(moveSlider(ui.coefamor, QList<Qt::Key>(presses, Qt::Key_Right)));
        const long double zeta = form->page(StudyOrder::second)->study().z2;
        const double tr = double(asserv::reducedResponseTime(zeta));
        QCOMPARE(view->timeMark()->count(), 1);
        QCOMPARE(view->timeMark()->at(0), QPointF(double(zeta), tr));
        QChartView* chart = view->chartViews().front();
        const QPointF pixel = predicted(chart, QPointF(double(zeta), tr), true, true);
        QVERIFY2(colourNear(picture(chart), pixel, kMark), qPrintable(QString("ζ %1").arg(double(zeta))));
        const QString zetaText = QLocale(QLocale::French).toString(double(zeta), 'g', 4);
        QVERIFY2(view->accessibleDescription().contains(QStringLiteral("ζ = ") + zetaText),
                 qPrintable(view->accessibleDescription()));
        QVERIFY(view->accessibleDescription().contains(QStringLiteral("D1 = ")));
    }
}

// The two reduced charts put every damping at the same x of the window,
// at its size and once widened: the page's ζ line, drawn on each chart,
// crosses both at once.
void AnalysisWindowTest::reducedChartsShareTheDampingPixels()
{
    AnalysisWindow* w = openAnalysis(StudyOrder::second, 2);
    QVERIFY(w);
    QVERIFY(moveSlider(ui.coefamor, {Qt::Key_Right}));
    const double zeta = double(form->page(StudyOrder::second)->study().z2);
    QVERIFY(zeta > 0);
    auto* view = static_cast<asserv::ReducedChartsView*>(w->views()[2]);
    QChartView* time = view->chartViews().at(0);
    QChartView* overshoot = view->chartViews().at(1);
    // Both bottom axes run over the same dampings: the same plot edges in
    // the window put every damping at the same x (to the half pixel, the
    // margins being whole pixels).
    const auto edges = [w](QChartView* v) {
        const QRectF plot = v->chart()->plotArea();
        const double x0 = v->mapTo(w, QPoint(0, 0)).x();
        return std::pair(x0 + plot.left(), x0 + plot.right());
    };
    for (int widen : {0, 173}) {
        if (widen) w->resize(w->width() + widen, w->height());
        QTRY_VERIFY2(std::abs(edges(time).first - edges(overshoot).first) < 0.5 &&
                         std::abs(edges(time).second - edges(overshoot).second) < 0.5,
                     qPrintable(QString("%1-%2 and %3-%4")
                                    .arg(edges(time).first)
                                    .arg(edges(time).second)
                                    .arg(edges(overshoot).first)
                                    .arg(edges(overshoot).second)));
        QCOMPARE(time->width(), overshoot->width());
        // The guide line of the page's ζ runs down both plots at that x
        // (dashed: on at least a third of their rows).
        const double x = predicted(time, QPointF(zeta, 10), true, true).x() + time->mapTo(w, QPoint(0, 0)).x();
        const auto guideRows = [&](QChartView* v) {
            const QImage image = picture(v);
            const QRectF plot = v->chart()->plotArea();
            const double inView = x - v->mapTo(w, QPointF(0, 0)).x();
            int rows = 0;
            // Antialiased, the line is a green lighter than its pen.
            const auto green = [](QColor c) { return c.green() - c.red() > 30 && c.green() - c.blue() > 30; };
            const int column = int(std::lround(inView));
            for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
                rows += green(image.pixelColor(column - 1, y)) || green(image.pixelColor(column, y)) ||
                                green(image.pixelColor(column + 1, y))
                            ? 1
                            : 0;
            return rows / plot.height();
        };
        // (the series follow the plots at the next pass of the event loop)
        QTRY_VERIFY2(guideRows(time) > 1.0 / 3 && guideRows(overshoot) > 1.0 / 3, qPrintable(QString("widened by %1: %2 %3").arg(widen).arg(guideRows(time)).arg(guideRows(overshoot))));
    }
}

void AnalysisWindowTest::firstOrderViews()
{
    AnalysisWindow* w = openAnalysis(StudyOrder::first, 0);
    QVERIFY(w);
    QCOMPARE(w->tabs()->tabText(2), QStringLiteral("Réponse réduite"));
    QVERIFY(moveSlider(ui.tau, {Qt::Key_Right, Qt::Key_Right})); // tau = 3 s
    QChartView* poles = w->views()[0]->chartViews().front();
    QVERIFY(colourNear(picture(poles), predicted(poles, QPointF(-1.0 / 3, 0), false, false), kMark));
    QVERIFY(w->views()[0]->accessibleDescription().contains(QStringLiteral("−0,3333 rad/s")));
    // Gain still 0: Bode and the normalised response say why.
    QVERIFY(w->views()[1]->message().contains(QStringLiteral("Gain nul")));
    QVERIFY(w->views()[2]->message().contains(QStringLiteral("Gain nul")));
    QVERIFY(moveSlider(ui.gain, {Qt::Key_End}));
    QVERIFY(w->views()[1]->message().isEmpty());
    QVERIFY(w->views()[2]->values().contains(QStringLiteral("95 % à t = 3τ = 9 s")));
}

void AnalysisWindowTest::undefinedViewsSayWhyInFrench()
{
    // A study whose damping and time constant were never set (both 0).
    asserv::QuietStudyWindow* quiet = nullptr;
    // Declared, like the study, before the analysis window: the window keeps a reference to the
    // study, which must outlive it.
    struct Fake : asserv::QuietStudyWindow {
        float sliderValue(asserv::SliderId) const override { return 0; }
    } fake;
    (void)quiet;
    asserv::Study study(fake, ",");
    // The program's interface font is given in pixels.
    const QFont pointFont = QApplication::font();
    QFont pixelFont = pointFont;
    // A font set in pixels reports a point size of -1, so a message font scaled from the point
    // size would come out wrong. The size comparison below covers this case.
    pixelFont.setPixelSize(12);
    QApplication::setFont(pixelFont);
    // A failing QVERIFY returns at once; the guard restores the application font on that path too,
    // so later tests are not affected.
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(pointFont); });
    AnalysisWindow w(study, StudyOrder::second);
    w.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (asserv::AnalysisView* v : w.views()) {
        // A view explains itself either in its message or, when that is empty, in its values text;
        // both are accepted.
        const QString said = v->message().isEmpty() ? v->values() : v->message();
        QVERIFY2(said.contains(QStringLiteral("pas encore réglé")), qPrintable(said));
        QVERIFY(!said.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        QCOMPARE(v->accessibleDescription(), said);
        // The message is set larger than the window's text.
        if (!v->message().isEmpty()) {
            const auto* label = v->findChild<QLabel*>(QStringLiteral("analysisMessage"));
            QVERIFY(label);
            QCOMPARE_GT(label->fontInfo().pixelSize(), w.fontInfo().pixelSize());
        }
    }
    study.t2 = 1;
    study.z2 = 0.5L;
    // Writing the study's fields directly signals nothing, so the window has to be told.
    w.refresh();
    QVERIFY(w.views()[0]->message().isEmpty());
    QVERIFY(w.views()[1]->message().contains(QStringLiteral("Gain nul")));
}

void AnalysisWindowTest::menuAndExport()
{
    if (form->page(StudyOrder::second)->study().g2 == 0) QVERIFY(moveSlider(ui.gain2, {Qt::Key_End}));
    AnalysisWindow* w = openAnalysis(StudyOrder::second, 1);
    QVERIFY(w);
    asserv::AnalysisView* view = w->views()[1];
    // A right click on the chart, through the window as the display delivers it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QPoint at = view->chartViews().front()->mapTo(w, QPoint(200, 100));
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTRY_VERIFY(view->menu() && view->menu()->isVisible());
    QStringList entries;
    for (QAction* a : view->menu()->actions()) entries << a->text();
    QCOMPARE(entries, (QStringList{QStringLiteral("Copier l'image"), QStringLiteral("Enregistrer l'image…"),
                                   QStringLiteral("Enregistrer les données…"), QStringLiteral("Imprimer…")}));
    view->menu()->close();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(view->saveData(dir.filePath("bode.csv")), QString());
    QFile csv(dir.filePath("bode.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.front(), QByteArray("pulsation (rad/s),gain (dB),phase (degrés)"));
    QCOMPARE(lines.size(), asserv::BodeView::kPoints + 2); // header, points, final newline
    QCOMPARE(view->saveImage(dir.filePath("bode.png")), QString());
    QCOMPARE(QImage(dir.filePath("bode.png")).size(), view->size() * 2);
    QCOMPARE(view->saveImage(dir.filePath("bode.svg")), QString());
    QFile svg(dir.filePath("bode.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly) && svg.readAll().contains("<svg"));
    const QString failure = view->saveData(dir.filePath("absent/bode.csv"));
    QVERIFY(failure.contains(QStringLiteral("bode.csv")));
    QVERIFY(failure.contains(QStringLiteral("le dossier n'existe pas")));
}

void AnalysisWindowTest::closesByItsButtonAndByEscape()
{
    AnalysisWindow* w = openAnalysis(StudyOrder::second, 0);
    QVERIFY(w);
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w->isVisible());
    w->open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
    // Closed, it no longer redraws; opened again it shows the parameters of now.
    QVERIFY(moveSlider(ui.tau2, {Qt::Key_Home}));
    w->open();
    QVERIFY(w->parametersLine()->text().contains(QStringLiteral("τ2 = 1 s")));
}

QTEST_MAIN(AnalysisWindowTest)
// Numbers follow the regional settings in the analysis and exercise
// windows as on the pages: a window whose settings say "." writes no
// decimal comma, in texts or on the charts' axes.
void AnalysisWindowTest::windowsWriteTheRegionalSeparator()
{
    // A second main window beside main_, which keeps its comma. The windows opened from this one
    // are its children and go with it at the end of the test.
    MainWindow dotted(".");
    QVERIFY(showAndActivate(dotted));
    QTabBar* bar = dotted.pageTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    StudyPage* page = dotted.page(StudyOrder::second);
    QTRY_VERIFY(page->isVisible());
    QTest::mouseClick(analyseButton(page), Qt::LeftButton);
    QTRY_COMPARE(dotted.findChildren<AnalysisWindow*>().size(), 1);
    AnalysisWindow* analysis = dotted.findChildren<AnalysisWindow*>().front();
    QVERIFY(QTest::qWaitForWindowExposed(analysis));

    // A digit is required on both sides, so the commas and full stops of ordinary sentences do not
    // count.
    const QRegularExpression comma(QStringLiteral("\\d,\\d")), point(QStringLiteral("\\d\\.\\d"));
    QString said = analysis->parametersLine()->text();
    for (asserv::AnalysisView* v : analysis->views()) {
        said += QLatin1Char('\n') + v->values() + QLatin1Char('\n') + v->message();
        for (QChartView* chartView : v->chartViews()) QCOMPARE(chartView->chart()->locale().decimalPoint(), QStringLiteral("."));
    }
    QVERIFY2(!said.contains(comma), qPrintable(said));
    // Without this check, texts that are empty or hold only whole numbers would pass the one
    // above.
    QVERIFY2(said.contains(point), qPrintable(said));

    auto* exerciseButton = page->findChild<QPushButton*>(QStringLiteral("boutonexercice2"));
    QVERIFY(exerciseButton);
    // The analysis window is in front at this point; the main window is activated again before its
    // page is clicked.
    dotted.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dotted));
    QTest::mouseClick(exerciseButton, Qt::LeftButton);
    auto* exercise = dotted.findChild<asserv::ExerciseWindow*>();
    QVERIFY(exercise);
    QVERIFY(QTest::qWaitForWindowExposed(exercise));
    QCOMPARE(exercise->chart()->locale().decimalPoint(), QStringLiteral("."));
    QVERIFY(exercise->answerField(asserv::Quantity::damping)->accessibleDescription().contains(QStringLiteral("0.05")));
    analysis->close();
    exercise->close();
}

#include "analysiswindow_test.moc"
