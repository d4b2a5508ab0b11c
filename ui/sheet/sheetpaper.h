// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the printed documents are painted with: an A4 PDF written in memory
// at 600 dpi and painted in millimetres, their pens and fonts, and a plot
// on millimetre paper (one centimetre per major step on both axes, lines
// every millimetre) with its axes, labels and captions. Shared by the
// exercise sheets and the measurement window's lab report. Qt Gui only.
#include <QByteArray>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QString>

#include <functional>

class QPainter;
class QPdfWriter;

namespace asserv::sheet {

inline constexpr int kDpi = 600;
inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;
inline constexpr double kMarginMm = 15;

// Millimetres to the writer's device pixels, and a point in millimetres
// from the page's top-left corner.
double mm(double v);
QPointF at(double xMm, double yMm);

QPen pen(QRgb colour, double widthMm, Qt::PenStyle style = Qt::SolidLine);
QFont font(double points, bool bold = false);

// The smallest 1-2-2.5-5 step that splits span into at most maxDivisions.
double niceStep(double span, int maxDivisions);
// An axis label: the step's decimals, with that decimal mark.
QString axisLabel(double value, double step, QChar decimalMark = QLatin1Char(','));

// An A4 portrait PDF, painted by draw(painter, writer) in device pixels of
// kDpi (mm() converts), returned whole.
QByteArray a4Pdf(const QString& documentTitle, const std::function<void(QPainter&, QPdfWriter&)>& draw);

// A plot on millimetre paper: its top-left corner on the page, and along
// each axis the value at the origin, the value of one centimetre and the
// number of centimetres.
struct PaperPlot {
    double leftMm = 0, topMm = 0;
    double xFrom = 0, xStep = 1;
    int xDivisions = 1;
    double yFrom = 0, yStep = 1;
    int yDivisions = 1;

    double widthMm() const { return xDivisions * 10.0; }
    double heightMm() const { return yDivisions * 10.0; }
    double bottomMm() const { return topMm + heightMm(); }
    // The page point (device pixels) of a value pair.
    QPointF toPage(double x, double y) const;

    // The plot covering [x0, x1] × [y0, y1] with at most that many
    // centimetres along each axis, its origin on a whole step.
    static PaperPlot fitting(double leftMm, double topMm, double x0, double x1, int maxXDivisions, double y0,
                             double y1, int maxYDivisions);
};

// The grid (finest lines first), the two axes from the origin with an arrow's
// room beyond the grid, a label every centimetre, and the captions: xCaption
// right of the horizontal axis's end, yCaption above the vertical axis.
void drawPaper(QPainter& p, const PaperPlot& plot, const QString& xCaption, const QString& yCaption,
               QChar decimalMark = QLatin1Char(','));

} // namespace asserv::sheet
