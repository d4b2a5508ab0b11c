// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures drawn by the scene view with the real models, read back from the
// GL framebuffer and checked against where the viewer sees each model.
#include "framing.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "scene/sceneview.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace scene;
using scene::testing::kBand;
using scene::testing::kViewSize;

namespace {

const QRgb kCornflower = 0xFF6495ED;
const QRect kFull = scene::testing::kWholeView;

// Draws the scene once through a view covering the given rectangle of the
// whole view.
QImage render(Scene& s, const QRect& rect = kFull, std::function<bool(const Node&)> filter = {})
{
    SceneView view(s, kViewSize, rect);
    view.setDrawFilter(std::move(filter));
    view.setFlags(Qt::FramelessWindowHint);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return {};
    QImage image = view.grabFramebuffer().convertToFormat(QImage::Format_ARGB32);
    if (const char* dir = qgetenv("SCENE_RENDER_DUMP").isEmpty() ? nullptr : "x"; dir) {
        static int n = 0;
        image.save(QStringLiteral("%1/render-%2-%3.png")
                       .arg(QString::fromLocal8Bit(qgetenv("SCENE_RENDER_DUMP")))
                       .arg(QString::fromLatin1(QTest::currentTestFunction()))
                       .arg(n++));
    }
    return image;
}

// Box of the pixels that differ from the background, in view pixels.
QRect foreground(const QImage& image, QPoint origin = {0, 0})
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kCornflower) box |= QRect(x + origin.x(), y + origin.y(), 1, 1);
    return box;
}


bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 70 && qBlue(c) < 70; }
bool isYellow(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) > 150 && std::abs(qRed(c) - qGreen(c)) < 30 && qBlue(c) < 0.6 * std::min(qRed(c), qGreen(c));
}

int count(const QImage& image, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += pred(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Box of a node's mesh vertices projected into the whole view.
QRectF projectedBox(const Scene& s, const QStringList& names)
{
    QRectF box;
    for (const auto& n : s.nodes()) {
        if (!names.contains(n->name())) continue;
        const QMatrix4x4 m = n->geometryMatrix();
        for (const auto& v : s.meshOf(*n)->vertices) {
            const QVector3D position(v.position[0], v.position[1], v.position[2]);
            const QPointF p = Camera::projectToView(kViewSize, m.map(position));
            box |= QRectF(p, QSizeF(1e-3, 1e-3));
        }
    }
    return box;
}

QString text(const QRect& r)
{
    return QStringLiteral("x %1..%2 y %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

// Moves the fish along its crossing to a given X with the crossing animation.
void placeFish(Scene& s, double& now, float x)
{
    s.setFishCrossingPeriod(40);
    s.setFishCrossing(true);
    now += x + 20; // one unit a second
    s.step();
}

} // namespace

class SceneRenderTest : public QObject {
    Q_OBJECT
private slots:
    void modelsAtRest_data();
    void modelsAtRest();
    void backgroundAndNoRed_data();
    void backgroundAndNoRed();
    void bandShowsTheFullViewThere();
    void fishPath_data();
    void fishPath();
    void lampSupportTurns_data();
    void lampSupportTurns();
    void repaintsOnlyOnVisibleChange();
    void fishIsTextured();
};

void SceneRenderTest::modelsAtRest_data()
{
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QRect>("box");
    QTest::newRow("sousmarin") << QStringList{"sousmarin"} << QRect(QPoint(285, 489), QPoint(598, 607));
    QTest::newRow("helice") << QStringList{"helice"} << QRect(QPoint(578, 526), QPoint(619, 589));
    QTest::newRow("periscope") << QStringList{"periscope"} << QRect(QPoint(389, 456), QPoint(418, 499));
    QTest::newRow("searchlight") << QStringList{"supportlampebis", "lampe", "ampoule"}
                                 << QRect(QPoint(325, 481), QPoint(355, 522));
}

// One model at a time through the whole view: its pixels cover the
// box where the viewer sees it, and exactly the box of its projected mesh.
void SceneRenderTest::modelsAtRest()
{
    QFETCH(QStringList, nodes);
    QFETCH(QRect, box);
    Scene s;
    s.bindMaterials();
    const QImage image = render(s, kFull, [&](const Node& n) { return nodes.contains(n.name()); });
    QVERIFY(!image.isNull());
    const QRect found = foreground(image);

    const QRectF projected = projectedBox(s, nodes);
    QVERIFY2(std::fabs(found.left() - projected.left()) <= 1.5 && std::fabs(found.right() + 1 - projected.right()) <= 1.5
                 && std::fabs(found.top() - projected.top()) <= 1.5
                 && std::fabs(found.bottom() + 1 - projected.bottom()) <= 1.5,
             qPrintable(text(found) + QStringLiteral(" against projected %1..%2, %3..%4")
                                           .arg(projected.left()).arg(projected.right())
                                           .arg(projected.top()).arg(projected.bottom())));

    const int tolerance = 3;
    QVERIFY2(std::abs(found.left() - box.left()) <= tolerance && std::abs(found.right() - box.right()) <= tolerance
                 && std::abs(found.top() - box.top()) <= tolerance
                 && std::abs(found.bottom() - box.bottom()) <= tolerance,
             qPrintable(text(found)));
}

void SceneRenderTest::backgroundAndNoRed_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<float>("turn");
    QTest::newRow("at rest") << true << 0.f;
    QTest::newRow("turned 45") << true << 45.f;
    QTest::newRow("turned 90") << true << 90.f;
    QTest::newRow("turned 180") << true << 180.f;
    QTest::newRow("turned 270") << true << 270.f;
    QTest::newRow("materials not bound") << false << 0.f;
}

// The whole scene: cleared to cornflower blue, and the red cylinder of the
// assembly never shows through the hull. Without materials the models are
// drawn in unlit red.
void SceneRenderTest::backgroundAndNoRed()
{
    QFETCH(bool, bound);
    QFETCH(float, turn);
    Scene s;
    if (bound) s.bindMaterials();
    s.turnAssembly(turn);
    const QImage image = render(s);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), kViewSize);
    for (QPoint p : {QPoint(0, 0), QPoint(873, 0), QPoint(0, 689), QPoint(873, 689), QPoint(437, 345),
                     QPoint(20, 500), QPoint(850, 500)})
        QCOMPARE(image.pixel(p), kCornflower);
    const int red = count(image, isRed);
    if (bound)
        QCOMPARE(red, 0);
    else
        QVERIFY2(red > 5000, qPrintable(QString::number(red)));
}

