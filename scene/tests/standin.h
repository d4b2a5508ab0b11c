// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-in geometry for tests that need no real model: each model is a box
// with the extents of the real mesh, so that bounds and visibility behave as
// with the real scene.
#include "scene/scene.h"

#include <array>

namespace scene::testing {

inline Mesh boxMesh(QVector3D lo, QVector3D hi)
{
    Mesh m;
    for (int c = 0; c < 8; ++c) {
        const float x = c & 1 ? hi.x() : lo.x(), y = c & 2 ? hi.y() : lo.y(), z = c & 4 ? hi.z() : lo.z();
        m.vertices.push_back(MeshVertex{{x, y, z}, {0, 0, 1}, {0, 0}});
    }
    // Two triangles per face; winding does not matter for these tests.
    const std::array<std::array<std::uint32_t, 4>, 6> faces{{{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}}};
    for (const auto& f : faces) m.indices.insert(m.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    return m;
}

inline SceneAssets standInAssets()
{
    SceneAssets a;
    a.meshes["sousmarin"] = boxMesh({-2.559f, -7.874f, -3.543f}, {2.559f, 7.874f, 2.559f});
    a.meshes["helice"] = boxMesh({-3.150f, -3.150f, -2.559f}, {3.150f, 3.150f, 0.591f});
    a.meshes["periscope"] = boxMesh({-7.874f, -13.386f, -0.787f}, {0, 0, 0.787f});
    a.meshes["poisson"] = boxMesh({-1.595f, -0.197f, -0.939f}, {8.068f, 0.197f, 1.090f});
    a.meshes["supportlampebis"] = boxMesh({-1.614f, -1.378f, -2.362f}, {1.614f, 1.378f, 1.417f});
    a.meshes["lampe"] = boxMesh({-1.378f, -1.173f, -1.575f}, {1.378f, 1.173f, 0});
    QImage fish(4, 4, QImage::Format_RGBA8888);
    fish.fill(QColor(149, 139, 92));
    a.textures[QStringLiteral("couleurpoisson")] = fish;
    return a;
}

} // namespace scene::testing
