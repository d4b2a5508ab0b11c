// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene.h"
#include "scene/scenedescription.h"

#include <utility>

namespace scene {

// Joins the node graph, the screen bounds and the animator, so that moving a node raises changed()
// just when it may show. The constructor turns each row of the animation table into an animation
// whose callback goes through changeTransform, as the angle setters do through turn().
// changeTransform tests the node's bounds against the visible band before and after the change.
// notifyChanged then emits at once or, during an animator step, sets changedInStep_ for the
// stepped handler.
Scene::Scene(QObject* parent) : Scene(SceneAssets::embedded(), {}, parent) {}

Scene::Scene(SceneAssets assets, Clock clock, QObject* parent)
    : QObject(parent), graph_(std::move(assets)), bounds_(graph_), animator_(std::move(clock), this)
{
    // The flag is cleared as it is read, so two animations moving the fish in one step give one
    // signal, and the next step starts from false.
    connect(&animator_, &Animator::stepped, this, [this] {
        if (std::exchange(changedInStep_, false)) emit changed();
    });
    std::vector<FloatAnimation*> fromStart;
    for (const AnimationDescription& d : animationDescriptions()) {
        // The callbacks keep this raw pointer. graph_ is declared before animator_, so the nodes
        // are destroyed after the animations that use them.
        Node* n = node(QString::fromLatin1(d.node));
        std::function<void(float)> apply;
        switch (d.drive) {
        case Drive::turnZ:
            apply = [this, n](float v) { changeTransform(*n, [&] { return n->setRotationAngle(Axis::Z, v); }); };
            break;
        case Drive::scaleX:
        case Drive::positionX:
            apply = [this, n, vector = d.drive == Drive::scaleX ? &Node::scale : &Node::position](float v) {
                changeTransform(*n, [&] {
                    QVector3D& target = n->*vector;
                    // Writing the value already held counts as no change, so changeTransform stops
                    // before any signal.
                    if (target.x() == v) return false;
                    target.setX(v);
                    return true;
                });
            };
            break;
        }
        FloatAnimation& a = animator_.add(QString::fromLatin1(d.name), d.startValue, d.stopValue, d.duration,
                                          std::move(apply), [n] { return shownWithParents(*n); });
        if (d.runsFromStart) fromStart.push_back(&a);
    }
    for (FloatAnimation* a : fromStart) a->setEnabled(true);
}

Scene::~Scene() = default;

void Scene::bindMaterials()
{
    if (graph_.bindMaterials()) notifyChanged();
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
    // The name must be in the node table, because the result is dereferenced directly.
    Node& n = *node(QString::fromLatin1(nodeName));
    changeTransform(n, [&] { return n.setRotationAngle(axis, degrees); });
}

void Scene::notifyChanged()
{
    if (animator_.stepping())
        changedInStep_ = true;
    else
        emit changed();
}

bool Scene::containsLight(const Node& n) const
{
    // Turning ensemble, supportlampe or lampebis carries lumierelampe along, so those turns always
    // count as seen; helice and poisson have no light below them.
    if (n.kind() == NodeKind::Light) return true;
    for (const Node* c : n.children())
        if (containsLight(*c)) return true;
    return false;
}

template <class Change> void Scene::changeTransform(Node& n, Change&& change)
{
    // A light's direction shades everything that is seen; a scene not yet
    // framed counts every change as seen.
    const bool alwaysSeen = !bounds_.isFramed() || containsLight(n);
    const QRectF band = bounds_.band();
    // This must be read before change() runs: a node that leaves the band is outside it
    // afterwards, yet its old picture still has to be erased.
    const bool seenBefore = !alwaysSeen && bounds_.of(n).intersects(band);
    if (!change()) return;
    if (alwaysSeen || seenBefore || bounds_.of(n).intersects(band)) notifyChanged();
}

} // namespace scene
