// SPDX-License-Identifier: GPL-3.0-or-later
// The six embedded models: counts, extents, index bounds, unit normals,
// winding against the stored normals, and the fish's letters as the viewing
// camera sees them.
#include "scene/meshloader.h"

#include <QTest>

#include <array>
#include <cmath>

namespace {

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 pos(const scene::MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
V3 nrm(const scene::MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// Outward face normal of a triangle stored clockwise as seen from outside,
// in right-handed axes.
V3 faceNormal(const scene::Mesh& m, std::size_t t)
{
    const V3 a = pos(m.vertices[m.indices[3 * t]]), b = pos(m.vertices[m.indices[3 * t + 1]]),
             c = pos(m.vertices[m.indices[3 * t + 2]]);
    return cross(c - a, b - a);
}

} // namespace

class MeshAssets : public QObject {
    Q_OBJECT

private slots:
    void shape_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("triangles");
        QTest::addColumn<QList<double>>("extent"); // xmin xmax ymin ymax zmin zmax
        QTest::newRow("sousmarin") << "sousmarin" << 4493 << 6392
                                   << QList<double>{-2.559, 2.559, -7.874, 7.874, -3.543, 2.559};
        QTest::newRow("helice") << "helice" << 3175 << 4409
                                << QList<double>{-3.150, 3.150, -3.150, 3.150, -2.559, 0.591};
        QTest::newRow("periscope") << "periscope" << 493 << 700
                                   << QList<double>{-7.874, 0, -13.386, 0, -0.787, 0.787};
        QTest::newRow("poisson") << "poisson" << 2418 << 2265
                                 << QList<double>{-1.595, 8.068, -0.197, 0.197, -0.939, 1.090};
        QTest::newRow("supportlampebis") << "supportlampebis" << 470 << 424
                                         << QList<double>{-1.614, 1.614, -1.378, 1.378, -2.362, 1.417};
        QTest::newRow("lampe") << "lampe" << 2013 << 3186
                               << QList<double>{-1.378, 1.378, -1.173, 1.173, -1.575, 0};
    }

    void shape()
    {
        QFETCH(QString, name);
        QFETCH(int, vertices);
        QFETCH(int, triangles);
        QFETCH(QList<double>, extent);
        const scene::Mesh m = scene::loadModel(name.toStdString());
        QCOMPARE(int(m.vertices.size()), vertices);
        QCOMPARE(int(m.indices.size()), 3 * triangles);

        std::array<double, 6> e{1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
        for (const auto& v : m.vertices)
            for (int k = 0; k < 3; ++k) {
                e[2 * k] = std::min(e[2 * k], double(v.position[k]));
                e[2 * k + 1] = std::max(e[2 * k + 1], double(v.position[k]));
            }
        for (int k = 0; k < 6; ++k)
            QVERIFY2(std::abs(e[k] - extent[k]) <= 0.01,
                     qPrintable(QStringLiteral("extent %1 is %2, expected %3").arg(k).arg(e[k]).arg(extent[k])));
    }

    void surface_data() { shape_data(); }

    // Every index in range, every normal of length 1, every triangle
    // clockwise seen from the side its vertices' normals point to.
    void surface()
    {
        QFETCH(QString, name);
        const scene::Mesh m = scene::loadModel(name.toStdString());
        QCOMPARE(m.indices.size() % 3, std::size_t(0));
        for (auto i : m.indices) QVERIFY(i < m.vertices.size());
        for (const auto& v : m.vertices) {
            const double l = std::sqrt(dot(nrm(v), nrm(v)));
            QVERIFY2(std::abs(l - 1) < 1e-4, qPrintable(QStringLiteral("normal of length %1").arg(l)));
        }
        int degenerate = 0;
        for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
            const V3 f = faceNormal(m, t);
            if (dot(f, f) < 1e-14) {
                ++degenerate;
                continue;
            }
            const V3 n = {nrm(m.vertices[m.indices[3 * t]]).x + nrm(m.vertices[m.indices[3 * t + 1]]).x
                              + nrm(m.vertices[m.indices[3 * t + 2]]).x,
                          nrm(m.vertices[m.indices[3 * t]]).y + nrm(m.vertices[m.indices[3 * t + 1]]).y
                              + nrm(m.vertices[m.indices[3 * t + 2]]).y,
                          nrm(m.vertices[m.indices[3 * t]]).z + nrm(m.vertices[m.indices[3 * t + 1]]).z
                              + nrm(m.vertices[m.indices[3 * t + 2]]).z};
            QVERIFY2(dot(f, n) > 0, qPrintable(QStringLiteral("triangle %1 winds against its normals").arg(t)));
        }
        QCOMPARE(degenerate, 0);
    }

    // From the model's origin (the assembly's origin once placed), the hull's
    // outer surface lies 2.393 units out sideways and downward, so that the
    // assembly's own cylinder is hidden inside it, and 3.543 up through the
    // conning tower. Distances to the farthest crossing of the surface.
    void hullAroundOrigin_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("dz");
        QTest::addColumn<double>("distance");
        QTest::newRow("+X") << 1.0 << 0.0 << 0.0 << 2.393;
        QTest::newRow("-X") << -1.0 << 0.0 << 0.0 << 2.393;
        QTest::newRow("+Z, downward once placed") << 0.0 << 0.0 << 1.0 << 2.393;
        QTest::newRow("-Z, through the tower") << 0.0 << 0.0 << -1.0 << 3.543;
    }

