// SPDX-License-Identifier: GPL-3.0-or-later
// Scene motion without a display: the turning rule, the float animations and
// their state machine on an injected clock, the lights and the camera.
#include "scene/camera.h"
#include "scene/scene.h"
#include "scene/shapes.h"
#include "framing.h"
#include "standin.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace scene;
using scene::testing::kBand;
using scene::testing::kViewSize;

namespace {

// A scene on a clock that only moves when the test says so.
struct Rig {
    // The scene's clock is a lambda that reads this field through the Rig's address, so a Rig has
    // to stay where it was built. Declared before scene, it also outlives it.
    double now = 0;
    std::unique_ptr<Scene> scene;
    // framed: as the program's view frames it (kBand of kViewSize shown).
    explicit Rig(bool framed = true)
    {
        scene = std::make_unique<Scene>(testing::standInAssets(), [this] { return now; });
        // Without framing every node's box is the whole plane, so movement outside the band counts
        // as seen too.
        if (framed) scene->setFraming(kViewSize, kBand);
    }
    // One timer step after the given seconds.
    void step(double seconds)
    {
        // The clock moves first because the step reads it. Calling step() directly keeps the tests
        // free of the event loop and of real time.
        now += seconds;
        scene->step();
    }
    // The lookup is dereferenced at once, so the name must exist in the scene's description.
    Node& node(const char* name) { return *scene->node(QString::fromLatin1(name)); }
    FloatAnimation& anim(const char* name) { return *scene->animation(QString::fromLatin1(name)); }
};

// Same rotation (q and -q are the same turn).
bool sameTurn(const QQuaternion& a, const QQuaternion& b, float tolerance = 1e-5f)
{
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its absolute value treats q and -q alike. The default tolerance of 1e-5 lets through a
    // difference of about half a degree.
    return std::fabs(std::fabs(QQuaternion::dotProduct(a.normalized(), b.normalized())) - 1.0f) < tolerance;
}

QString text(const QQuaternion& q)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(q.x()).arg(q.y()).arg(q.z()).arg(q.scalar());
}

bool near(const QVector3D& a, const QVector3D& b, float tolerance)
{
    return (a - b).length() < tolerance;
}

} // namespace

// A slot ending in _data fills the table over which QtTest runs the slot of the same name, once
// per row. Slots that need a moving scene build a Rig of their own, so no clock, angle or
// animation state carries over from one row to the next.
class SceneMotionTest : public QObject {
    Q_OBJECT
private slots:
    void turningRule_data();
    void turningRule();
    void propellerSpinsAboutItsShaft_data();
    void propellerSpinsAboutItsShaft();
    void storedOrientations_data();
    void storedOrientations();

    void enablingFollowsTheDuration_data();
    void enablingFollowsTheDuration();
    void enablingAgainNeedsADisableFirst();
    void disablingTheCrossingParksTheFishRight_data();
    void disablingTheCrossingParksTheFishRight();
    void crossingIsLinearAndLoops_data();
    void crossingIsLinearAndLoops();
    void wholePeriodsReturnThePropellerToRest_data();
    void wholePeriodsReturnThePropellerToRest();
    void speedToPeriod_data();
    void speedToPeriod();
    void fishStretchesFromStartUp();

    void changedOnlyWhenSomethingVisibleMoves_data();
    void changedOnlyWhenSomethingVisibleMoves();
    void timerRunsOnlyWithARunningAnimation();

    void lampAndAssemblyTurns_data();
    void lampAndAssemblyTurns();
    void materialsAreBoundAtStartUp();
    void embeddedAssetsMatchTheDescription();
    void cameraAndProjection_data();
    void cameraAndProjection();
    void shapesAreClosedAndClockwise_data();
    void shapesAreClosedAndClockwise();
};

// ---------------------------------------------------------------------------
// Turning rule, on the assembly's Y axis (identity at rest).

void SceneMotionTest::turningRule_data()
{
    // The rows fix this rule: a setting a whole number of turns away from the reference stores its
    // raw value, leaves the reference and the orientation alone and counts as no turn. Any other
    // setting turns the node, stores the angle wrapped into 0..360 and makes the raw value the new
    // reference.
    QTest::addColumn<QList<float>>("settings");
    QTest::addColumn<float>("angle");       // stored angle afterwards
    QTest::addColumn<float>("reference");   // reference afterwards
    QTest::addColumn<float>("turn");        // resulting turn about Y, degrees
    QTest::addColumn<bool>("identity");     // orientation exactly the identity
    QTest::addColumn<int>("turns");         // settings that turned the node

    QTest::newRow("370 gives 10") << QList<float>{370} << 10.f << 370.f << 10.f << false << 1;
    QTest::newRow("370 then 0 restores identity") << QList<float>{370, 0} << 0.f << 0.f << 0.f << true << 2;
    QTest::newRow("same value changes nothing") << QList<float>{10, 10} << 10.f << 10.f << 10.f << false << 1;
    // 370 is one whole turn from the reference 10, so only the stored angle changes. From a
    // reference of 0, as in the first row, the same 370 does turn the node.
    QTest::newRow("same value plus 360 changes the angle only")
        << QList<float>{10, 370} << 370.f << 10.f << 10.f << false << 1;
    // Going back to 0 must give the identity itself, not a product of turns that nearly cancels
    // out.
    QTest::newRow("90 then 0 is exactly at rest") << QList<float>{90, 0} << 0.f << 0.f << 0.f << true << 2;
    QTest::newRow("successive settings give the last") << QList<float>{30, 60, 250} << 250.f << 250.f << 250.f
                                                        << false << 3;
    QTest::newRow("negative wraps into 0..360") << QList<float>{-45} << 315.f << -45.f << -45.f << false << 1;
    QTest::newRow("720 is no turn") << QList<float>{720} << 720.f << 0.f << 0.f << true << 0;
    // 360 shows the same turn as rest, but false here only drops the exact comparison; it does not
    // demand that the orientation differ from the identity.
    QTest::newRow("360 after 10 keeps a full turn") << QList<float>{10, 360} << 0.f << 360.f << 0.f << false << 2;
}

