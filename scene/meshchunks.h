// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mesh's triangles cut, in their own order, into runs of consecutive
// triangles with the box each run fills, so that a frame drawing only part
// of the band can leave out the runs that lie wholly outside it (their
// vertices then cost nothing to light).
#include "scene/meshloader.h"

#include <QVector3D>

#include <vector>

namespace scene {

struct MeshChunk {
    int firstIndex = 0; // into the mesh's indices
    int indexCount = 0;
    QVector3D lo, hi;   // box of the run's vertices
};

// Runs of trianglesPerChunk triangles (the last one shorter), in order.
std::vector<MeshChunk> meshChunks(const Mesh& mesh, int trianglesPerChunk = 128);

} // namespace scene
