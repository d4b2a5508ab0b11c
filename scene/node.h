// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scene nodes: a small tree of our own carrying position, scale, orientation,
// the three rotation angles with their reference values, size and material.
//
// Scene coordinates are right-handed: X to the right, Y down, Z away from the
// viewer. Angles are in degrees; orientations are unit quaternions turning a
// vector v into q v q*.
#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

#include <array>
#include <vector>

namespace scene {

enum class NodeKind { Cylinder, Sphere, Model, Dummy, Light, Camera };
enum class Axis { X = 0, Y = 1, Z = 2 };

// A lit material. Colours are ARGB; the alpha of the lit colour is always 1.
struct Material {
    QString name;
    QColor ambient;
    QColor diffuse;
    QColor specular;
    QColor emissive;
    float shininess = 30.0f;
    bool textured = false; // multiplied by its texture (SceneAssets::textures)
};

class Node {
public:
    Node(QString name, NodeKind kind, Node* parent);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const QString& name() const { return name_; }
    NodeKind kind() const { return kind_; }
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }

    // Whether the node draws geometry of its own (shape or model).
    bool drawsGeometry() const;

    QVector3D position{0, 0, 0};
    QVector3D scale{1, 1, 1};
    QQuaternion orientation; // identity
    QVector3D size{1, 1, 1}; // shapes only: extent along X, Y and Z
    bool visible = true;
    const Material* material = nullptr; // none: drawn in unlit solid red
    QColor lightColour{Qt::white};      // lights only

    // The angles the node is built with: they become both its angles and
    // their references; the orientation (built to match) is left as it is.
    void setInitialAngles(float x, float y, float z);

    float rotationAngle(Axis axis) const { return angles_[int(axis)]; }
    float referenceAngle(Axis axis) const { return references_[int(axis)]; }

    // Sets one rotation angle and turns the node by the difference from the
    // axis's reference value, about the node's own axis (the turn multiplies
    // the orientation on the right). Returns true when the orientation
    // changed, false when only the angle did, or nothing.
    bool setRotationAngle(Axis axis, float value);

    // The node's transform in its parent's frame: translate, rotate, scale.
    QMatrix4x4 localMatrix() const;
    // The node's transform in the scene's frame.
    QMatrix4x4 worldMatrix() const;
    // For a shape, the world matrix with the size stretch applied first;
    // for anything else the world matrix.
    QMatrix4x4 geometryMatrix() const;

    // Brings an angle into 0 (inclusive) to 360 (exclusive), removing whole
    // multiples of 360 taken toward zero.
    static float wrapAngle(long double value);

private:
    QString name_;
    NodeKind kind_;
    Node* parent_;
    std::vector<Node*> children_;
    std::array<float, 3> angles_{0, 0, 0};
    std::array<float, 3> references_{0, 0, 0};
};

} // namespace scene