void SceneMotionTest::turningRule()
{
    QFETCH(QList<float>, settings);
    QFETCH(float, angle);
    QFETCH(float, reference);
    QFETCH(float, turn);
    QFETCH(bool, identity);
    QFETCH(int, turns);

    Rig rig;
    Node& n = rig.node("ensemble");
    int turned = 0;
    // setRotationAngle returns whether it turned the node, so the sum counts the settings that had
    // an effect.
    for (float v : settings) turned += n.setRotationAngle(Axis::Y, v) ? 1 : 0;

    QCOMPARE(n.rotationAngle(Axis::Y), angle);
    QCOMPARE(n.referenceAngle(Axis::Y), reference);
    QCOMPARE(turned, turns);
    QCOMPARE(n.rotationAngle(Axis::X), 0.f);
    QCOMPARE(n.rotationAngle(Axis::Z), 0.f);
    const QQuaternion expected = QQuaternion::fromAxisAndAngle(0, 1, 0, turn);
    // The sign must not matter here: turns of -45 and 315 are the same, yet their quaternions have
    // scalars of about 0.924 and -0.924.
    QVERIFY2(sameTurn(n.orientation, expected), qPrintable(text(n.orientation)));
    // Compared directly and not with sameTurn, so even the negated identity would fail.
    if (identity) QCOMPARE(n.orientation, QQuaternion());
}

void SceneMotionTest::propellerSpinsAboutItsShaft_data()
{
    QTest::addColumn<float>("theta");
    QTest::newRow("7.2") << 7.2f;
    QTest::newRow("90") << 90.f;
    QTest::newRow("200") << 200.f;
    QTest::newRow("359") << 359.f;
}

// The turn multiplies on the right: the propeller spins about its own Z axis
// (the shaft), which stays along the assembly's +X; increasing the angle
// turns it counter-clockwise seen from astern (from +X looking toward -X).
void SceneMotionTest::propellerSpinsAboutItsShaft()
{
    QFETCH(float, theta);
    Rig rig;
    Node& helice = rig.node("helice");
    QVERIFY(helice.setRotationAngle(Axis::Z, theta));

    // The left factor is the orientation at rest: 90 degrees about Y carries model Z to +X and
    // model X to -Z. The spin on the right acts first, in the model's own frame; swapping the
    // factors would swing the shaft away from +X.
    const QQuaternion expected = QQuaternion::fromAxisAndAngle(0, 1, 0, 90) * QQuaternion::fromAxisAndAngle(0, 0, 1, theta);
    QVERIFY2(sameTurn(helice.orientation, expected), qPrintable(text(helice.orientation)));
    QVERIFY(near(helice.orientation.rotatedVector({0, 0, 1}), {1, 0, 0}, 1e-5f));
    // Model X (a blade) at rest points to -Z. Seen from astern (looking along
    // -X, up being -Y) +Z is to the right, so -Z is on the left and +Y at the
    // bottom: counter-clockwise brings the blade from -Z to +Y at 90.
    const QVector3D blade = helice.orientation.rotatedVector({1, 0, 0});
    const float rad = qDegreesToRadians(theta);
    // At 90 the blade is expected at (0, 1, 0), and at 200 at about (0, -0.342, 0.940).
    QVERIFY2(near(blade, QVector3D(0, std::sin(rad), -std::cos(rad)), 1e-5f),
             qPrintable(QStringLiteral("%1 %2 %3").arg(blade.x()).arg(blade.y()).arg(blade.z())));
}

void SceneMotionTest::storedOrientations_data()
{
    // Each row gives the images of the model's X, Y and Z axes. They have to form a rotation, so
    // the third is the cross product of the first two: for helice, (0, 0, -1) x (0, 1, 0) = (1, 0,
    // 0).
    QTest::addColumn<QString>("node");
    QTest::addColumn<QVector3D>("modelX");
    QTest::addColumn<QVector3D>("modelY");
    QTest::addColumn<QVector3D>("modelZ");
    QTest::newRow("sousmarin") << "sousmarin" << QVector3D(0, 0, -1) << QVector3D(-1, 0, 0) << QVector3D(0, 1, 0);
    QTest::newRow("helice") << "helice" << QVector3D(0, 0, -1) << QVector3D(0, 1, 0) << QVector3D(1, 0, 0);
    QTest::newRow("periscope") << "periscope" << QVector3D(1, 0, 0) << QVector3D(0, -1, 0) << QVector3D(0, 0, -1);
    QTest::newRow("poisson") << "poisson" << QVector3D(1, 0, 0) << QVector3D(0, 0, -1) << QVector3D(0, 1, 0);
    QTest::newRow("supportlampebis") << "supportlampebis" << QVector3D(0, 0, -1) << QVector3D(-1, 0, 0)
                                     << QVector3D(0, 1, 0);
    QTest::newRow("lampe") << "lampe" << QVector3D(0, 0, 1) << QVector3D(0, 1, 0) << QVector3D(-1, 0, 0);
}