// The default band view shows what the full view shows in those rows.
void SceneRenderTest::bandShowsTheFullViewThere()
{
    Scene s;
    s.bindMaterials();
    s.tiltLamp(30);
    const QImage full = render(s);
    const QImage band = render(s, kBand);
    QCOMPARE(band.size(), kBand.size());
    const QImage crop = full.copy(kBand);
    int differing = 0, foregroundPixels = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x) {
            const QRgb a = band.pixel(x, y), b = crop.pixel(x, y);
            foregroundPixels += b != kCornflower;
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8
                || std::abs(qBlue(a) - qBlue(b)) > 8)
                ++differing;
        }
    QVERIFY(foregroundPixels > 20000);
    QVERIFY2(differing < 50, qPrintable(QString::number(differing)));
}

void SceneRenderTest::fishPath_data()
{
    QTest::addColumn<float>("turn");
    QTest::addColumn<float>("fishX");
    QTest::addColumn<int>("top");    // rows of the fish, within 3 px
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("headSide"); // -1: the head (left of the fish's X range) on the left
    // At rest the fish swims above the hull's back, at the periscope's top.
    QTest::newRow("at rest, middle of the crossing") << 0.f << 0.f << 444 << 464 << -1;
    QTest::newRow("at rest, left of the hull") << 0.f << -10.f << 444 << 464 << -1;
    // Turned by 180 its path passes in front of the hull, low in the band,
    // from right to left.
    QTest::newRow("turned 180, middle of the crossing") << 180.f << 0.f << 614 << 640 << 1;
}

void SceneRenderTest::fishPath()
{
    QFETCH(float, turn);
    QFETCH(float, fishX);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, headSide);
    double now = 0;
    Scene s(SceneAssets::embedded(), [&] { return now; });
    s.bindMaterials();
    s.turnAssembly(turn);
    placeFish(s, now, fishX);
    QCOMPARE(s.node("poisson")->position.x(), fishX);
    const QImage image = render(s, kFull, [](const Node& n) { return n.name() == "poisson"; });
    const QRect found = foreground(image);
    QVERIFY2(std::abs(found.top() - top) <= 3 && std::abs(found.bottom() - bottom) <= 3, qPrintable(text(found)));
    // Wholly in the window, some 2.9 units long.
    QVERIFY2(found.left() > 0 && found.right() < kViewSize.width() - 1 && found.width() > 70, qPrintable(text(found)));
    // The fish's origin, in its head, lies at the head's end of the box.
    const QPointF head = Camera::projectToView(kViewSize, s.node("poisson")->worldMatrix().map(QVector3D()));
    if (headSide < 0)
        QVERIFY2(head.x() - found.left() < found.width() / 4, qPrintable(text(found)));
    else
        QVERIFY2(found.right() - head.x() < found.width() / 4, qPrintable(text(found)));
}

void SceneRenderTest::lampSupportTurns_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("side"); // where the bulb lies against the lamp housing: -1 left, 0 behind, 1 right
    QTest::addColumn<bool>("facesViewer");
    QTest::newRow("0: facing the bow, left") << 0.f << -1 << false;
    QTest::newRow("90: facing away") << 90.f << 0 << false;
    QTest::newRow("180: facing right") << 180.f << 1 << false;
    QTest::newRow("-90: facing the viewer") << -90.f << 0 << true;
}

