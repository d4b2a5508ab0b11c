// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D scene: the submarine assembly with its nodes, materials and lights,
// the viewing camera, and the float animations advanced by one shared 20 ms
// timer that measures the real time between its steps.
#include "scene/floatanimation.h"
#include "scene/meshloader.h"
#include "scene/node.h"

#include <QImage>
#include <QMatrix4x4>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace scene {

// The six model meshes, by model name (sousmarin, helice, periscope, poisson,
// supportlampebis, lampe), and the fish texture.
struct SceneAssets {
    std::map<std::string, Mesh> meshes;
    QImage fishTexture;
    // When fishTexture is null: a file (resource) to decode it from when it
    // is first asked for, so that start-up does not wait for it.
    QString fishTexturePath;
};

class Scene : public QObject {
    Q_OBJECT
public:
    // Monotonic time in seconds.
    using Clock = std::function<double()>;

    // Builds the scene with the embedded models and texture, on the real
    // clock. Raises MeshFormatError when an embedded model is missing; a
    // missing texture only leaves the fish untextured (with a warning).
    // The texture is decoded when first asked for.
    explicit Scene(QObject* parent = nullptr);
    // Builds the scene with the given geometry; an empty clock means the
    // real one.
    explicit Scene(SceneAssets assets, Clock clock = {}, QObject* parent = nullptr);
    ~Scene() override;

    static SceneAssets embeddedAssets();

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
    void step();
    bool timerActive() const { return timer_.isActive(); }

    // Inspection.
    Node* node(const QString& name) const; // nullptr when there is none
    const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }
    const Material* material(const QString& name) const;
    FloatAnimation* animation(const QString& name) const;
    const Mesh* meshOf(const Node& node) const; // model mesh or shape geometry
    // The fish texture, decoded on first use (null when there is none).
    const QImage& fishTexture() const;

    // The two directional lights: direction in the scene's frame (not brought
    // to length 1) and colour.
    struct Light {
        QVector3D direction;
        QVector3D colour;
    };
    std::vector<Light> lights() const;

    // The viewing camera: a rig turned -20 degrees about X with the camera 20
    // units back, looking along its own +Z with -Y up; vertical angle of view
    // 45 degrees, near plane 1, far plane 1000.
    static QVector3D eyePosition();
    // Scene frame to OpenGL eye space (X right, Y up, looking along -Z).
    static QMatrix4x4 viewMatrix();
    // Projection of a view of viewSize pixels, which the camera's picture
    // fills, onto the part of it given by rect (view pixels, y from the top):
    // an off-centre frustum, so that the picture in rect is what the whole
    // view shows there.
    static QMatrix4x4 projectionMatrix(const QSize& viewSize, const QRectF& rect);
    // Where a scene point falls in a view of viewSize pixels.
    static QPointF projectToView(const QSize& viewSize, const QVector3D& scenePoint);

    // Frames the camera's picture in a view of viewSize pixels of which only
    // band (view pixels, y from the top) is shown: from then on a change
    // wholly outside the band raises no changed() signal. Until the scene is
    // framed, every change counts as seen.
    void setFraming(const QSize& viewSize, const QRect& band);

    // Rectangle of the framed view covered by the node and its descendants;
    // null (isNull) when they draw nothing, and the whole plane when part of
    // them lies behind the camera or the scene is not framed.
    QRectF screenBounds(const Node& node) const;
    // The same for the node's own geometry only.
    QRectF ownScreenBounds(const Node& node) const;
    // The same for the box from lo to hi placed by the model matrix.
    QRectF screenBox(const QMatrix4x4& model, const QVector3D& lo, const QVector3D& hi) const;

signals:
    // Something that can be seen changed: the view must be redrawn.
    void changed();

private:
    void addMaterials();
    void buildNodes();
    Node* add(const QString& name, NodeKind kind, Node* parent);
    void addAnimations();
    void turn(const char* nodeName, Axis axis, float degrees);
    void updateTimer();
    // Applies a transform change to node and raises changed() when it can
    // be seen (at most once per timer step).
    template <class Change> void changeTransform(Node& node, Change&& change);
    bool containsLight(const Node& node) const;
    void notifyChanged();

    mutable SceneAssets assets_;
    Mesh cylinder_;
    Mesh sphere_;
    Clock clock_;
    QTimer timer_;
    double lastStep_ = 0;
    bool inStep_ = false;
    bool changedInStep_ = false;
    QSize viewSize_;  // empty until the scene is framed
    QRect band_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<FloatAnimation>> animations_;
    std::map<const Mesh*, std::pair<QVector3D, QVector3D>> meshBounds_;
};

} // namespace scene