// Where each model's own axes point in its parent's frame, as built.
void SceneMotionTest::storedOrientations()
{
    QFETCH(QString, node);
    QFETCH(QVector3D, modelX);
    QFETCH(QVector3D, modelY);
    QFETCH(QVector3D, modelZ);
    Rig rig;
    const QQuaternion q = rig.scene->node(node)->orientation;
    // 0.01 on a unit vector is a little under 0.6 degrees, which leaves room for rounded stored
    // orientations but not for a wrong axis.
    QVERIFY(near(q.rotatedVector({1, 0, 0}), modelX, 0.01f));
    QVERIFY(near(q.rotatedVector({0, 1, 0}), modelY, 0.01f));
    QVERIFY(near(q.rotatedVector({0, 0, 1}), modelZ, 0.01f));
}

// ---------------------------------------------------------------------------
// Animation state machine.

void SceneMotionTest::enablingFollowsTheDuration_data()
{
    // The rows place the limit at a magnitude of 0.001 s. Below it, enabling jumps to the stop
    // value 20 without running; from 0.001 on, and for clearly negative durations, the animation
    // runs from -20.
    QTest::addColumn<float>("duration");
    QTest::addColumn<bool>("running");
    QTest::addColumn<float>("fishX"); // right after enabling
    QTest::newRow("10 s runs from the start value") << 10.f << true << -20.f;
    QTest::newRow("0 sets the stop value") << 0.f << false << 20.f;
    QTest::newRow("0.0009 sets the stop value") << 0.0009f << false << 20.f;
    QTest::newRow("-0.0009 sets the stop value") << -0.0009f << false << 20.f;
    QTest::newRow("0.001 runs") << 0.001f << true << -20.f;
    QTest::newRow("-0.5 runs at the start value") << -0.5f << true << -20.f;
}

void SceneMotionTest::enablingFollowsTheDuration()
{
    QFETCH(float, duration);
    QFETCH(bool, running);
    QFETCH(float, fishX);
    Rig rig;
    Node& fish = rig.node("poisson");
    // Park the fish somewhere else first so the start value is seen being set.
    rig.scene->setFishCrossingPeriod(0);
    rig.scene->setFishCrossing(true);
    // An enabled animation ignores another enabling, so without this the one below would start
    // nothing.
    rig.scene->setFishCrossing(false);
    QCOMPARE(fish.position.x(), 20.f);

    rig.scene->setFishCrossingPeriod(duration);
    rig.scene->setFishCrossing(true);
    FloatAnimation& a = rig.anim("animationpoisson2");
    QVERIFY(a.isEnabled());
    QCOMPARE(a.isRunning(), running);
    QCOMPARE(fish.position.x(), fishX);
    // A negative duration counts as running but makes no progress: a step leaves the fish at the
    // start value and does not end the animation.
    if (running && duration < 0) {
        rig.step(0.02);
        QCOMPARE(fish.position.x(), -20.f);
        QVERIFY(a.isRunning());
    }
}

void SceneMotionTest::enablingAgainNeedsADisableFirst()
{
    Rig rig;
    Node& fish = rig.node("poisson");
    FloatAnimation& a = rig.anim("animationpoisson2");
    rig.scene->setFishCrossingPeriod(0);
    rig.scene->setFishCrossing(true);
    QCOMPARE(fish.position.x(), 20.f);
    // Enabled and running are separate states. With a period of 0 the animation is over at once,
    // yet stays enabled until it is switched off.
    QVERIFY(a.isEnabled() && !a.isRunning());

    // A new period alone, or enabling again, starts nothing.
    rig.scene->setFishCrossingPeriod(10);
    rig.scene->setFishCrossing(true);
    rig.step(1);
    QVERIFY(!a.isRunning());
    QCOMPARE(fish.position.x(), 20.f);

    // Disabling an animation that does not run changes nothing either.
    rig.scene->setFishCrossing(false);
    QVERIFY(!a.isEnabled());
    QCOMPARE(fish.position.x(), 20.f);

    // Only this enabling, coming after a disable, picks up the period of 10 set earlier. Five
    // seconds later the fish is halfway: -20 + 40 * 5 / 10 = 0.
    rig.scene->setFishCrossing(true);
    QVERIFY(a.isRunning());
    QCOMPARE(fish.position.x(), -20.f);
    rig.step(5);
    QCOMPARE(fish.position.x(), 0.f);
}

void SceneMotionTest::disablingTheCrossingParksTheFishRight_data()
{
    // However far the fish has swum, disabling must send it to the stop value, not leave it where
    // it is. The last row stops just short of 10 s, because reaching 10 would start the next
    // crossing.
    QTest::addColumn<double>("travelled"); // seconds of a 10 s crossing
    QTest::newRow("just started") << 0.0;
    QTest::newRow("a quarter") << 2.5;
    QTest::newRow("most of the way") << 7.3;
    QTest::newRow("nearly through") << 9.99;
}

