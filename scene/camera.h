// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewing camera: a rig turned -20 degrees about X with the camera 20
// units back, looking along its own +Z with -Y up; vertical angle of view
// 45 degrees, near plane 1, far plane 1000.
#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QVector3D>
#include <QVector4D>

namespace scene {

struct Camera {
    static constexpr float kFieldOfView = 45.0f; // vertical, degrees
    static constexpr float kNear = 1.0f;
    static constexpr float kFar = 1000.0f;

    // The camera's place in the scene's frame.
    static QVector3D eyePosition();
    // Scene frame to OpenGL eye space (X right, Y up, looking along -Z).
    static QMatrix4x4 viewMatrix();
    // Projection of a view of viewSize pixels, which the camera's picture
    // fills, onto the part of it given by rect (view pixels, y from the top):
    // an off-centre frustum, so that the picture in rect is what the whole
    // view shows there.
    static QMatrix4x4 projectionMatrix(const QSize& viewSize, const QRectF& rect);
    // Where a scene point falls in a view of viewSize pixels.
    static QPointF projectToView(const QSize& viewSize, const QVector3D& scenePoint);
    // A point in clip coordinates of the whole view's projection, in view
    // pixels (y from the top).
    static QPointF clipToView(const QSize& viewSize, const QVector4D& clip);
};

} // namespace scene
