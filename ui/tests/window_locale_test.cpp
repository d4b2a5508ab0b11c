// SPDX-License-Identifier: GPL-3.0-or-later
// The correction and measurement windows of the real program under the
// regional settings and language it is started with (one CTest run per
// setting): every text they show or give to screen readers — labels,
// buttons, lists, table cells, spin boxes, tooltips, accessible names and
// descriptions, the charts' titles, tick labels and notes — writes its
// numbers with the program's decimal mark alone and without a group
// separator; in English no space stands before ':', ';', '?' or '!'; and
// on every chart the notes neither cover each other nor a marked point.
#include "ui/tests/shownwindow.h"

#include "ui/application.h"
#include "ui/correction/correctionwindow.h"
#include "ui/correction/guidedtuning.h"
#include "ui/correction/loopview.h"
#include "ui/language.h"
#include "ui/measure/identificationview.h"
#include "ui/measure/measurewindow.h"
#include "ui/measure/tests/recordedstep.h"
#include "ui/measure/tests/recordings.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

using asserv::CorrectionWindow;
using asserv::MeasureWindow;
using asserv::PlotView;

namespace {

// A text the window shows, with where it was found.
struct Shown {
    QString where;
    QString text;
};

QString plain(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The texts drawn on a chart's scene (titles, tick labels, legend, notes)
// that are painted.
void gatherScene(QGraphicsScene* scene, const QString& where, QList<Shown>& out)
{
    for (QGraphicsItem* item : scene->items()) {
        if (!item->isVisible() || item->effectiveOpacity() == 0) continue;
        if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item)) out.append({where + " (note)", simple->text()});
        else if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) out.append({where + " (chart)", text->toPlainText()});
    }
}

// Every text of the window's widgets that are shown now.
QList<Shown> shownTexts(QWidget* window)
{
    QList<Shown> out;
    out.append({"title", window->windowTitle()});
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && !w->isVisibleTo(window)) continue;
        const QString where = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        out.append({where + " (accessible name)", w->accessibleName()});
        out.append({where + " (accessible description)", w->accessibleDescription()});
        out.append({where + " (tooltip)", plain(w->toolTip())});
        if (auto* label = qobject_cast<QLabel*>(w)) out.append({where, plain(label->text())});
        if (auto* button = qobject_cast<QAbstractButton*>(w)) out.append({where, button->text()});
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) out.append({where, spin->text()});
        if (auto* edit = qobject_cast<QLineEdit*>(w)) out.append({where, edit->text()});
        if (auto* box = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i) out.append({where + " (item)", box->itemText(i)});
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i) out.append({where + " (tab)", bar->tabText(i)});
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* m = view->model();
            for (int c = 0; c < m->columnCount(); ++c)
                out.append({where + " (heading)", m->headerData(c, Qt::Horizontal).toString()});
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    out.append({where + " (cell)", m->data(i, Qt::DisplayRole).toString()});
                    out.append({where + " (cell tooltip)", m->data(i, Qt::ToolTipRole).toString()});
                }
        }
        if (auto* chart = qobject_cast<QChartView*>(w); chart && chart->scene()) gatherScene(chart->scene(), where, out);
    }
    return out;
}

// Numbers written with a decimal comma or point: digits on both sides of
// the mark, not inside a longer word or run ("(1, 2)" is a list, not a
// number; "1,000" reads as a decimal number where the mark is ',').
const QRegularExpression kCommaNumber(QStringLiteral("(?<![\\w.,])\\d+,\\d+"));
const QRegularExpression kPointNumber(QStringLiteral("(?<![\\w.,/])\\d+\\.\\d+(?![\\w.])"));
// Digits grouped by a (narrow) no-break space, as some locales write thousands.
const QRegularExpression kGroupedNumber(QStringLiteral("\\d[\\x{00A0}\\x{202F}]\\d"));
// French spacing before ':', ';', '?' and '!'.
const QRegularExpression kSpaceBeforePunctuation(QStringLiteral("[ \\x{00A0}\\x{202F}][:;?!]"));

// What the checks found in a window's texts.
struct Findings {
    int texts = 0;     // texts read
    int rightMark = 0; // numbers written with the program's decimal mark
    QStringList wrong;  // texts that break a rule, with where and why
};

void check(const QList<Shown>& texts, QChar mark, bool english, Findings& f)
{
    const QRegularExpression& right = mark == QLatin1Char(',') ? kCommaNumber : kPointNumber;
    const QRegularExpression& other = mark == QLatin1Char(',') ? kPointNumber : kCommaNumber;
    for (const Shown& s : texts) {
        if (s.text.isEmpty()) continue;
        ++f.texts;
        for (auto it = right.globalMatch(s.text); it.hasNext(); it.next()) ++f.rightMark;
        if (const auto m = other.match(s.text); m.hasMatch())
            f.wrong << QStringLiteral("%1: \"%2\" has %3 with the other decimal mark").arg(s.where, s.text, m.captured());
        if (const auto m = kGroupedNumber.match(s.text); m.hasMatch())
            f.wrong << QStringLiteral("%1: \"%2\" groups digits (%3)").arg(s.where, s.text, m.captured());
        if (english)
            if (const auto m = kSpaceBeforePunctuation.match(s.text); m.hasMatch())
                f.wrong << QStringLiteral("%1: \"%2\" has a space before '%3'").arg(s.where, s.text, m.captured().right(1));
    }
}

