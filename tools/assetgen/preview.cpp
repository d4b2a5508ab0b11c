// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "models.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <functional>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace assetgen {

namespace {

// Renders a contact sheet of the scene's models in software, with no graphics API. renderPreview
// builds each mesh once, draws it in a row of orthographic cells through drawModelCell, then draws
// the assembled scene in perspective through drawScene. Both hand Raster a pair of functions, one
// taking model points to camera space and one taking those to pixels, so a single triangle loop
// serves both projections. Each Raster owns the depth buffer for its own rectangle, and the labels
// are painted after the rasters are done.
constexpr double kPi = std::numbers::pi;

struct Quat {
    double x, y, z, w;
};

// Computes v + 2w(u x v) + 2u x (u x v), which is a rotation only for a unit quaternion. For
// example {0, s, 0, s} with s = 0.7071 is a quarter turn about Y and takes (1, 0, 0) to (0, 0,
// -1).
Vec3 rotate(const Quat& q, const Vec3& v)
{
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = cross(u, v) * 2.0;
    return v + t * q.w + cross(u, t);
}

// A small z-buffered rasteriser, flat Lambert shading per triangle. Faces
// seen from behind (against their winding) are drawn in red, so a wrongly
// wound model shows at once.
class Raster {
public:
    // Depths start at infinity so that the first triangle to reach a pixel is accepted. The image
    // is held by reference and must outlive the raster.
    Raster(QImage& image, QRect area) : img_(image), area_(area), depth_(std::size_t(area.width() * area.height()),
                                                                           std::numeric_limits<double>::infinity())
    {
    }

    // Points are in camera space: X right, Y down, Z away. project() turns
    // them into pixel coordinates (x, y) and depth.
    template <class Project>
    void draw(const Mesh& m, const std::function<Vec3(const Vec3&)>& toCamera, Project project, QColor base,
              const Vec3& lightDir)
    {
        for (std::size_t t = 0; t < m.triangleCount(); ++t) {
            Vec3 c[3], s[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = toCamera(m.vertices[m.indices[3 * t + k]].p);
                // One corner refused by project drops the whole triangle, as nothing is clipped.
                // The block below keeps its constants out of scope at the label, because a goto
                // may not jump past their initialisation into their scope.
                if (!project(c[k], s[k])) goto next;
            }
            {
                const Vec3 face = normalized(cross(c[2] - c[0], c[1] - c[0])); // outward when clockwise
                // The eye is the origin of camera space, so the negated centroid points from the
                // face towards it.
                const Vec3 toEye = normalized(-(c[0] + c[1] + c[2]) * (1.0 / 3));
                const bool front = dot(face, toEye) >= 0;
                // lightDir is the way the light travels, hence the minus sign. Faces turned from
                // the light keep the 0.25 ambient share, and one facing it squarely reaches 0.25 +
                // 0.75 = 1.
                const double lambert = std::max(0.0, -dot(face, lightDir));
                const double k = 0.25 + 0.75 * lambert;
                const QColor col = front ? QColor::fromRgbF(float(base.redF() * k), float(base.greenF() * k),
                                                            float(base.blueF() * k))
                                         : QColor(220, 30, 30);
                fill(s, col.rgb());
            }
        next:;
        }
    }

private:
    void fill(const Vec3 s[3], QRgb rgb)
    {
        // The triangle's bounding box is cut to the area, which keeps both setPixel and the depth
        // index in range. QRect's right() and bottom() are the last pixels inside, so the loops
        // include them.
        const double minx = std::max<double>(area_.left(), std::floor(std::min({s[0].x, s[1].x, s[2].x})));
        const double maxx = std::min<double>(area_.right(), std::ceil(std::max({s[0].x, s[1].x, s[2].x})));
        const double miny = std::max<double>(area_.top(), std::floor(std::min({s[0].y, s[1].y, s[2].y})));
        const double maxy = std::min<double>(area_.bottom(), std::ceil(std::max({s[0].y, s[1].y, s[2].y})));
        // Twice the signed area. Dividing by it below makes the weights positive inside the
        // triangle for either winding, so faces seen from behind are filled too. Edge-on triangles
        // have almost no area and are skipped before that division.
        const double area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (std::abs(area) < 1e-12) return;
        for (int y = int(miny); y <= int(maxy); ++y)
            for (int x = int(minx); x <= int(maxx); ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                const double w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const double z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                double& d = depth_[std::size_t((y - area_.top()) * area_.width() + (x - area_.left()))];
                // On equal depth the triangle drawn first keeps the pixel.
                if (z >= d) continue;
                d = z;
                img_.setPixel(x, y, rgb);
            }
    }

