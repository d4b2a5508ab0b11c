// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scenegraph.h"
#include "scene/palette.h"
#include "scene/scenedescription.h"
#include "scene/shapes.h"

#include <utility>

namespace scene {

namespace {

// The item called name, or nullptr.
template <class T, class NameOf>
T* findNamed(const std::vector<std::unique_ptr<T>>& items, const QString& name, NameOf nameOf)
{
    // A linear search in build order: if two items shared a name, the first would be returned and
    // the second could not be reached by name.
    for (const auto& item : items)
        if (nameOf(*item) == name) return item.get();
    return nullptr;
}

} // namespace

SceneGraph::SceneGraph(SceneAssets assets)
    : assets_(std::move(assets)), cylinder_(cylinderMesh()), sphere_(sphereMesh())
{
    // Materials are built before the nodes, because a withScene node looks its material up while
    // it is being built.
    for (const MaterialDescription& d : materialDescriptions()) {
        auto m = std::make_unique<Material>();
        m->name = QString::fromLatin1(d.name);
        m->ambient = QColor::fromRgba(0xFF202020);
        m->diffuse = QColor::fromRgba(d.diffuse);
        m->specular = QColor::fromRgba(0xFF606060);
        m->emissive = QColor::fromRgba(0x00000000);
        m->shininess = 30;
        // This follows the description, not the assets: a material can be marked textured and
        // still get a null image from texture().
        m->textured = d.texture != nullptr;
        materials_.push_back(std::move(m));
    }
    for (const NodeDescription& d : nodeDescriptions()) {
        // Finds only nodes from earlier rows, as the current one is added at the end of the loop
        // body.
        Node* parent = d.parent ? node(QString::fromLatin1(d.parent)) : nullptr;
        auto n = std::make_unique<Node>(QString::fromLatin1(d.name), d.kind, parent);
        n->position = d.position;
        n->scale = d.scale;
        n->setInitialAngles(d.angles.x(), d.angles.y(), d.angles.z());
        n->orientation = d.orientation;
        n->size = d.size;
        n->lightColour = QColor::fromRgba(d.lightColour);
        // In the present table this binds ampoule alone; the six models wait for bindMaterials().
        if (d.material && d.binding == Binding::withScene) n->material = material(QString::fromLatin1(d.material));
        // Each node is a separate heap object, so the Node pointers held by children and callbacks
        // stay valid when the vector grows.
        nodes_.push_back(std::move(n));
    }
}

bool SceneGraph::bindMaterials()
{
    bool any = false;
    for (const NodeDescription& d : nodeDescriptions()) {
        if (!d.material || d.binding != Binding::onBind) continue;
        Node* n = node(QString::fromLatin1(d.name));
        const Material* m = material(QString::fromLatin1(d.material));
        // A second call finds every pointer already equal and returns false, so
        // Scene::bindMaterials raises no further signal.
        if (n->material != m) {
            n->material = m;
            any = true;
        }
    }
    return any;
}

Node* SceneGraph::node(const QString& name) const
{
    return findNamed(nodes_, name, [](const Node& n) -> const QString& { return n.name(); });
}

const Material* SceneGraph::material(const QString& name) const
{
    return findNamed(materials_, name, [](const Material& m) -> const QString& { return m.name; });
}

std::vector<const Material*> SceneGraph::materials() const
{
    std::vector<const Material*> result;
    for (const auto& m : materials_) result.push_back(m.get());
    return result;
}

// Nodes of the same shape kind share one mesh. The pointers lead into this object's own members
// and map entries, and SceneRenderer uses them as keys for its uploaded buffers, so they must stay
// put while a renderer uses them.
const Mesh* SceneGraph::meshOf(const Node& n) const
{
    switch (n.kind()) {
    case NodeKind::Cylinder: return &cylinder_;
    case NodeKind::Sphere: return &sphere_;
    case NodeKind::Model: {
        auto it = assets_.meshes.find(n.name().toStdString());
        return it == assets_.meshes.end() ? nullptr : &it->second;
    }
    default: return nullptr;
    }
}

std::vector<const Mesh*> SceneGraph::meshes() const
{
    std::vector<const Mesh*> result;
    for (const auto& [name, mesh] : assets_.meshes) result.push_back(&mesh);
    result.push_back(&cylinder_);
    result.push_back(&sphere_);
    return result;
}

const QImage& SceneGraph::texture(const Material& m) const
{
    // The function returns a reference, so the null image has to outlive the call.
    static const QImage none;
    if (!m.textured) return none;
    auto it = assets_.textures.find(m.name);
    return it == assets_.textures.end() ? none : it->second.image();
}

// A light shines along its local Z axis. mapVector leaves out the matrix's translation, so moving
// a light without turning it does not alter its direction, while scaling in the matrix can change
// the vector's length.
std::vector<SceneGraph::Light> SceneGraph::lights() const
{
    std::vector<Light> result;
    for (const auto& n : nodes_)
        if (n->kind() == NodeKind::Light)
            result.push_back({n->worldMatrix().mapVector(QVector3D(0, 0, 1)), rgb(n->lightColour)});
    return result;
}

bool shownWithParents(const Node& n)
{
    // The walk starts at the node itself and ends at its root; one hidden ancestor is enough to
    // answer false. Scene passes this test to the animator as each animation's condition.
    for (const Node* p = &n; p; p = p->parent())
        if (!p->visible) return false;
    return true;
}

} // namespace scene
