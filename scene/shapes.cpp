// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/shapes.h"

#include <cmath>
#include <numbers>

namespace scene {

namespace {

// Builds the two meshes by sampling angles around Y and joining neighbouring samples into indexed
// triangles. Each part pushes its vertices first and then works out indices from the push order,
// so the two must change together. quad() splits four corners along the a-c diagonal and relies on
// its caller for the winding. Negative Y is the top throughout.
MeshVertex vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    return MeshVertex{{x, y, z}, {nx, ny, nz}, {u, v}};
}

// Triangles run clockwise seen from outside, as in the models.
void quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

} // namespace

Mesh cylinderMesh()
{
    constexpr int sides = 12;
    Mesh m;
    const float pi = std::numbers::pi_v<float>;
    // Side: two rings with radial normals (seam vertex repeated).
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * pi * float(i) / sides;
        const float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back(vertex(0.5f * c, -0.5f, 0.5f * s, c, 0, s, float(i) / sides, 0));
        m.vertices.push_back(vertex(0.5f * c, 0.5f, 0.5f * s, c, 0, s, float(i) / sides, 1));
    }
    for (std::uint32_t i = 0; i < sides; ++i) {
        // Each angle pushed a top and then a bottom vertex, so top indices are even and bottom
        // ones odd. Side 11 uses 22 to 25, where 24 and 25 are the repeated seam.
        const std::uint32_t t0 = 2 * i, b0 = 2 * i + 1, t1 = 2 * i + 2, b1 = 2 * i + 3;
        quad(m, t0, t1, b1, b0);
    }
    // Caps: a centre and a ring each, normals along -Y (top) and +Y (bottom).
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? -0.5f : 0.5f;
        const float ny = cap == 0 ? -1.0f : 1.0f;
        // Cap indices count from this centre: 26 for the top, and 40 for the bottom after 1 + 13
        // more vertices.
        const auto centre = std::uint32_t(m.vertices.size());
        m.vertices.push_back(vertex(0, y, 0, 0, ny, 0, 0.5f, 0.5f));
        for (int i = 0; i <= sides; ++i) {
            const float a = 2 * pi * float(i) / sides;
            m.vertices.push_back(vertex(0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, ny, 0,
                                        0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
        }
        for (std::uint32_t i = 0; i < sides; ++i) {
            // The caps face opposite ways, so the ring order is swapped to keep both clockwise
            // from outside.
            if (cap == 0)
                m.indices.insert(m.indices.end(), {centre, centre + 2 + i, centre + 1 + i});
            else
                m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        }
    }
    return m;
}

Mesh sphereMesh()
{
    constexpr int around = 16, rings = 12;
    Mesh m;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float phi = pi * float(r) / rings; // 0 at -Y (top), pi at +Y
        const float y = -std::cos(phi), rr = std::sin(phi);
        for (int i = 0; i <= around; ++i) {
            const float a = 2 * pi * float(i) / around;
            const float x = rr * std::cos(a), z = rr * std::sin(a);
            m.vertices.push_back(vertex(0.5f * x, 0.5f * y, 0.5f * z, x, y, z, float(i) / around, float(r) / rings));
        }
    }
    // 17 vertices a row, because the seam column is stored twice.
    const std::uint32_t row = around + 1;
    for (std::uint32_t r = 0; r < rings; ++r)
        for (std::uint32_t i = 0; i < around; ++i) {
            // A pole row shares one position, so one triangle of each quad there has practically
            // no area.
            const std::uint32_t a = r * row + i, b = a + 1, c = a + row + 1, d = a + row;
            quad(m, a, b, c, d);
        }
    return m;
}

} // namespace scene
