// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numbers>
#include <queue>
#include <stdexcept>
#include <tuple>

namespace assetgen {

namespace {

// Builds triangle meshes from revolved profiles, extruded outlines and swept rectangles, then
// tidies, resizes and serialises them. The shape builders first create vertices with their
// intended outward normals, then hand corner indices to Mesh::quad and Mesh::triangle, which
// settle the winding from those normals. weld merges equal vertices, and fitCounts adds vertices
// and triangles until exact totals are met. weld has to run before fitCounts, because the seam
// twins made there are exact copies that a later weld would merge again. encodeModelBlock turns
// the finished mesh into bytes.
constexpr double kPi = std::numbers::pi;

double triangleArea(const Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return 0.5 * length(cross(m.vertices[b].p - m.vertices[a].p, m.vertices[c].p - m.vertices[a].p));
}

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) gives +1. Callers use the sign to decide which side of an edge is
// outside.
double signedArea(const std::vector<Vec2>& poly)
{
    double s = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[(i + 1) % poly.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5 * s;
}

} // namespace

std::uint32_t Mesh::add(const Vertex& v)
{
    vertices.push_back(v);
    return std::uint32_t(vertices.size() - 1);
}

// Takes the corners in either order. The vertex normals must already be set, since their sum
// decides which way the triangle faces.
void Mesh::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const Vec3 pa = vertices[a].p, pb = vertices[b].p, pc = vertices[c].p;
    const Vec3 face = cross(pc - pa, pb - pa); // outward when clockwise
    // The cross product is twice the area, so slivers and triangles with a repeated corner vanish
    // here. revolve relies on this when two neighbouring profile points both lie on the axis. As a
    // result, a builder can yield fewer triangles than its loops suggest.
    if (length(face) < 1e-12) return;
    const Vec3 n = vertices[a].n + vertices[b].n + vertices[c].n;
    // The face vector points against the summed normals, so swapping two corners turns the
    // triangle over.
    if (dot(face, n) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// The corners must run around the perimeter, because the split follows the diagonal a-c. Each half
// is oriented and tested for zero area separately, so a quad with one collapsed edge still leaves
// one triangle.
void Mesh::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    triangle(a, b, c);
    triangle(a, c, d);
}

void Mesh::append(const Mesh& other)
{
    // Taken before the insert, since the other mesh's indices must be shifted by the old vertex
    // count.
    const auto base = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (auto i : other.indices) indices.push_back(base + i);
}

// Turns the profile about f.w, placing a ring of vertices at each profile point and joining
// neighbouring rings with quads. Consecutive profile points must differ, because the segment
// length is used as a divisor.
Mesh revolve(const Frame& f, const std::vector<ProfilePoint>& profile, int segments, double uvScale)
{
    const std::size_t n = profile.size();
    if (n < 2) throw std::invalid_argument("profile needs two points");
    // Orientation of the region enclosed by the profile and the axis.
    std::vector<Vec2> closed;
    for (const auto& q : profile) closed.push_back({q.r, q.h});
    // Closing the outline along the axis gives it an area whose sign tells on which side the solid
    // lies, so the profile may run up or down. For the wall (1,0) to (1,2) the area is +2, side is
    // 1 and the segment normal is (1,0), away from the axis.
    closed.push_back({0, profile[n - 1].h});
    closed.push_back({0, profile[0].h});
    const double area = signedArea(closed);
    const double side = area > 0 ? 1.0 : -1.0;

    auto segNormal = [&](std::size_t i) { // of the segment i -> i+1, as (r, h)
        const double dr = profile[i + 1].r - profile[i].r, dh = profile[i + 1].h - profile[i].h;
        const double l = std::hypot(dr, dh);
        return Vec2{side * dh / l, -side * dr / l};
    };
    // Distance travelled along the profile, so that the texture is not stretched where points are
    // unevenly spaced.
    std::vector<double> arc(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        arc[i] = arc[i - 1] + std::hypot(profile[i].r - profile[i - 1].r, profile[i].h - profile[i - 1].h);

    Mesh m;
    auto ring = [&](std::size_t i, Vec2 nrm) {
        std::vector<std::uint32_t> idx;
        // Runs to segments inclusive: the last vertex lies where the first does but carries u =
        // uvScale instead of 0. Without it the final quad would squeeze the whole texture
        // backwards into one segment.
        for (int j = 0; j <= segments; ++j) {
            const double th = 2 * kPi * j / segments;
            const Vec3 radial = f.u * std::cos(th) + f.v * std::sin(th);
            Vertex v;
            v.p = f.origin + f.w * profile[i].h + radial * profile[i].r;
            v.n = normalized(radial * nrm.x + f.w * nrm.y);
            v.uv = {uvScale * j / segments, uvScale * arc[i] * 0.25};
            idx.push_back(m.add(v));
        }
        return idx;
    };
    // A point on the axis needs just one vertex. Its index is repeated segments + 1 times so that
    // the joining loop can index it like a ring. The normal lies along the axis, pointing up or
    // down by the sign of the segment normal's h part.
    auto pole = [&](std::size_t i, Vec2 nrm) {
        Vertex v;
        v.p = f.origin + f.w * profile[i].h;
        v.n = f.w * (nrm.y >= 0 ? 1.0 : -1.0);
        v.uv = {uvScale * 0.5, uvScale * arc[i] * 0.25};
        return std::vector<std::uint32_t>(std::size_t(segments) + 1, m.add(v));
    };

    std::vector<std::uint32_t> prevOut;
    bool prevPole = false;
    for (std::size_t i = 0; i < n; ++i) {
        const bool isPole = profile[i].r <= 1e-12;
        const bool hasIn = i > 0, hasOut = i + 1 < n;
        // The end points have one neighbouring segment, so they borrow its normal for the side
        // that is missing.
        Vec2 nIn = hasIn ? segNormal(i - 1) : segNormal(i);
        Vec2 nOut = hasOut ? segNormal(i) : segNormal(i - 1);
        // "in" closes the segment that arrives at this point and "out" starts the one that leaves.
        // A crease gets two rings at the same position with different normals, which keeps the
        // edge sharp; a smooth point shares one ring.
        std::vector<std::uint32_t> in, out;
        if (isPole) {
            in = out = pole(i, hasIn ? nIn : nOut);
        } else if (profile[i].crease || !hasIn || !hasOut) {
            in = ring(i, nIn);
            out = (hasIn && hasOut) ? ring(i, nOut) : in;
        } else {
            // Averaging two unit normals and rescaling gives the bisector: (1,0) and (0,1) become
            // about (0.707, 0.707).
            const Vec2 avg{nIn.x + nOut.x, nIn.y + nOut.y};
            const double l = std::hypot(avg.x, avg.y);
            in = out = ring(i, {avg.x / l, avg.y / l});
        }
        if (hasIn) {
            for (int j = 0; j < segments; ++j) {
                // Next to a pole the quad shrinks to a triangle, as one of its edges has no
                // length.
                if (prevPole)
                    m.triangle(prevOut[j], in[j], in[j + 1]);
                else if (isPole)
                    m.triangle(prevOut[j], prevOut[j + 1], in[j]);
                else
                    m.quad(prevOut[j], prevOut[j + 1], in[j + 1], in[j]);
            }
        }
        prevOut = out;
        prevPole = isPole;
    }
    return m;
}

// Ear clipping: cuts off one convex corner at a time until three points remain, so n points give n
// - 2 triangles. The outline needs at least three points. The returned numbers refer to the
// outline as passed in, even when the working order is reversed.
std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& outline)
{
    std::vector<int> idx(outline.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    // The convexity and containment tests below assume counter-clockwise order.
    if (signedArea(outline) < 0) std::reverse(idx.begin(), idx.end());
    auto crossz = [&](int a, int b, int c) {
        const Vec2 &p = outline[a], &q = outline[b], &r = outline[c];
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    auto inside = [&](int p, int a, int b, int c) {
        // Points on the border count as inside, so a corner is not cut while another outline point
        // touches the candidate triangle.
        return crossz(a, b, p) >= 0 && crossz(b, c, p) >= 0 && crossz(c, a, p) >= 0;
    };
    std::vector<std::array<int, 3>> tris;
    while (idx.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size() && !clipped; ++i) {
            const int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // Reflex and straight corners cannot be ears. In a counter-clockwise square the first
            // ear is (3, 0, 1), which leaves 1, 2, 3 as the last triangle.
            if (crossz(a, b, c) <= 1e-12) continue;
            bool ear = true;
            for (int p : idx)
                if (p != a && p != b && p != c && inside(p, a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + long(i));
            clipped = true;
        }
        // A full pass without an ear would repeat forever, so the outline is rejected, as can
        // happen when it crosses itself.
        if (!clipped) throw std::runtime_error("outline cannot be triangulated");
    }
    tris.push_back({idx[0], idx[1], idx[2]});
    return tris;
}

// Extrudes the outline from w0 to w1, which may be given in either order. Caps and sides have
// separate vertices, because their normals differ at the shared rim.
Mesh prism(const Frame& f, std::vector<Vec2> outline, double w0, double w1, double creaseDegrees, int depthSegments)
{
    // With counter-clockwise order, (dy, -dx) points out of the outline for every edge below.
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const std::size_t n = outline.size();
    const double capSign = w1 > w0 ? 1.0 : -1.0;
    Mesh m;
    // Caps.
    const auto tris = triangulate(outline);
    for (int cap = 0; cap < 2; ++cap) {
        const double w = cap ? w1 : w0;
        const Vec3 nrm = f.w * (cap ? capSign : -capSign);
        std::vector<std::uint32_t> idx;
        for (const auto& p : outline) idx.push_back(m.add({f.at(p.x, p.y, w), nrm, {p.x * 0.25, p.y * 0.25}}));
        for (const auto& t : tris) m.triangle(idx[t[0]], idx[t[1]], idx[t[2]]);
    }
    // Sides.
    std::vector<Vec2> en(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        en[i] = {dy / l, -dx / l};
    }
    const double cosCrease = std::cos(creaseDegrees * kPi / 180.0);
    // Compares the normals of the two edges meeting at a corner. If they differ by more than the
    // crease angle, the edge keeps its own flat normal; otherwise both edges get the shared
    // average. With 60 degrees the limit is 0.5, so an octagon's corner (about 0.707) is smoothed
    // and a square's (0) stays sharp. The corner may equal n, which wraps to the first.
    auto cornerNormal = [&](std::size_t corner, std::size_t edge) {
        const Vec2 a = en[(corner + n - 1) % n], b = en[corner % n];
        if (a.x * b.x + a.y * b.y < cosCrease) return en[edge];
        const double l = std::hypot(a.x + b.x, a.y + b.y);
        return Vec2{(a.x + b.x) / l, (a.y + b.y) / l};
    };
    // Running perimeter length for the texture. At a smooth corner the end of one strip matches
    // the start of the next, so weld can join them, except at the first corner, where u jumps from
    // the full perimeter back to 0.
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        const Vec2 na = cornerNormal(i, i), nb = cornerNormal(i + 1, i);
        std::vector<std::uint32_t> ra, rb;
        for (int k = 0; k <= depthSegments; ++k) {
            const double w = w0 + (w1 - w0) * k / depthSegments;
            ra.push_back(m.add({f.at(a.x, a.y, w), normalized(f.u * na.x + f.v * na.y), {s * 0.25, w * 0.25}}));
            rb.push_back(m.add({f.at(b.x, b.y, w), normalized(f.u * nb.x + f.v * nb.y), {(s + l) * 0.25, w * 0.25}}));
        }
        for (int k = 0; k < depthSegments; ++k) m.quad(ra[k], rb[k], rb[k + 1], ra[k + 1]);
        s += l;
    }
    return m;
}

// Extrudes a four-cornered outline whose sides p0-p1 and p3-p2 are divided into equal pieces. With
// 3 segments and no degenerate faces this gives 28 triangles, and with 1 the 12 of a plain box.
Mesh bar(const Frame& f, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double w0, double w1, int segments)
{
    std::vector<Vec2> outline{p0, p1, p2, p3};
    // The corners are not reordered as in prism, because their positions decide which sides are
    // divided; the sign corrects the side normals instead.
    const double orient = signedArea(outline) > 0 ? 1.0 : -1.0;
    const double capSign = w1 > w0 ? 1.0 : -1.0;
    Mesh m;
    for (int cap = 0; cap < 2; ++cap) {
        const double w = cap ? w1 : w0;
        const Vec3 nrm = f.w * (cap ? capSign : -capSign);
        std::vector<std::uint32_t> ra, rb;
        for (int k = 0; k <= segments; ++k) {
            // Both rows run from the p0-p3 end to the p1-p2 end, so equal k faces equal k across
            // the cap.
            const Vec2 a = lerp(p0, p1, double(k) / segments), b = lerp(p3, p2, double(k) / segments);
            ra.push_back(m.add({f.at(a.x, a.y, w), nrm, {a.x * 0.25, a.y * 0.25}}));
            rb.push_back(m.add({f.at(b.x, b.y, w), nrm, {b.x * 0.25, b.y * 0.25}}));
        }
        for (int k = 0; k < segments; ++k) m.quad(ra[k], ra[k + 1], rb[k + 1], rb[k]);
    }
    // Divisions per outline edge, matching the cap rows. If they differed, cap vertices would sit
    // in the middle of undivided side edges and could show cracks.
    const int cuts[4] = {segments, 1, segments, 1};
    for (int e = 0; e < 4; ++e) {
        const Vec2 a = outline[e], b = outline[(e + 1) % 4];
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        const Vec3 nrm = normalized(f.u * (orient * dy / l) + f.v * (-orient * dx / l));
        std::vector<std::uint32_t> r0, r1;
        for (int k = 0; k <= cuts[e]; ++k) {
            const Vec2 p = lerp(a, b, double(k) / cuts[e]);
            r0.push_back(m.add({f.at(p.x, p.y, w0), nrm, {l * k / cuts[e] * 0.25, w0 * 0.25}}));
            r1.push_back(m.add({f.at(p.x, p.y, w1), nrm, {l * k / cuts[e] * 0.25, w1 * 0.25}}));
        }
        for (int k = 0; k < cuts[e]; ++k) m.quad(r0[k], r0[k + 1], r1[k + 1], r1[k]);
    }
    return m;
}

// Carries a rectangle along the path, reaching a to either side along the path normal and b along
// the binormal, so its full size is 2a by 2b. The path needs at least two points and one normal
// per point; the binormal is the same throughout.
Mesh sweepRectangle(const std::vector<Vec3>& path, const std::vector<Vec3>& pathNormal, const Vec3& binormal,
                    double a, double b, int columns)
{
    Mesh m;
    const std::size_t n = path.size();
    std::vector<double> arc(n, 0.0);
    for (std::size_t i = 1; i < n; ++i) arc[i] = arc[i - 1] + length(path[i] - path[i - 1]);
    // Faces: (sign along normal, sign along binormal) at the two edges.
    struct Face {
        double na0, nb0, na1, nb1; // corner offsets in units of a, b
        int normalAxis;            // 0: +-normal, 1: +-binormal
        double sign;
    };
    // The four faces go round the cross-section, each starting at the corner where the one before
    // ended. Corners are not shared, so the long edges stay sharp.
    const Face faces[4] = {{1, -1, 1, 1, 0, 1}, {1, 1, -1, 1, 1, 1}, {-1, 1, -1, -1, 0, -1}, {-1, -1, 1, -1, 1, -1}};
    for (const Face& fc : faces) {
        std::vector<std::vector<std::uint32_t>> rows;
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<std::uint32_t> row;
            const Vec3 nrm = fc.normalAxis == 0 ? pathNormal[i] * fc.sign : binormal * fc.sign;
            for (int c = 0; c <= columns; ++c) {
                const double t = double(c) / columns;
                const double oa = (fc.na0 + (fc.na1 - fc.na0) * t) * a, ob = (fc.nb0 + (fc.nb1 - fc.nb0) * t) * b;
                row.push_back(m.add({path[i] + pathNormal[i] * oa + binormal * ob, nrm, {t, arc[i] * 0.25}}));
            }
            rows.push_back(row);
        }
        for (std::size_t i = 0; i + 1 < n; ++i)
            for (int c = 0; c < columns; ++c) m.quad(rows[i][c], rows[i][c + 1], rows[i + 1][c + 1], rows[i + 1][c]);
    }
    for (int end = 0; end < 2; ++end) {
        const std::size_t i = end ? n - 1 : 0;
        // Points away from the path at both ends, so the caps face outwards.
        const Vec3 tangent = normalized(end ? path[n - 1] - path[n - 2] : path[0] - path[1]);
        std::vector<std::vector<std::uint32_t>> grid;
        // The grid uses the same column count as the long faces, so the vertices along the rim
        // coincide.
        for (int r = 0; r <= columns; ++r) {
            std::vector<std::uint32_t> row;
            for (int c = 0; c <= columns; ++c) {
                const double oa = (-1 + 2.0 * r / columns) * a, ob = (-1 + 2.0 * c / columns) * b;
                row.push_back(m.add({path[i] + pathNormal[i] * oa + binormal * ob, tangent,
                                     {double(r) / columns, double(c) / columns}}));
            }
            grid.push_back(row);
        }
        for (int r = 0; r < columns; ++r)
            for (int c = 0; c < columns; ++c) m.quad(grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c]);
    }
    return m;
}

