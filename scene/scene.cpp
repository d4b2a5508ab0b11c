// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene.h"
#include "scene/palette.h"
#include "scene/shapes.h"

#include <QElapsedTimer>

#include <cmath>
#include <limits>
#include <utility>

namespace scene {

namespace {

constexpr float kFieldOfView = 45.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 1000.0f;

const char* const kModelNames[] = {"sousmarin", "helice", "periscope", "poisson", "supportlampebis", "lampe"};
const QString kPropellerTurning = QStringLiteral("animationhelice");
const QString kFishStretching = QStringLiteral("animationpoisson");
const QString kFishCrossing = QStringLiteral("animationpoisson2");

Scene::Clock realClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return double(timer->nsecsElapsed()) * 1e-9; };
}

const QRectF kEverywhere(-1e9, -1e9, 2e9, 2e9);

// A point in clip coordinates of the whole view's projection, in view pixels
// (y from the top).
std::pair<double, double> toView(const QSize& viewSize, const QVector4D& clip)
{
    return {(clip.x() / clip.w() + 1) * 0.5 * viewSize.width(), (1 - clip.y() / clip.w()) * 0.5 * viewSize.height()};
}

// The item called name, or nullptr.
template <class T, class NameOf>
T* findNamed(const std::vector<std::unique_ptr<T>>& items, const QString& name, NameOf nameOf)
{
    for (const auto& item : items)
        if (nameOf(*item) == name) return item.get();
    return nullptr;
}

} // namespace

Scene::Scene(QObject* parent) : Scene(embeddedAssets(), {}, parent) {}

Scene::Scene(SceneAssets assets, Clock clock, QObject* parent)
    : QObject(parent), assets_(std::move(assets)), cylinder_(cylinderMesh()), sphere_(sphereMesh()),
      clock_(clock ? std::move(clock) : realClock()), timer_(this)
{
    timer_.setInterval(20);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Scene::step);

    auto bounds = [this](const Mesh& m) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
        for (const auto& v : m.vertices)
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v.position[i]);
                hi[i] = std::max(hi[i], v.position[i]);
            }
        meshBounds_[&m] = {lo, hi};
    };
    for (const auto& [name, mesh] : assets_.meshes) bounds(mesh);
    bounds(cylinder_);
    bounds(sphere_);

    addMaterials();
    buildNodes();
    addAnimations();
    // The fish stretches and relaxes from the start.
    animation(kFishStretching)->setEnabled(true);
}

Scene::~Scene() = default;

SceneAssets Scene::embeddedAssets()
{
    SceneAssets assets;
    for (const char* name : kModelNames) assets.meshes.emplace(name, loadModel(name));
    assets.fishTexturePath = QStringLiteral(":/textures/poisson.png");
    return assets;
}

const QImage& Scene::fishTexture() const
{
    if (assets_.fishTexture.isNull() && !assets_.fishTexturePath.isEmpty()) {
        assets_.fishTexture = QImage(assets_.fishTexturePath);
        if (assets_.fishTexture.isNull())
            qWarning("scene: cannot read the fish texture %s; the fish is drawn untextured",
                     qPrintable(assets_.fishTexturePath));
        assets_.fishTexturePath.clear();
    }
    return assets_.fishTexture;
}

Node* Scene::add(const QString& name, NodeKind kind, Node* parent)
{
    nodes_.push_back(std::make_unique<Node>(name, kind, parent));
    return nodes_.back().get();
}

void Scene::addMaterials()
{
    auto lit = [this](const char* name, QRgb diffuse) {
        auto m = std::make_unique<Material>();
        m->name = QString::fromLatin1(name);
        m->ambient = QColor::fromRgba(0xFF202020);
        m->diffuse = QColor::fromRgba(diffuse);
        m->specular = QColor::fromRgba(0xFF606060);
        m->emissive = QColor::fromRgba(0x00000000);
        m->shininess = 30;
        materials_.push_back(std::move(m));
        return materials_.back().get();
    };
    lit("couleurcorps", 0xFFA9A9A9);
    lit("couleurhelice", 0xFFDAA520);
    lit("couleurperiscope", 0xFF191970);
    lit("couleurpoisson", 0xFF191970)->textured = true;
    lit("couleursupportlampebis", 0xFFCD853F);
    lit("couleurlampe", 0xFF2F4F4F);
    lit("couleurampoule", 0xFFFFFF00);
}

