// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/sceneview.h"
#include "scene/camera.h"
#include "scene/palette.h"

#include <cmath>
#include <cstdint>

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>

namespace scene {

namespace {

// Samples per pixel of the band's picture.
constexpr int kSamples = 4;

// glClipControl's origins and depth mode (OpenGL 4.5, ARB_clip_control).
constexpr GLenum kLowerLeft = 0x8CA1, kUpperLeft = 0x8CA2, kNegativeOneToOne = 0x935E;

// Per-vertex lighting in the scene's frame. Directions of the lights are
// used as they are (not brought to length 1); the specular term does not
// take the light's colour; each channel is clamped before interpolation.
const char* const kVertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uEye;
uniform vec3 uLightDir[2];
uniform vec3 uLightColour[2];
uniform vec3 uBase;
uniform vec3 uDiffuse;
uniform vec3 uSpecular;
uniform float uShininess;
uniform float uLit;
uniform vec3 uFlat;
varying vec3 vColour;
varying vec2 vUv;
void main()
{
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    if (uLit < 0.5) {
        vColour = uFlat;
        return;
    }
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 e = normalize(world - uEye);
    vec3 diffuse = vec3(0.0);
    float specular = 0.0;
    for (int i = 0; i < 2; ++i) {
        float facing = -dot(n, uLightDir[i]);
        if (facing > 0.0) {
            diffuse += uLightColour[i] * facing;
            vec3 h = normalize(uLightDir[i] + e);
            specular += pow(max(0.0, -dot(n, h)), uShininess);
        }
    }
    vColour = clamp(uBase + uDiffuse * diffuse + uSpecular * specular, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
varying vec3 vColour;
varying vec2 vUv;
uniform float uTextured;
uniform sampler2D uTexture;
void main()
{
    vec3 colour = vColour;
    if (uTextured > 0.5)
        colour *= texture2D(uTexture, vUv).rgb;
    gl_FragColor = vec4(colour, 1.0);
}
)";

} // namespace

SceneView::SceneView(Scene& scene, const QSize& viewSize, const QRect& band, QWindow* parent)
    : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate, parent), scene_(scene), viewSize_(viewSize), band_(band),
      dirty_(scene, band)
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
    format.setSamples(4);
    return format;
}

std::unique_ptr<QOpenGLShaderProgram> SceneView::buildProgram(QString* log)
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    const QByteArray header = context && context->isOpenGLES() ? "#version 100\nprecision mediump float;\n"
                                                               : "#version 120\n";
    auto program = std::make_unique<QOpenGLShaderProgram>();
    bool built = program->addShaderFromSourceCode(QOpenGLShader::Vertex, header + kVertexShader);
    built = program->addShaderFromSourceCode(QOpenGLShader::Fragment, header + kFragmentShader) && built;
    program->bindAttributeLocation("aPosition", 0);
    program->bindAttributeLocation("aNormal", 1);
    program->bindAttributeLocation("aUv", 2);
    if (built && program->link()) return program;
    if (log) *log = program->log();
    return nullptr;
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
    meshes_.clear();
    fishTexture_.reset();
    buffer_.release();
    program_.reset();
}

void SceneView::setDrawFilter(std::function<bool(const Node&)> filter)
{
    filter_ = std::move(filter);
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
    if (!prepareProgram()) return;
    const bool hasClipControl = context()->format().version() >= qMakePair(4, 5)
                                || context()->hasExtension(QByteArrayLiteral("GL_ARB_clip_control"));
    clipControl_ = hasClipControl ? reinterpret_cast<ClipControl>(context()->getProcAddress("glClipControl")) : nullptr;

    // Upload every mesh once.
    for (const auto& n : scene_.nodes())
        if (n->drawsGeometry()) gpuMesh(scene_.meshOf(*n));

    // The texture is decoded and uploaded once the first frame is out (or
    // when the fish is first drawn, if that comes sooner).
    connect(this, &QOpenGLWindow::frameSwapped, this, [this] {
        if (!textureTried_)
            QTimer::singleShot(0, this, [this] {
                makeCurrent();
                prepareFishTexture();
                doneCurrent();
            });
    }, Qt::SingleShotConnection);
}

bool SceneView::prepareProgram()
{
    QString log;
    program_ = buildProgram(&log);
    if (!program_) {
        fail(QStringLiteral("the scene's shaders do not compile and link: ") + log.simplified(), false);
        return false;
    }
    uMvp_ = program_->uniformLocation("uMvp");
    uModel_ = program_->uniformLocation("uModel");
    uNormalMatrix_ = program_->uniformLocation("uNormalMatrix");
    uEye_ = program_->uniformLocation("uEye");
    uLightDir_ = program_->uniformLocation("uLightDir");
    uLightColour_ = program_->uniformLocation("uLightColour");
    uBase_ = program_->uniformLocation("uBase");
    uDiffuse_ = program_->uniformLocation("uDiffuse");
    uSpecular_ = program_->uniformLocation("uSpecular");
    uShininess_ = program_->uniformLocation("uShininess");
    uLit_ = program_->uniformLocation("uLit");
    uFlat_ = program_->uniformLocation("uFlat");
    uTextured_ = program_->uniformLocation("uTextured");
    uTexture_ = program_->uniformLocation("uTexture");
    return true;
}

