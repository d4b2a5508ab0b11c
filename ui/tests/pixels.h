// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests that read a chart back as pixels share: a widget's
// picture, colours compared give or take antialiasing, a colour looked for
// around a point, and the pixel where a chart's axes put a value.
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QImage>
#include <QLogValueAxis>
#include <QValueAxis>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <utility>

// The widget as it is drawn, in 32-bit RGB.
inline QImage picture(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether two colours differ by no more than the tolerance, summed over
// red, green and blue.
inline bool near(QColor a, QColor b, int tolerance = 60)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether a pixel of about that colour lies within r pixels of p in the
// picture.
inline bool colourNear(const QImage& image, QPointF p, QColor colour, int r = 2)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint q(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
            if (image.rect().contains(q) && near(image.pixelColor(q), colour)) return true;
        }
    return false;
}

// The view's pixel of a point of the chart's plot, predicted from the plot
// rectangle and the axes' ends alone (each axis linear or logarithmic).
inline QPointF predicted(QChartView* view, QPointF value, bool logX = false, bool logY = false)
{
    QChart* chart = view->chart();
    const QRectF plot = chart->plotArea();
    const auto fraction = [](double v, double lo, double hi, bool log) {
        return log ? std::log10(v / lo) / std::log10(hi / lo) : (v - lo) / (hi - lo);
    };
    const auto ends = [](QAbstractAxis* a) {
        if (auto* l = qobject_cast<QLogValueAxis*>(a)) return std::pair(l->min(), l->max());
        auto* v = qobject_cast<QValueAxis*>(a);
        return std::pair(v->min(), v->max());
    };
    const auto [x0, x1] = ends(chart->axes(Qt::Horizontal).front());
    const auto [y0, y1] = ends(chart->axes(Qt::Vertical).front());
    const QPointF inChart(plot.left() + fraction(value.x(), x0, x1, logX) * plot.width(),
                          plot.bottom() - fraction(value.y(), y0, y1, logY) * plot.height());
    return view->mapFromScene(chart->mapToScene(inChart));
}