// Merges vertices whose position, normal and texture coordinates are all equal once rounded to
// float, keeping the first of each in its original order. Creases and texture seams differ in at
// least one of these and survive. The number of triangles does not change.
void weld(Mesh& mesh)
{
    using Key = std::array<float, 8>;
    std::map<Key, std::uint32_t> seen;
    std::vector<Vertex> out;
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        const Key k{float(v.p.x), float(v.p.y), float(v.p.z), float(v.n.x),
                    float(v.n.y), float(v.n.z), float(v.uv.x), float(v.uv.y)};
        auto [it, inserted] = seen.emplace(k, std::uint32_t(out.size()));
        if (inserted) out.push_back(v);
        remap[i] = it->second;
    }
    for (auto& i : mesh.indices) i = remap[i];
    mesh.vertices = std::move(out);
}

// Grows the mesh to exact totals without moving existing vertices. A centroid split adds one
// vertex and two triangles, an edge split one of each, and a seam one vertex alone. Being short of
// 10 vertices and 5 triangles means 2 centroid splits, 1 edge split and 7 seams. It cannot remove
// anything, so excess counts return false at once. A false from the later steps leaves the mesh
// partly changed.
bool fitCounts(Mesh& mesh, std::size_t vertexCount, std::size_t triangleCount)
{
    const std::size_t v0 = mesh.vertices.size(), t0 = mesh.triangleCount();
    if (v0 > vertexCount || t0 > triangleCount) return false;
    const std::size_t dv = vertexCount - v0, dt = triangleCount - t0;
    const std::size_t centroidSplits = dt / 2, edgeSplits = dt % 2;
    if (centroidSplits + edgeSplits > dv) return false;
    const std::size_t seams = dv - centroidSplits - edgeSplits;

    auto midVertex = [&](std::initializer_list<std::uint32_t> ids) {
        Vertex v;
        const double k = 1.0 / double(ids.size());
        for (auto i : ids) {
            v.p = v.p + mesh.vertices[i].p * k;
            v.n = v.n + mesh.vertices[i].n;
            v.uv = {v.uv.x + mesh.vertices[i].uv.x * k, v.uv.y + mesh.vertices[i].uv.y * k};
        }
        v.n = normalized(v.n);
        return mesh.add(v);
    };

    // Centroid splits, always of the largest triangle left (ties by index).
    using Item = std::pair<double, std::size_t>;
    // Breaking ties by the lower index makes the choice of triangle repeatable.
    auto cmp = [](const Item& a, const Item& b) { return a.first < b.first || (a.first == b.first && a.second > b.second); };
    std::priority_queue<Item, std::vector<Item>, decltype(cmp)> heap(cmp);
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t)
        heap.push({triangleArea(mesh, mesh.indices[3 * t], mesh.indices[3 * t + 1], mesh.indices[3 * t + 2]), t});
    for (std::size_t s = 0; s < centroidSplits; ++s) {
        const std::size_t t = heap.top().second;
        heap.pop();
        const std::uint32_t a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1], c = mesh.indices[3 * t + 2];
        const std::uint32_t m = midVertex({a, b, c});
        // The old slot is reused and two triangles are appended, all in the parent's winding.
        // Indices are written directly, since Mesh::triangle could drop a sliver and spoil the
        // count.
        mesh.indices[3 * t + 2] = m; // (a, b, m)
        const std::size_t t1 = mesh.triangleCount();
        mesh.indices.insert(mesh.indices.end(), {b, c, m, c, a, m});
        // The popped entry is replaced by the three new areas, so the heap holds one current entry
        // per triangle.
        for (std::size_t k : {t, t1, t1 + 1})
            heap.push({triangleArea(mesh, mesh.indices[3 * k], mesh.indices[3 * k + 1], mesh.indices[3 * k + 2]), k});
    }

    if (edgeSplits) {
        // Split an edge that no other triangle shares by index: a crease or an
        // open border, so no neighbour needs the new vertex.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edgeUse;
        auto key = [](std::uint32_t a, std::uint32_t b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t)
            for (int e = 0; e < 3; ++e) ++edgeUse[key(mesh.indices[3 * t + e], mesh.indices[3 * t + (e + 1) % 3])];
        bool done = false;
        for (std::size_t t = 0; t < mesh.triangleCount() && !done; ++t)
            for (int e = 0; e < 3 && !done; ++e) {
                const std::uint32_t a = mesh.indices[3 * t + e], b = mesh.indices[3 * t + (e + 1) % 3],
                                    c = mesh.indices[3 * t + (e + 2) % 3];
                // Fails for every edge of a mesh that is closed by index, in which case the
                // function gives up below.
                if (edgeUse[key(a, b)] != 1) continue;
                const std::uint32_t m = midVertex({a, b});
                mesh.indices[3 * t + 0] = a;
                mesh.indices[3 * t + 1] = m;
                mesh.indices[3 * t + 2] = c;
                mesh.indices.insert(mesh.indices.end(), {m, b, c});
                done = true;
            }
        if (!done) return false;
    }

    // Texture seams: a vertex shared by several triangles gets a twin that
    // takes over one of them. Spread over the mesh.
    std::vector<std::vector<std::size_t>> corners(mesh.vertices.size());
    for (std::size_t k = 0; k < mesh.indices.size(); ++k) corners[mesh.indices[k]].push_back(k);
    std::vector<std::uint32_t> candidates;
    for (std::size_t v = 0; v < corners.size(); ++v)
        if (corners[v].size() >= 2) candidates.push_back(std::uint32_t(v));
    // Each candidate gives up one corner at most, so it keeps another and no vertex ends up
    // unused.
    if (seams > 0 && candidates.size() < seams) return false;
    for (std::size_t s = 0; s < seams; ++s) {
        // Even stepping: 10 candidates and 4 seams pick entries 0, 2, 5 and 7. As seams do not
        // exceed the candidates, no entry is picked twice.
        const std::uint32_t v = candidates[s * candidates.size() / seams];
        const std::uint32_t twin = mesh.add(mesh.vertices[v]);
        mesh.indices[corners[v].back()] = twin;
    }
    return mesh.vertices.size() == vertexCount && mesh.triangleCount() == triangleCount;
}