void SceneView::prepareFishTexture()
{
    if (textureTried_ || failed_ || !context()) return;
    textureTried_ = true;
    const QImage& image = scene_.graph().texture(*scene_.material(QStringLiteral("couleurpoisson")));
    if (image.isNull()) return;
    fishTexture_ = std::make_unique<QOpenGLTexture>(image.convertToFormat(QImage::Format_RGBA8888));
    fishTexture_->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    fishTexture_->setMagnificationFilter(QOpenGLTexture::Linear);
    fishTexture_->setWrapMode(QOpenGLTexture::ClampToEdge);
    // A textured node in sight changes colour: the next frame is drawn whole.
    for (const auto& n : scene_.nodes())
        if (n->material && n->material->textured && scene_.bounds().of(*n).intersects(QRectF(band_))) {
            dirty_.invalidate();
            update();
            break;
        }
}

SceneView::GpuMesh* SceneView::gpuMesh(const Mesh* mesh)
{
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto& slot = meshes_[mesh];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->vertices.create();
        slot->vertices.bind();
        slot->vertices.allocate(mesh->vertices.data(), int(mesh->vertices.size() * sizeof(MeshVertex)));
        slot->indices.create();
        slot->indices.bind();
        slot->indices.allocate(mesh->indices.data(), int(mesh->indices.size() * sizeof(std::uint32_t)));
        slot->indexCount = int(mesh->indices.size());
        slot->chunks = meshChunks(*mesh);
        slot->vertices.release();
        slot->indices.release();
    }
    return slot.get();
}

void SceneView::resizeGL(int, int) {}

void SceneView::paintGL()
{
    // No usable context (see initializeGL), or one lost since.
    if (failed_ || !program_) return;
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
    if (!program_->isLinked()) return;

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

    program_->bind();
    setLights();
    program_->setUniformValue(uEye_, Camera::eyePosition());
    program_->setUniformValue(uTexture_, 0);

    const QMatrix4x4 viewProjection =
        upsideDown * Camera::projectionMatrix(viewSize_, QRectF(band_)) * Camera::viewMatrix();
    program_->enableAttributeArray(0);
    program_->enableAttributeArray(1);
    program_->enableAttributeArray(2);
    for (const auto& n : scene_.nodes()) {
        if (n->parent() == nullptr) drawNode(*n, viewProjection, area);
    }
    program_->disableAttributeArray(0);
    program_->disableAttributeArray(1);
    program_->disableAttributeArray(2);
    program_->release();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (clipControl_) clipControl_(kLowerLeft, kNegativeOneToOne);
}

void SceneView::setLights()
{
    const auto lights = scene_.lights();
    QVector3D dirs[2], colours[2];
    for (int i = 0; i < 2; ++i) {
        if (i < int(lights.size())) {
            dirs[i] = lights[std::size_t(i)].direction;
            colours[i] = lights[std::size_t(i)].colour;
        }
    }
    program_->setUniformValueArray(uLightDir_, dirs, 2);
    program_->setUniformValueArray(uLightColour_, colours, 2);
}

void SceneView::drawNode(const Node& node, const QMatrix4x4& viewProjection, const QRectF& area)
{
    if (!node.visible) return; // a hidden node hides its children
    for (const Node* child : node.children()) drawNode(*child, viewProjection, area);
    if (!node.drawsGeometry() || (filter_ && !filter_(node))) return;
    GpuMesh* mesh = gpuMesh(scene_.meshOf(node));
    if (!mesh) return;
    // Skip what lies wholly outside the area drawn (the fish waiting
    // off-screen, the hull while only the propeller turns).
    const QRectF bounds = scene_.bounds().own(node);
    if (!bounds.intersects(area)) return;

    const QMatrix4x4 model = node.geometryMatrix();
    program_->setUniformValue(uMvp_, viewProjection * model);
    program_->setUniformValue(uModel_, model);
    program_->setUniformValue(uNormalMatrix_, model.normalMatrix());
    const Material* m = node.material;
    if (m && m->textured) prepareFishTexture();
    const bool textured = m && m->textured && fishTexture_;
    setMaterial(m, textured);
    if (textured) fishTexture_->bind(0);

    mesh->vertices.bind();
    mesh->indices.bind();
    program_->setAttributeBuffer(0, GL_FLOAT, offsetof(MeshVertex, position), 3, sizeof(MeshVertex));
    program_->setAttributeBuffer(1, GL_FLOAT, offsetof(MeshVertex, normal), 3, sizeof(MeshVertex));
    program_->setAttributeBuffer(2, GL_FLOAT, offsetof(MeshVertex, uv), 2, sizeof(MeshVertex));
    if (area.contains(bounds)) {
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        // Partly in the area: the runs of triangles that reach it, in order.
        for (const MeshChunk& c : mesh->chunks)
            if (scene_.bounds().box(model, c.lo, c.hi).intersects(area))
                glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(std::uintptr_t(c.firstIndex) * sizeof(std::uint32_t)));
    }
    mesh->vertices.release();
    mesh->indices.release();
    if (textured) fishTexture_->release(0);
}

void SceneView::setMaterial(const Material* m, bool textured)
{
    if (m) {
        program_->setUniformValue(uLit_, 1.0f);
        program_->setUniformValue(uBase_, rgb(m->ambient) + rgb(m->emissive));
        program_->setUniformValue(uDiffuse_, rgb(m->diffuse));
        program_->setUniformValue(uSpecular_, rgb(m->specular));
        program_->setUniformValue(uShininess_, m->shininess);
    } else {
        program_->setUniformValue(uLit_, 0.0f);
        program_->setUniformValue(uFlat_, QVector3D(1, 0, 0));
    }
    program_->setUniformValue(uTextured_, textured ? 1.0f : 0.0f);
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
