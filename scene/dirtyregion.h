// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What part of the band a new frame has to redraw.
//
// Between two frames the view compares what it drew with what it is about
// to draw: each drawn node's effective visibility, placement and material,
// and the lights. When only some nodes moved (the propeller turning, the
// fish crossing), the pixels that can differ lie in the screen boxes those
// nodes covered and now cover; a change of the lights (the lamp turning
// with its support or the submarine) shades every lit surface, and so
// needs the whole band.
#include "scene/scene.h"

#include <QMatrix4x4>
#include <QRect>

#include <vector>

namespace scene {

class DirtyRegion {
public:
    // band: the part of the framed view the view shows (view pixels).
    DirtyRegion(const Scene& scene, const QRect& band);

    // The next frame redraws the whole band (first frame, new resources,
    // a new draw filter, a texture that arrived).
    void invalidate() { valid_ = false; }

    // Takes the scene's current state as the one drawn by the next frame and
    // returns the rectangles of the band to redraw, in band pixels (y from
    // the top), apart from one another: none when nothing visible changed,
    // the whole band when the change is too wide or shades everything.
    std::vector<QRect> next();

private:
    struct NodeState {
        const Node* node = nullptr;
        bool shown = false;
        const Material* material = nullptr;
        QMatrix4x4 matrix;
        QRect box; // in band pixels, clipped to the band; empty when out of it
    };
    std::vector<NodeState> capture() const;
    std::vector<QVector3D> lightState() const;

    const Scene& scene_;
    QRect band_;
    bool valid_ = false;
    std::vector<NodeState> drawn_;
    std::vector<QVector3D> lights_;
};

} // namespace scene
