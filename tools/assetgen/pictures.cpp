// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "ui/language.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace assetgen {

using asserv::translate;

namespace {

constexpr double kPi = std::numbers::pi;
const QColor kLine(0x50, 0x50, 0x50); // thin dark-grey line work

QFont font(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(pixels));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Text with a subscript, e.g. theta with m. Returns the width drawn.
double drawSubscripted(QPainter& p, QPointF at, const QString& base, const QString& sub, double size)
{
    p.setFont(font(size));
    p.drawText(at, base);
    const double w = QFontMetricsF(font(size)).horizontalAdvance(base);
    p.setFont(font(size * 0.7));
    p.drawText(at + QPointF(w, size * 0.3), sub);
    return w + QFontMetricsF(font(size * 0.7)).horizontalAdvance(sub);
}

// A bearing: two short bars on either side of a vertical shaft.
void drawBearing(QPainter& p, double x, double y0, double y1)
{
    p.setPen(QPen(kLine, 1.2));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRect(QRectF(x - 10, y0, 5, y1 - y0));
    p.drawRect(QRectF(x + 5, y0, 5, y1 - y0));
}

struct Chain {
    double shaftX;          // the output shaft (propeller or spotlight)
    double shaftTop;        // where the line work starts under the object
    QRectF gear;            // the reduction gear
    QRectF motor;           // the motor box
    double arrowFrom;       // x where the input arrow starts
    QString sensorCaption;  // second caption line under the sensor
    bool thetaOnOutput;     // label the output shaft with theta s
};

// The reduction gear, the two shafts, the sensor, the motor and the input
// arrow, with their labels.
void drawChain(QPainter& p, const Chain& c)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const double motorShaftX = c.motor.center().x();
    // Output shaft from the object down through the gear to the sensor.
    p.setPen(QPen(kLine, 1.4));
    p.drawLine(QPointF(c.shaftX, c.shaftTop), QPointF(c.shaftX, c.gear.top()));
    drawBearing(p, c.shaftX, c.gear.top() - 22, c.gear.top() - 8);
    p.setPen(QPen(kLine, 1.4));
    const double sensorTop = c.gear.bottom() + 22;
    p.drawLine(QPointF(c.shaftX, c.gear.bottom()), QPointF(c.shaftX, sensorTop));