void SceneMotionTest::disablingTheCrossingParksTheFishRight()
{
    QFETCH(double, travelled);
    Rig rig;
    rig.scene->setFishCrossingPeriod(10);
    rig.scene->setFishCrossing(true);
    // The first row disables the crossing before any step has been made.
    if (travelled > 0) rig.step(travelled);
    QVERIFY(rig.node("poisson").position.x() < 20.f);

    rig.scene->setFishCrossing(false);
    QCOMPARE(rig.node("poisson").position.x(), 20.f);
    QVERIFY(!rig.anim("animationpoisson2").isRunning());
    // Stopping also moves the elapsed time to the full period, in agreement with the stop value
    // shown.
    QCOMPARE(rig.anim("animationpoisson2").elapsed(), 10.f);
    // A later step must not pull the parked fish back into the crossing.
    rig.step(1);
    QCOMPARE(rig.node("poisson").position.x(), 20.f);
}

void SceneMotionTest::crossingIsLinearAndLoops_data()
{
    QTest::addColumn<QList<float>>("steps");  // seconds per step
    QTest::addColumn<QList<float>>("xs");     // fish X after each step
    // The fourth step reaches exactly 10 s and already shows -20, the next crossing's start, so 20
    // is not seen while the animation loops.
    QTest::newRow("quarters of 10 s")
        << QList<float>{2.5f, 2.5f, 2.5f, 2.5f, 2.5f} << QList<float>{-10, 0, 10, -20, -10};
    // After 6 s the fish is at -20 + 24 = 4. The next step reaches 12 s, and the 2 s beyond the
    // end are dropped, so it restarts at -20 and one second later is at -16; carrying them over
    // would give -12.
    QTest::newRow("passing the end drops the rest of the step")
        << QList<float>{6, 6, 1} << QList<float>{4, -20, -16};
    QTest::newRow("uneven steps") << QList<float>{0.5f, 0.25f, 9.25f} << QList<float>{-18, -17, -20};
}

void SceneMotionTest::crossingIsLinearAndLoops()
{
    QFETCH(QList<float>, steps);
    QFETCH(QList<float>, xs);
    Rig rig;
    rig.scene->setFishCrossingPeriod(10);
    rig.scene->setFishCrossing(true);
    for (int i = 0; i < steps.size(); ++i) {
        rig.step(steps[i]);
        QVERIFY2(std::fabs(rig.node("poisson").position.x() - xs[i]) < 1e-4f,
                 qPrintable(QStringLiteral("step %1: %2").arg(i).arg(rig.node("poisson").position.x())));
    }
}

void SceneMotionTest::wholePeriodsReturnThePropellerToRest_data()
{
    QTest::addColumn<int>("periods");
    QTest::addColumn<double>("stepSeconds");
    QTest::newRow("1 period, quarter steps") << 1 << 0.25;
    QTest::newRow("5 periods, quarter steps") << 5 << 0.25;
    // 0.02 has no exact binary form, so the step on which a period ends depends on rounding. The
    // test therefore watches for the restart instead of counting 50 steps.
    QTest::newRow("3 periods, 20 ms steps") << 3 << 0.02;
    QTest::newRow("40 periods, 20 ms steps") << 40 << 0.02;
}

void SceneMotionTest::wholePeriodsReturnThePropellerToRest()
{
    QFETCH(int, periods);
    QFETCH(double, stepSeconds);
    Rig rig;
    Node& helice = rig.node("helice");
    const QQuaternion rest = helice.orientation;
    rig.scene->setPropellerPeriod(1);
    rig.scene->setPropellerTurning(true);

    // Count the frames in which a period ends: they show angle 0.
    int ended = 0;
    while (ended < periods) {
        const float before = rig.anim("animationhelice").elapsed();
        rig.step(stepSeconds);
        // Elapsed time falls only when a period ends. The overshoot is dropped, so that frame must
        // show exactly 0, while the frames between must show a positive angle, such as 90, 180 and
        // 270 with quarter steps.
        if (rig.anim("animationhelice").elapsed() < before) {
            ++ended;
            QCOMPARE(helice.rotationAngle(Axis::Z), 0.f);
        } else {
            QVERIFY(helice.rotationAngle(Axis::Z) > 0.f);
        }
    }
    // In the longest row this follows about 2000 small turns, so it also shows that rounding in
    // the repeated multiplication does not build up.
    QVERIFY2(sameTurn(helice.orientation, rest, 1e-5f), qPrintable(text(helice.orientation)));
    // The shaft never moved.
    QVERIFY(near(helice.orientation.rotatedVector({0, 0, 1}), {1, 0, 0}, 1e-4f));
}

