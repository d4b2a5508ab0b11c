// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/meshchunks.h"

#include <algorithm>

namespace scene {

std::vector<MeshChunk> meshChunks(const Mesh& mesh, int trianglesPerChunk)
{
    std::vector<MeshChunk> chunks;
    const int total = int(mesh.indices.size());
    // At least one triangle per run, so the loop advances even for a zero or negative argument.
    // With 128, a run has 384 indices, and 900 indices split into 384, 384 and 132.
    const int step = 3 * std::max(1, trianglesPerChunk);
    for (int first = 0; first < total; first += step) {
        MeshChunk c;
        c.firstIndex = first;
        c.indexCount = std::min(step, total - first);
        for (int i = first; i < first + c.indexCount; ++i) {
            const auto& p = mesh.vertices[mesh.indices[std::size_t(i)]].position;
            const QVector3D v(p[0], p[1], p[2]);
            // The box starts at the run's first vertex; starting from zero would wrongly draw the
            // origin into it.
            if (i == first) {
                c.lo = c.hi = v;
            } else {
                c.lo = QVector3D(std::min(c.lo.x(), v.x()), std::min(c.lo.y(), v.y()), std::min(c.lo.z(), v.z()));
                c.hi = QVector3D(std::max(c.hi.x(), v.x()), std::max(c.hi.y(), v.y()), std::max(c.hi.z(), v.z()));
            }
        }
        chunks.push_back(c);
    }
    return chunks;
}

} // namespace scene