    // Gear box.
    p.setPen(QPen(kLine, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(c.gear);
    p.setPen(Qt::black);
    p.setFont(font(12));
    p.drawText(QPointF(c.gear.left() + 6, c.gear.top() + 15), translate("asserv::Pictures", "Réducteur"));
    // Inside: the gear line between the two shafts, a tick at each end and a
    // double-bar coupling toward the right.
    const double gy = c.gear.center().y() + 8;
    p.setPen(QPen(kLine, 1.4));
    p.drawLine(QPointF(c.shaftX, c.gear.top()), QPointF(c.shaftX, c.gear.bottom()));
    p.drawLine(QPointF(motorShaftX, gy), QPointF(motorShaftX, c.gear.bottom()));
    p.drawLine(QPointF(c.shaftX - 12, gy), QPointF(motorShaftX + 12, gy));
    p.drawLine(QPointF(c.shaftX - 12, gy - 7), QPointF(c.shaftX - 12, gy + 7));
    p.drawLine(QPointF(motorShaftX + 12, gy - 7), QPointF(motorShaftX + 12, gy + 7));
    const double cx = motorShaftX - 22;
    p.drawLine(QPointF(cx - 2, gy - 9), QPointF(cx - 2, gy + 9));
    p.drawLine(QPointF(cx + 2, gy - 9), QPointF(cx + 2, gy + 9));

    // Sensor: a small red rectangle on the shaft's end, captioned.
    QLinearGradient red(0, sensorTop, 0, sensorTop + 12);
    red.setColorAt(0, QColor(0xf0, 0x40, 0x30));
    red.setColorAt(1, QColor(0xb0, 0x10, 0x10));
    p.setPen(QPen(QColor(0x70, 0x10, 0x10), 1));
    p.setBrush(red);
    p.drawRect(QRectF(c.shaftX - 12, sensorTop, 24, 12));
    p.setPen(Qt::black);
    p.setFont(font(11, true));
    const QFontMetricsF fm(font(11, true));
    for (int line = 0; line < 2; ++line) {
        const QString t = line ? c.sensorCaption : translate("asserv::Pictures", "Capteur");
        p.drawText(QPointF(c.shaftX - fm.horizontalAdvance(t) / 2, sensorTop + 28 + line * 15), t);
    }

    // Motor and its shaft rising through a bearing into the gear.
    QLinearGradient body(c.motor.left(), 0, c.motor.right(), 0);
    body.setColorAt(0, QColor(0xe8, 0xe8, 0xe8));
    body.setColorAt(1, QColor(0xc0, 0xc0, 0xc0));
    p.setPen(QPen(kLine, 1.3));
    p.setBrush(body);
    p.drawRect(c.motor);
    p.setPen(QPen(kLine, 1.4));
    p.drawLine(QPointF(motorShaftX, c.gear.bottom()), QPointF(motorShaftX, c.motor.top()));
    drawBearing(p, motorShaftX, c.gear.bottom() + 5, c.gear.bottom() + 14);
    p.setPen(Qt::black);
    p.setFont(font(11));
    const QFontMetricsF fmm(font(11));
    p.drawText(QPointF(c.motor.center().x() - fmm.horizontalAdvance(translate("asserv::Pictures", "Moteur")) / 2,
                       c.motor.center().y() + 4),
               translate("asserv::Pictures", "Moteur"));
    drawSubscripted(p, QPointF(motorShaftX + 14, c.gear.bottom() + 17), QStringLiteral("θ"), QStringLiteral("m"), 13);

    // Input arrow from the right into the motor's side, u2 beneath it.
    const double ay = c.motor.center().y() + 10;
    p.setPen(QPen(kLine, 1.4));
    p.drawLine(QPointF(c.arrowFrom, ay), QPointF(c.motor.right() + 2, ay));
    QPainterPath head;
    head.moveTo(c.motor.right() + 1, ay);
    head.lineTo(c.motor.right() + 10, ay - 4);
    head.lineTo(c.motor.right() + 10, ay + 4);
    head.closeSubpath();
    p.setBrush(kLine);
    p.drawPath(head);
    p.setPen(Qt::black);
    drawSubscripted(p, QPointF((c.motor.right() + c.arrowFrom) / 2 - 6, ay + 17), QStringLiteral("u"),
                    QStringLiteral("2"), 13);

    if (c.thetaOnOutput)
        drawSubscripted(p, QPointF(c.shaftX + 12, c.gear.top() - 10), QStringLiteral("θ"), QStringLiteral("s"), 13);
}

// A three-bladed black ship's propeller with a red hub, seen from the front.
void drawPropeller(QPainter& p, QPointF centre, double radius)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    // Soft shadow under the whole propeller.
    QRadialGradient shadow(centre + QPointF(4, 6), radius * 1.05);
    shadow.setColorAt(0, QColor(0, 0, 0, 60));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(centre + QPointF(4, 6), radius * 1.05, radius * 1.05);
    for (int b = 0; b < 3; ++b) {
        const double a = -kPi / 2 + b * 2 * kPi / 3;
        QPainterPath blade;
        // A broad, skewed blade: leading edge bulging, trailing edge straighter.
        blade.moveTo(0, -radius * 0.12);
        blade.cubicTo(radius * 0.35, -radius * 0.55, radius * 0.95, -radius * 0.42, radius * 0.98, -radius * 0.05);
        blade.cubicTo(radius * 1.0, radius * 0.22, radius * 0.6, radius * 0.3, 0, radius * 0.12);
        blade.closeSubpath();
        p.save();
        p.translate(centre);
        p.rotate(a * 180 / kPi);
        QLinearGradient g(0, -radius * 0.5, 0, radius * 0.3);
        g.setColorAt(0, QColor(0x5a, 0x5a, 0x60));
        g.setColorAt(0.35, QColor(0x20, 0x20, 0x24));
        g.setColorAt(1, QColor(0x05, 0x05, 0x06));
        p.setPen(QPen(QColor(0x00, 0x00, 0x00), 1));
        p.setBrush(g);
        p.drawPath(blade);
        // Glossy highlight along the leading edge.
        QPainterPath gloss;
        gloss.moveTo(radius * 0.25, -radius * 0.3);
        gloss.cubicTo(radius * 0.5, -radius * 0.46, radius * 0.85, -radius * 0.36, radius * 0.9, -radius * 0.12);
        gloss.cubicTo(radius * 0.75, -radius * 0.28, radius * 0.5, -radius * 0.32, radius * 0.25, -radius * 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPath(gloss);
        p.restore();
    }
    // Red hub with a highlight.
    const double hub = radius * 0.26;
    QRadialGradient h(centre - QPointF(hub * 0.35, hub * 0.4), hub * 1.3);
    h.setColorAt(0, QColor(0xff, 0x9a, 0x90));
    h.setColorAt(0.35, QColor(0xe0, 0x20, 0x18));
    h.setColorAt(1, QColor(0x70, 0x05, 0x05));
    p.setPen(QPen(QColor(0x50, 0x00, 0x00), 1));
    p.setBrush(h);
    p.drawEllipse(centre, hub, hub);
    p.setBrush(QColor(0x40, 0x00, 0x00));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, hub * 0.22, hub * 0.22);
}

// A round grey LED spotlight with white LEDs, in a U-shaped bracket.
void drawSpotlight(QPainter& p, QPointF centre, double radius, double bracketBottom)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    // Bracket: a thick U from the pivots at the lamp's sides round underneath.
    QPainterPath u;
    const double bw = radius * 1.22, arm = radius * 0.16;
    u.moveTo(centre.x() - bw, centre.y());
    u.lineTo(centre.x() - bw, bracketBottom - bw * 0.5);
    u.quadTo(centre.x() - bw, bracketBottom, centre.x(), bracketBottom);
    u.quadTo(centre.x() + bw, bracketBottom, centre.x() + bw, bracketBottom - bw * 0.5);
    u.lineTo(centre.x() + bw, centre.y());
    QLinearGradient metal(centre.x() - bw, 0, centre.x() + bw, 0);
    metal.setColorAt(0, QColor(0x50, 0x52, 0x56));
    metal.setColorAt(0.3, QColor(0xb8, 0xba, 0xc0));
    metal.setColorAt(0.7, QColor(0x70, 0x72, 0x78));
    metal.setColorAt(1, QColor(0x40, 0x42, 0x46));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), arm + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(u);
    p.setPen(QPen(QBrush(metal), arm, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(u);
    // Pivot knobs.
    for (double side : {-1.0, 1.0}) {
        QRadialGradient k(QPointF(centre.x() + side * bw - 2, centre.y() - 2), arm);
        k.setColorAt(0, QColor(0xf0, 0xf0, 0xf0));
        k.setColorAt(1, QColor(0x40, 0x40, 0x44));
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.setBrush(k);
        p.drawEllipse(QPointF(centre.x() + side * bw, centre.y()), arm * 0.85, arm * 0.85);
    }
    // Housing: brushed grey ring.
    QLinearGradient ring(centre.x() - radius, centre.y() - radius, centre.x() + radius, centre.y() + radius);
    ring.setColorAt(0, QColor(0xe6, 0xe6, 0xea));
    ring.setColorAt(0.5, QColor(0x9a, 0x9c, 0xa2));
    ring.setColorAt(1, QColor(0x4c, 0x4e, 0x54));
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), 1));
    p.setBrush(ring);
    p.drawEllipse(centre, radius, radius);
    // Inner bezel, darker, lit the other way.
    QLinearGradient bezel(centre.x() + radius, centre.y() + radius, centre.x() - radius, centre.y() - radius);
    bezel.setColorAt(0, QColor(0xd0, 0xd0, 0xd4));
    bezel.setColorAt(1, QColor(0x58, 0x5a, 0x60));
    p.setBrush(bezel);
    p.drawEllipse(centre, radius * 0.84, radius * 0.84);
    // Reflector plate.
    QRadialGradient plate(centre - QPointF(radius * 0.2, radius * 0.25), radius * 0.9);
    plate.setColorAt(0, QColor(0x9a, 0x9c, 0xa4));
    plate.setColorAt(1, QColor(0x3a, 0x3c, 0x42));
    p.setPen(Qt::NoPen);
    p.setBrush(plate);
    p.drawEllipse(centre, radius * 0.76, radius * 0.76);
    // White LEDs: one in the middle, six around it.
    auto led = [&](QPointF c, double r) {
        QRadialGradient g(c - QPointF(r * 0.25, r * 0.3), r * 1.1);
        g.setColorAt(0, QColor(0xff, 0xff, 0xff));
        g.setColorAt(0.55, QColor(0xf4, 0xf6, 0xff));
        g.setColorAt(1, QColor(0xa8, 0xb0, 0xc0));
        p.setPen(QPen(QColor(0x60, 0x64, 0x70), 0.8));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    };
    led(centre, radius * 0.17);
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3 + kPi / 6;
        led(centre + QPointF(std::cos(a), std::sin(a)) * (radius * 0.47), radius * 0.15);
    }
    // Glass reflection.
    QPainterPath glare;
    glare.moveTo(centre + QPointF(-radius * 0.62, -radius * 0.2));
    glare.quadTo(centre + QPointF(-radius * 0.6, -radius * 0.6), centre + QPointF(-radius * 0.15, -radius * 0.66));
    glare.quadTo(centre + QPointF(-radius * 0.5, -radius * 0.5), centre + QPointF(-radius * 0.62, -radius * 0.2));
    p.setBrush(QColor(255, 255, 255, 55));
    p.drawPath(glare);
}