// The notes shown on each chart of the view: none covers another, nor a
// point a scatter series marks, nor the point of another note.
void checkNotes(const PlotView* view, const QString& where, Findings& f)
{
    for (QChartView* chartView : view->chartViews()) {
        QChart* chart = chartView->chart();
        if (!chartView->isVisible()) continue;
        const QRectF plot = chart->plotArea();
        std::vector<std::pair<QRectF, QString>> boxes;
        std::vector<QRectF> points;
        for (const asserv::ChartNote& n : view->notes()) {
            if (!n.series || n.series->chart() != chart || !n.item->isVisible() || n.item->text().isEmpty()) continue;
            const QPointF at = chart->mapToPosition(n.at, n.series);
            if (plot.contains(at)) points.push_back(QRectF(at - QPointF(2, 2), QSizeF(4, 4)));
            if (n.item->effectiveOpacity() > 0) boxes.emplace_back(n.item->mapRectToParent(n.item->boundingRect()), n.item->text());
        }
        for (QAbstractSeries* s : chart->series()) {
            auto* scatter = qobject_cast<QScatterSeries*>(s);
            if (!scatter || !scatter->isVisible()) continue;
            const qreal r = std::max<qreal>(2, scatter->markerSize() / 2 - 1);
            for (const QPointF& p : scatter->points()) {
                const QPointF at = chart->mapToPosition(p, scatter);
                if (plot.contains(at)) points.push_back(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r)));
            }
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].first.intersects(boxes[j].first))
                    f.wrong << QStringLiteral("%1: notes \"%2\" and \"%3\" overlap").arg(where, boxes[i].second, boxes[j].second);
            for (const QRectF& p : points)
                if (boxes[i].first.intersects(p))
                    f.wrong << QStringLiteral("%1: note \"%2\" covers the point at (%3, %4)")
                                   .arg(where, boxes[i].second)
                                   .arg(p.center().x())
                                   .arg(p.center().y());
        }
    }
}

// A recorded step as a lab's software writes it: "t;u;y" with the decimal
// mark given, the input stepping by 1 at 1 s.
QByteArray recordedStep(const steptest::Shape& shape, QChar mark)
{
    recordings::Noise noise(11);
    QByteArray text = "t;u;y\n";
    for (int i = 0; i < shape.samples; ++i) {
        const double t = shape.duration * i / (shape.samples - 1);
        QString line = QStringLiteral("%1;%2;%3\n")
                           .arg(t, 0, 'f', 3)
                           .arg(t >= shape.t0 ? shape.inputStep : 0.0, 0, 'f', 1)
                           .arg(steptest::exactResponse(shape, t) + noise(shape.noise), 0, 'f', 4);
        if (mark != QLatin1Char('.')) line.replace(QLatin1Char('.'), mark);
        text += line.toUtf8();
    }
    return text;
}

} // namespace

class WindowLocaleTest : public WindowTestBase {
    Q_OBJECT

    QChar mark;
    bool english = false;
    QTemporaryDir dir;

    template <class W>
    W* windowOf(StudyOrder order) const
    {
        for (W* w : form->findChildren<W*>())
            if (w->order() == order) return w;
        return nullptr;
    }
    static void clickTab(QTabWidget* tabs, int tab)
    {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QTRY_COMPARE(tabs->currentIndex(), tab);
        QTRY_VERIFY(tabs->widget(tab)->isVisible());
        QTest::qWait(0); // the charts laid out, their notes placed
        QCoreApplication::processEvents();
    }
    static void report(const Findings& f)
    {
        QStringList wrong = f.wrong;
        wrong.removeDuplicates();
        qInfo() << f.texts << "texts," << f.rightMark << "numbers with the program's decimal mark";
        for (const QString& w : wrong) qWarning().noquote() << w;
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 texts break a rule").arg(wrong.size())));
        QVERIFY2(f.rightMark > 0, "no number with the program's decimal mark was seen");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        mark = QString::fromStdString(asserv::AsservApplication::regionalDecimalSeparator()).front();
        english = asserv::currentLanguage() != QLatin1String("fr");
        qInfo().noquote() << "language" << asserv::currentLanguage() << "decimal mark" << mark;
        form = std::make_unique<MainWindow>(asserv::AsservApplication::regionalDecimalSeparator());
        ui = Controls(*form);
        QVERIFY(showAndActivate(*form));
        // The pages' systems given a gain (and the second one a damping).
        QVERIFY(moveSlider(ui.gain, {Qt::Key_End}));
        QVERIFY(moveSlider(ui.gain2, {Qt::Key_End}));
        QVERIFY(moveSlider(ui.coefamor, {Qt::Key_PageUp, Qt::Key_PageUp}));
    }
    void cleanupTestCase() { stop(); }

