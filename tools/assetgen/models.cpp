// SPDX-License-Identifier: GPL-3.0-or-later
#include "models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Tries every detail setting (a, b) in the given ranges and keeps the one
// that needs the fewest extra vertices and triangles to reach the stored
// counts; then reaches them.
Mesh fitted(const std::function<Mesh(int, int)>& build, int aLo, int aHi, int bLo, int bHi, std::size_t vertices,
            std::size_t triangles, const char* name)
{
    std::size_t bestCost = std::numeric_limits<std::size_t>::max();
    int bestA = -1, bestB = -1;
    for (int a = aLo; a <= aHi; ++a)
        for (int b = bLo; b <= bHi; ++b) {
            Mesh m = build(a, b);
            const std::size_t v = m.vertices.size(), t = m.triangleCount();
            if (v > vertices || t > triangles) continue;
            const std::size_t dv = vertices - v, dt = triangles - t;
            if ((dt + 1) / 2 > dv) continue;
            if (dv + dt < bestCost) bestCost = dv + dt, bestA = a, bestB = b;
        }
    if (bestA < 0) throw std::runtime_error(std::string("no detail setting fits the counts of ") + name);
    Mesh m = build(bestA, bestB);
    std::printf("%-16s detail (%d, %d): %zu vertices, %zu triangles before fitting\n", name, bestA, bestB,
                m.vertices.size(), m.triangleCount());
    if (!fitCounts(m, vertices, triangles)) throw std::runtime_error(std::string("cannot fit counts of ") + name);
    return m;
}

Frame frameOf(Vec3 origin, Vec3 u, Vec3 v) { return {origin, u, v, cross(u, v)}; }

// ---------------------------------------------------------------- hull
Mesh buildSousmarin(int segments, int samples)
{
    const double stern = -7.874, bow = 7.874, widestAt = 2.2, widest = 2.46, tail = 0.35;
    std::vector<ProfilePoint> hull{{0, stern}, {tail, stern, true}};
    const int sternSamples = samples, bowSamples = samples * 2 / 3;
    for (int k = 1; k <= sternSamples; ++k) {
        const double t = 1.0 - double(k) / sternSamples; // 1 at the stern, 0 at the widest ring
        hull.push_back({tail + (widest - tail) * std::pow(1 - t * t, 0.66), widestAt - t * (widestAt - stern)});
    }
    for (int k = 1; k <= bowSamples; ++k) {
        const double s = std::sin(0.5 * kPi * k / bowSamples);
        const double r = k == bowSamples ? 0.0 : widest * std::pow(1 - std::pow(s, 2.3), 1 / 2.3);
        hull.push_back({r, widestAt + s * (bow - widestAt)});
    }
    // Revolve about Y: u = Z, v = X so that u x v = Y.
    Mesh m = revolve(frameOf({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), hull, segments);

    // Conning tower on the -Z side: a rounded footprint in X-Y, flat top.
    std::vector<Vec2> tower;
    const int towerPoints = segments;
    for (int k = 0; k < towerPoints; ++k) {
        const double a = 2 * kPi * k / towerPoints;
        const double c = std::cos(a), s = std::sin(a);
        const double p = 2.5;
        const double x = 0.88 * std::copysign(std::pow(std::abs(c), 2 / p), c);
        double y = 1.6 * std::copysign(std::pow(std::abs(s), 2 / p), s);
        const double taper = y < 0 ? 1.0 + 0.25 * y / 1.6 : 1.0; // narrower toward the stern
        tower.push_back({x * taper, 1.0 + y});
    }
    m.append(prism(frameOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), tower, -1.9, -3.543, 30.0, 2));
    // Diving planes on the tower.
    m.append(prism(frameOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), {{-1.55, 1.7}, {1.55, 1.7}, {1.55, 2.25}, {-1.55, 2.35}},
                   -2.86, -2.94));
    // Four tail fins in a cross.
    const Vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (const Vec3& d : dirs)
        m.append(prism(frameOf({0, 0, 0}, d, {0, 1, 0}), {{0.3, -7.874}, {2.559, -7.874}, {2.559, -7.0}, {0.4, -4.9}},
                       -0.07, 0.07));
    weld(m);
    return m;
}

