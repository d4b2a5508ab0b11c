// SPDX-License-Identifier: GPL-3.0-or-later
// Frames that draw again only the part of the band that changed show the
// same pixels as a frame of the same scene drawn whole.
#include "framing.h"
#include "scene/palette.h"
#include "scene/scene.h"
#include "scene/sceneview.h"

#include <QGuiApplication>
#include <QTest>

#include <functional>

using namespace scene;
using scene::testing::kBand;
using scene::testing::kViewSize;

namespace {

// Sets a motion going on the scene at the clock's time; then each call of
// the step moves the scene on by one frame (frames counted from 1).
struct Motion {
    std::function<void(Scene&, double& now)> start;
    std::function<void(Scene&, double& now, int frame)> step;
};

void advance(Scene& s, double& now, double seconds)
{
    now += seconds;
    s.step();
}

QImage shown(SceneView& view) { return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

// The view's picture once it is exposed and drawn whole.
bool exposeAndDrawWhole(SceneView& view)
{
    view.setFlags(Qt::FramelessWindowHint);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return false;
    if (!QTest::qWaitFor([&] { return view.framesPainted() >= 1; })) return false;
    QTest::qWait(50); // the fish texture, loaded after the first frame
    view.renderFrameAndFinish(SceneView::Frame::Whole);
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Motion)

class PartialRedrawTest : public QObject {
    Q_OBJECT
private slots:
    void sameAsWholeFrame_data();
    void sameAsWholeFrame();
};

void PartialRedrawTest::sameAsWholeFrame_data()
{
    QTest::addColumn<Motion>("motion");
    QTest::addColumn<bool>("partial"); // whether its frames may redraw only part of the band

    const auto propeller = [](Scene& s, double&) {
        s.setPropellerPeriod(1);
        s.setPropellerTurning(true);
    };
    // The fish over the hull, crossing in 10 s.
    const auto fish = [](Scene& s, double& now) {
        s.setFishCrossingPeriod(10);
        s.setFishCrossing(true);
        advance(s, now, 3);
    };
    const auto frame = [](Scene& s, double& now, int) { advance(s, now, 0.02); };
    QTest::newRow("propeller turning") << Motion{propeller, frame} << true;
    QTest::newRow("fish crossing") << Motion{fish, frame} << true;
    QTest::newRow("fish and propeller")
        << Motion{[=](Scene& s, double& now) { propeller(s, now); fish(s, now); }, frame} << true;
    // Long steps: the boxes the fish leaves and enters do not overlap.
    QTest::newRow("fish jumping") << Motion{fish, [](Scene& s, double& now, int) { advance(s, now, 0.6); }} << true;
    QTest::newRow("fish leaving the band")
        << Motion{[=](Scene& s, double& now) { fish(s, now); advance(s, now, 4.5); },
                  [](Scene& s, double& now, int) { advance(s, now, 0.3); }}
        << true;
    // The searchlight's beam lights every surface: the band is drawn whole.
    QTest::newRow("lamp support turning")
        << Motion{propeller, [](Scene& s, double& now, int frame) {
                      s.swivelLampSupport(25.0f * float(frame));
                      advance(s, now, 0.02);
                  }}
        << false;
    QTest::newRow("lamp tilting")
        << Motion{{}, [](Scene& s, double& now, int frame) {
                      s.tiltLamp(-10.0f * float(frame));
                      advance(s, now, 0.02);
                  }}
        << false;
    QTest::newRow("submarine turning")
        << Motion{fish, [](Scene& s, double& now, int frame) {
                      s.turnAssembly(15.0f * float(frame));
                      advance(s, now, 0.02);
                  }}
        << false;
}

void PartialRedrawTest::sameAsWholeFrame()
{
    QFETCH(Motion, motion);
    QFETCH(bool, partial);
    double now = 0;
    Scene s(SceneAssets::embedded(), [&] { return now; });
    s.bindMaterials();
    if (motion.start) motion.start(s, now);

    SceneView view(s, kViewSize, kBand);
    QVERIFY(exposeAndDrawWhole(view));
    const QRect whole(QPoint(0, 0), kBand.size());
    QCOMPARE(view.lastRedrawn(), std::vector<QRect>{whole});
    int framesRedrawing = 0;
    for (int frame = 1; frame <= 6; ++frame) {
        motion.step(s, now, frame);
        view.renderFrameAndFinish(SceneView::Frame::Changes);
        const std::vector<QRect> redrawn = view.lastRedrawn();
        framesRedrawing += redrawn.empty() ? 0 : 1;
        if (partial) {
            int area = 0;
            for (const QRect& r : redrawn) area += r.width() * r.height();
            QVERIFY2(area < whole.width() * whole.height() / 2, qPrintable(QStringLiteral("frame %1: %2 pixels").arg(frame).arg(area)));
        } else {
            QCOMPARE(redrawn, std::vector<QRect>{whole});
        }
    }
    QVERIFY(framesRedrawing >= 3);
    const QImage kept = shown(view);

    SceneView fresh(s, kViewSize, kBand);
    QVERIFY(exposeAndDrawWhole(fresh));
    const QImage drawnWhole = shown(fresh);
    QCOMPARE(kept.size(), kBand.size());
    QCOMPARE(drawnWhole.size(), kBand.size());
    const int differing = testing::differingPixels(kept, drawnWhole);
    if (differing && !qEnvironmentVariableIsEmpty("SCENE_RENDER_DUMP")) {
        const QString dir = qEnvironmentVariable("SCENE_RENDER_DUMP");
        kept.save(QStringLiteral("%1/partial-%2.png").arg(dir, QString::fromLatin1(QTest::currentDataTag())));
        drawnWhole.save(QStringLiteral("%1/whole-%2.png").arg(dir, QString::fromLatin1(QTest::currentDataTag())));
    }
    QCOMPARE(differing, 0);
    // Not an empty band: the submarine is in it.
    QImage background(drawnWhole.size(), drawnWhole.format());
    background.fill(kClearColour);
    QVERIFY(testing::differingPixels(drawnWhole, background) > 1000);
}

QTEST_MAIN(PartialRedrawTest)
#include "partialredraw_test.moc"
