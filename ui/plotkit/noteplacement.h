// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a note goes beside its point on a chart: the first of the places
// around the point, nearest first, that stays inside the plot area and
// covers none of the rectangles already taken (the notes placed before it,
// the marked points, its own point among them).
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace asserv {

struct NotePlace {
    QRectF rect;
    // False when every place was taken: rect is then the place that covers
    // the least of the others.
    bool free = false;
};

// point: where the note belongs; size: its text's; offset: the preferred
// place, from the point to the text's top-left corner (a negative x puts
// the text left of the point); bounds: the plot area, which every place
// is kept inside; reach: how far from the point (pixels between them) a
// place may be, 6 to 140.
NotePlace placeNote(QPointF point, QSizeF size, QPointF offset, const QRectF& bounds, const std::vector<QRectF>& taken,
                    qreal reach = 64);

// The square a marked point covers, `radius` pixels around it.
QRectF pointSquare(QPointF point, qreal radius);

} // namespace asserv
