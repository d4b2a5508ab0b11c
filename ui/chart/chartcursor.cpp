// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartcursor.h"

#include "ui/chart/chartmarkers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace asserv::chart {

// Finds, moves, words and draws a cursor on a sampled curve. A pixel becomes a sample index by a
// scan over the projected samples, a key press turns one index into the next, and the chosen
// sample ends up as a text and a cross. No state is kept here: the index travels through the
// caller and may be older than the series it is used with. For that reason the key step clamps it
// and the drawing step checks it again.
std::optional<std::size_t> nearestPoint(const Series& s, const PlotGeometry& g, QPointF p)
{
    std::optional<std::size_t> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const QPointF q = ribbonPlanePixel(g, QPointF(s.xs[i], s.ys[i]));
        const double d = std::hypot(q.x() - p.x(), q.y() - p.y());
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
        // Testing for 0 first keeps the unsigned index from wrapping, and min pulls a stale one
        // back into range: with 5 points, index 2 gives 1 and index 9 gives 4.
        return CursorKeyResult{index ? (*index == 0 ? 0 : std::min(*index - 1, last)) : last};
    case Qt::Key_Right:
        return CursorKeyResult{index ? std::min(*index + 1, last) : 0};
    case Qt::Key_Home:
        return CursorKeyResult{0};
    case Qt::Key_End:
        return CursorKeyResult{last};
    case Qt::Key_Escape:
        // The outer optional is filled and the inner one empty: the key was handled and the cursor
        // is now hidden. The default case returns an empty outer optional, meaning the key was not
        // for the cursor.
        return CursorKeyResult{std::nullopt};
    default:
        return std::nullopt;
    }
}

namespace {

// v to three significant digits in fixed notation, trailing zeros and a
// trailing point dropped; anything that rounds to zero is "0".
QString threeSignificant(double v)
{
    if (!std::isfinite(v))
        return QString::number(v);
    const double magnitude = std::abs(v);
    // Decimals needed for three digits: 3.625 gives 2, 0.0425 gives 4 and 1712 gives -1, which the
    // branch below rounds to 1710. Zero is set apart because its logarithm is minus infinity,
    // which cannot be cast to int.
    const int decimals = magnitude == 0 ? 0 : 2 - static_cast<int>(std::floor(std::log10(magnitude)));
    // From 1000 up, the digits after the third are rounded to zeros.
    if (decimals < 0) {
        const double unit = std::pow(10.0, -decimals);
        v = std::round(v / unit) * unit;
    }
    QString text = QString::number(v, 'f', std::max(0, decimals));
    // Without a point the zeros are part of the number: 1710 must not become 171.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString cursorText(double x, double y, const QString& unit, const QString& decimalPoint, CursorDigits digits)
{
    const auto number = [&decimalPoint, digits](double v, int decimals) {
        const QString text = digits == CursorDigits::threeSignificant ? threeSignificant(v)
                                                                      : QString::number(v, 'f', decimals);
        return QString(text).replace(QLatin1Char('.'), decimalPoint);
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
    // The bounds given to the label move half a row right and up, as y grows downwards: a row
    // depth of 8 shifts them by (4, -4).
    drawBoxedLabel(p, text, c, g.plot.translated(d, -d), QColor::fromRgba(cursorColour));
    p.restore();
}

} // namespace asserv::chart
