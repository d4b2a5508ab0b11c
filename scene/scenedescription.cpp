// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scenedescription.h"

namespace scene {

namespace {

// QQuaternion takes (w, x, y, z).
QQuaternion xyzw(float x, float y, float z, float w) { return QQuaternion(w, x, y, z); }
constexpr QVector3D uniform(float s) { return QVector3D(s, s, s); }

// A default QQuaternion is the identity (1, 0, 0, 0), so these nodes start unrotated, in agreement
// with kNoAngles.
const QQuaternion kNoTurn;
constexpr QVector3D kNoAngles(0, 0, 0);
constexpr QVector3D kUnitSize(1, 1, 1);

// Colours are 0xAARRGGBB: 0xFFDAA520 is opaque, with red 0xDA, green 0xA5 and blue 0x20. The names
// are keys: a node row refers to its material by the same spelling, and a name that is not found
// leaves the node without a material.
const MaterialDescription kMaterials[] = {
    {"couleurcorps", 0xFFA9A9A9, nullptr},
    {"couleurhelice", 0xFFDAA520, nullptr},
    {"couleurperiscope", 0xFF191970, nullptr},
    {"couleurpoisson", 0xFF191970, "poisson"},
    {"couleursupportlampebis", 0xFFCD853F, nullptr},
    {"couleurlampe", 0xFF2F4F4F, nullptr},
    {"couleurampoule", 0xFFFFFF00, nullptr},
};

using enum NodeKind;
using enum Binding;

// A parent's row must come before its children's, because SceneGraph looks the parent up among the
// nodes already built; a later one would not be found and the child would become a root. Fields
// left out at the end of a row take their defaults: no material, withScene, white light. The order
// of the Light rows is also the order of SceneGraph::lights(), so lumierelampe comes first and
// Light1 second.
const NodeDescription kNodes[] = {
    // name, kind, parent, position, scale, angles, orientation, size, material, binding, light colour
    {"ensemble", Cylinder, nullptr, {0, 6, 0}, uniform(1), kNoAngles, kNoTurn, kUnitSize},
    {"sousmarin", Model, "ensemble", {0, 0, 0}, uniform(0.512268f), {90, 180, 90},
     xyzw(-0.5f, 0.5f, 0.5f, 0.5f), kUnitSize, "couleurcorps", onBind},
    {"helice", Model, "ensemble", {4.5f, 0, 0}, uniform(0.3f), {0, 90, 0}, xyzw(0, 0.707107f, 0, 0.707107f),
     kUnitSize, "couleurhelice", onBind},
    {"periscope", Model, "ensemble", {-0.5f, -3, 0}, uniform(0.0890678f), {180, 0, 0}, xyzw(1, 0, 0, 0),
     {0.814458f, 8.23365f, 81.6825f}, "couleurperiscope", onBind},
    {"poisson", Model, "ensemble", {-20, -1, 4}, uniform(0.3f), {270, 0, 0},
     xyzw(-0.707101f, 0.00285321f, -0.00285321f, 0.707101f), kUnitSize, "couleurpoisson", onBind},
    {"supportlampe", Dummy, "ensemble", {-2.5f, -1.5f, 0}, uniform(0.6f), kNoAngles, kNoTurn, kUnitSize},
    {"supportlampebis", Model, "supportlampe", {0, 0, 0}, uniform(0.416977f), {270, 0, 90},
     xyzw(-0.5f, 0.5f, 0.5f, 0.5f), kUnitSize, "couleursupportlampebis", onBind},
    {"lampebis", Dummy, "supportlampe", {-0.2f, -0.6f, 0}, uniform(1), kNoAngles, kNoTurn, kUnitSize},
    {"lampe", Model, "lampebis", {0, 0, 0}, uniform(0.5f), {0, 270, 0}, xyzw(0, 0.707107f, 0, -0.707107f),
     kUnitSize, "couleurlampe", onBind},
    {"lumierelampe", Light, "lampe", {0, 0, 0}, uniform(1), kNoAngles, kNoTurn, kUnitSize, nullptr, withScene,
     0xFFFFFF00},
    {"ampoule", Sphere, "lampe", {0, 0, 0}, {2.5f, 2.5f, 1}, kNoAngles, kNoTurn, kUnitSize, "couleurampoule"},
    {"Light1", Light, nullptr, {10, 3, 0}, uniform(1), {316.496f, 303.670f, 0},
     xyzw(-0.326706f, -0.471134f, 0.0287545f, 0.818821f), kUnitSize, nullptr, withScene, 0xFFFFFFFF},
    {"Camera1", Camera, nullptr, {0, 0, -5}, uniform(1), kNoAngles, kNoTurn, kUnitSize},
};

// Each node named here must exist in kNodes, since the callbacks dereference it. Two rows drive
// poisson, but one writes scale.x and the other position.x, so they can run together. Their start
// values, 0.3 and -20, equal the node's initial scale and position. The rows with duration 0 get
// their period through Scene::setPropellerPeriod and Scene::setFishCrossingPeriod.
const AnimationDescription kAnimations[] = {
    // name, node, drive, start, stop, duration, runs from the start
    {kPropellerTurning, "helice", Drive::turnZ, 0.0f, 360.0f, 0.0f, false},
    {"animationpoisson", "poisson", Drive::scaleX, 0.3f, 0.35f, 0.8f, true}, // the fish stretching
    {kFishCrossing, "poisson", Drive::positionX, -20.0f, 20.0f, 0.0f, false},
};

} // namespace

// The spans view arrays with static storage, so they and the name pointers inside them stay valid
// until the program ends.
std::span<const MaterialDescription> materialDescriptions() { return kMaterials; }
std::span<const NodeDescription> nodeDescriptions() { return kNodes; }
std::span<const AnimationDescription> animationDescriptions() { return kAnimations; }

} // namespace scene
