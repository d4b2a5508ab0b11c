// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotkit/noteplacement.h"

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

// The rectangle moved inside the bounds (its top-left corner first when it
// is larger than them).
QRectF kept(QRectF r, const QRectF& bounds)
{
    const qreal x = std::clamp(r.left(), bounds.left() + 2, std::max(bounds.left() + 2, bounds.right() - r.width() - 2));
    const qreal y = std::clamp(r.top(), bounds.top() + 2, std::max(bounds.top() + 2, bounds.bottom() - r.height() - 2));
    r.moveTopLeft(QPointF(x, y));
    return r;
}

bool isFree(const QRectF& r, const std::vector<QRectF>& taken)
{
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return r.intersects(t); });
}

// The area of what the rectangle covers of the taken ones.
qreal covered(const QRectF& r, const std::vector<QRectF>& taken)
{
    qreal area = 0;
    for (const QRectF& t : taken) {
        const QRectF both = r.intersected(t);
        area += both.width() * both.height();
    }
    return area;
}

} // namespace

QRectF pointSquare(QPointF point, qreal radius)
{
    return QRectF(point.x() - radius, point.y() - radius, 2 * radius, 2 * radius);
}

NotePlace placeNote(QPointF point, QSizeF size, QPointF offset, const QRectF& bounds, const std::vector<QRectF>& taken,
                    qreal reach)
{
    QPointF corner = point + offset;
    if (offset.x() < 0) corner.rx() -= size.width();
    const QRectF preferred = kept(QRectF(corner, size), bounds);
    if (isFree(preferred, taken)) return {preferred, true};
    const qreal w = size.width(), h = size.height();
    // Around the point, at a growing distance: the four corners' sides,
    // then above and below, then right and left of it.
    // Without a free place, the one that covers the least.
    QRectF least = preferred;
    qreal leastCovered = covered(preferred, taken);
    for (qreal gap : {6.0, 14.0, 26.0, 42.0, 64.0, 96.0, 140.0}) {
        if (gap > reach) break;
        const QPointF corners[] = {
            {point.x() + gap, point.y() - h - gap}, {point.x() + gap, point.y() + gap},
            {point.x() - w - gap, point.y() - h - gap}, {point.x() - w - gap, point.y() + gap},
            {point.x() - w / 2, point.y() - h - gap}, {point.x() - w / 2, point.y() + gap},
            {point.x() + gap, point.y() - h / 2}, {point.x() - w - gap, point.y() - h / 2},
        };
        for (QPointF c : corners) {
            const QRectF r = kept(QRectF(c, size), bounds);
            if (isFree(r, taken)) return {r, true};
            if (const qreal c = covered(r, taken); c < leastCovered) {
                least = r;
                leastCovered = c;
            }
        }
    }
    return {least, false};
}

} // namespace asserv
