// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scenerenderer.h"
#include "scene/camera.h"
#include "scene/palette.h"

#include <QFile>
#include <QOpenGLContext>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace scene {

namespace {

// Draws the scene graph through one shader program. initialize() builds the program, looks up its
// uniforms and uploads the meshes, and must succeed before draw() is called. draw() sets what all
// nodes share, then drawNode walks down from each root, skips what lies outside the area, sets the
// matrices and material and issues the triangles. Uploaded meshes and textures are cached by the
// address of the scene object they come from. Textures are uploaded when the first textured node
// reaches the drawn area.
QByteArray shaderSource(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace

SceneRenderer::SceneRenderer(const Scene& scene, std::function<void()> texturesArrived)
    : scene_(scene), texturesArrived_(std::move(texturesArrived))
{
}

std::unique_ptr<QOpenGLShaderProgram> SceneRenderer::buildProgram(QString* log)
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // GLSL wants #version ahead of other code, and ES fragment shaders need a default float
    // precision. Both are put in front here so that the same sources serve desktop GL and ES; the
    // shader resources must not carry a #version line themselves.
    const QByteArray header = context && context->isOpenGLES() ? "#version 100\nprecision mediump float;\n"
                                                               : "#version 120\n";
    auto program = std::make_unique<QOpenGLShaderProgram>();
    bool built = program->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                                  header + shaderSource(QStringLiteral(":/shaders/scene_vertex.glsl")));
    // The call stands left of && so that the fragment shader is compiled even when the vertex
    // shader has failed.
    built = program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                             header + shaderSource(QStringLiteral(":/shaders/scene_fragment.glsl")))
            && built;
    // Attribute locations take effect at link time, so they are set before link(). The numbers 0,
    // 1 and 2 are the ones draw() enables and drawNode() feeds.
    program->bindAttributeLocation("aPosition", 0);
    program->bindAttributeLocation("aNormal", 1);
    program->bindAttributeLocation("aUv", 2);
    if (built && program->link()) return program;
    if (log) *log = program->log();
    return nullptr;
}

bool SceneRenderer::initialize(QString* log)
{
    // Resolves the GL entry points for the current context; no gl call of this class may come
    // earlier.
    initializeOpenGLFunctions();
    program_ = buildProgram(log);
    if (!program_) return false;
    // A uniform the linked program does not use has location -1, and setting it then does nothing.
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
    // Uploading here keeps that work out of the first draw. Nodes that share a mesh find the slot
    // already filled.
    for (const auto& n : scene_.nodes())
        if (n->drawsGeometry()) gpuMesh(scene_.meshOf(*n));
    return true;
}

void SceneRenderer::release()
{
    meshes_.clear();
    textures_.clear();
    program_.reset();
}

void SceneRenderer::prepareTextures()
{
    if (texturesTried_) return;
    // Set before the work, so that an image that cannot be read is not tried again at each
    // textured node.
    texturesTried_ = true;
    bool any = false;
    for (const Material* m : scene_.graph().materials()) {
        if (!m->textured) continue;
        const QImage& image = scene_.graph().texture(*m);
        if (image.isNull()) continue;
        auto texture = std::make_unique<QOpenGLTexture>(image.convertToFormat(QImage::Format_RGBA8888));
        // This filter needs mipmaps, which the QOpenGLTexture constructor generates from the image
        // by default.
        texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
        texture->setMagnificationFilter(QOpenGLTexture::Linear);
        texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        textures_[m] = std::move(texture);
        any = true;
    }
    // drawNode can reach this in the middle of a draw(), so the callback should only ask for a
    // later redraw, not draw by itself.
    if (any && texturesArrived_) texturesArrived_();
}