void SceneMotionTest::speedToPeriod_data()
{
    // Periods as the first-order run stores them for a final speed, and what
    // 20 ms steps show afterwards.
    QTest::addColumn<float>("propellerPeriod");
    // The fish period is ten times the propeller's in each row, so with rising speed the propeller
    // is the first to drop below the 20 ms step and then below the 0.001 s limit.
    QTest::addColumn<float>("fishPeriod");
    QTest::addColumn<bool>("propellerRuns");
    QTest::addColumn<bool>("fishRuns");
    QTest::addColumn<float>("angleAfterStep"); // propeller Z angle after one 20 ms step
    QTest::addColumn<float>("fishAfterStep");  // fish X after one 20 ms step

    // One 20 ms step gives 360 * 0.02 / 1 = 7.2 degrees, and moves the fish to -20 + 40 * 0.02 /
    // 10 = -19.92.
    QTest::newRow("0 tr/mn") << 1.f << 10.f << true << true << 7.2f << -19.92f;
    QTest::newRow("1500 tr/mn") << 0.5f << 5.f << true << true << 14.4f << -19.84f;
    QTest::newRow("2700 tr/mn") << 0.1f << 1.f << true << true << 72.f << -19.2f;
    // Each step runs past the propeller's 8 ms period and restarts it, so it runs but shows 0. The
    // fish's 82 ms period still covers several steps, and the first takes it to about -10.28.
    QTest::newRow("2975.31 tr/mn, propeller period under a step")
        << 0.00822975f << 0.0822975f << true << true << 0.f << float(-20 + 40 * 0.02 / 0.0822975);
    // The propeller's period is under 0.001 s, so it does not run at all. The fish's is just
    // above, so it runs, but every step overshoots the end and puts it back at -20.
    QTest::newRow("2998.99 tr/mn, fish held at -20") << 0.000335463f << 0.00335463f << false << true << 0.f << -20.f;
    // Now both periods are under the limit: the fish jumps to its stop value instead of being held
    // at the start.
    QTest::newRow("just under 3000, fish parked at +20") << 3.77514e-11f << 3.77514e-10f << false << false << 0.f
                                                         << 20.f;
    QTest::newRow("3000, no motion") << 0.f << 0.f << false << false << 0.f << 20.f;
}

void SceneMotionTest::speedToPeriod()
{
    QFETCH(float, propellerPeriod);
    QFETCH(float, fishPeriod);
    QFETCH(bool, propellerRuns);
    QFETCH(bool, fishRuns);
    QFETCH(float, angleAfterStep);
    QFETCH(float, fishAfterStep);

    Rig rig;
    Node& helice = rig.node("helice");
    const QQuaternion rest = helice.orientation;
    // The propeller turned during the run, then the run's end restarts both.
    rig.scene->setPropellerPeriod(0.7f);
    rig.scene->setPropellerTurning(true);
    rig.step(0.3);
    QVERIFY(helice.rotationAngle(Axis::Z) > 0);

    // Both are disabled before the new periods are set and enabled again afterwards, since
    // enabling an animation that is still enabled has no effect. The propeller stops from about
    // 154 degrees, so a return to rest is really put to the test.
    rig.scene->setPropellerTurning(false);
    rig.scene->setFishCrossing(false);
    rig.scene->setPropellerPeriod(propellerPeriod);
    rig.scene->setFishCrossingPeriod(fishPeriod);
    rig.scene->setFishCrossing(true);
    rig.scene->setPropellerTurning(true);
    QCOMPARE(rig.anim("animationhelice").isRunning(), propellerRuns);
    QCOMPARE(rig.anim("animationpoisson2").isRunning(), fishRuns);

    for (int i = 0; i < 3; ++i) {
        rig.step(0.02);
        // The stop value 360 may stay stored as 360: the same turn as 0.
        const float angle = std::fmod(helice.rotationAngle(Axis::Z), 360.f);
        const float x = rig.node("poisson").position.x();
        // The expected numbers hold for the first step only. The later steps check that whatever
        // should stand still goes on doing so.
        if (i == 0) {
            QVERIFY2(std::fabs(angle - angleAfterStep) < 1e-3f, qPrintable(QString::number(angle)));
            QVERIFY2(std::fabs(x - fishAfterStep) < 1e-3f, qPrintable(QString::number(x)));
        }
        // This covers both a stopped propeller and one that restarts on every step: neither may
        // show a turn in any of the three frames.
        if (angleAfterStep == 0.f) {
            QCOMPARE(angle, 0.f);
            QVERIFY2(sameTurn(helice.orientation, rest, 1e-5f), qPrintable(text(helice.orientation)));
        }
        if (!fishRuns) QCOMPARE(x, fishAfterStep);
    }
}

void SceneMotionTest::fishStretchesFromStartUp()
{
    Rig rig;
    FloatAnimation& a = rig.anim("animationpoisson");
    QVERIFY(a.isEnabled() && a.isRunning());
    QVERIFY(!rig.anim("animationhelice").isEnabled());
    QVERIFY(!rig.anim("animationpoisson2").isEnabled());
    Node& fish = rig.node("poisson");
    QCOMPARE(fish.scale.x(), 0.3f);
    rig.step(0.4);
    // The stretch goes from 0.3 to 0.35 in 0.8 s, so half the period adds 0.025.
    QVERIFY(std::fabs(fish.scale.x() - 0.325f) < 1e-6f);
    QCOMPARE(fish.scale.y(), 0.3f);
    rig.step(0.4); // the period ends: snaps back
    QCOMPARE(fish.scale.x(), 0.3f);
    // The stretch and the crossing act on the same node but on different properties, so stretching
    // must leave the position alone.
    QCOMPARE(fish.position.x(), -20.f);
    QCOMPARE(rig.node("helice").rotationAngle(Axis::Z), 0.f);
}

// ---------------------------------------------------------------------------
// Visible changes.

