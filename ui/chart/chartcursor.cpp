// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartcursor.h"

#include "ui/chart/chartmarkers.h"

#include <cmath>
#include <limits>

namespace asserv::chart {

// Finds, moves, labels and draws a cursor that is held as an index into a series. The search and
// the drawing both place samples through ribbonPlanePixel, so the cross appears at the very
// position the search measured. The index is kept by the caller and may be older than the series,
// which is why the key handling clamps it and the drawing checks it.
std::optional<std::size_t> nearestPoint(const Series& s, const PlotGeometry& g, QPointF p)
{
    std::optional<std::size_t> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const QPointF q = ribbonPlanePixel(g, QPointF(s.xs[i], s.ys[i]));
        const double d = std::hypot(q.x() - p.x(), q.y() - p.y());
        // The strict comparison keeps the earliest of equally near points.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::optional<CursorKeyResult> cursorAfterKey(int key, std::optional<std::size_t> index, std::size_t count)
{
    if (count == 0)
        return std::nullopt;
    const std::size_t last = count - 1;
    switch (key) {
    case Qt::Key_Left:
        // Zero is tested first because the unsigned subtraction would wrap. A stale index is
        // clamped: with 10 points, Left from 20 gives 9.
        return CursorKeyResult{index ? (*index == 0 ? 0 : std::min(*index - 1, last)) : last};
    case Qt::Key_Right:
        return CursorKeyResult{index ? std::min(*index + 1, last) : 0};
    case Qt::Key_Home:
        return CursorKeyResult{0};
    case Qt::Key_End:
        return CursorKeyResult{last};
    case Qt::Key_Escape:
        // The outer optional is filled, so the key counts as handled, while the empty inner index
        // hides the cursor.
        return CursorKeyResult{std::nullopt};
    default:
        return std::nullopt;
    }
}

QString cursorText(double x, double y, const QString& unit, const QString& decimalPoint)
{
    const auto number = [&decimalPoint](double v, int decimals) {
        // QString::number ignores the locale, so "." is what has to be replaced.
        return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), decimalPoint);
    };
    QString text = QStringLiteral("t = %1 s ; %2").arg(number(x, 3), number(y, 2));
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

void drawCursor(QPainter& p, const Series& s, std::size_t index, const PlotGeometry& g, const QString& text)
{
    if (index >= s.size())
        return;
    p.save();
    clipToPlot(p, g);
    const QPointF c = ribbonPlanePixel(g, QPointF(s.xs[index], s.ys[index]));
    constexpr double arm = 5;
    // A white halo keeps the cross visible on the ribbon's outline.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
    p.setPen(QPen(QColor::fromRgba(cursorColour), 1));
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
    const double d = g.rowDepth / 2;
    drawBoxedLabel(p, text, c, g.plot.translated(d, -d), QColor::fromRgba(cursorColour));
    p.restore();
}

} // namespace asserv::chart
