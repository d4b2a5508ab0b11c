// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D scene: the submarine assembly built from the scene description, its
// float animations on the animator's 20 ms timer, and the scene's own
// vocabulary for the window. Its changed() signal is raised only when a
// change may be seen in the band the view shows.
#include "scene/animator.h"
#include "scene/scenegraph.h"
#include "scene/screenbounds.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

namespace scene {

class Scene : public QObject {
    Q_OBJECT
public:
    using Clock = Animator::Clock;
    using Light = SceneGraph::Light;

    // Builds the scene with the embedded models and textures, on the real
    // clock. Raises MeshFormatError when an embedded model is missing; a
    // missing texture only leaves its material untextured (with a warning).
    // Textures are decoded when first asked for.
    explicit Scene(QObject* parent = nullptr);
    // Builds the scene with the given geometry; an empty clock means the
    // real one.
    explicit Scene(SceneAssets assets, Clock clock = {}, QObject* parent = nullptr);
    ~Scene() override;

    // Binds the six models to their materials (done once, before the scene
    // is first drawn).
    void bindMaterials();

    // The propeller turning about its shaft (animationhelice) and the fish
    // crossing the scene (animationpoisson2): starting and stopping them
    // follow FloatAnimation::setEnabled, and a new period is used from the
    // motion's next start or step.
    void setPropellerTurning(bool on);
    void setPropellerPeriod(float seconds);
    void setFishCrossing(bool on);
    void setFishCrossingPeriod(float seconds);

    // Turning angles, in degrees: the assembly (ensemble) about Y, the lamp
    // (lampebis) tilted about Z, the lamp support (supportlampe) swivelled
    // about Y.
    void turnAssembly(float degrees);
    void tiltLamp(float degrees);
    void swivelLampSupport(float degrees);

    // One step of the shared animation timer, at the clock's current time.
    // The timer calls it every 20 ms while an animation runs.
    void step() { animator_.step(); }
    bool timerActive() const { return animator_.timerActive(); }

    // Frames the camera's picture in a view of viewSize pixels of which only
    // band (view pixels, y from the top) is shown: from then on a change
    // wholly outside the band raises no changed() signal. Until the scene is
    // framed, every change counts as seen.
    void setFraming(const QSize& viewSize, const QRect& band) { bounds_.setFraming(viewSize, band); }

    // Its parts, for the view and for inspection.
    const SceneGraph& graph() const { return graph_; }
    const ScreenBounds& bounds() const { return bounds_; }
    Node* node(const QString& name) const { return graph_.node(name); }
    const std::vector<std::unique_ptr<Node>>& nodes() const { return graph_.nodes(); }
    const Material* material(const QString& name) const { return graph_.material(name); }
    const Mesh* meshOf(const Node& node) const { return graph_.meshOf(node); }
    std::vector<Light> lights() const { return graph_.lights(); }
    FloatAnimation* animation(const QString& name) const { return animator_.animation(name); }

signals:
    // Something that can be seen changed: the view must be redrawn.
    void changed();

private:
    void turn(const char* nodeName, Axis axis, float degrees);
    // Applies a transform change to node and raises changed() when it can
    // be seen (at most once per timer step).
    template <class Change> void changeTransform(Node& node, Change&& change);
    bool containsLight(const Node& node) const;
    void notifyChanged();

    SceneGraph graph_;
    ScreenBounds bounds_;
    Animator animator_;
    bool changedInStep_ = false;
};

} // namespace scene