void SceneMotionTest::changedOnlyWhenSomethingVisibleMoves_data()
{
    QTest::addColumn<QString>("setup");
    // A count of 10 means one signal per step, and 0 means that the steps change nothing that can
    // be seen in the band.
    QTest::addColumn<int>("signals_"); // over 10 steps of 20 ms
    QTest::addColumn<bool>("framed");
    QTest::newRow("at rest: only the fish stretches, out of view") << "rest" << 0 << true;
    QTest::newRow("propeller turning") << "propeller" << 10 << true;
    QTest::newRow("propeller period under a step") << "shortpropeller" << 0 << true;
    QTest::newRow("fish crossing in view") << "fishinview" << 10 << true;
    QTest::newRow("fish held at -20 by a period under a step") << "fishheld" << 0 << true;
    QTest::newRow("fish parked at +20") << "fishparked" << 0 << true;
    // The same motion as in the first row, but with no framing the fish's box is the whole plane,
    // so each change in scale is reported.
    QTest::newRow("not framed: the fish's stretching counts as seen") << "rest" << 10 << false;
}

void SceneMotionTest::changedOnlyWhenSomethingVisibleMoves()
{
    QFETCH(QString, setup);
    QFETCH(int, signals_);
    QFETCH(bool, framed);
    Rig rig(framed);
    Scene& s = *rig.scene;
    if (setup == "propeller" || setup == "shortpropeller") {
        // 0.008 s is above the 0.001 s limit, so the propeller runs, but it is shorter than a 20
        // ms step and shows angle 0 every time.
        s.setPropellerPeriod(setup == "propeller" ? 1.f : 0.008f);
        s.setPropellerTurning(true);
    } else if (setup == "fishinview") {
        s.setFishCrossingPeriod(10);
        s.setFishCrossing(true);
        // Halfway through the crossing, at X = 0. The steps counted below cover only 0.2 s more,
        // so the fish stays in sight.
        rig.step(5); // the fish now swims above the hull
    } else if (setup == "fishheld") {
        s.setFishCrossingPeriod(0.0034f);
        s.setFishCrossing(true);
    } else if (setup == "fishparked") {
        // No period is set, so this row relies on the scene's initial crossing period.
        s.setFishCrossing(true);
    }
    // Created after the setup, so signals sent by enabling or by the long first step are not
    // counted.
    QSignalSpy spy(&s, &Scene::changed);
    for (int i = 0; i < 10; ++i) rig.step(0.02);
    QCOMPARE(spy.count(), signals_);
}

void SceneMotionTest::timerRunsOnlyWithARunningAnimation()
{
    Rig rig;
    QVERIFY(rig.scene->timerActive()); // the fish stretches from start-up
    // Writing the field directly stops nothing by itself; the next step notices that the target is
    // hidden.
    rig.node("poisson").visible = false;
    rig.step(0.02); // an animation whose target is hidden stops
    QVERIFY(!rig.anim("animationpoisson").isRunning());
    // Stopped this way, the stretch ends on its stop value, as a disabled animation does. Nothing
    // else is running, so the timer has to go idle as well.
    QCOMPARE(rig.node("poisson").scale.x(), 0.35f);
    QVERIFY(!rig.scene->timerActive());
    // Showing the fish again does not restart the stretch: once the propeller stops, the timer
    // must be idle although the fish is visible.
    rig.node("poisson").visible = true;
    rig.scene->setPropellerPeriod(1);
    rig.scene->setPropellerTurning(true);
    QVERIFY(rig.scene->timerActive());
    rig.scene->setPropellerTurning(false);
    QVERIFY(!rig.scene->timerActive());
}

// ---------------------------------------------------------------------------
// Sliders, lamp, lights.

void SceneMotionTest::lampAndAssemblyTurns_data()
{
    QTest::addColumn<float>("assembly");
    QTest::addColumn<float>("support");
    QTest::addColumn<float>("tilt");
    // The directions have length 0.3, not 1, because the lamp light's world matrix also scales. A
    // tilt of 45 therefore gives 0.3 * cos 45 = 0.212132 on two axes, with negative Y pointing up.
    QTest::addColumn<QVector3D>("lampLight"); // lumierelampe's direction in the scene
    QTest::addColumn<QVector3D>("propeller"); // helice's origin in the scene

    QTest::newRow("rest") << 0.f << 0.f << 0.f << QVector3D(-0.3f, 0, 0) << QVector3D(4.5f, 6, 0);
    QTest::newRow("support 90 points away") << 0.f << 90.f << 0.f << QVector3D(0, 0, 0.3f) << QVector3D(4.5f, 6, 0);
    QTest::newRow("tilt 45 raises the beam") << 0.f << 0.f << 45.f << QVector3D(-0.212132f, -0.212132f, 0)
                                             << QVector3D(4.5f, 6, 0);
    QTest::newRow("tilt -45 lowers it") << 0.f << 0.f << -45.f << QVector3D(-0.212132f, 0.212132f, 0)
                                        << QVector3D(4.5f, 6, 0);
    QTest::newRow("support 90 carries the tilt") << 0.f << 90.f << 45.f << QVector3D(0, -0.212132f, 0.212132f)
                                                 << QVector3D(4.5f, 6, 0);
    // Turning the assembly by 90 about Y carries the propeller's offset from (4.5, 0, 0) to (0, 0,
    // -4.5) and swings the beam from -X to +Z; the height of 6 is unchanged.
    QTest::newRow("assembly 90: stern toward the viewer") << 90.f << 0.f << 0.f << QVector3D(0, 0, 0.3f)
                                                          << QVector3D(0, 6, -4.5f);
    QTest::newRow("assembly 180: bow to the right") << 180.f << 0.f << 0.f << QVector3D(0.3f, 0, 0)
                                                    << QVector3D(-4.5f, 6, 0);
}

