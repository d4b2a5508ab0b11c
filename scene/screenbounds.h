// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the scene's nodes fall in the framed view: the rectangles (view
// pixels, y from the top) that a partial redraw and the scene's changed()
// signal work with.
#include "scene/scenegraph.h"

#include <QMatrix4x4>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector3D>

#include <map>
#include <utility>

namespace scene {

class ScreenBounds {
public:
    explicit ScreenBounds(const SceneGraph& graph);

    // Frames the camera's picture in a view of viewSize pixels of which only
    // band is shown. Until then every box is the whole plane.
    void setFraming(const QSize& viewSize, const QRect& band);
    bool isFramed() const { return !viewSize_.isEmpty(); }
    QRectF band() const { return QRectF(band_); }

    // Rectangle of the framed view covered by the node and its descendants;
    // null (isNull) when they draw nothing, and the whole plane when part of
    // them lies behind the camera or the scene is not framed.
    QRectF of(const Node& node) const;
    // The same for the node's own geometry only.
    QRectF own(const Node& node) const;
    // The same for the box from lo to hi placed by the model matrix.
    QRectF box(const QMatrix4x4& model, const QVector3D& lo, const QVector3D& hi) const;

private:
    const SceneGraph& graph_;
    QSize viewSize_; // empty until framed
    QRect band_;
    std::map<const Mesh*, std::pair<QVector3D, QVector3D>> meshBoxes_;
};

} // namespace scene