// The legend: a frame with a grey line along its top and left and a soft
// shadow, holding evenly spaced lines of text.
void drawLegend(QPainter& p, QRectF frame, const QStringList& lines)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 1; k <= 6; ++k) { // soft shadow along the bottom and the right
        p.setPen(QColor(0, 0, 0, 40 - 6 * k));
        p.drawLine(QPointF(frame.left() + k, frame.bottom() + k), QPointF(frame.right() + k, frame.bottom() + k));
        p.drawLine(QPointF(frame.right() + k, frame.top() + k), QPointF(frame.right() + k, frame.bottom() + k - 1));
    }
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.drawLine(frame.topLeft(), frame.topRight());
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.setRenderHint(QPainter::Antialiasing, true);

    // Symbols with their mark: an omega gets a short stroke beneath it.
    double size = 15;
    const double maxWidth = frame.width() - 28;
    for (;; size -= 0.5) {
        double widest = 0;
        for (const QString& l : lines) widest = std::max(widest, QFontMetricsF(font(size)).horizontalAdvance(l));
        if (widest <= maxWidth || size <= 9) break;
    }
    const QFontMetricsF fm(font(size));
    const double step = frame.height() / lines.size();
    p.setFont(font(size));
    p.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        const QPointF at(frame.left() + 16, frame.top() + step * (i + 0.5) + fm.ascent() * 0.35);
        p.drawText(at, lines[i]);
        if (lines[i].startsWith(QChar(0x03C9))) {
            const double w = fm.horizontalAdvance(QChar(0x03C9));
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(at.x() + w * 0.3, at.y() + 3.5), QPointF(at.x() + w * 0.7, at.y() + 3.5));
        }
    }
}