void SceneMotionTest::lampAndAssemblyTurns()
{
    QFETCH(float, assembly);
    QFETCH(float, support);
    QFETCH(float, tilt);
    QFETCH(QVector3D, lampLight);
    QFETCH(QVector3D, propeller);
    Rig rig;
    QSignalSpy spy(rig.scene.get(), &Scene::changed);
    rig.scene->turnAssembly(assembly);
    rig.scene->swivelLampSupport(support);
    rig.scene->tiltLamp(tilt);
    // Each setting other than 0 sends exactly one signal. A 0 is already the current value and
    // sends none.
    QCOMPARE(spy.count(), int(assembly != 0) + int(support != 0) + int(tilt != 0));

    const auto lights = rig.scene->lights();
    QCOMPARE(lights.size(), std::size_t(2));
    // Light1 stays put; the lamp's light follows the lamp.
    const QVector3D light1 = rig.node("Light1").worldMatrix().mapVector({0, 0, 1});
    QVERIFY(near(light1, {-0.790f, 0.508f, 0.343f}, 2e-3f));
    QVERIFY(near(rig.node("lumierelampe").worldMatrix().mapVector({0, 0, 1}), lampLight, 1e-4f));
    // The lamp's light is looked for among both, so the test does not depend on the order in which
    // lights() lists them.
    bool found = false;
    for (const auto& l : lights) found = found || near(l.direction, lampLight, 1e-4f);
    QVERIFY(found);
    QVERIFY(near(rig.node("helice").worldMatrix().map(QVector3D()), propeller, 1e-4f));

    // Back to 0: exactly as built.
    rig.scene->turnAssembly(0);
    rig.scene->swivelLampSupport(0);
    rig.scene->tiltLamp(0);
    QCOMPARE(rig.node("ensemble").orientation, QQuaternion());
    QCOMPARE(rig.node("supportlampe").orientation, QQuaternion());
    QCOMPARE(rig.node("lampebis").orientation, QQuaternion());
}

void SceneMotionTest::materialsAreBoundAtStartUp()
{
    Rig rig;
    // The three arrays run in parallel: entry i of each belongs to the same model, so an addition
    // to one needs its counterpart in the others.
    const char* models[] = {"sousmarin", "helice", "periscope", "poisson", "supportlampebis", "lampe"};
    const char* materials[] = {"couleurcorps", "couleurhelice", "couleurperiscope", "couleurpoisson",
                               "couleursupportlampebis", "couleurlampe"};
    const QRgb diffuse[] = {0xFFA9A9A9, 0xFFDAA520, 0xFF191970, 0xFF191970, 0xFFCD853F, 0xFF2F4F4F};
    // Before bindMaterials() these six have no material, whereas ampoule has one from the start.
    for (const char* m : models) QVERIFY2(rig.node(m).material == nullptr, m);
    QCOMPARE(rig.node("ampoule").material, rig.scene->material("couleurampoule"));
    QCOMPARE(rig.node("ensemble").material, nullptr);

    QSignalSpy spy(rig.scene.get(), &Scene::changed);
    rig.scene->bindMaterials();
    // Binding all the materials sends a single signal, not one per node.
    QCOMPARE(spy.count(), 1);
    for (int i = 0; i < 6; ++i) {
        const Material* m = rig.node(models[i]).material;
        QVERIFY2(m, models[i]);
        QCOMPARE(m->name, QString::fromLatin1(materials[i]));
        QCOMPARE(m->diffuse.rgba(), diffuse[i]);
        QCOMPARE(m->ambient.rgba(), 0xFF202020u);
        QCOMPARE(m->specular.rgba(), 0xFF606060u);
        QCOMPARE(m->emissive.rgba(), 0x00000000u);
        QCOMPARE(m->shininess, 30.f);
        // Entry 3 is poisson, the one textured material of the six. Its diffuse colour equals the
        // periscope's, so the colour alone would not tell the two apart.
        QCOMPARE(m->textured, i == 3);
    }
    QCOMPARE(rig.node("ensemble").material, nullptr);
}

// Every model node of the description draws its embedded mesh, and the
// textured material (the fish's, the only one) wears its embedded texture.
void SceneMotionTest::embeddedAssetsMatchTheDescription()
{
    // Uses the program's embedded assets, unlike the Rig, and needs only the graph: no clock,
    // timer or animation.
    const SceneGraph graph(SceneAssets::embedded());
    int models = 0;
    for (const auto& n : graph.nodes()) {
        if (n->kind() != NodeKind::Model) continue;
        ++models;
        const Mesh* mesh = graph.meshOf(*n);
        // More than 100 indices means at least 34 triangles, so an empty or token mesh fails here.
        QVERIFY2(mesh && mesh->indices.size() > 100, qPrintable(n->name()));
    }
    QCOMPARE(models, 6);
    QCOMPARE(int(graph.materials().size()), 7);
    for (const Material* m : graph.materials()) {
        QCOMPARE(m->textured, m->name == QLatin1String("couleurpoisson"));
        // Checked both ways: a textured material must have an image, and an untextured one must
        // not.
        QVERIFY2(graph.texture(*m).isNull() == !m->textured, qPrintable(m->name));
    }
}

