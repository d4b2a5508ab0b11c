// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a Scene in a window through the viewing camera.
//
// The camera's picture fills a view of a given size; this view covers one
// rectangle of it (the band) and shows there exactly what the whole view
// would show: its projection is the matching off-centre part of the full
// frustum. It repaints when the scene reports a visible change (and when
// exposed). The picture is kept between frames (BandBuffer): a frame draws
// again only the part of the band that changed (DirtyRegion), with the
// SceneRenderer, and shows the same pixels as a frame drawn whole.
#include "scene/bandbuffer.h"
#include "scene/dirtyregion.h"
#include "scene/scene.h"
#include "scene/scenerenderer.h"

#include <QOpenGLFunctions>
#include <QOpenGLWindow>
#include <QRect>
#include <QSurfaceFormat>

#include <functional>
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

    // The band as the last frame left it on the window, in device pixels
    // (null before the first frame or once the view cannot draw).
    QImage bandPicture();

    enum class Frame { Whole, Changes };
    // Renders one frame (the whole band, or what changed since the last
    // frame) into the current framebuffer and waits until the GL has
    // finished it (for measuring frame times).
    void renderFrameAndFinish(Frame frame = Frame::Whole);

    // The surface format the scene is drawn with (depth, multisampled as the
    // band's picture is), which a probe asks for before the view exists.
    static QSurfaceFormat surfaceFormat();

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
    // Clears and draws the nodes that cover area (view pixels).
    void drawScene(const QRectF& area);
    // Uploads the textures in the view's context, unless it cannot draw.
    void prepareTextures();
    // Textures arrived: a textured node in sight changes colour.
    void texturesArrived();
    void releaseGl();
    void fail(const QString& reason, bool contextLost);

    Scene& scene_;
    QSize viewSize_;
    QRect band_;
    SceneRenderer renderer_;
    using ClipControl = void(QOPENGLF_APIENTRYP)(GLenum origin, GLenum depth);
    ClipControl clipControl_ = nullptr; // glClipControl, when the context has it
    DirtyRegion dirty_;
    BandBuffer buffer_;
    std::vector<QRect> lastRedrawn_;
    int framesPainted_ = 0;
    bool failed_ = false;
    int samples_ = 0;
};

} // namespace scene