    // Each study's correction window with the guided tuning's corrector
    // applied, every tab visited.
    void correctionWindow_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("integrator");
        QTest::addColumn<double>("delay");
        QTest::addColumn<int>("kind"); // the guided tuning's corrector, in its list
        QTest::newRow("first order with an integrator, P") << 0 << true << 0.0 << 0;
        QTest::newRow("second order, phase lead") << 1 << false << 0.0 << 2;
        QTest::newRow("second order with a delay, PI") << 1 << false << 0.3 << 1;
    }
    void correctionWindow()
    {
        QFETCH(int, order);
        QFETCH(bool, integrator);
        QFETCH(double, delay);
        QFETCH(int, kind);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        showStudyPage(study);
        auto* button = form->page(study)->findChild<QPushButton*>(order == 0 ? QStringLiteral("boutoncorrection")
                                                                             : QStringLiteral("boutoncorrection2"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        CorrectionWindow* w = windowOf<CorrectionWindow>(study);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->integratorBox()->setChecked(integrator);
        w->delayBox()->setValue(delay);
        const int guided = w->tabs()->indexOf(w->guidedTuning());
        clickTab(w->tabs(), guided);
        w->guidedTuning()->correctorChoice()->setCurrentIndex(kind);
        QPushButton* apply = w->guidedTuning()->applyButton();
        QTRY_VERIFY2(apply->isEnabled(), qPrintable(plain(w->guidedTuning()->steps()->text())));
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_COMPARE(int(w->currentLoop().corrector.kind), kind); // P, PI, phase lead in both lists
        Findings f;
        for (int tab = 0; tab < w->tabs()->count(); ++tab) {
            clickTab(w->tabs(), tab);
            check(shownTexts(w), mark, english, f);
            if (auto* view = qobject_cast<PlotView*>(w->tabs()->widget(tab)))
                checkNotes(view, w->tabs()->tabText(tab), f);
        }
        w->close();
        report(f);
    }

    // Each study's measurement window with a recording written here, every
    // model of its list identified.
    void measurementWindow_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QChar>("fileMark");
        QTest::addColumn<double>("duration"); // seconds recorded
        QTest::newRow("first order, Strejc n = 3 recorded with decimal points") << 0 << QChar('.') << 16.0;
        // The construction's points close together on a long recording.
        QTest::newRow("first order, Strejc n = 3 recorded for long") << 0 << QChar('.') << 80.0;
        QTest::newRow("second order recorded with decimal commas") << 1 << QChar(',') << 12.0;
    }
    void measurementWindow()
    {
        QFETCH(int, order);
        QFETCH(QChar, fileMark);
        QFETCH(double, duration);
        const StudyOrder study = order == 0 ? StudyOrder::first : StudyOrder::second;
        steptest::Shape shape;
        shape.model = order == 0 ? asserv::measure::Model::strejc : asserv::measure::Model::secondOrder;
        shape.order = 3;
        shape.tau = 0.8;
        shape.gain = 2;
        shape.baseline = 0;
        shape.t0 = 1;
        shape.duration = duration;
        shape.samples = 801;
        shape.noise = 0.005;
        const QString path = dir.filePath(QStringLiteral("step-%1-%2.csv").arg(order).arg(int(duration)));
        QVERIFY(recordings::write(path, recordedStep(shape, fileMark)));
        showStudyPage(study);
        QVERIFY(form->openRecording(path));
        MeasureWindow* w = nullptr;
        QTRY_VERIFY((w = windowOf<MeasureWindow>(study)) && w->isVisible());
        QTRY_VERIFY(w->graphical().has_value());
        Findings f;
        QComboBox* models = w->modelBox();
        for (int i = 0; i < models->count(); ++i) {
            models->setCurrentIndex(i);
            QTRY_VERIFY(int(w->model()) == models->itemData(i).toInt() && w->graphical().has_value());
            QTest::qWait(0);
            QCoreApplication::processEvents();
            check(shownTexts(w), mark, english, f);
            checkNotes(w->view(), models->itemText(i), f);
        }
        w->close();
        report(f);
    }
};

// The program's language as main() chooses it, from the user's settings,
// before the application object exists.
int main(int argc, char** argv)
{
    asserv::loadLanguage(asserv::chosenLanguage({}));
    QApplication app(argc, argv);
    asserv::installLanguage();
    WindowLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_locale_test.moc"
