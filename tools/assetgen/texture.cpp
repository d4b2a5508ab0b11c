// SPDX-License-Identifier: GPL-3.0-or-later
#include "texture.h"

#include <QColorSpace>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

namespace {

// Computes a square, seamlessly tiling texture of overlapping hammered scales, lit and coloured in
// code. renderFishTexture first samples Surface::height into a height map, takes slopes from
// neighbouring samples to get normals, shades them, and then scales the colours to a fixed mean
// before writing pixels. The irregularities come from unit, a hash of lattice indices and a salt,
// so the result is the same on each run. Tiling depends on wrapping those indices and the
// neighbour lookups at the texture's edge.
constexpr int kSize = 512;

std::uint32_t hash(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Gives a repeatable value from 0 to 1, both ends included. The unsigned products may wrap, and
// the salt separates independent uses of the same lattice point.
double unit(std::uint32_t a, std::uint32_t b, std::uint32_t salt)
{
    return (hash(a * 73856093U ^ b * 19349663U ^ salt * 83492791U) & 0xffffff) / double(0xffffff);
}

// Value noise on a lattice of `cells` by `cells` that wraps around the
// texture, smoothly interpolated.
double tiledNoise(double x, double y, int cells, std::uint32_t salt)
{
    const double fx = x * cells / kSize, fy = y * cells / kSize;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range, and index `cells` wraps to 0, so
        // the right edge meets the left.
        return unit(std::uint32_t((i % cells + cells) % cells), std::uint32_t((j % cells + cells) % cells), salt);
    };
    // The slope of this curve is zero at 0 and 1, which avoids creases along the lattice lines.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * s(tx);
    const double b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * s(tx);
    return a + (b - a) * s(ty);
}

// Height of the hammered surface, in pixels, at any point; periodic.
struct Surface {
    // The spacing is 64 by 32 pixels. The number of rows must stay even, or the half-column
    // stagger would not match where the last row meets the first.
    static constexpr int cols = 8, rows = 16;
    static constexpr double dx = double(kSize) / cols, dy = double(kSize) / rows, radius = 38.0;

    double height(double x, double y) const
    {
        // Scales on staggered rows, each overlapping the one above it: the
        // pixel belongs to the lowest scale that covers it.
        double bestY = -1e9, h = 0;
        // The extra row at each end allows for the jitter of the centres and for radii up to 5%
        // larger. For y = 100 the rows searched are 0 to 5.
        const int r0 = int(std::floor((y - radius) / dy)) - 1, r1 = int(std::floor((y + radius) / dy)) + 1;
        for (int r = r0; r <= r1; ++r) {
            const int rr = ((r % rows) + rows) % rows;
            const double shift = (rr % 2) * dx / 2;
            const int c0 = int(std::floor((x - radius - shift) / dx)) - 1, c1 = c0 + int(2 * radius / dx) + 3;
            for (int c = c0; c <= c1; ++c) {
                // Wrapped indices choose the jitter while unwrapped ones give the position, so a
                // scale crossing the border has the same shape on both sides.
                const int cc = ((c % cols) + cols) % cols;
                const double cx = c * dx + shift + (unit(cc, rr, 1) - 0.5) * 6;
                const double cy = r * dy + (unit(cc, rr, 2) - 0.5) * 4;
                const double rad = radius * (0.95 + 0.1 * unit(cc, rr, 3));
                const double d = std::hypot(x - cx, y - cy) / rad;
                if (d >= 1 || cy <= bestY) continue;
                // The dish reaches 7 * 0.82² = 4.7 where the rim term sets in, and at the edge, d
                // = 1, the height is 7 - 5 = 2.
                bestY = cy;
                // A hammered dimple: a shallow dish rising to a rounded rim.
                h = 7.0 * d * d - 5.0 * std::pow(std::max(0.0, d - 0.82) / 0.18, 2.0);
            }
        }
        // Small hammer marks and grain.
        h += 1.6 * tiledNoise(x, y, 32, 11) + 0.8 * tiledNoise(x, y, 64, 12) + 0.4 * tiledNoise(x, y, 128, 13);
        return h;
    }
};

} // namespace

QImage renderFishTexture()
{
    const Surface s;
    std::vector<double> h(std::size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) h[std::size_t(y) * kSize + std::size_t(x)] = s.height(x + 0.5, y + 0.5);
    // Adding kSize before the modulo makes index -1 valid, as the slopes need at the border.
    auto H = [&](int x, int y) { return h[std::size_t((y + kSize) % kSize) * kSize + std::size_t((x + kSize) % kSize)]; };

    const double lx = -0.45, ly = -0.55, lz = 0.70; // light from the upper left
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    std::vector<std::array<double, 3>> rgb(std::size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Central differences give the slopes, and the normal is (-gx, -gy, 1) brought to unit
            // length.
            const double gx = (H(x + 1, y) - H(x - 1, y)) / 2, gy = (H(x, y + 1) - H(x, y - 1)) / 2;
            const double nl = std::sqrt(gx * gx + gy * gy + 1);
            const double nx = -gx / nl, ny = -gy / nl, nz = 1 / nl;
            const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ll);
            // Blinn highlight, viewer straight above.
            const double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 24.0);
            const double tone = 0.9 + 0.2 * tiledNoise(x, y, 8, 21); // uneven patina
            const double k = (0.35 + 0.75 * diffuse) * tone;
            rgb[std::size_t(y) * kSize + std::size_t(x)] = {190 * k + 120 * specular, 172 * k + 110 * specular,
                                                          100 * k + 70 * specular};
        }

    // Bring the mean colour to the golden tone the fish is drawn with.
    const double target[3] = {149, 139, 92};
    // The mean is taken of clamped values but the scaling applies to unclamped ones, so one pass
    // can miss. With samples 300 and 100 and target 149, the first pass leaves a mean of about 168
    // and the second reaches 149.
    for (int pass = 0; pass < 4; ++pass) {
        double mean[3] = {0, 0, 0};
        for (const auto& p : rgb)
            for (int c = 0; c < 3; ++c) mean[c] += std::clamp(p[c], 0.0, 255.0);
        for (int c = 0; c < 3; ++c) {
            mean[c] /= double(rgb.size());
            const double f = target[c] / mean[c];
            for (auto& p : rgb) p[c] *= f;
        }
    }

    QImage img(kSize, kSize, QImage::Format_ARGB32);
    for (int y = 0; y < kSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            const auto& p = rgb[std::size_t(y) * kSize + std::size_t(x)];
            line[x] = qRgba(int(std::lround(std::clamp(p[0], 0.0, 255.0))), int(std::lround(std::clamp(p[1], 0.0, 255.0))),
                            int(std::lround(std::clamp(p[2], 0.0, 255.0))), 255);
        }
    }
    // This labels the pixels as sRGB without converting them.
    img.setColorSpace(QColorSpace::SRgb);
    return img;
}

} // namespace assetgen
