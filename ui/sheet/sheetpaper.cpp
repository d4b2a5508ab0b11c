// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/sheetpaper.h"

#include "ui/language.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace asserv::sheet {

namespace {

// Millimetre paper: fine lines every millimetre, stronger every five,
// major lines every centimetre.
constexpr QRgb kMinorLine = 0xFFF6CDB0;
constexpr QRgb kMidLine = 0xFFEBA57A;
constexpr QRgb kMajorLine = 0xFFD2733F;

} // namespace

// An inch is 25.4 mm, so mm(25.4) is 600 pixels and one millimetre about 23.6. This holds only on
// a device set to kDpi, as a4Pdf() does.
double mm(double v)
{
    return v * kDpi / 25.4;
}

QPointF at(double xMm, double yMm)
{
    return {mm(xMm), mm(yMm)};
}

// The width is in millimetres on paper. Flat caps end a line exactly at its end points, so grid
// lines do not stick out of the plot.
QPen pen(QRgb colour, double widthMm, Qt::PenStyle style)
{
    QPen p(QColor::fromRgba(colour), mm(widthMm), style, Qt::FlatCap, Qt::MiterJoin);
    return p;
}

QFont font(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Tries 1, 2, 2.5 and 5 times a power of ten, smallest first. A span of 5.99 in 16 divisions
// starts at 0.1, and 0.5 is the first step that fits, with 12 divisions. The span must be above
// zero for the logarithm; fitAxis() sees to that. The 1e-9 keeps a rounding error from counting as
// one more division.
double niceStep(double span, int maxDivisions)
{
    double power = std::pow(10.0, std::floor(std::log10(span / maxDivisions)));
    for (;;) {
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if (std::ceil(span / (m * power) - 1e-9) <= maxDivisions) return m * power;
        // Even 5 was too small, so the next decade is tried: a span of 95 in 10 divisions fails at
        // 5 with 19 and succeeds at 10.
        power *= 10;
    }
}

QString axisLabel(double value, double step, QChar decimalMark)
{
    int decimals = 0;
    // Counts the decimals that make the step whole, up to six: 0.25 needs two, so the labels read
    // 0,25 and 0,50. Using the step and not the value gives the whole axis the same number of
    // decimals.
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    // No "-0" for a value that rounds to zero.
    if (std::fabs(value) < step * 1e-9) value = 0;
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), decimalMark);
}

QByteArray a4Pdf(const QString& documentTitle, const std::function<void(QPainter&, QPdfWriter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDpi);
    // With no margins the painter's origin is the corner of the page, which at() relies on.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(documentTitle);
    writer.setCreator(translate("asserv::ExerciseSheet", "Étude asservissement"));
    QPainter p(&writer);
    draw(p, writer);
    // Ending the painter completes the PDF in the buffer, so it must come before bytes is
    // returned.
    p.end();
    buffer.close();
    return bytes;
}

// One step is 10 mm: with leftMm 29 and a step of 0.5 from 0, x = 2 lands at 69 mm. Page y grows
// downwards, hence the subtraction from the bottom. Values outside the axes are not clipped.
QPointF PaperPlot::toPage(double x, double y) const
{
    return at(leftMm + (x - xFrom) / xStep * 10.0, bottomMm() - (y - yFrom) / yStep * 10.0);
}

namespace {

// The origin on a whole step below `from`, the step and the centimetres
// reaching `to`, with at most maxDivisions of them.
void fitAxis(double from, double to, int maxDivisions, double& origin, double& step, int& divisions)
{
    // An empty or reversed range becomes one unit wide, as niceStep() needs a positive span.
    if (!(to > from)) to = from + 1;
    step = niceStep(to - from, maxDivisions);
    for (;;) {
        // From 0.9 to 10.9 in 10 divisions, step 1 puts the origin at 0 and would need 11; the
        // next round takes step 2 and needs 6.
        origin = std::floor(from / step + 1e-9) * step;
        divisions = std::max(1, int(std::ceil((to - origin) / step - 1e-9)));
        if (divisions <= maxDivisions) return;
        // The origin moved down by part of a step: the next larger step.
        step = niceStep(step * (maxDivisions + 1), maxDivisions);
    }
}

} // namespace

