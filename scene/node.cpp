// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/node.h"

#include <cmath>
#include <utility>

namespace scene {

Node::Node(QString name, NodeKind kind, Node* parent)
    : name_(std::move(name)), kind_(kind), parent_(parent)
{
    // The parent gets a plain pointer and nothing here removes it again, so a node must not be
    // destroyed while its parent's children are still walked.
    if (parent_) parent_->children_.push_back(this);
}

bool Node::drawsGeometry() const
{
    return kind_ == NodeKind::Cylinder || kind_ == NodeKind::Sphere || kind_ == NodeKind::Model;
}

void Node::setInitialAngles(float x, float y, float z)
{
    angles_ = {x, y, z};
    references_ = angles_;
}

float Node::wrapAngle(long double value)
{
    long double r = std::fmod(value, 360.0L); // remainder taken toward zero
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330, while 725 gives 5.
    if (r < 0) r += 360.0L;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f; // a tiny negative remainder rounds up to 360
    return f;
}

bool Node::setRotationAngle(Axis axis, float value)
{
    const int i = int(axis);
    if (value == angles_[i]) return false;
    angles_[i] = value;

    // With a reference of 350, a value of 10 differs by -340, which wraps to a turn of 20.
    const float turn = wrapAngle(static_cast<long double>(value) - references_[i]);
    if (turn == 0.0f) return false; // the angle keeps the value, the reference stays

    static const QVector3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    orientation = (orientation * QQuaternion::fromAxisAndAngle(axes[i], turn)).normalized();

    constexpr float nearZero = 0.0001f;
    // Once all three angles are back near zero, the orientation snaps to identity, which discards
    // rounding and whatever turns about different axes left over. The new angle is still unwrapped
    // here, so 360 does not count as zero.
    if (std::fabs(angles_[0]) <= nearZero && std::fabs(angles_[1]) <= nearZero
        && std::fabs(angles_[2]) <= nearZero) {
        orientation = QQuaternion();
        references_ = {0, 0, 0};
    }
    // The reference keeps the value as given, while the angle is wrapped: -30 leaves -30 and 330.
    references_[i] = value;
    angles_[i] = wrapAngle(value);
    return true;
}

QMatrix4x4 Node::localMatrix() const
{
    QMatrix4x4 m;
    m.translate(position);
    m.rotate(orientation);
    m.scale(scale);
    return m;
}

QMatrix4x4 Node::worldMatrix() const
{
    // Walks up to the root on each call and caches nothing, so a moved ancestor shows at once.
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

QMatrix4x4 Node::geometryMatrix() const
{
    QMatrix4x4 m = worldMatrix();
    if (kind_ == NodeKind::Cylinder || kind_ == NodeKind::Sphere) m.scale(size);
    return m;
}

} // namespace scene