// A white page of 874 x 280 logical pixels, scale times as many device
// pixels each way: the painter draws in logical pixels at every scale.
QImage blank(int scale)
{
    QImage img(874 * scale, 280 * scale, QImage::Format_RGB32);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::white);
    return img;
}

} // namespace

QImage renderFirstOrderPicture(int scale)
{
    QImage img = blank(scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawChain(p, {150, 72, QRectF(70, 130, 200, 50), QRectF(210, 200, 48, 65), 314,
                  translate("asserv::Pictures", "vitesse angulaire"), false});
    drawPropeller(p, QPointF(150, 66), 44); // over the top of its shaft
    p.setPen(Qt::black);
    p.setFont(font(14, true));
    p.drawText(QPointF(208, 62), translate("asserv::Pictures", "Hélice"));
    drawLegend(p, QRectF(387, 30, 438, 220),
               {translate("asserv::Pictures", "ωc : Vitesse de consigne"), translate("asserv::Pictures", "ωm : Vitesse angulaire du moteur"),
                translate("asserv::Pictures", "ωh : Vitesse angulaire hélice mesurée par le capteur"),
                translate("asserv::Pictures", "U2 : tension alimentation moteur"), translate("asserv::Pictures", "U1 : Signal de sortie capteur")});
    return img;
}

QImage renderSecondOrderPicture(int scale)
{
    QImage img = blank(scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QPointF lamp(172, 50);
    const double bracketBottom = 100;
    drawChain(p, {172, bracketBottom, QRectF(98, 142, 200, 50), QRectF(240, 207, 48, 64), 332,
                  translate("asserv::Pictures", "position angulaire"), true});
    // Thick black shaft stub under the bracket, thin below it.
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(lamp.x(), bracketBottom), QPointF(lamp.x(), bracketBottom + 14));
    drawSpotlight(p, lamp, 38, bracketBottom);
    drawLegend(p, QRectF(400, 20, 389, 240),
               {translate("asserv::Pictures", "Θs : Angle de rotation spot mesuré par le capteur"),
                translate("asserv::Pictures", "Θm : Angle de rotation moteur"), translate("asserv::Pictures", "Θc : Angle de consigne"),
                translate("asserv::Pictures", "ωm : vitesse angulaire"), translate("asserv::Pictures", "U2 : tension alimentation moteur"),
                translate("asserv::Pictures", "U1 : Signal de sortie capteur")});
    return img;
}

} // namespace assetgen
