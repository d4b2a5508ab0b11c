// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/screenbounds.h"
#include "scene/camera.h"

#include <algorithm>
#include <limits>

namespace scene {

namespace {

// Projects local mesh boxes into view pixels and joins them down the node tree, giving rectangles
// that bound what a node draws. The constructor measures the graph's meshes once, so a later query
// transforms eight corners instead of every vertex. A null rectangle means nothing is drawn, while
// this huge one means no bound could be worked out, so callers err towards covering too much.
const QRectF kEverywhere(-1e9, -1e9, 2e9, 2e9);

} // namespace

ScreenBounds::ScreenBounds(const SceneGraph& graph) : graph_(graph)
{
    for (const Mesh* m : graph_.meshes()) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
        for (const auto& v : m->vertices)
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v.position[i]);
                hi[i] = std::max(hi[i], v.position[i]);
            }
        meshBoxes_[m] = {lo, hi};
    }
}

void ScreenBounds::setFraming(const QSize& viewSize, const QRect& band)
{
    viewSize_ = viewSize;
    band_ = band;
}

QRectF ScreenBounds::own(const Node& n) const
{
    if (!n.drawsGeometry()) return {};
    const Mesh* mesh = graph_.meshOf(n);
    if (!mesh || mesh->vertices.empty()) return {};
    const auto& [lo, hi] = meshBoxes_.at(mesh);
    return box(n.geometryMatrix(), lo, hi);
}

QRectF ScreenBounds::box(const QMatrix4x4& model, const QVector3D& lo, const QVector3D& hi) const
{
    if (!isFramed()) return kEverywhere;
    // The whole view is projected here, not the band, so the result is in the same view pixels as
    // band().
    const QMatrix4x4 mvp =
        Camera::projectionMatrix(viewSize_, QRectF(QPointF(0, 0), QSizeF(viewSize_))) * Camera::viewMatrix() * model;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int corner = 0; corner < 8; ++corner) {
        const QVector4D p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z(),
                          1);
        const QVector4D clip = mvp * p;
        // A corner at or behind the eye cannot be divided by w, and one just before it would land
        // far off, so the box gives up and covers everything.
        if (clip.w() <= Camera::kNear * 0.5f) return kEverywhere;
        const QPointF v = Camera::clipToView(viewSize_, clip);
        x0 = std::min(x0, v.x());
        x1 = std::max(x1, v.x());
        y0 = std::min(y0, v.y());
        y1 = std::max(y1, v.y());
    }
    // Widened by a pixel, so that a flat box still intersects.
    return QRectF(QPointF(x0 - 1, y0 - 1), QPointF(x1 + 1, y1 + 1));
}

QRectF ScreenBounds::of(const Node& n) const
{
    if (!n.visible) return {};
    QRectF result = own(n);
    for (const Node* c : n.children()) {
        const QRectF r = of(*c);
        if (!r.isNull()) result = result.isNull() ? r : result.united(r);
    }
    return result;
}

} // namespace scene