void Scene::buildNodes()
{
    auto set = [](Node* n, QVector3D position, QVector3D scale, QVector3D angles, QQuaternion orientation) {
        n->position = position;
        n->scale = scale;
        n->setInitialAngles(angles.x(), angles.y(), angles.z());
        n->orientation = orientation;
    };
    auto uniform = [](float s) { return QVector3D(s, s, s); };
    // QQuaternion takes (w, x, y, z).
    auto quat = [](float x, float y, float z, float w) { return QQuaternion(w, x, y, z); };

    Node* ensemble = add("ensemble", NodeKind::Cylinder, nullptr);
    set(ensemble, {0, 6, 0}, uniform(1), {0, 0, 0}, {});

    Node* sousmarin = add("sousmarin", NodeKind::Model, ensemble);
    set(sousmarin, {0, 0, 0}, uniform(0.512268f), {90, 180, 90}, quat(-0.5f, 0.5f, 0.5f, 0.5f));

    Node* helice = add("helice", NodeKind::Model, ensemble);
    set(helice, {4.5f, 0, 0}, uniform(0.3f), {0, 90, 0}, quat(0, 0.707107f, 0, 0.707107f));

    Node* periscope = add("periscope", NodeKind::Model, ensemble);
    set(periscope, {-0.5f, -3, 0}, uniform(0.0890678f), {180, 0, 0}, quat(1, 0, 0, 0));
    periscope->size = {0.814458f, 8.23365f, 81.6825f};

    Node* poisson = add("poisson", NodeKind::Model, ensemble);
    set(poisson, {-20, -1, 4}, uniform(0.3f), {270, 0, 0}, quat(-0.707101f, 0.00285321f, -0.00285321f, 0.707101f));

    Node* supportlampe = add("supportlampe", NodeKind::Dummy, ensemble);
    set(supportlampe, {-2.5f, -1.5f, 0}, uniform(0.6f), {0, 0, 0}, {});

    Node* supportlampebis = add("supportlampebis", NodeKind::Model, supportlampe);
    set(supportlampebis, {0, 0, 0}, uniform(0.416977f), {270, 0, 90}, quat(-0.5f, 0.5f, 0.5f, 0.5f));

    Node* lampebis = add("lampebis", NodeKind::Dummy, supportlampe);
    set(lampebis, {-0.2f, -0.6f, 0}, uniform(1), {0, 0, 0}, {});

    Node* lampe = add("lampe", NodeKind::Model, lampebis);
    set(lampe, {0, 0, 0}, uniform(0.5f), {0, 270, 0}, quat(0, 0.707107f, 0, -0.707107f));

    Node* lumierelampe = add("lumierelampe", NodeKind::Light, lampe);
    set(lumierelampe, {0, 0, 0}, uniform(1), {0, 0, 0}, {});

    Node* ampoule = add("ampoule", NodeKind::Sphere, lampe);
    set(ampoule, {0, 0, 0}, {2.5f, 2.5f, 1}, {0, 0, 0}, {});
    ampoule->material = material("couleurampoule");

    Node* light1 = add("Light1", NodeKind::Light, nullptr);
    set(light1, {10, 3, 0}, uniform(1), {316.496f, 303.670f, 0},
        quat(-0.326706f, -0.471134f, 0.0287545f, 0.818821f));

    Node* camera1 = add("Camera1", NodeKind::Camera, nullptr);
    set(camera1, {0, 0, -5}, uniform(1), {0, 0, 0}, {});
}

void Scene::bindMaterials()
{
    const std::pair<const char*, const char*> bindings[] = {
        {"sousmarin", "couleurcorps"},       {"helice", "couleurhelice"},
        {"periscope", "couleurperiscope"},   {"poisson", "couleurpoisson"},
        {"supportlampebis", "couleursupportlampebis"}, {"lampe", "couleurlampe"}};
    bool any = false;
    for (const auto& [nodeName, materialName] : bindings) {
        Node* n = node(QString::fromLatin1(nodeName));
        const Material* m = material(QString::fromLatin1(materialName));
        if (n->material != m) {
            n->material = m;
            any = true;
        }
    }
    if (any) notifyChanged();
}