// ---------------------------------------------------------------- propeller
Mesh buildHelice(int sectionPoints, int stations)
{
    const double R = 3.15, r0 = 0.45;
    // Hub along Z, from the shaft's end in the stern to a domed cap.
    std::vector<ProfilePoint> hub{{0, -2.559}, {0.3, -2.559, true}, {0.3, -1.25}};
    for (int k = 1; k <= 6; ++k) {
        const double t = double(k) / 6;
        hub.push_back({0.3 + 0.4 * (3 * t * t - 2 * t * t * t), -1.25 + 0.5 * t});
    }
    hub.back().crease = false;
    hub.push_back({0.7, 0.4});
    for (int k = 1; k <= 8; ++k) {
        const double phi = 0.5 * kPi * k / 8;
        hub.push_back({k == 8 ? 0.0 : 0.7 * std::cos(phi), 0.4 + 0.191 * std::sin(phi)});
    }
    Mesh m = revolve(frameOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), hub, 2 * sectionPoints);

    // Four broad twisted blades of elliptic section. Each section's chord
    // spans a width across the turn that grows from the root and closes at
    // the tip, and a depth along the shaft that keeps nearly the blades' full
    // depth (+-0.57) out to the outer part of the blade before it closes too,
    // so that the outer blade stands steeper than the root.
    const double bladeDepth = 0.57;
    for (int blade = 0; blade < 4; ++blade) {
        const double th = blade * kPi / 2;
        const Vec3 radial{std::cos(th), std::sin(th), 0}, tang{-std::sin(th), std::cos(th), 0}, axis{0, 0, 1};
        auto point = [&](double r, double s) {
            const double u = std::clamp((r - r0) / (R - r0), 0.0, 1.0);
            const double across = std::sqrt(1 - u * u) * (0.5 + 0.7 * u) * std::cos(std::atan(1.2 / r));
            const double along = bladeDepth * std::pow(1 - std::pow(u, 10), 0.3);
            const double half = std::max(std::hypot(across, along), 1e-9);
            const double thick = 0.14 * (1 - 0.6 * u);
            const Vec3 cd = tang * (across / half) + axis * (along / half);
            const Vec3 nd = tang * (-along / half) + axis * (across / half);
            return radial * r + cd * (half * std::cos(s)) + nd * (0.5 * thick * std::sin(s));
        };
        std::vector<std::vector<std::uint32_t>> rows;
        for (int i = 0; i < stations; ++i) {
            const double u = 1 - std::pow(1 - double(i) / stations, 1.5); // denser toward the tip
            const double r = r0 + (R - r0) * u;
            std::vector<std::uint32_t> row;
            for (int j = 0; j <= sectionPoints; ++j) {
                const double s = 2 * kPi * j / sectionPoints;
                const double e = 1e-4;
                const Vec3 p = point(r, s);
                const Vec3 ds = point(r, s + e) - point(r, s - e);
                const Vec3 dr = point(r + e, s) - point(r - e, s);
                Vec3 n = normalized(cross(ds, dr));
                if (dot(n, p - radial * r) < 0) n = -n;
                row.push_back(m.add({p, n, {double(j) / sectionPoints, u}}));
            }
            rows.push_back(row);
        }
        const std::uint32_t tip = m.add({radial * R, radial, {0.5, 1.0}});
        for (int i = 0; i + 1 < stations; ++i)
            for (int j = 0; j < sectionPoints; ++j)
                m.quad(rows[i][j], rows[i][j + 1], rows[i + 1][j + 1], rows[i + 1][j]);
        for (int j = 0; j < sectionPoints; ++j) m.triangle(rows.back()[j], rows.back()[j + 1], tip);
    }
    weld(m);
    return m;
}

// ---------------------------------------------------------------- periscope
Mesh buildPeriscope(int columns, int stations)
{
    const double half = 0.785, bend = 1.3, legEnd = -13.386, armEnd = -7.874;
    const Vec3 c{-half - bend, -half - bend, 0};
    const int arcStations = std::max(3, stations / 4);
    const double legLen = (-half - bend) - legEnd, armLen = (-half - bend) - armEnd;
    const int rest = std::max(2, stations - arcStations);
    const int legStations = std::max(1, int(std::lround(rest * legLen / (legLen + armLen))));
    const int armStations = std::max(1, rest - legStations);
    std::vector<Vec3> path, normal;
    for (int k = 0; k < legStations; ++k) {
        path.push_back({-half, legEnd + legLen * k / legStations, 0});
        normal.push_back({1, 0, 0});
    }
    for (int k = 0; k <= arcStations; ++k) {
        const double a = 0.5 * kPi * k / arcStations;
        path.push_back(c + Vec3{std::cos(a), std::sin(a), 0} * bend);
        normal.push_back({std::cos(a), std::sin(a), 0});
    }
    for (int k = 1; k <= armStations; ++k) {
        path.push_back({-half - bend - armLen * k / armStations, -half, 0});
        normal.push_back({0, 1, 0});
    }
    Mesh m = sweepRectangle(path, normal, {0, 0, 1}, half, 0.787, columns);
    weld(m);
    return m;
}

