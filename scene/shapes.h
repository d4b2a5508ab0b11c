// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Geometry of the two built-in shapes, at size 1, centred on their origin.
#include "scene/meshloader.h"

namespace scene {

// Cylinder about Y: radius 0.5, height 1, 12 sides, one cap ring at each end,
// one height segment.
Mesh cylinderMesh();

// Sphere of diameter 1: 16 segments around Y, 12 from pole to pole.
Mesh sphereMesh();

} // namespace scene
