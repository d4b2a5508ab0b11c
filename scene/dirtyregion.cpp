// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/dirtyregion.h"

#include <cmath>

namespace scene {

namespace {

// Beyond this share of the band, one full redraw costs about as much as
// the scissored one and is simpler.
constexpr double kWholeBandShare = 0.6;

} // namespace

// Only a reference to the scene is kept, so the scene must outlive this object.
DirtyRegion::DirtyRegion(const Scene& scene, const QRect& band) : scene_(scene), band_(band) {}

std::vector<DirtyRegion::NodeState> DirtyRegion::capture() const
{
    std::vector<NodeState> states;
    const QRect inBand(QPoint(0, 0), band_.size());
    for (const auto& n : scene_.nodes()) {
        if (!n->drawsGeometry()) continue;
        NodeState s;
        s.node = n.get();
        // A hidden node is still recorded, with an empty box, so hiding it leaves the list's
        // length and order alone and next() repaints just the box it had before.
        s.shown = shownWithParents(*n);
        s.material = n->material;
        s.matrix = n->geometryMatrix();
        if (s.shown) {
            const QRectF box = scene_.bounds().own(*n).translated(-band_.topLeft());
            if (!box.isNull()) {
                // Whole pixels that hold every sample the box covers.
                const QRect pixels(QPoint(int(std::floor(box.left())) - 1, int(std::floor(box.top())) - 1),
                                   QPoint(int(std::ceil(box.right())) + 1, int(std::ceil(box.bottom())) + 1));
                s.box = pixels & inBand;
            }
        }
        states.push_back(s);
    }
    return states;
}

std::vector<QVector3D> DirtyRegion::lightState() const
{
    std::vector<QVector3D> state;
    for (const auto& light : scene_.lights()) {
        state.push_back(light.direction);
        state.push_back(light.colour);
    }
    return state;
}

std::vector<QRect> DirtyRegion::next()
{
    const QRect whole(QPoint(0, 0), band_.size());
    std::vector<NodeState> now = capture();
    std::vector<QVector3D> lights = lightState();
    // States are compared index by index, which makes sense only for lists of equal length.
    bool all = !valid_ || now.size() != drawn_.size() || lights != lights_;
    std::vector<QRect> rects;
    for (std::size_t i = 0; !all && i < now.size(); ++i) {
        const NodeState& a = drawn_[i];
        const NodeState& b = now[i];
        all = a.node != b.node;
        // Materials are compared by address, so new colours inside the same Material do not count
        // as a change here.
        if (all || (a.shown == b.shown && a.material == b.material && a.matrix == b.matrix)) continue;
        // The node's box before and after, joined with the boxes it meets.
        QRect r = a.box | b.box;
        if (r.isEmpty()) continue;
        // The scan restarts after each merge because the grown rectangle may now reach one it had
        // already passed. It ends when r meets none, which keeps the kept rectangles apart and
        // lets their areas be summed without counting a pixel twice.
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = rects.begin(); it != rects.end(); ++it)
                if (it->intersects(r)) {
                    r |= *it;
                    rects.erase(it);
                    merged = true;
                    break;
                }
        }
        rects.push_back(r);
    }
    double area = 0;
    for (const QRect& r : rects) area += double(r.width()) * r.height();
    // For a band of 1000 by 500 the limit is 300000 pixels; beyond it, or when all is set, the
    // rectangles gathered so far are dropped.
    if (all || area > kWholeBandShare * whole.width() * whole.height()) rects = {whole};
    drawn_ = std::move(now);
    lights_ = std::move(lights);
    valid_ = true;
    return rects;
}

} // namespace scene