SceneRenderer::GpuMesh* SceneRenderer::gpuMesh(const Mesh* mesh)
{
    if (!mesh || mesh->indices.empty()) return nullptr;
    // The mesh's address is the key and its data is copied once: a mesh edited after its upload
    // would still be drawn in its old form.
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

void SceneRenderer::draw(const QMatrix4x4& viewProjection, const QRectF& area)
{
    if (!program_->isLinked()) return;
    program_->bind();
    setLights();
    program_->setUniformValue(uEye_, Camera::eyePosition());
    // Texture unit 0, the one drawNode binds the image to.
    program_->setUniformValue(uTexture_, 0);
    program_->enableAttributeArray(0);
    program_->enableAttributeArray(1);
    program_->enableAttributeArray(2);
    // Only roots start a walk; drawNode reaches the others through their parents, which is how a
    // hidden node hides everything below it.
    for (const auto& n : scene_.nodes()) {
        if (n->parent() == nullptr) drawNode(*n, viewProjection, area);
    }
    program_->disableAttributeArray(0);
    program_->disableAttributeArray(1);
    program_->disableAttributeArray(2);
    program_->release();
}

void SceneRenderer::setLights()
{
    const auto lights = scene_.lights();
    QVector3D dirs[2], colours[2];
    // The arrays have two slots. Missing lights leave theirs at zero, since QVector3D starts as
    // (0, 0, 0), and lights after the second are ignored.
    for (int i = 0; i < 2; ++i) {
        if (i < int(lights.size())) {
            dirs[i] = lights[std::size_t(i)].direction;
            colours[i] = lights[std::size_t(i)].colour;
        }
    }
    program_->setUniformValueArray(uLightDir_, dirs, 2);
    program_->setUniformValueArray(uLightColour_, colours, 2);
}

void SceneRenderer::drawNode(const Node& node, const QMatrix4x4& viewProjection, const QRectF& area)
{
    if (!node.visible) return; // a hidden node hides its children
    // Children come before the node's own tests, so a Dummy, a filtered node or one outside the
    // area still has its children drawn.
    for (const Node* child : node.children()) drawNode(*child, viewProjection, area);
    if (!node.drawsGeometry() || (filter_ && !filter_(node))) return;
    GpuMesh* mesh = gpuMesh(scene_.meshOf(node));
    if (!mesh) return;
    // Skip what lies wholly outside the area drawn (the fish waiting
    // off-screen, the hull while only the propeller turns).
    const ScreenBounds& screen = scene_.bounds();
    const QRectF bounds = screen.own(node);
    if (!bounds.intersects(area)) return;

    const QMatrix4x4 model = node.geometryMatrix();
    program_->setUniformValue(uMvp_, viewProjection * model);
    program_->setUniformValue(uModel_, model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, such
    // as ampoule's (2.5, 2.5, 1).
    program_->setUniformValue(uNormalMatrix_, model.normalMatrix());
    const Material* m = node.material;
    // This comes before the lookup below, so the node that triggers the upload already wears its
    // texture in this draw.
    if (m && m->textured) prepareTextures();
    const auto texture = m ? textures_.find(m) : textures_.end();
    QOpenGLTexture* image = texture == textures_.end() ? nullptr : texture->second.get();
    // Passes whether an image was really uploaded rather than m->textured, so a material whose
    // file is missing is drawn in its plain colours.
    setMaterial(m, image != nullptr);
    if (image) image->bind(0);

    mesh->vertices.bind();
    mesh->indices.bind();
    // setAttributeBuffer refers to the vertex buffer bound at the time of the call, so the bind
    // above has to come first. The offsets step through interleaved vertices.
    program_->setAttributeBuffer(0, GL_FLOAT, offsetof(MeshVertex, position), 3, sizeof(MeshVertex));
    program_->setAttributeBuffer(1, GL_FLOAT, offsetof(MeshVertex, normal), 3, sizeof(MeshVertex));
    program_->setAttributeBuffer(2, GL_FLOAT, offsetof(MeshVertex, uv), 2, sizeof(MeshVertex));
    // A node wholly inside needs one call for all its indices. Otherwise each chunk's box is
    // placed with the model matrix and tested alone; a chunk whose firstIndex is 300 starts 300 *
    // 4 = 1200 bytes into the index buffer.
    if (area.contains(bounds)) {
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        // Partly in the area: the runs of triangles that reach it, in order.
        for (const MeshChunk& c : mesh->chunks)
            if (screen.box(model, c.lo, c.hi).intersects(area))
                glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(std::uintptr_t(c.firstIndex) * sizeof(std::uint32_t)));
    }
    mesh->vertices.release();
    mesh->indices.release();
    if (image) image->release(0);
}

void SceneRenderer::setMaterial(const Material* m, bool textured)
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
    // Set for both branches, because uniforms keep their value between draws and the previous
    // node's setting would otherwise carry over.
    program_->setUniformValue(uTextured_, textured ? 1.0f : 0.0f);
}

} // namespace scene