PaperPlot PaperPlot::fitting(double leftMm, double topMm, double x0, double x1, int maxXDivisions, double y0, double y1,
                             int maxYDivisions)
{
    PaperPlot plot;
    plot.leftMm = leftMm;
    plot.topMm = topMm;
    fitAxis(x0, x1, maxXDivisions, plot.xFrom, plot.xStep, plot.xDivisions);
    fitAxis(y0, y1, maxYDivisions, plot.yFrom, plot.yStep, plot.yDivisions);
    return plot;
}

void drawPaper(QPainter& p, const PaperPlot& plot, const QString& xCaption, const QString& yCaption, QChar decimalMark)
{
    const double plotLeft = plot.leftMm;
    const double plotTop = plot.topMm;
    const double plotBottom = plot.bottomMm();
    const double width = plot.widthMm();

    // Grid, finest first so that the stronger lines lie on top.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i <= plot.xDivisions * 10; ++i) {
            // i counts millimetres, so multiples of 10 are major lines and the other multiples of
            // 5 middle ones.
            const int kind = i % 10 == 0 ? 2 : i % 5 == 0 ? 1 : 0;
            if (kind != pass) continue;
            p.setPen(pen(kind == 2 ? kMajorLine : kind == 1 ? kMidLine : kMinorLine, kind == 2 ? 0.25 : 0.12));
            p.drawLine(at(plotLeft + i, plotTop), at(plotLeft + i, plotBottom));
        }
        for (int j = 0; j <= plot.yDivisions * 10; ++j) {
            const int kind = j % 10 == 0 ? 2 : j % 5 == 0 ? 1 : 0;
            if (kind != pass) continue;
            p.setPen(pen(kind == 2 ? kMajorLine : kind == 1 ? kMidLine : kMinorLine, kind == 2 ? 0.25 : 0.12));
            p.drawLine(at(plotLeft, plotBottom - j), at(plotLeft + width, plotBottom - j));
        }
    }

    // Axes and their labels.
    p.setPen(pen(0xFF000000, 0.35));
    p.drawLine(at(plotLeft, plotBottom), at(plotLeft + width + 4, plotBottom));
    p.drawLine(at(plotLeft, plotBottom), at(plotLeft, plotTop - 4));
    p.setFont(font(7));
    p.setPen(Qt::black);
    const QFontMetricsF metrics(p.font(), p.device());
    for (int i = 0; i <= plot.xDivisions; ++i) {
        const QString label = axisLabel(plot.xFrom + i * plot.xStep, plot.xStep, decimalMark);
        const QPointF foot = at(plotLeft + i * 10.0, plotBottom + 1);
        // drawText() places the baseline, so the ascent is added to hang the label below the axis.
        p.drawText(QPointF(foot.x() - metrics.horizontalAdvance(label) / 2, foot.y() + metrics.ascent()), label);
    }
    for (int j = 0; j <= plot.yDivisions; ++j) {
        const QString label = axisLabel(plot.yFrom + j * plot.yStep, plot.yStep, decimalMark);
        const QPointF end = at(plotLeft - 1, plotBottom - j * 10.0);
        // Right-aligned against the axis, and lowered by part of the ascent so that the digits sit
        // about level with their line.
        p.drawText(QPointF(end.x() - metrics.horizontalAdvance(label), end.y() + metrics.ascent() / 2.5), label);
    }
    p.setFont(font(8));
    const QFontMetricsF captionMetrics(p.font(), p.device());
    p.drawText(QPointF(mm(plotLeft + width + 5), mm(plotBottom) + captionMetrics.ascent() / 3), xCaption);
    p.drawText(at(plotLeft - 2, plotTop - 5), yCaption);
}

} // namespace asserv::sheet