void Scene::addAnimations()
{
    auto visible = [](Node* n) {
        return [n] {
            for (const Node* p = n; p; p = p->parent())
                if (!p->visible) return false;
            return true;
        };
    };
    auto running = [this] { updateTimer(); };
    // Drives the X component of one of the node's vectors (scale or position).
    auto drivesX = [this](Node* n, QVector3D Node::*vector) {
        return [this, n, vector](float v) {
            changeTransform(*n, [&] {
                QVector3D& target = n->*vector;
                if (target.x() == v) return false;
                target.setX(v);
                return true;
            });
        };
    };

    Node* helice = node("helice");
    Node* poisson = node("poisson");
    animations_.push_back(std::make_unique<FloatAnimation>(
        kPropellerTurning, 0.0f, 360.0f, 0.0f, true,
        [this, helice](float v) { changeTransform(*helice, [&] { return helice->setRotationAngle(Axis::Z, v); }); },
        visible(helice), running));
    animations_.push_back(std::make_unique<FloatAnimation>(kFishStretching, 0.3f, 0.35f, 0.8f, true,
                                                           drivesX(poisson, &Node::scale), visible(poisson), running));
    animations_.push_back(std::make_unique<FloatAnimation>(kFishCrossing, -20.0f, 20.0f, 0.0f, true,
                                                           drivesX(poisson, &Node::position), visible(poisson),
                                                           running));
}

void Scene::setPropellerTurning(bool on) { animation(kPropellerTurning)->setEnabled(on); }

void Scene::setPropellerPeriod(float seconds) { animation(kPropellerTurning)->setDuration(seconds); }

void Scene::setFishCrossing(bool on) { animation(kFishCrossing)->setEnabled(on); }

void Scene::setFishCrossingPeriod(float seconds) { animation(kFishCrossing)->setDuration(seconds); }

void Scene::turnAssembly(float degrees) { turn("ensemble", Axis::Y, degrees); }

void Scene::tiltLamp(float degrees) { turn("lampebis", Axis::Z, degrees); }

void Scene::swivelLampSupport(float degrees) { turn("supportlampe", Axis::Y, degrees); }

void Scene::turn(const char* nodeName, Axis axis, float degrees)
{
    Node& n = *node(QString::fromLatin1(nodeName));
    changeTransform(n, [&] { return n.setRotationAngle(axis, degrees); });
}

void Scene::setFraming(const QSize& viewSize, const QRect& band)
{
    viewSize_ = viewSize;
    band_ = band;
}

void Scene::updateTimer()
{
    bool any = false;
    for (const auto& a : animations_) any = any || a->isRunning();
    if (any && !timer_.isActive()) {
        lastStep_ = clock_();
        timer_.start();
    } else if (!any && timer_.isActive()) {
        timer_.stop();
    }
}

void Scene::step()
{
    const double now = clock_();
    const auto seconds = float(now - lastStep_);
    lastStep_ = now;
    inStep_ = true;
    changedInStep_ = false;
    for (const auto& a : animations_)
        if (a->isRunning()) a->step(seconds);
    inStep_ = false;
    if (changedInStep_) emit changed();
}

void Scene::notifyChanged()
{
    if (inStep_)
        changedInStep_ = true;
    else
        emit changed();
}

bool Scene::containsLight(const Node& n) const
{
    if (n.kind() == NodeKind::Light) return true;
    for (const Node* c : n.children())
        if (containsLight(*c)) return true;
    return false;
}

template <class Change> void Scene::changeTransform(Node& n, Change&& change)
{
    // A light's direction shades everything that is seen; a scene not yet
    // framed counts every change as seen.
    const bool alwaysSeen = viewSize_.isEmpty() || containsLight(n);
    const QRectF band(band_);
    const bool seenBefore = !alwaysSeen && screenBounds(n).intersects(band);
    if (!change()) return;
    if (alwaysSeen || seenBefore || screenBounds(n).intersects(band)) notifyChanged();
}

QRectF Scene::ownScreenBounds(const Node& n) const
{
    if (!n.drawsGeometry()) return {};
    const Mesh* mesh = meshOf(n);
    if (!mesh || mesh->vertices.empty()) return {};
    const auto& [lo, hi] = meshBounds_.at(mesh);
    return screenBox(n.geometryMatrix(), lo, hi);
}