    QImage& img_;
    QRect area_;
    std::vector<double> depth_;
};

// Looked up with at(), which throws for a missing name, so a model added to modelCounts() needs an
// entry here too.
const std::map<std::string, QColor>& materialColours()
{
    static const std::map<std::string, QColor> c{{"sousmarin", QColor(0xA9, 0xA9, 0xA9)},
                                                 {"helice", QColor(0xDA, 0xA5, 0x20)},
                                                 {"periscope", QColor(0x40, 0x40, 0xA0)},
                                                 {"poisson", QColor(0xC8, 0xB0, 0x60)},
                                                 {"supportlampebis", QColor(0xCD, 0x85, 0x3F)},
                                                 {"lampe", QColor(0x4F, 0x7F, 0x7F)}};
    return c;
}

// One model turned by yaw about Y then pitch about X, drawn orthographically
// to fit the cell.
void drawModelCell(QImage& img, QRect cell, const Mesh& m, const std::string& name, double yaw, double pitch)
{
    const Extents e = extents(m);
    const Vec3 centre = (e.min + e.max) * 0.5;
    // Half the diagonal of the bounding box, so the model stays inside this sphere however it is
    // turned. In a 220 pixel cell the sphere's radius becomes 0.45 * 220 = 99 pixels.
    const double radius = length(e.max - e.min) * 0.5;
    const double scale = 0.45 * std::min(cell.width(), cell.height()) / radius;
    const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    auto toCamera = [&](const Vec3& p) {
        const Vec3 q = p - centre;
        // Yaw comes first, then pitch. The final shift of 10 radii along Z puts the model in front
        // of the origin, where the facing test in Raster::draw places the eye; project ignores it
        // apart from passing on the depth.
        const Vec3 a{cy * q.x + sy * q.z, q.y, -sy * q.x + cy * q.z};
        return Vec3{a.x, cp * a.y - sp * a.z, sp * a.y + cp * a.z} + Vec3{0, 0, 10 * radius};
    };
    auto project = [&](const Vec3& c, Vec3& s) {
        s = {cell.center().x() + c.x * scale, cell.center().y() + c.y * scale, c.z};
        return true;
    };
    Raster r(img, cell);
    r.draw(m, toCamera, project, materialColours().at(name), normalized(Vec3{0.4, 0.7, 0.6}));
}

// scales[k] belongs to chain[k], so both lists need the same length. Each step scales, rotates and
// then translates, from the innermost node outwards.
struct Node {
    const char* model;
    std::vector<std::pair<Vec3, Quat>> chain; // from the model's node up to the window
    std::vector<double> scales;
};

// The assembled scene as the window's viewing camera sees it.
void drawScene(QImage& img, QRect area, const std::map<std::string, Mesh>& meshes)
{
    const double s = 0.70710678;
    const Quat id{0, 0, 0, 1};
    const std::pair<Vec3, Quat> ensemble{{0, 6, 0}, id};
    const std::pair<Vec3, Quat> supportlampe{{-2.5, -1.5, 0}, id};
    const std::pair<Vec3, Quat> lampebis{{-0.2, -0.6, 0}, id};
    const std::vector<Node> nodes{
        {"sousmarin", {{{0, 0, 0}, {-0.5, 0.5, 0.5, 0.5}}, ensemble}, {0.512268, 1}},
        {"helice", {{{4.5, 0, 0}, {0, s, 0, s}}, ensemble}, {0.3, 1}},
        {"periscope", {{{-0.5, -3, 0}, {1, 0, 0, 0}}, ensemble}, {0.0890678, 1}},
        {"poisson", {{{-20, -1, 4}, {-0.707101, 0.00285321, -0.00285321, 0.707101}}, ensemble}, {0.3, 1}},
        {"supportlampebis", {{{0, 0, 0}, {-0.5, 0.5, 0.5, 0.5}}, supportlampe, ensemble}, {0.416977, 0.6, 1}},
        {"lampe", {{{0, 0, 0}, {0, s, 0, -s}}, lampebis, supportlampe, ensemble}, {0.5, 1, 0.6, 1}},
        // The fish once more, moved into view above the hull.
        {"poisson", {{{-2, -1, 4}, {-0.707101, 0.00285321, -0.00285321, 0.707101}}, ensemble}, {0.3, 1}},
    };
    // Focal length in pixels for a vertical field of 45 degrees. With a height of 690 it is 345 /
    // tan(22.5°), about 833, so one unit at a distance of 20 covers about 42 pixels.
    const double f = (area.height() / 2.0) / std::tan(22.5 * kPi / 180);
    const double c20 = std::cos(20 * kPi / 180), s20 = std::sin(20 * kPi / 180);
    auto project = [&](const Vec3& c, Vec3& out) {
        // Points nearer than one unit are refused, which also keeps the division by c.z away from
        // zero and from points behind the camera.
        if (c.z < 1) return false;
        out = {area.left() + area.width() / 2.0 + f * c.x / c.z, area.top() + area.height() / 2.0 + f * c.y / c.z, c.z};
        return true;
    };
    // A single raster serves all the nodes, so they hide one another by depth and not by their
    // order in the list.
    Raster r(img, area);
    for (const Node& n : nodes) {
        auto toCamera = [&](const Vec3& p0) {
            Vec3 p = p0;
            // The origin of "lampe" shows the order: it moves to (-0.2, -0.6, 0), is scaled by 0.6
            // and shifted to (-2.62, -1.86, 0), and the last step lifts it to (-2.62, 4.14, 0).
            for (std::size_t k = 0; k < n.chain.size(); ++k) p = rotate(n.chain[k].second, p * n.scales[k]) + n.chain[k].first;
            // Camera rig: pivot turned -20 degrees about X, camera 20 units back.
            return Vec3{p.x, c20 * p.y - s20 * p.z, s20 * p.y + c20 * p.z + 20};
        };
        // The light is given in world space and gets the same 20 degree turn as the points,
        // without the shift of 20, since it is a direction.
        r.draw(meshes.at(n.model), toCamera, project, materialColours().at(n.model),
               normalized(Vec3{-0.790, 0.508 * c20 - 0.343 * s20, 0.508 * s20 + 0.343 * c20}));
    }
}

} // namespace