    void hullAroundOrigin()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, dz);
        QFETCH(double, distance);
        static const scene::Mesh m = scene::loadModel("sousmarin");
        const V3 d{dx, dy, dz};
        double farthest = -1;
        for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
            // Moller-Trumbore from the origin.
            const V3 a = pos(m.vertices[m.indices[3 * t]]), b = pos(m.vertices[m.indices[3 * t + 1]]),
                     c = pos(m.vertices[m.indices[3 * t + 2]]);
            const V3 e1 = b - a, e2 = c - a, p = cross(d, e2);
            const double det = dot(e1, p);
            if (std::abs(det) < 1e-12) continue;
            const V3 s = V3{0, 0, 0} - a;
            const double u = dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            const V3 q = cross(s, e1);
            const double v = dot(d, q) / det;
            if (v < 0 || u + v > 1) continue;
            farthest = std::max(farthest, dot(e2, q) / det);
        }
        QVERIFY2(std::abs(farthest - distance) < 0.02, qPrintable(QString::number(farthest)));
    }

    // The fish's texture coordinates span the ranges the texture is laid
    // out for.
    void fishTextureCoordinates()
    {
        const scene::Mesh m = scene::loadModel("poisson");
        float umin = 1e9f, umax = -1e9f, vmin = 1e9f, vmax = -1e9f;
        for (const auto& v : m.vertices) {
            umin = std::min(umin, v.uv[0]), umax = std::max(umax, v.uv[0]);
            vmin = std::min(vmin, v.uv[1]), vmax = std::max(vmax, v.uv[1]);
        }
        QVERIFY(std::abs(umin - -1.03f) < 0.01f && std::abs(umax - 3.08f) < 0.01f);
        QVERIFY(std::abs(vmin - -0.12f) < 0.01f && std::abs(vmax - 2.13f) < 0.01f);
    }

    // Seen from the fish's +Y side with X to the right and Z downward (as
    // the viewing camera sees it at rest), the letters read "SERVO": each
    // probe is a point of a letter's box that must be covered, or not, by
    // the top face of a letter. A mirrored fish fails these.
    void fishLettersReadForward_data()
    {
        QTest::addColumn<int>("letter"); // 0 = S ... 4 = O
        QTest::addColumn<double>("gx");  // across the letter's box, 0..1
        QTest::addColumn<double>("gy");  // down the letter's box, 0..1.5
        QTest::addColumn<bool>("solid");
        QTest::newRow("S upper stroke on the left") << 0 << 0.14 << 0.45 << true;
        QTest::newRow("S upper right open") << 0 << 0.86 << 0.45 << false;
        QTest::newRow("S lower stroke on the right") << 0 << 0.86 << 1.05 << true;
        QTest::newRow("S lower left open") << 0 << 0.14 << 1.05 << false;
        QTest::newRow("E stem on the left") << 1 << 0.14 << 0.45 << true;
        QTest::newRow("E open on the right") << 1 << 0.86 << 0.45 << false;
        QTest::newRow("R stem on the left") << 2 << 0.14 << 1.2 << true;
        QTest::newRow("R bowl closed on the right") << 2 << 0.86 << 0.45 << true;
        QTest::newRow("R open under the bowl on the right") << 2 << 0.95 << 1.0 << false;
        QTest::newRow("V point at the bottom middle") << 3 << 0.5 << 1.45 << true;
        QTest::newRow("V open at the top middle") << 3 << 0.5 << 0.1 << false;
        QTest::newRow("O hollow") << 4 << 0.5 << 0.75 << false;
        QTest::newRow("O side") << 4 << 0.1 << 0.75 << true;
    }

    void fishLettersReadForward()
    {
        QFETCH(int, letter);
        QFETCH(double, gx);
        QFETCH(double, gy);
        QFETCH(bool, solid);
        static const scene::Mesh m = scene::loadModel("poisson");
        // Letters: 1.0 wide, 1.5 high, 0.25 apart, the first one's left edge
        // at X = 0.4, their top at Z = -0.7.
        const double x = 0.4 + letter * 1.25 + gx, z = -0.7 + gy;
        bool covered = false;
        for (std::size_t t = 0; t < m.indices.size() / 3 && !covered; ++t) {
            const V3 f = faceNormal(m, t);
            if (f.y <= 0.9 * std::sqrt(dot(f, f))) continue; // only faces looking toward +Y
            const V3 a = pos(m.vertices[m.indices[3 * t]]), b = pos(m.vertices[m.indices[3 * t + 1]]),
                     c = pos(m.vertices[m.indices[3 * t + 2]]);
            if (a.y < 0.15) continue; // the letters' face, not the head's or tail's
            auto side = [&](V3 p, V3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
            const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
            covered = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        QCOMPARE(covered, solid);
    }

    // The fish's head is at its -X end: the snout (the leftmost point) at
    // mid-height and a raised eye on it; the forked tail at +X: two tips at
    // the far end, top and bottom, with the fork open between them.
    void fishHeadAndTail()
    {
        const scene::Mesh m = scene::loadModel("poisson");
        const scene::MeshVertex* snout = &m.vertices.front();
        bool eye = false, forkTop = false, forkBottom = false, forkMiddle = false;
        for (const auto& v : m.vertices) {
            if (v.position[0] < snout->position[0]) snout = &v;
            const double y = std::abs(v.position[1]);
            if (v.position[0] < -0.5 && y > 0.1 && y < 0.15) eye = true;
            if (v.position[0] > 8.0) {
                forkTop |= v.position[2] < -0.9;
                forkBottom |= v.position[2] > 1.0;
                forkMiddle |= std::abs(v.position[2] - 0.075) < 0.3;
            }
        }
        QVERIFY(std::abs(snout->position[2] - 0.075) < 0.3);
        QVERIFY(eye);
        QVERIFY(forkTop && forkBottom);
        QVERIFY(!forkMiddle);
    }
};

QTEST_GUILESS_MAIN(MeshAssets)
#include "meshassets_test.moc"