// The searchlight with its bulb swivels about the support's vertical axis:
// the yellow bulb moves round the housing.
void SceneRenderTest::lampSupportTurns()
{
    QFETCH(float, angle);
    QFETCH(int, side);
    QFETCH(bool, facesViewer);
    Scene s;
    s.bindMaterials();
    const QStringList parts{"supportlampebis", "lampe", "ampoule"};
    auto only = [&](const QStringList& names) { return [names](const Node& n) { return names.contains(n.name()); }; };
    const QImage rest = render(s, kFull, only(parts));
    const int restYellow = count(rest, isYellow);
    s.swivelLampSupport(angle);
    QCOMPARE(s.node("supportlampe")->rotationAngle(Axis::Y), Node::wrapAngle(angle));
    const QImage image = render(s, kFull, only(parts));
    const QImage housing = render(s, kFull, only({"lampe"}));
    const QRect lamp = foreground(housing);

    int yellow = 0;
    double sumX = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isYellow(image.pixel(x, y))) {
                ++yellow;
                sumX += x;
            }
    if (facesViewer) {
        QVERIFY2(yellow > 2 * restYellow && yellow > 200, qPrintable(QStringLiteral("%1 %2").arg(yellow).arg(restYellow)));
        return;
    }
    if (side == 0) {
        // Behind the housing: at most the bulb's rim shows, above it.
        double sumY = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sumY += isYellow(image.pixel(x, y)) ? y : 0;
        QVERIFY2(yellow == 0 || sumY / yellow < lamp.top() + lamp.height() / 4,
                 qPrintable(QStringLiteral("%1 %2").arg(sumY / yellow).arg(text(lamp))));
        return;
    }
    QVERIFY2(yellow > 15, qPrintable(QString::number(yellow)));
    const double centre = sumX / yellow;
    if (side < 0)
        QVERIFY2(centre < lamp.center().x(), qPrintable(QStringLiteral("%1 %2").arg(centre).arg(text(lamp))));
    else
        QVERIFY2(centre > lamp.center().x(), qPrintable(QStringLiteral("%1 %2").arg(centre).arg(text(lamp))));
}

// The view repaints when the scene changes visibly, and not while the only
// motion is the fish stretching out of view.
void SceneRenderTest::repaintsOnlyOnVisibleChange()
{
    Scene s;
    s.bindMaterials();
    SceneView view(s, kViewSize, kBand);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.framesPainted() >= 1);
    // Settled: no frame for 300 ms (the first exposures may repaint twice).
    int settled = -1;
    for (int tries = 0; tries < 20 && settled != view.framesPainted(); ++tries) {
        settled = view.framesPainted();
        QTest::qWait(300);
    }
    QVERIFY(s.timerActive());
    QTest::qWait(400); // some 20 steps of the stretching fish
    QCOMPARE(view.framesPainted(), settled);

    s.turnAssembly(90);
    QTRY_VERIFY(view.framesPainted() > settled);
    const int turned = view.framesPainted();
    s.setPropellerPeriod(1);
    s.setPropellerTurning(true);
    QTest::qWait(300);
    QVERIFY2(view.framesPainted() > turned + 3, qPrintable(QString::number(view.framesPainted() - turned)));
}

// The fish's lit colour is multiplied by its texture: against the same fish
// with a white texture, each channel is scaled by about the texture's mean
// colour (149, 139, 92).
void SceneRenderTest::fishIsTextured()
{
    auto meanOfFish = [](bool white) {
        double now = 0;
        SceneAssets assets = SceneAssets::embedded();
        if (white) {
            QImage texture(8, 8, QImage::Format_RGBA8888);
            texture.fill(Qt::white);
            assets.textures[QStringLiteral("couleurpoisson")] = texture;
        }
        Scene s(std::move(assets), [&] { return now; });
        s.bindMaterials();
        placeFish(s, now, 0);
        const QImage image = render(s, kFull, [](const Node& n) { return n.name() == "poisson"; });
        // Inside the fish only: its edge pixels are blended with the
        // background by the multisampling.
        auto inside = [&image](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!image.valid(x + dx, y + dy) || image.pixel(x + dx, y + dy) == kCornflower) return false;
            return true;
        };
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb c = image.pixel(x, y); inside(x, y)) {
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                    ++n;
                }
        return QVector3D(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n));
    };
    const QVector3D textured = meanOfFish(false), plain = meanOfFish(true);
    const QString msg = QStringLiteral("textured %1 %2 %3, plain %4 %5 %6")
                            .arg(textured.x()).arg(textured.y()).arg(textured.z())
                            .arg(plain.x()).arg(plain.y()).arg(plain.z());
    qInfo("%s", qPrintable(msg));
    // Blue dominates the plain lit fish (midnight blue); the golden texture
    // takes most of it away.
    QVERIFY2(plain.z() > 60, qPrintable(msg));
    const float blueRatio = textured.z() / plain.z();
    QVERIFY2(blueRatio > 0.2f && blueRatio < 0.55f, qPrintable(msg));
    QVERIFY2(textured.z() / plain.z() < textured.x() / std::max(plain.x(), 1.f) + 0.1f, qPrintable(msg));
}

QTEST_MAIN(SceneRenderTest)
#include "scenerender_test.moc"