// ---------------------------------------------------------------- fish
const FishLetters kLetters{"SERVO", 0.40, -0.70, 1.0, 1.5, 0.25, 0.28};

// One block letter as bars in its own box (gx right, gy down), each bar an
// outline of four corners.
std::vector<std::array<Vec2, 4>> letterBars(char letter, double w, double h, double s)
{
    auto rect = [](double x0, double y0, double x1, double y1) {
        return std::array<Vec2, 4>{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
    };
    const double m0 = h / 2 - s / 2, m1 = h / 2 + s / 2;
    switch (letter) {
    case 'S':
        return {rect(0, 0, w, s), rect(0, 0, s, m1), rect(0, m0, w, m1), rect(w - s, m0, w, h), rect(0, h - s, w, h)};
    case 'E':
        return {rect(0, 0, s, h), rect(0, 0, w, s), rect(0, m0, 0.8 * w, m1), rect(0, h - s, w, h)};
    case 'R':
        return {rect(0, 0, s, h), rect(0, 0, w, s), rect(w - s, 0, w, m1), rect(0, m0, w, m1),
                {Vec2{0.3 * w, m1}, Vec2{0.3 * w + 1.2 * s, m1}, Vec2{w, h}, Vec2{w - 1.2 * s, h}}};
    case 'V':
        return {{Vec2{0, 0}, Vec2{1.1 * s, 0}, Vec2{w / 2 + 0.55 * s, h}, Vec2{w / 2 - 0.55 * s, h}},
                {Vec2{w - 1.1 * s, 0}, Vec2{w, 0}, Vec2{w / 2 + 0.55 * s, h}, Vec2{w / 2 - 0.55 * s, h}}};
    case 'O':
        return {rect(0, 0, s, h), rect(w - s, 0, w, h), rect(0, 0, w, s), rect(0, h - s, w, h)};
    default:
        throw std::invalid_argument("no block letter for this character");
    }
}

Mesh buildPoisson(int step, int headPoints)
{
    // The fish lies in X-Z; thickness along Y. A frame with u = X, v = Z has
    // w = X x Z = -Y.
    const Frame plane = frameOf({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    const double letterHalf = 0.197, endHalf = 0.08, eyeHalf = 0.11;
    Mesh m;
    // Head: an egg-shaped disc, widest behind its rounded snout.
    std::vector<Vec2> head;
    const double hx = -0.55, hz = 0.075, rx = 1.045, rz = 0.86;
    for (int k = 0; k < 2 * headPoints; ++k) {
        const double a = kPi * k / headPoints;
        head.push_back({hx + rx * std::cos(a), hz + rz * std::sin(a) * (1 - 0.12 * std::cos(a))});
    }
    // Leftmost point exactly at the snout.
    m.append(prism(plane, head, -endHalf, endHalf, 40.0));
    // Eye: a raised disc on both faces.
    std::vector<Vec2> eye;
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * kPi * k / 16;
        eye.push_back({-1.0 + 0.17 * std::cos(a), -0.25 + 0.17 * std::sin(a)});
    }
    m.append(prism(plane, eye, -eyeHalf, eyeHalf, 40.0));
    // Forked tail.
    const std::vector<Vec2> tailOutline{{6.3, -0.35}, {7.1, -0.62}, {8.068, -0.939}, {7.78, -0.35}, {7.45, 0.075},
                                        {7.78, 0.5},  {8.068, 1.090}, {7.1, 0.78},  {6.3, 0.45}};
    m.append(prism(plane, tailOutline, -endHalf, endHalf, 10.0));
    // Five block letters.
    const FishLetters& L = kLetters;
    const double segLen = 0.5 / step;
    for (std::size_t i = 0; i < L.text.size(); ++i) {
        const double x0 = L.left + double(i) * (L.width + L.gap);
        for (const auto& b : letterBars(L.text[i], L.width, L.height, L.stroke)) {
            Vec2 q[4];
            for (int k = 0; k < 4; ++k) q[k] = {x0 + b[k].x, L.top + b[k].y};
            // Long sides first.
            const double l01 = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y);
            const double l12 = std::hypot(q[2].x - q[1].x, q[2].y - q[1].y);
            if (l01 >= l12)
                m.append(bar(plane, q[0], q[1], q[2], q[3], -letterHalf, letterHalf,
                             std::max(1, int(std::lround(l01 / segLen)))));
            else
                m.append(bar(plane, q[1], q[2], q[3], q[0], -letterHalf, letterHalf,
                             std::max(1, int(std::lround(l12 / segLen)))));
        }
    }
    // Texture coordinates: one planar mapping over the X-Z plane.
    for (auto& v : m.vertices)
        v.uv = {-1.03 + (v.p.x + 1.595) / 9.663 * 4.11, -0.12 + (v.p.z + 0.939) / 2.029 * 2.25};
    weld(m);
    return m;
}

// ---------------------------------------------------------------- lamp support
Mesh buildSupport(int quarter, int halfArc)
{
    const int segments = 4 * quarter, arcPoints = 2 * halfArc;
    Mesh m;
    const Frame alongZ = frameOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // Turntable and peg.
    m.append(revolve(alongZ, {{0, 0.15}, {1.378, 0.15, true}, {1.378, 0.55, true}, {0, 0.55}}, segments));
    m.append(revolve(alongZ, {{0, 0.55}, {0.35, 0.55, true}, {0.35, 1.3, true}, {0.28, 1.417, true}, {0, 1.417}},
                     segments));
    // Cross bar joining the arms.
    m.append(prism(alongZ, {{-1.614, -0.6}, {1.614, -0.6}, {1.614, 0.6}, {-1.614, 0.6}}, 0.15, 0.45));
    // Two arms in Y-Z planes with rounded tops. Frame u = Y, v = Z, w = X.
    // Their inner faces clear the lamp housing held between them (radius
    // 1.173 at the lamp's scale, 1.41 here); its trunnion pins at Z = -1.44
    // pass through them.
    std::vector<Vec2> arm{{-0.6, 0.35}, {0.6, 0.35}};
    for (int k = 0; k <= arcPoints; ++k) {
        const double a = kPi * k / arcPoints;
        arm.push_back({0.6 * std::cos(a), -1.762 - 0.6 * std::sin(a)});
    }
    const Frame yz = frameOf({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
    m.append(prism(yz, arm, 1.43, 1.614, 40.0));
    m.append(prism(yz, arm, -1.614, -1.43, 40.0));
    weld(m);
    return m;
}

// ---------------------------------------------------------------- lamp head
Mesh buildLampe(int segments, int samples)
{
    std::vector<ProfilePoint> housing{{0, -1.575}};
    for (int k = 1; k <= samples; ++k) {
        const double phi = 0.5 * kPi * k / samples;
        housing.push_back({1.173 * std::sin(phi), -0.7 - 0.875 * std::cos(phi)});
    }
    housing.back().crease = true;
    const int barrel = std::max(2, samples / 3);
    for (int k = 1; k <= barrel; ++k) housing.push_back({1.173, -0.7 + 0.58 * k / barrel});
    housing.back().crease = true;
    housing.push_back({1.06, 0, true});
    housing.push_back({0.9, 0, true});
    housing.push_back({0.45, 0});
    housing.push_back({0, 0});
    Mesh m = revolve(frameOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), housing, segments);
    // Trunnion pins along X at the pivot, behind the face.
    for (double side : {1.0, -1.0}) {
        const Frame pin{{0, 0, -0.4}, {0, 1, 0}, {0, 0, side}, {side, 0, 0}};
        m.append(revolve(pin, {{0, 1.0}, {0.16, 1.0, true}, {0.16, 1.378, true}, {0, 1.378}}, segments / 2));
    }
    weld(m);
    return m;
}

} // namespace

const std::vector<ModelCounts>& modelCounts()
{
    static const std::vector<ModelCounts> counts{{"sousmarin", 4493, 6392}, {"helice", 3175, 4409},
                                              {"periscope", 493, 700},    {"poisson", 2418, 2265},
                                              {"supportlampebis", 470, 424}, {"lampe", 2013, 3186}};
    return counts;
}

const FishLetters& fishLetters() { return kLetters; }

Mesh buildModel(const std::string& name)
{
    for (const auto& s : modelCounts()) {
        if (s.name != name) continue;
        if (name == "sousmarin") return fitted(buildSousmarin, 32, 72, 16, 48, s.vertices, s.triangles, "sousmarin");
        if (name == "helice") return fitted(buildHelice, 10, 24, 8, 40, s.vertices, s.triangles, "helice");
        if (name == "periscope") return fitted(buildPeriscope, 1, 4, 6, 60, s.vertices, s.triangles, "periscope");
        if (name == "poisson") return fitted(buildPoisson, 1, 16, 8, 32, s.vertices, s.triangles, "poisson");
        if (name == "supportlampebis")
            return fitted(buildSupport, 2, 10, 2, 10, s.vertices, s.triangles, "supportlampebis");
        if (name == "lampe") return fitted(buildLampe, 16, 72, 6, 40, s.vertices, s.triangles, "lampe");
    }
    throw std::invalid_argument("unknown model " + name);
}

} // namespace assetgen
