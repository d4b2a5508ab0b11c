// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the scene's nodes with OpenGL in the current context: the shader
// program (its sources are the resources :/shaders/scene_vertex.glsl and
// :/shaders/scene_fragment.glsl) and its uniforms, the meshes uploaded once,
// and the textures of the textured materials, uploaded once when first
// needed. Drawing a rectangle of the view leaves out the nodes, and the runs
// of a mesh's triangles, that lie wholly outside it.
#include "scene/meshchunks.h"
#include "scene/scene.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace scene {

class SceneRenderer : protected QOpenGLFunctions {
public:
    // texturesArrived is called when textures have been uploaded (the nodes
    // that wear them look different from then on).
    SceneRenderer(const Scene& scene, std::function<void()> texturesArrived);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles and links the scene's shader program in the current context;
    // on failure returns null and, when log is given, the GL's log there.
    static std::unique_ptr<QOpenGLShaderProgram> buildProgram(QString* log = nullptr);

    // In the current context: builds the program, finds its uniforms and
    // uploads every mesh a node draws. False (and the GL's log in log) when
    // the shaders do not compile and link.
    bool initialize(QString* log);
    bool isReady() const { return program_ != nullptr; }
    // Frees the GL resources, in their context.
    void release();

    // Restricts drawing to the nodes for which the filter returns true (all
    // nodes when empty).
    void setDrawFilter(std::function<bool(const Node&)> filter) { filter_ = std::move(filter); }

    // Decodes and uploads the textured materials' textures, the first time
    // only (in the current context).
    void prepareTextures();
    bool texturesTried() const { return texturesTried_; }

    // Draws the nodes that reach area (view pixels) with the given view and
    // projection, into the bound framebuffer with its state set.
    void draw(const QMatrix4x4& viewProjection, const QRectF& area);

private:
    struct GpuMesh {
        QOpenGLBuffer vertices{QOpenGLBuffer::VertexBuffer};
        QOpenGLBuffer indices{QOpenGLBuffer::IndexBuffer};
        int indexCount = 0;
        std::vector<MeshChunk> chunks;
    };
    GpuMesh* gpuMesh(const Mesh* mesh);
    void setLights();
    void drawNode(const Node& node, const QMatrix4x4& viewProjection, const QRectF& area);
    // Sets the lighting uniforms for a material (none: unlit solid red).
    void setMaterial(const Material* material, bool textured);

    const Scene& scene_;
    std::function<void()> texturesArrived_;
    std::function<bool(const Node&)> filter_;
    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::map<const Material*, std::unique_ptr<QOpenGLTexture>> textures_;
    bool texturesTried_ = false;
    // Uniform locations.
    int uMvp_ = -1, uModel_ = -1, uNormalMatrix_ = -1, uEye_ = -1, uLightDir_ = -1, uLightColour_ = -1,
        uBase_ = -1, uDiffuse_ = -1, uSpecular_ = -1, uShininess_ = -1, uLit_ = -1, uFlat_ = -1,
        uTextured_ = -1, uTexture_ = -1;
};

} // namespace scene
