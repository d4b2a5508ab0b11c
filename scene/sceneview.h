// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a Scene with OpenGL through the viewing camera.
//
// The camera's picture fills a view of a given size; this view covers one
// rectangle of it (the band) and shows there exactly what the whole view
// would show: its projection is the matching off-centre part of the full
// frustum. It repaints when the scene reports a visible change (and when
// exposed). The picture is kept between frames (BandBuffer): a frame draws
// again only the part of the band that changed (DirtyRegion), and shows the
// same pixels as a frame drawn whole.
#include "scene/bandbuffer.h"
#include "scene/dirtyregion.h"
#include "scene/meshchunks.h"
#include "scene/scene.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWindow>
#include <QRect>
#include <QSurfaceFormat>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace scene {

class SceneView : public QOpenGLWindow, protected QOpenGLFunctions {
    Q_OBJECT
public:
    // viewSize: the size in pixels of the whole view the picture fills;
    // band: the part of it this view covers (view pixels, y from the top),
    // QRect(QPoint(0, 0), viewSize) for all of it. This view is sized to the
    // band, and frames the scene to match (Scene::setFraming), so that the
    // scene reports only the changes seen in the band.
    SceneView(Scene& scene, const QSize& viewSize, const QRect& band, QWindow* parent = nullptr);
    ~SceneView() override;

    QRect band() const { return band_; }

    // Restricts drawing to the nodes for which the filter returns true (all
    // nodes when empty); for inspecting one model at a time.
    void setDrawFilter(std::function<bool(const Node&)> filter);

    // Frames painted since the view was created.
    int framesPainted() const { return framesPainted_; }
    // Samples per pixel of the band's picture (0: one sample).
    int samples() const { return samples_; }
    // The parts of the band the last frame drew again (band pixels, y from
    // the top): none when it only showed the kept picture.
    const std::vector<QRect>& lastRedrawn() const { return lastRedrawn_; }

    enum class Frame { Whole, Changes };
    // Renders one frame (the whole band, or what changed since the last
    // frame) into the current framebuffer and waits until the GL has
    // finished it (for measuring frame times).
    void renderFrameAndFinish(Frame frame = Frame::Whole);

    // The surface format the scene is drawn with (depth, 4× multisampling),
    // which a probe asks for before the view exists.
    static QSurfaceFormat surfaceFormat();
    // Compiles and links the scene's shader program in the current context;
    // on failure returns null and, when log is given, the GL's log there.
    static std::unique_ptr<QOpenGLShaderProgram> buildProgram(QString* log = nullptr);

signals:
    // The view cannot draw: its shaders do not build, or (contextLost) its
    // context was lost while it was shown. Sent once; the view makes no
    // OpenGL call afterwards.
    void failed(const QString& reason, bool contextLost);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    struct GpuMesh {
        QOpenGLBuffer vertices{QOpenGLBuffer::VertexBuffer};
        QOpenGLBuffer indices{QOpenGLBuffer::IndexBuffer};
        int indexCount = 0;
        std::vector<MeshChunk> chunks;
    };
    GpuMesh* gpuMesh(const Mesh* mesh);
    // Builds the scene's program and finds its uniforms; false (and the
    // view failed) when the shaders do not compile and link.
    bool prepareProgram();
    void setLights();
    // Clears and draws the nodes that cover area (view pixels).
    void drawScene(const QRectF& area);
    void drawNode(const Node& node, const QMatrix4x4& viewProjection, const QRectF& area);
    // Sets the lighting uniforms for a material (none: unlit solid red).
    void setMaterial(const Material* material, bool textured);
    void releaseGl();
    void prepareFishTexture();
    void fail(const QString& reason, bool contextLost);

    Scene& scene_;
    QSize viewSize_;
    QRect band_;
    std::function<bool(const Node&)> filter_;
    using ClipControl = void(QOPENGLF_APIENTRYP)(GLenum origin, GLenum depth);
    ClipControl clipControl_ = nullptr; // glClipControl, when the context has it
    DirtyRegion dirty_;
    BandBuffer buffer_;
    std::vector<QRect> lastRedrawn_;
    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::unique_ptr<QOpenGLTexture> fishTexture_;
    std::map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    int framesPainted_ = 0;
    bool textureTried_ = false;
    bool failed_ = false;
    int samples_ = 0;
    // Uniform locations.
    int uMvp_ = -1, uModel_ = -1, uNormalMatrix_ = -1, uEye_ = -1, uLightDir_ = -1, uLightColour_ = -1,
        uBase_ = -1, uDiffuse_ = -1, uSpecular_ = -1, uShininess_ = -1, uLit_ = -1, uFlat_ = -1,
        uTextured_ = -1, uTexture_ = -1;
};

} // namespace scene
