// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene's nodes and materials, built from the scene description with
// the given assets: the node tree, the materials with their textures, the
// geometry each node draws and the lights.
#include "scene/node.h"
#include "scene/sceneassets.h"

#include <QString>
#include <QVector3D>

#include <memory>
#include <vector>

namespace scene {

class SceneGraph {
public:
    explicit SceneGraph(SceneAssets assets);

    // Binds the models to their materials; true when a binding changed.
    bool bindMaterials();

    Node* node(const QString& name) const; // nullptr when there is none
    // In the order they were built: a parent before its children.
    const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }
    const Material* material(const QString& name) const; // nullptr when there is none
    std::vector<const Material*> materials() const;
    const Mesh* meshOf(const Node& node) const;           // model mesh or shape geometry
    // Every mesh a node may draw.
    std::vector<const Mesh*> meshes() const;
    // The material's texture, decoded on first use (null when there is none).
    const QImage& texture(const Material& material) const;

    // A directional light: direction in the scene's frame (not brought to
    // length 1) and colour.
    struct Light {
        QVector3D direction;
        QVector3D colour;
    };
    std::vector<Light> lights() const;

private:
    SceneAssets assets_;
    Mesh cylinder_;
    Mesh sphere_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<Node>> nodes_;
};

// Whether the node and all its parents are visible.
bool shownWithParents(const Node& node);

} // namespace scene