QRectF Scene::screenBox(const QMatrix4x4& model, const QVector3D& lo, const QVector3D& hi) const
{
    if (viewSize_.isEmpty()) return kEverywhere;
    const QMatrix4x4 mvp = projectionMatrix(viewSize_, QRectF(QPointF(0, 0), QSizeF(viewSize_))) * viewMatrix() * model;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int corner = 0; corner < 8; ++corner) {
        const QVector4D p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z(),
                          1);
        const QVector4D clip = mvp * p;
        if (clip.w() <= kNear * 0.5f) return kEverywhere;
        const auto [x, y] = toView(viewSize_, clip);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // Widened by a pixel, so that a flat box still intersects.
    return QRectF(QPointF(x0 - 1, y0 - 1), QPointF(x1 + 1, y1 + 1));
}

QRectF Scene::screenBounds(const Node& n) const
{
    if (!n.visible) return {};
    QRectF result = ownScreenBounds(n);
    for (const Node* c : n.children()) {
        const QRectF r = screenBounds(*c);
        if (!r.isNull()) result = result.isNull() ? r : result.united(r);
    }
    return result;
}

Node* Scene::node(const QString& name) const
{
    return findNamed(nodes_, name, [](const Node& n) -> const QString& { return n.name(); });
}

const Material* Scene::material(const QString& name) const
{
    return findNamed(materials_, name, [](const Material& m) -> const QString& { return m.name; });
}

FloatAnimation* Scene::animation(const QString& name) const
{
    return findNamed(animations_, name, [](const FloatAnimation& a) -> const QString& { return a.name(); });
}

const Mesh* Scene::meshOf(const Node& n) const
{
    switch (n.kind()) {
    case NodeKind::Cylinder: return &cylinder_;
    case NodeKind::Sphere: return &sphere_;
    case NodeKind::Model: {
        auto it = assets_.meshes.find(n.name().toStdString());
        return it == assets_.meshes.end() ? nullptr : &it->second;
    }
    default: return nullptr;
    }
}

std::vector<Scene::Light> Scene::lights() const
{
    std::vector<Light> result;
    for (const auto& n : nodes_) {
        if (n->kind() != NodeKind::Light) continue;
        const QColor colour = n->name() == QLatin1String("lumierelampe") ? QColor::fromRgba(0xFFFFFF00)
                                                                         : QColor::fromRgba(0xFFFFFFFF);
        result.push_back({n->worldMatrix().mapVector(QVector3D(0, 0, 1)), rgb(colour)});
    }
    return result;
}

QVector3D Scene::eyePosition()
{
    QMatrix4x4 rig;
    rig.rotate(-20.0f, 1, 0, 0);
    return rig.map(QVector3D(0, 0, -20));
}

QMatrix4x4 Scene::viewMatrix()
{
    // The camera's frame in the scene: the rig's turn, then 20 units back.
    QMatrix4x4 camera;
    camera.rotate(-20.0f, 1, 0, 0);
    camera.translate(0, 0, -20);
    // The camera looks along its +Z with -Y up; OpenGL's eye looks along -Z
    // with +Y up: a half turn about X.
    QMatrix4x4 toGl;
    toGl.scale(1, -1, -1);
    return toGl * camera.inverted();
}

QMatrix4x4 Scene::projectionMatrix(const QSize& viewSize, const QRectF& rect)
{
    const double top = kNear * std::tan(kFieldOfView / 2 * 3.14159265358979323846 / 180);
    const double right = top * viewSize.width() / viewSize.height();
    const double w = viewSize.width(), h = viewSize.height();
    QMatrix4x4 m;
    m.frustum(float(-right + 2 * right * rect.left() / w), float(-right + 2 * right * rect.right() / w),
              float(top - 2 * top * rect.bottom() / h), float(top - 2 * top * rect.top() / h), kNear, kFar);
    return m;
}

QPointF Scene::projectToView(const QSize& viewSize, const QVector3D& p)
{
    const QRectF whole(QPointF(0, 0), QSizeF(viewSize));
    const auto [x, y] = toView(viewSize, projectionMatrix(viewSize, whole) * viewMatrix() * QVector4D(p, 1));
    return {x, y};
}

} // namespace scene
