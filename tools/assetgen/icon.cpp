// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <cmath>

namespace assetgen {

// The program's icon: a golden four-bladed propeller on a sea-blue rounded
// tile, with a step response rising to its setpoint across the bottom.
// Drawn as vectors at every size, so small sizes stay sharp; painted in a
// 256-unit square.
namespace {

// Paints one vector drawing and delivers it either as a bitmap of a requested size or as SVG text.
// Both entry points set up a painter on their own target and hand it to the same painting routine,
// so the two forms share every shape and colour. The drawing works in fixed units; the bitmap path
// scales the painter to match, while the SVG path declares those units as its view box.
constexpr int kIconUnits = 256;

void paintIcon(QPainter& p)
{

    QLinearGradient sea(0, 0, 0, 256);
    sea.setColorAt(0, QColor(0x64, 0x95, 0xED));
    sea.setColorAt(1, QColor(0x1c, 0x3c, 0x8a));
    p.setPen(QPen(QColor(0x10, 0x24, 0x5a), 6));
    p.setBrush(sea);
    p.drawRoundedRect(QRectF(6, 6, 244, 244), 44, 44);

    // Propeller.
    const QPointF c(128, 112);
    for (int b = 0; b < 4; ++b) {
        p.save();
        p.translate(c);
        // The blades lie along the diagonals at 45, 135, 225 and 315 degrees. Save and restore
        // keep each turn from adding to the one before.
        p.rotate(45 + 90 * b);
        QPainterPath blade;
        blade.moveTo(0, -10);
        blade.cubicTo(30, -44, 86, -34, 88, -4);
        blade.cubicTo(88, 18, 44, 22, 0, 10);
        blade.closeSubpath();
        // The gradient is in the blade's own coordinates, so the shading turns with each blade.
        QLinearGradient g(0, -40, 0, 20);
        g.setColorAt(0, QColor(0xff, 0xe0, 0x80));
        g.setColorAt(0.5, QColor(0xda, 0xa5, 0x20));
        g.setColorAt(1, QColor(0x8a, 0x62, 0x08));
        p.setPen(QPen(QColor(0x5a, 0x3c, 0x00), 3));
        p.setBrush(g);
        p.drawPath(blade);
        p.restore();
    }
    QRadialGradient hub(c - QPointF(8, 8), 30);
    hub.setColorAt(0, QColor(0xff, 0xf0, 0xc0));
    hub.setColorAt(1, QColor(0x9a, 0x70, 0x10));
    p.setPen(QPen(QColor(0x5a, 0x3c, 0x00), 3));
    p.setBrush(hub);
    // Drawn after the blades to cover their roots, which end within 10 units of the centre.
    p.drawEllipse(c, 22, 22);

    // Setpoint (dashed) and a second-order step response settling on it.
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 200), 6, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(30, 196), QPointF(226, 196));
    QPainterPath resp;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0 * 7.0;
        // Starts at 0 with zero slope and tends to 1. The first peak, at t = pi / 2.2, is about
        // 1.42.
        const double y = 1 - std::exp(-0.6 * t) * (std::cos(2.2 * t) + 0.6 / 2.2 * std::sin(2.2 * t));
        // y = 0 lands on 232 and y = 1 on 196, the height of the dashed line; the peak reaches
        // about 181, since smaller values are higher up.
        const QPointF pt(30 + 196 * i / 60.0, 232 - 36 * y);
        i == 0 ? resp.moveTo(pt) : resp.lineTo(pt);
    }
    p.setPen(QPen(QColor(0xff, 0x40, 0x30), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the hub's brush would still be set and would fill the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(resp);
}

} // namespace

QImage renderIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the corners outside the rounded tile are never
    // painted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The division must be in floating point: size 16 gives 0.0625, where integers would give 0.
    p.scale(size / double(kIconUnits), size / double(kIconUnits));
    paintIcon(p);
    return img;
}

QByteArray renderIconSvg()
{
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kIconUnits, kIconUnits));
    svg.setViewBox(QRect(0, 0, kIconUnits, kIconUnits));
    svg.setTitle(QStringLiteral("Étude asservissement"));
    svg.setDescription(QStringLiteral("Hélice et réponse indicielle"));
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintIcon(p);
    // The SVG generator completes its output when painting ends, so this must come before the
    // buffer is read.
    p.end();
    return buffer.data();
}

} // namespace assetgen