Extents extents(const Mesh& mesh)
{
    // Starts inside out so that the first vertex replaces both bounds. An empty mesh returns these
    // values, with min above max.
    Extents e{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
    for (const auto& v : mesh.vertices) {
        e.min = {std::min(e.min.x, v.p.x), std::min(e.min.y, v.p.y), std::min(e.min.z, v.p.z)};
        e.max = {std::max(e.max.x, v.p.x), std::max(e.max.y, v.p.y), std::max(e.max.z, v.p.z)};
    }
    return e;
}

// Layout: two lead bytes, the vertex count, 14 floats per vertex, the index count (three per
// triangle), then the indices. One triangle with three vertices takes 2 + 4 + 168 + 4 + 12 = 190
// bytes.
std::string encodeModelBlock(const Mesh& mesh)
{
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        // Lowest byte first whatever the host's byte order; floats take the same route through
        // their bit pattern.
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto f32 = [&](double d) {
        const float f = float(d);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    };
    out.push_back(1);
    out.push_back(0);
    u32(std::uint32_t(mesh.vertices.size()));
    for (const auto& v : mesh.vertices) {
        f32(v.p.x), f32(v.p.y), f32(v.p.z);
        const Vec3 n = normalized(v.n);
        f32(n.x), f32(n.y), f32(n.z);
        f32(v.uv.x), f32(v.uv.y);
        // These zeros must stay, as they keep each vertex record at 56 bytes.
        for (int i = 0; i < 6; ++i) f32(0.0); // binormal, tangent: not used
    }
    u32(std::uint32_t(mesh.indices.size()));
    for (auto i : mesh.indices) u32(i);
    return out;
}

} // namespace assetgen
