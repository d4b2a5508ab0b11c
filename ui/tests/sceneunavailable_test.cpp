// SPDX-License-Identifier: GPL-3.0-or-later
// The window where OpenGL cannot draw the scene (run under each such
// condition by CTest, which names the message the band must show in
// ASSERV_BAND_CAUSE): the band shows why there is no 3D view, in the
// window's colours, and the study works with real input as it does with
// the view.
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "shownwindow.h"

using asserv::SceneUnavailable;
#include "ui/sceneunavailable.h"
#include "ui/tabcontrol.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

class SceneUnavailableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    Controls ui;

    QWindow* handle() const { return form->windowHandle(); }
    QPoint inForm(QWidget* w, QPoint local) const { return w->mapTo(form.get(), local); }
    void click(QWidget* w) { QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(w, w->rect().center())); }
    void clickTab(TabControl* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(bar, bar->tabRect(index).center()));
    }
    // Gives a slider the focus on its thumb, then takes it to its end.
    void toEnd(FloatSlider* slider)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(slider, slider->thumbRect().center()));
        QTest::keyClick(handle(), Qt::Key_End);
    }

    static SceneUnavailable::Cause expectedCause()
    {
        const QByteArray cause = qgetenv("ASSERV_BAND_CAUSE");
        if (cause == "oldOpenGl") return SceneUnavailable::Cause::oldOpenGl;
        if (cause != "noContext") qFatal("ASSERV_BAND_CAUSE must be noContext or oldOpenGl, not '%s'", cause.constData());
        return SceneUnavailable::Cause::noContext;
    }

private slots:
    void init()
    {
        form = std::make_unique<MainWindow>(",");
        ui = Controls(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The probe runs once the window has shown its first frame.
        QTRY_VERIFY_WITH_TIMEOUT(form->sceneUnavailable() != nullptr, 30000);
    }
    void cleanup() { form.reset(); }

    void bandSaysWhyThereIsNoScene()
    {
        SceneUnavailable* message = form->sceneUnavailable();
        QCOMPARE(message->text(), SceneUnavailable::message(expectedCause()));
        QVERIFY(message->text().startsWith(QStringLiteral("Vue 3D indisponible : ")));
        QVERIFY(!form->sceneView());
        QCOMPARE(form->band(), message);
        QCOMPARE(message->geometry(), MainWindow::bandRect());
        QVERIFY(message->isVisible());
        // Drawn in the window's colours: the layers' grey around dark text,
        // and nothing of the 3D view's blue.
        const QImage band = form->grab(MainWindow::bandRect()).toImage();
        const QRgb grey = ui.topLayer->palette().color(QPalette::Window).rgb();
        int greyPixels = 0, darkPixels = 0, bluePixels = 0;
        for (int y = 0; y < band.height(); ++y)
            for (int x = 0; x < band.width(); ++x) {
                const QColor c = band.pixelColor(x, y);
                greyPixels += c.rgb() == grey;
                darkPixels += c.lightness() < 80;
                bluePixels += c.rgb() == qRgb(0x64, 0x95, 0xED);
            }
        QCOMPARE(bluePixels, 0);
        QVERIFY2(greyPixels > band.width() * band.height() * 9 / 10, qPrintable(QString::number(greyPixels)));
        QVERIFY2(darkPixels > 200, qPrintable(QString::number(darkPixels)));
    }

    void firstOrderRunWorksWithoutTheScene()
    {
        clickTab(form->pageTabs(), 1);
        QVERIFY(ui.systeme1ordre->isVisible());
        toEnd(ui.gain);
        toEnd(ui.vitesseangulaire);
        QVERIFY(ui.valeurgain->text() != QStringLiteral("0"));
        const QString before = ui.frequencefinale->text();
        // The run takes place within the click, with its pauses.
        QElapsedTimer clock;
        clock.start();
        click(ui.tracer);
        QVERIFY(clock.elapsed() >= 192 * 30);
        QVERIFY(!ui.tracer->isHidden());
        QCOMPARE(ui.firstOrderChart->model().series(asserv::ResponseChart::Row::Response).size(), std::size_t(192));
        const QString after = ui.frequencefinale->text();
        QVERIFY2(after.endsWith(QStringLiteral("  tr/mn")) && after != before, qPrintable(before + " -> " + after));
        // The scene bar still answers.
        toEnd(ui.rotationsousmarin);
        QCOMPARE(ui.rotationsousmarin->heldValue(), ui.rotationsousmarin->range().max);
    }
};

QTEST_MAIN(SceneUnavailableTest)
#include "sceneunavailable_test.moc"