void SceneMotionTest::cameraAndProjection_data()
{
    QTest::addColumn<QVector3D>("point");
    QTest::addColumn<QPointF>("pixel");
    // The camera looks at the origin, which falls in the middle of the 874 x 690 view.
    QTest::newRow("scene origin") << QVector3D(0, 0, 0) << QPointF(437, 345);
    QTest::newRow("assembly origin") << QVector3D(0, 6, 0) << QPointF(437, 558);
    QTest::newRow("one unit right of the assembly") << QVector3D(1, 6, 0) << QPointF(475.3, 558);
    // Projection does not clip: a point left of the view gets a negative X.
    QTest::newRow("the fish's head at rest, left of the window") << QVector3D(-20.48f, 5, 4) << QPointF(-233, 452);
}

void SceneMotionTest::cameraAndProjection()
{
    QFETCH(QVector3D, point);
    QFETCH(QPointF, pixel);
    // The eye is 20 units from the origin and 20 degrees above the horizontal: 20 * sin 20 = 6.840
    // and 20 * cos 20 = 18.794, with negative Y up.
    QVERIFY(near(Camera::eyePosition(), {0, -6.840f, -18.794f}, 1e-3f));
    const QPointF p = Camera::projectToView(kViewSize, point);
    // The expected pixels are rounded, hence the margin of 2. The comparison below sets two
    // computed positions against each other and can be far stricter.
    QVERIFY2(std::fabs(p.x() - pixel.x()) < 2 && std::fabs(p.y() - pixel.y()) < 2,
             qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));

    // The band's off-centre frustum puts the point at the same client pixel.
    const QRectF band(kBand);
    const QVector4D clip = Camera::projectionMatrix(kViewSize, band) * Camera::viewMatrix() * QVector4D(point, 1);
    // Dividing by w gives -1..1 across the band, which is scaled to its width and shifted by its
    // left edge. Y is flipped because clip space points up and pixels count down: pixel 558 lies
    // 178 / 256 down the band, at about -0.39.
    const double bx = band.left() + (clip.x() / clip.w() + 1) / 2 * band.width();
    const double by = band.top() + (1 - clip.y() / clip.w()) / 2 * band.height();
    QVERIFY(std::fabs(bx - p.x()) < 1e-2 && std::fabs(by - p.y()) < 1e-2);
}

void SceneMotionTest::shapesAreClosedAndClockwise_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<float>("radius");
    // The cylinder has two triangles per side and one per side on each of its two caps, 48 in all;
    // the sphere has two per grid cell, 384 in all.
    QTest::newRow("cylinder") << 0 << 12 * 2 + 12 * 2 << 0.5f;
    QTest::newRow("sphere") << 1 << 16 * 12 * 2 << 0.5f;
}

// Shapes follow the models' winding: clockwise seen from outside, that is a
// face normal (b - a) x (c - a) pointing inward.
void SceneMotionTest::shapesAreClosedAndClockwise()
{
    QFETCH(int, shape);
    QFETCH(int, triangles);
    QFETCH(float, radius);
    const Mesh m = shape == 0 ? cylinderMesh() : sphereMesh();
    QCOMPARE(int(m.indices.size()), triangles * 3);
    int checked = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        auto pos = [&](int k) {
            const auto& v = m.vertices[m.indices[t + std::size_t(k)]];
            return QVector3D(v.position[0], v.position[1], v.position[2]);
        };
        const QVector3D a = pos(0), b = pos(1), c = pos(2);
        const QVector3D face = QVector3D::crossProduct(b - a, c - a);
        // The sphere has 16 such triangles at each pole. Their cross product is nearly zero, so
        // its direction says nothing about the winding.
        if (face.length() < 1e-6f) continue; // degenerate at a pole
        const QVector3D centre = (a + b + c) / 3;
        // Both shapes are convex and centred on the origin, so a triangle's centre also gives its
        // outward direction. A negative product means that the face normal points inward, as
        // clockwise winding requires.
        QVERIFY2(QVector3D::dotProduct(face, centre) < 0, qPrintable(QStringLiteral("triangle %1").arg(t / 3)));
        ++checked;
    }
    // Keeps the loop from passing by skipping nearly everything: the sphere should check 352 of
    // its 384 triangles.
    QVERIFY(checked > triangles / 2);
    for (const auto& v : m.vertices) {
        // X and Z are bounded separately, which keeps the shape within its box but does not
        // measure its distance from the axis.
        QVERIFY(std::fabs(v.position[0]) <= radius + 1e-6f && std::fabs(v.position[2]) <= radius + 1e-6f);
        QVERIFY(std::fabs(v.position[1]) <= 0.5f + 1e-6f);
        QVERIFY(std::fabs(QVector3D(v.normal[0], v.normal[1], v.normal[2]).length() - 1) < 1e-5f);
    }
}

// Runs with a core application only: the scene's timer needs an application object, but nothing
// here opens a window.
QTEST_GUILESS_MAIN(SceneMotionTest)
#include "scenemotion_test.moc"
