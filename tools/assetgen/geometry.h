// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parametric mesh construction for the model assets: bodies of revolution,
// prisms (extruded outlines), swept tubes, and the stored byte layout.
//
// Axes are the models' own: right-handed, X right, Y down, Z away. Every
// triangle is stored clockwise when seen from outside, i.e. the outward face
// normal is (c - a) x (b - a) for the triangle (a, b, c).
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
};
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalized(const Vec3& a)
{
    const double l = length(a);
    return l > 0 ? a * (1.0 / l) : Vec3{0, 0, 0};
}

struct Vec2 {
    double x = 0, y = 0;
};

struct Vertex {
    Vec3 p;
    Vec3 n;
    Vec2 uv;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t add(const Vertex& v);
    // Adds a triangle, ordered so that it is clockwise seen from the side its
    // vertices' normals point to. Degenerate triangles are dropped.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void append(const Mesh& other);
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// A frame for placing 2D or revolved shapes: origin and three unit axes.
struct Frame {
    Vec3 origin;
    Vec3 u{1, 0, 0};
    Vec3 v{0, 1, 0};
    Vec3 w{0, 0, 1}; // axis of revolution / extrusion
    Vec3 at(double a, double b, double c) const { return origin + u * a + v * b + w * c; }
};

// A profile point of a body of revolution: radius r at height h along the
// frame's w axis. crease = the surface has a sharp edge at this point.
struct ProfilePoint {
    double r;
    double h;
    bool crease = false;
};

// Revolves the profile about frame.w with `segments` sectors. The profile
// runs from one end of the body to the other along the outside; points with
// r == 0 are poles. Normals are taken from the profile's slope.
Mesh revolve(const Frame& frame, const std::vector<ProfilePoint>& profile, int segments, double uvScale = 1.0);

// Extrudes a simple polygon (frame u, v coordinates) along frame.w from w0
// to w1. Side normals are smooth across corners sharper than creaseDegrees,
// flat otherwise. Caps are flat and ear-clipped.
Mesh prism(const Frame& frame, std::vector<Vec2> outline, double w0, double w1, double creaseDegrees = 30.0,
           int depthSegments = 1);

// A straight four-sided bar whose outline p0 p1 p2 p3 (p0-p1 and p3-p2 the
// long sides) is extruded from w0 to w1, its long faces cut into `segments`.
Mesh bar(const Frame& frame, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double w0, double w1, int segments);

// Sweeps a rectangle (half sizes a across the path's normal, b along the
// path's binormal) along a planar polyline path with normals given; the
// four faces are flat across, smooth along the path, each cut into
// `columns` strips; the ends are capped.
Mesh sweepRectangle(const std::vector<Vec3>& path, const std::vector<Vec3>& pathNormal, const Vec3& binormal,
                    double a, double b, int columns);

// Ear-clipping triangulation of a simple polygon; returns index triples into
// the outline, counter-clockwise in the polygon's own plane.
std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& outline);

// Merges vertices that are identical in position, normal and texture
// coordinate.
void weld(Mesh& mesh);

// Brings the mesh to exactly `vertexCount` vertices and `triangleCount`
// triangles without changing its surface: largest triangles are split at
// their centroid (+1 vertex, +2 triangles), one edge split if needed for
// parity (+1, +1), and texture seams are opened (+1 vertex). Returns false
// if the mesh already has more of either, or too few vertices are left.
bool fitCounts(Mesh& mesh, std::size_t vertexCount, std::size_t triangleCount);

struct Extents {
    Vec3 min, max;
};
Extents extents(const Mesh& mesh);

// The stored model block: u16 mesh count (1), i32 vertex count, 56-byte
// vertices, i32 index count, u32 indices, little-endian.
std::string encodeModelBlock(const Mesh& mesh);

} // namespace assetgen
