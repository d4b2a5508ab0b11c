// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cursor on the response curve: the point nearest the pointer, or moved
// sample by sample from the keyboard, shown as a small cross on the ribbon
// with a label "t = 3,625 s ; 104,67 degrès".
#include "ui/chart/chartmodel.h"
#include "ui/chart/plotgeometry.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <optional>

namespace asserv::chart {

inline constexpr QRgb cursorColour = 0xFF00695C;

// Index of the point of `s` drawn nearest to the pixel p (in the plane of
// the response ribbon); none for an empty series.
std::optional<std::size_t> nearestPoint(const Series& s, const PlotGeometry& geometry, QPointF p);

// What a key does to a cursor over `count` points: Left and Right move one
// sample (from nothing, they start at the last and first point), Home and
// End go to the ends, Escape hides it. None when the key is not a cursor
// key or there are no points.
struct CursorKeyResult {
    std::optional<std::size_t> index;
};
std::optional<CursorKeyResult> cursorAfterKey(int key, std::optional<std::size_t> index, std::size_t count);

// "t = 3,625 s ; 104,67 degrès": time with three decimals, value with two,
// with the given decimal separator and no grouping; the unit when not empty.
// With threeSignificant, both to three significant digits as read on a
// printed sheet ("t = 3,62 s ; 1710 tr/mn"), trailing zeros dropped.
enum class CursorDigits { fixedDecimals, threeSignificant };
QString cursorText(double x, double y, const QString& unit, const QString& decimalPoint,
                   CursorDigits digits = CursorDigits::fixedDecimals);

// The cross at point `index` of `s` and its label, clipped to the plot.
void drawCursor(QPainter& p, const Series& s, std::size_t index, const PlotGeometry& geometry, const QString& text);

} // namespace asserv::chart
