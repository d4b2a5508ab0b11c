// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the submarine scene is made of, as data: its materials, its nodes in
// the order they are built (each with its place, its parent and the material
// it is bound to), its lights' colours and its float animations. The scene
// graph, the embedded assets and the animations are all built from these
// tables; a model node's name is the name of its embedded mesh.
#include "scene/node.h"

#include <QQuaternion>
#include <QRgb>
#include <QVector3D>

#include <span>

namespace scene {

// A lit material: the diffuse colour, and the texture multiplied into the lit
// colour (the embedded image ":/textures/<texture>.png"), if any. Every
// material has the same ambient, specular, emissive and shininess.
struct MaterialDescription {
    const char* name;
    QRgb diffuse;
    const char* texture; // nullptr: none
};

// When a node takes its material: with the scene, or when the models'
// materials are bound (Scene::bindMaterials) before the scene is first drawn.
enum class Binding { withScene, onBind };

struct NodeDescription {
    const char* name;
    NodeKind kind;
    const char* parent; // nullptr: a root
    QVector3D position;
    QVector3D scale;
    QVector3D angles;        // the initial rotation angles about X, Y, Z
    QQuaternion orientation; // built to match the angles
    QVector3D size;          // shapes only
    const char* material = nullptr; // nullptr: none (drawn in unlit solid red)
    Binding binding = Binding::withScene;
    QRgb lightColour = 0xFFFFFFFF;  // lights only
};

// The node property a float animation drives.
enum class Drive { turnZ, scaleX, positionX };

struct AnimationDescription {
    const char* name;
    const char* node;
    Drive drive;
    float startValue;
    float stopValue;
    float duration; // seconds
    bool runsFromStart;
};

// The animations the scene's vocabulary starts and stops.
inline constexpr char kPropellerTurning[] = "animationhelice";
inline constexpr char kFishCrossing[] = "animationpoisson2";

std::span<const MaterialDescription> materialDescriptions();
std::span<const NodeDescription> nodeDescriptions();
std::span<const AnimationDescription> animationDescriptions();

} // namespace scene