QImage renderPreview()
{
    std::map<std::string, Mesh> meshes;
    for (const auto& model : modelCounts()) meshes[model.name] = buildModel(model.name);
    const int cell = 220, cols = 4;
    const QSize sceneSize(874, 690);
    // Four columns of 220 plus the scene's 874 make a width of 1754. The height follows the taller
    // of the model rows and the scene.
    QImage img(cols * cell + sceneSize.width(), std::max(int(modelCounts().size()) * cell, sceneSize.height()),
               QImage::Format_RGB32);
    img.fill(QColor(0x64, 0x95, 0xED));
    // Yaw and pitch in radians, one pair for each column.
    const double views[cols][2] = {{0, 0}, {kPi / 2, 0}, {0.6, -0.5}, {kPi + 0.6, 0.5}};
    int row = 0;
    for (const auto& model : modelCounts()) {
        for (int c = 0; c < cols; ++c)
            drawModelCell(img, QRect(c * cell, row * cell, cell, cell), meshes[model.name], model.name, views[c][0],
                          views[c][1]);
        ++row;
    }
    const QRect sceneArea(cols * cell, 0, sceneSize.width(), sceneSize.height());
    drawScene(img, sceneArea, meshes);
    QPainter p(&img);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    row = 0;
    for (const auto& model : modelCounts()) p.drawText(6, row++ * cell + 14, QString::fromStdString(model.name));
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawLine(sceneArea.left(), 380, sceneArea.right(), 380);
    p.drawLine(sceneArea.left(), 636, sceneArea.right(), 636);
    p.drawText(sceneArea.left() + 6, 396, QStringLiteral("viewing camera; the fish is drawn at its start and at X = -2"));
    return img;
}

} // namespace assetgen
