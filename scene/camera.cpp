// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/camera.h"

#include <cmath>

namespace scene {

namespace {

// The camera's frame in the scene: the rig's turn, then 20 units back.
QMatrix4x4 cameraFrame()
{
    QMatrix4x4 camera;
    camera.rotate(-20.0f, 1, 0, 0);
    camera.translate(0, 0, -20);
    return camera;
}

} // namespace

QVector3D Camera::eyePosition() { return cameraFrame().map(QVector3D(0, 0, 0)); }

QMatrix4x4 Camera::viewMatrix()
{
    // The camera looks along its +Z with -Y up; OpenGL's eye looks along -Z
    // with +Y up: a half turn about X.
    QMatrix4x4 toGl;
    toGl.scale(1, -1, -1);
    return toGl * cameraFrame().inverted();
}

QMatrix4x4 Camera::projectionMatrix(const QSize& viewSize, const QRectF& rect)
{
    const double top = kNear * std::tan(kFieldOfView / 2 * 3.14159265358979323846 / 180);
    const double right = top * viewSize.width() / viewSize.height();
    const double w = viewSize.width(), h = viewSize.height();
    QMatrix4x4 m;
    m.frustum(float(-right + 2 * right * rect.left() / w), float(-right + 2 * right * rect.right() / w),
              float(top - 2 * top * rect.bottom() / h), float(top - 2 * top * rect.top() / h), kNear, kFar);
    return m;
}

QPointF Camera::clipToView(const QSize& viewSize, const QVector4D& clip)
{
    return {(clip.x() / clip.w() + 1) * 0.5 * viewSize.width(), (1 - clip.y() / clip.w()) * 0.5 * viewSize.height()};
}

QPointF Camera::projectToView(const QSize& viewSize, const QVector3D& p)
{
    const QRectF whole(QPointF(0, 0), QSizeF(viewSize));
    return clipToView(viewSize, projectionMatrix(viewSize, whole) * viewMatrix() * QVector4D(p, 1));
}

} // namespace scene
