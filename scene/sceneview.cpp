// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/sceneview.h"
#include "scene/camera.h"
#include "scene/palette.h"

#include <cmath>

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>

namespace scene {

namespace {

// Samples per pixel of the band's picture.
constexpr int kSamples = 4;

// glClipControl's origins and depth mode (OpenGL 4.5, ARB_clip_control).
constexpr GLenum kLowerLeft = 0x8CA1, kUpperLeft = 0x8CA2, kNegativeOneToOne = 0x935E;

} // namespace

SceneView::SceneView(Scene& scene, const QSize& viewSize, const QRect& band, QWindow* parent)
    : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate, parent), scene_(scene), viewSize_(viewSize), band_(band),
      renderer_(scene, [this] { texturesArrived(); }), dirty_(scene, band)
{
    scene_.setFraming(viewSize_, band_);
    // The scene is drawn, with depth and multisampled, into the band buffer;
    // the window only receives its resolved picture.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(0);
    format.setSamples(0);
    setFormat(format);
    resize(band_.size());
    connect(&scene_, &Scene::changed, this, qOverload<>(&QOpenGLWindow::update));
}

QSurfaceFormat SceneView::surfaceFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setSamples(kSamples);
    return format;
}

void SceneView::fail(const QString& reason, bool contextLost)
{
    if (failed_) return;
    failed_ = true;
    emit failed(reason, contextLost);
}

SceneView::~SceneView()
{
    if (context()) {
        makeCurrent();
        releaseGl();
        doneCurrent();
    }
}

void SceneView::releaseGl()
{
    renderer_.release();
    buffer_.release();
}

void SceneView::setDrawFilter(std::function<bool(const Node&)> filter)
{
    renderer_.setDrawFilter(std::move(filter));
    dirty_.invalidate();
    update();
}

void SceneView::initializeGL()
{
    // A window closed while its context was being made has none current:
    // draw nothing rather than call into a missing context.
    if (!context() || QOpenGLContext::currentContext() != context()) return;
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        releaseGl();
        doneCurrent();
        // The context goes with the window when it is hidden or closed; a
        // shown view losing it can draw no more.
        if (isVisible()) fail(QStringLiteral("the OpenGL context was lost"), true);
    });
    QString log;
    if (!renderer_.initialize(&log)) {
        fail(QStringLiteral("the scene's shaders do not compile and link: ") + log.simplified(), false);
        return;
    }
    const bool hasClipControl = context()->format().version() >= qMakePair(4, 5)
                                || context()->hasExtension(QByteArrayLiteral("GL_ARB_clip_control"));
    clipControl_ = hasClipControl ? reinterpret_cast<ClipControl>(context()->getProcAddress("glClipControl")) : nullptr;

    // The textures are decoded and uploaded once the first frame is out (or
    // when a textured node is first drawn, if that comes sooner).
    connect(this, &QOpenGLWindow::frameSwapped, this, [this] {
        if (!renderer_.texturesTried())
            QTimer::singleShot(0, this, [this] {
                makeCurrent();
                prepareTextures();
                doneCurrent();
            });
    }, Qt::SingleShotConnection);
}

void SceneView::prepareTextures()
{
    if (failed_ || !context()) return;
    renderer_.prepareTextures();
}

void SceneView::texturesArrived()
{
    // A textured node in sight changes colour: the next frame is drawn whole.
    for (const auto& n : scene_.nodes())
        if (n->material && n->material->textured && scene_.bounds().of(*n).intersects(QRectF(band_))) {
            dirty_.invalidate();
            update();
            break;
        }
}

void SceneView::resizeGL(int, int) {}

void SceneView::paintGL()
{
    // No usable context (see initializeGL), or one lost since.
    if (failed_ || !renderer_.isReady()) return;
    if (!context()->isValid()) {
        releaseGl();
        fail(QStringLiteral("the OpenGL context was lost"), true);
        return;
    }
    ++framesPainted_;

    const qreal dpr = devicePixelRatio();
    const QSize device(int(width() * dpr), int(height() * dpr));
    if (buffer_.prepare(device, kSamples)) dirty_.invalidate();
    samples_ = buffer_.samples();
    // The parts of the band to draw again, in band pixels (y from the top).
    lastRedrawn_ = dirty_.next();
    // All the parts are drawn, then resolved: the GL goes once from drawing
    // to resolving.
    std::vector<QRect> scissors;
    buffer_.bindForDrawing();
    glViewport(0, 0, device.width(), device.height());
    for (const QRect& part : lastRedrawn_) {
        // In device pixels with row 0 at the top (the band buffer is upside
        // down), rounded outwards.
        const int x0 = int(std::floor(part.left() * dpr)), x1 = int(std::ceil((part.right() + 1) * dpr));
        const int y0 = int(std::floor(part.top() * dpr)), y1 = int(std::ceil((part.bottom() + 1) * dpr));
        const QRect scissor = QRect(x0, y0, x1 - x0, y1 - y0) & QRect(QPoint(0, 0), device);
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.x(), scissor.y(), scissor.width(), scissor.height());
        drawScene(QRectF(part.translated(band_.topLeft())));
        glDisable(GL_SCISSOR_TEST);
        scissors.push_back(scissor);
    }
    for (const QRect& scissor : scissors) buffer_.resolve(scissor);
    buffer_.present();
}

void SceneView::drawScene(const QRectF& area)
{
    glClearColor(float(kClearColour.redF()), float(kClearColour.greenF()), float(kClearColour.blueF()), 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The band buffer holds the picture upside down. Turned by the clip
    // control, the driver rasterises the band as it does a window's buffer
    // (with the same rule for pixels on an edge); without it, the
    // projection turns it, and the triangles then run the other way.
    QMatrix4x4 upsideDown;
    if (clipControl_)
        clipControl_(kUpperLeft, kNegativeOneToOne);
    else
        upsideDown.scale(1, -1, 1);
    // Triangles run clockwise seen from outside.
    glEnable(GL_CULL_FACE);
    glFrontFace(clipControl_ ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);

    renderer_.draw(upsideDown * Camera::projectionMatrix(viewSize_, QRectF(band_)) * Camera::viewMatrix(), area);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (clipControl_) clipControl_(kLowerLeft, kNegativeOneToOne);
}

QImage SceneView::bandPicture()
{
    if (failed_ || !context() || framesPainted_ == 0) return {};
    makeCurrent();
    QImage picture = buffer_.picture();
    doneCurrent();
    picture.setDevicePixelRatio(devicePixelRatio());
    return picture;
}

void SceneView::renderFrameAndFinish(Frame frame)
{
    if (failed_) return;
    makeCurrent();
    if (frame == Frame::Whole) dirty_.invalidate();
    paintGL();
    glFinish();
}

} // namespace scene
