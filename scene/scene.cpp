#include "scene/scene.h"
#include "scene/shapes.h"

#include <QElapsedTimer>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace scene {

namespace {

constexpr float kFieldOfView = 45.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 1000.0f;

const char* const kModelNames[] = {"sousmarin", "helice", "periscope", "poisson", "supportlampebis", "lampe"};

Scene::Clock realClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return double(timer->nsecsElapsed()) * 1e-9; };
}

QVector3D rgb(const QColor& c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }

const QRectF kEverywhere(-1e9, -1e9, 2e9, 2e9);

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

    build();
    addAnimations();
    // Animations stored as enabled start as the window is built.
    animation("animationpoisson")->setEnabled(true);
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

void Scene::build()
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
    const Material* ampouleMaterial = lit("couleurampoule", 0xFFFFFF00);

    auto set = [](Node* n, QVector3D position, QVector3D scale, QVector3D angles, QQuaternion orientation) {
        n->position = position;
        n->scale = scale;
        n->setStoredAngles(angles.x(), angles.y(), angles.z());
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
    ampoule->material = ampouleMaterial;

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

    Node* helice = node("helice");
    Node* poisson = node("poisson");
    animations_.push_back(std::make_unique<FloatAnimation>(
        "animationhelice", 0.0f, 360.0f, 0.0f, true,
        [this, helice](float v) { changeTransform(*helice, [&] { return helice->setRotationAngle(Axis::Z, v); }); },
        visible(helice), running));
    animations_.push_back(std::make_unique<FloatAnimation>(
        "animationpoisson", 0.3f, 0.35f, 0.8f, true,
        [this, poisson](float v) {
            changeTransform(*poisson, [&] {
                if (poisson->scale.x() == v) return false;
                poisson->scale.setX(v);
                return true;
            });
        },
        visible(poisson), running));
    animations_.push_back(std::make_unique<FloatAnimation>(
        "animationpoisson2", -20.0f, 20.0f, 0.0f, true,
        [this, poisson](float v) {
            changeTransform(*poisson, [&] {
                if (poisson->position.x() == v) return false;
                poisson->position.setX(v);
                return true;
            });
        },
        visible(poisson), running));
}

FloatAnimation& Scene::animationFor(asserv::AnimationId id) const
{
    switch (id) {
    case asserv::AnimationId::animationhelice: return *animations_[0];
    case asserv::AnimationId::animationpoisson2: return *animations_[2];
    }
    throw std::invalid_argument("unknown animation");
}

void Scene::setAnimationEnabled(asserv::AnimationId id, bool enabled) { animationFor(id).setEnabled(enabled); }

void Scene::setAnimationDuration(asserv::AnimationId id, float seconds) { animationFor(id).setDuration(seconds); }

void Scene::setLampSupportAngle(float degrees)
{
    Node& n = *node("supportlampe");
    changeTransform(n, [&] { return n.setRotationAngle(Axis::Y, degrees); });
}

void Scene::rotationsousmarinchange(float sliderValue)
{
    Node& n = *node("ensemble");
    changeTransform(n, [&] { return n.setRotationAngle(Axis::Y, sliderValue); });
}

void Scene::inclinaisononchange(float sliderValue)
{
    Node& n = *node("lampebis");
    changeTransform(n, [&] { return n.setRotationAngle(Axis::Z, sliderValue); });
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
    // A light's direction shades everything that is seen.
    const bool light = containsLight(n);
    const QRectF visible(visibleRect_);
    const bool seenBefore = !light && screenBounds(n).intersects(visible);
    if (!change()) return;
    if (light || seenBefore || screenBounds(n).intersects(visible)) notifyChanged();
}

QRectF Scene::ownScreenBounds(const Node& n) const
{
    if (!n.drawsGeometry()) return {};
    const Mesh* mesh = meshOf(n);
    if (!mesh || mesh->vertices.empty()) return {};
    const auto& [lo, hi] = meshBounds_.at(mesh);
    const QMatrix4x4 mvp = projectionMatrix() * viewMatrix() * n.geometryMatrix();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int corner = 0; corner < 8; ++corner) {
        const QVector4D p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z(),
                          1);
        const QVector4D clip = mvp * p;
        if (clip.w() <= kNear * 0.5f) return kEverywhere;
        const double x = (clip.x() / clip.w() + 1) * 0.5 * kClientSize.width();
        const double y = (1 - clip.y() / clip.w()) * 0.5 * kClientSize.height();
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
    for (const auto& n : nodes_)
        if (n->name() == name) return n.get();
    return nullptr;
}

const Material* Scene::material(const QString& name) const
{
    for (const auto& m : materials_)
        if (m->name == name) return m.get();
    return nullptr;
}

FloatAnimation* Scene::animation(const QString& name) const
{
    for (const auto& a : animations_)
        if (a->name() == name) return a.get();
    return nullptr;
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

QMatrix4x4 Scene::projectionMatrix(const QRectF& rect)
{
    const double top = kNear * std::tan(kFieldOfView / 2 * 3.14159265358979323846 / 180);
    const double right = top * kClientSize.width() / kClientSize.height();
    const double w = kClientSize.width(), h = kClientSize.height();
    QMatrix4x4 m;
    m.frustum(float(-right + 2 * right * rect.left() / w), float(-right + 2 * right * rect.right() / w),
              float(top - 2 * top * rect.bottom() / h), float(top - 2 * top * rect.top() / h), kNear, kFar);
    return m;
}

QPointF Scene::projectToClient(const QVector3D& p)
{
    const QVector4D clip = projectionMatrix() * viewMatrix() * QVector4D(p, 1);
    return {(clip.x() / clip.w() + 1) * 0.5 * kClientSize.width(),
            (1 - clip.y() / clip.w()) * 0.5 * kClientSize.height()};
}

} // namespace scene
