#pragma once
// The 3D scene: the submarine assembly with its nodes, materials and lights,
// the viewing camera, and the float animations advanced by one shared 20 ms
// timer that measures the real time between its steps.
#include "core/studywindow.h"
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

// The pixel size of the window's client area, and the band of it that the
// two layers leave open and in which the scene is seen.
inline constexpr QSize kClientSize{874, 690};
inline constexpr QRect kBandRect{0, 380, 874, 256};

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

    // Binds the six models to their materials (the window's start-up does
    // this once, before the window is first shown).
    void bindMaterials();

    // The propeller and fish-crossing animations, as the study drives them.
    void setAnimationEnabled(asserv::AnimationId animation, bool enabled);
    void setAnimationDuration(asserv::AnimationId animation, float seconds);
    // Rotation angle about Y of the lamp support, in degrees.
    void setLampSupportAngle(float degrees);

    // Change handlers of the scene bar's two sliders, given the slider's value:
    // the assembly's angle about Y and the lamp's tilt about Z.
    void rotationsousmarinchange(float sliderValue);
    void inclinaisononchange(float sliderValue);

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
    // Projection of the full client area onto the part of it given by rect
    // (client pixels, y from the top): an off-centre frustum, so that the
    // picture in rect is what the full view shows there.
    static QMatrix4x4 projectionMatrix(const QRectF& rect = QRectF(QPointF(0, 0), QSizeF(kClientSize)));
    // Where a scene point falls in the client area, in pixels.
    static QPointF projectToClient(const QVector3D& scenePoint);

    // Rectangle of the client area in which a change counts as seen (default
    // the band). A change wholly outside it raises no changed() signal.
    void setVisibleRect(const QRect& rect) { visibleRect_ = rect; }
    QRect visibleRect() const { return visibleRect_; }

    // Client-area rectangle covered by the node and its descendants; an empty
    // optional-like result (isNull) when they draw nothing, and the whole
    // plane when part of them lies behind the camera.
    QRectF screenBounds(const Node& node) const;
    // The same for the node's own geometry only.
    QRectF ownScreenBounds(const Node& node) const;

signals:
    // Something that can be seen changed: the view must be redrawn.
    void changed();

private:
    void build();
    Node* add(const QString& name, NodeKind kind, Node* parent);
    void addAnimations();
    FloatAnimation& animationFor(asserv::AnimationId id) const;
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
    QRect visibleRect_ = kBandRect;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<FloatAnimation>> animations_;
    std::map<const Mesh*, std::pair<QVector3D, QVector3D>> meshBounds_;
};

} // namespace scene
