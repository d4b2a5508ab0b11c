// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chartdrawing.h"

#include "ui/chart/chartcolours.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <optional>

namespace asserv::chart {

namespace {

// Paints a response chart in separate steps from positions worked out beforehand: the layout
// supplies rectangles and label pixels, the plot geometry supplies projected ribbons, and the
// model supplies the series. One group of steps draws the chart with depth, another the flat
// sheet. Later steps paint over earlier ones, so walls and grids have to come before the curves.
// The series steps restore the painter because they may set a clip, while several others leave
// their pen and brush behind, so a new step must set its own.
QPolygonF polygon(const auto& points)
{
    return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

QPen blackPen()
{
    // Width 0 makes a cosmetic pen, one device pixel wide whatever the painter's scale.
    return QPen(Qt::black, 0);
}

// Hovered text is underlined and in the title colour; the caller saves and
// restores the painter around it.
void highlightText(QPainter& p)
{
    QFont f = p.font();
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(QColor::fromRgba(titleColour));
}

// Label rectangles are as wide as their text: the text is drawn at the
// baseline.
void drawLabel(QPainter& p, const PlacedLabel& label, double baseline, bool hot)
{
    // Drawing text at a point puts the left end of its baseline there, not its top, hence the
    // offset from the top of the rectangle.
    const QPointF at(label.rect.left(), label.rect.top() + baseline);
    if (hot) {
        p.save();
        highlightText(p);
        p.drawText(at, label.label.text);
        p.restore();
    } else {
        p.drawText(at, label.label.text);
    }
}

bool hovers(const HoverTarget& hover, HoverTarget::Kind kind, std::size_t index)
{
    // The index alone is ambiguous: the third left label and the third bottom label are both index
    // 2.
    return hover.kind == kind && hover.index == index;
}

// The ribbons of one series; `hot` is the index of the hovered segment, if
// any, drawn lighter with a thicker outline.
void drawRibbons(QPainter& p, const Series& s, Row row, const PlotGeometry& geometry, std::optional<std::size_t> hot)
{
    const QColor colour = QColor::fromRgba(s.colour);
    // Only the brush is set here. The outline uses the pen drawSeries has already set, and the
    // reset after a hovered segment must put that same pen back.
    p.setBrush(colour);
    // Sample i and the next one bound a segment, so n samples give n - 1 ribbons. Writing i + 1 <
    // size rather than i < size - 1 avoids unsigned wrap on an empty series.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const auto visible = geometry.visibleRibbon(s, row, i);
        if (!visible)
            continue;
        // An empty hot compares unequal to every index, so no segment is highlighted then.
        if (hot == i) {
            p.setBrush(colour.lighter(150));
            p.setPen(QPen(Qt::black, 2));
        }
        p.drawConvexPolygon(visible->data(), 4);
        if (hot == i) {
            p.setBrush(colour);
            p.setPen(blackPen());
        }
    }
}

} // namespace

void drawPanel(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor::fromRgba(panelColour));
    p.setPen(QPen(Qt::white, 0));
    p.drawLine(QPointF(0, 0), QPointF(r.width() - 1, 0));
    p.drawLine(QPointF(0, 0), QPointF(0, r.height() - 1));
    // The grey lines come after the white ones and so take the two corners they share, top right
    // and bottom left.
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
    p.drawLine(QPointF(r.width() - 1, 0), QPointF(r.width() - 1, r.height() - 1));
    p.drawLine(QPointF(0, r.height() - 1), QPointF(r.width() - 1, r.height() - 1));
}

void drawTitle(QPainter& p, const QString& title, const QRectF& titleRect)
{
    p.setPen(QColor::fromRgba(titleColour));
    p.drawText(titleRect, Qt::AlignCenter, title);
}

void drawWalls(QPainter& p, const ChartLayout& l)
{
    const QRectF& plot = l.plot;
    // Offset from the front plane to the back plane, right and up. With a depth of 12, a front
    // corner at (50, 200) has its back corner at (62, 188).
    const QPointF back(l.depth(), -l.depth());
    p.setPen(blackPen());
    p.setBrush(QColor::fromRgba(leftWallColour));
    p.drawPolygon(polygon(std::array{plot.bottomLeft(), plot.topLeft(), plot.topLeft() + back,
                                     plot.bottomLeft() + back}));
    p.setBrush(QColor::fromRgba(floorColour));
    p.drawPolygon(polygon(std::array{plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + back,
                                     plot.bottomLeft() + back}));

    // Grid lines on the back plane and across the wall or the floor.
    p.setPen(QPen(QColor::fromRgba(gridColour), 0));
    for (const PlacedLabel& pl : l.leftLabels) {
        const QPointF a(plot.left(), pl.pixel);
        // The start moves one pixel along the same diagonal as back, so the line keeps its slope
        // but stays off the front edge.
        p.drawLine(a + QPointF(1, -1), a + back);
        p.drawLine(a + back, QPointF(plot.right(), pl.pixel) + back);
    }
    for (const PlacedLabel& pl : l.bottomLabels) {
        const QPointF a(pl.pixel, plot.bottom());
        p.drawLine(a + QPointF(1, -1), a + back);
        p.drawLine(a + back, QPointF(pl.pixel, plot.top()) + back);
    }
}

void drawAxes(QPainter& p, const ChartLayout& l, const HoverTarget& hover)
{
    const QRectF& plot = l.plot;
    p.setPen(blackPen());
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    const QFontMetricsF fm(p.font());
    // Centres ascent plus descent within the height: ascent 12, descent 4 and height 16 give a
    // baseline 12 below the top.
    const double baseline = (fm.height() + fm.ascent() - fm.descent()) / 2;
    for (std::size_t i = 0; i < l.leftLabels.size(); ++i) {
        const PlacedLabel& pl = l.leftLabels[i];
        p.drawLine(QPointF(plot.left() - 4, pl.pixel), QPointF(plot.left(), pl.pixel));
        drawLabel(p, pl, baseline, hovers(hover, HoverTarget::Kind::LeftLabel, i));
    }
    for (std::size_t i = 0; i < l.bottomLabels.size(); ++i) {
        const PlacedLabel& pl = l.bottomLabels[i];
        p.drawLine(QPointF(pl.pixel, plot.bottom()), QPointF(pl.pixel, plot.bottom() + 4));
        drawLabel(p, pl, baseline, hovers(hover, HoverTarget::Kind::BottomLabel, i));
    }
}

void drawCaption(QPainter& p, const QRectF& box, const QString& caption)
{
    p.setPen(blackPen());
    p.setBrush(QColor::fromRgba(captionBoxColour));
    p.drawRect(box);
    p.save();
    p.translate(box.center());
    p.rotate(-90);
    p.setPen(Qt::white); // readable on the near-black box
    // After the quarter turn the local x axis runs up the screen, so width and height change
    // places. A box 20 wide and 90 high gives a text area from (-45, -10), 90 wide and 20 high,
    // centred on the translated origin.
    const QRectF upright(-box.height() / 2, -box.width() / 2, box.height(), box.width());
    p.drawText(upright, Qt::AlignCenter, caption);
    p.restore();
}

void drawSeries(QPainter& p, const ChartModel& model, const PlotGeometry& geometry, const HoverTarget& hover)
{
    // While both axes follow the data every point lies on the plot; once
    // the user has fixed an axis, ribbons are clipped to the plot's 3D box.
    p.save();
    if (model.zoomedOrScrolled()) {
        QPainterPath clip;
        clip.addPolygon(polygon(geometry.plotOutline()));
        p.setClipPath(clip);
    }
    // drawRibbons relies on this pen for its outlines.
    p.setPen(blackPen());
    // The setpoint is painted first so that the response covers it where the two overlap.
    for (Row row : {Row::Setpoint, Row::Response}) {
        const Series& s = model.series(row);
        if (!s.active || s.size() < 2)
            continue;
        // Declared afresh for each row, so a hovered segment lights up in its own row and not at
        // the same index in the other.
        std::optional<std::size_t> hot;
        if (hover.kind == HoverTarget::Kind::Segment && hover.row == row)
            hot = hover.index;
        drawRibbons(p, s, row, geometry, hot);
    }
    p.restore();
}

void drawLegend(QPainter& p, const ChartModel& model, const ChartLayout& l, const HoverTarget& hover)
{
    if (l.legend.empty())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    // The white box drawn next covers all of this but a strip 2 pixels wide at the right and
    // bottom.
    p.drawRect(l.legendRect.translated(2, 2)); // shadow
    p.setPen(blackPen());
    p.setBrush(Qt::white);
    p.drawRect(l.legendRect);
    for (const LegendEntry& e : l.legend) {
        // The frame above has room for these entries too, since the layout sizes legendRect for
        // series and overlays together.
        if (e.overlay >= 0)
            continue; // drawn by the overlay's own step
        const Series& s = model.series(e.row);
        p.setPen(blackPen());
        p.setBrush(QColor::fromRgba(s.colour));
        p.drawRect(e.symbol);
        p.save();
        if (hover.kind == HoverTarget::Kind::LegendEntry && hover.row == e.row)
            highlightText(p);
        p.drawText(e.text, Qt::AlignLeft | Qt::AlignVCenter, e.shown);
        p.restore();
    }
}

void drawSheetGrid(QPainter& p, const ChartLayout& l)
{
    const QRectF& plot = l.plot;
    p.fillRect(plot, Qt::white);
    p.setPen(QPen(QColor::fromRgba(sheetMinorColour), 0));
    for (double v : l.minorLeft)
        p.drawLine(QPointF(plot.left(), l.yPixel(v)), QPointF(plot.right(), l.yPixel(v)));
    for (double v : l.minorBottom)
        p.drawLine(QPointF(l.xPixel(v), plot.top()), QPointF(l.xPixel(v), plot.bottom()));
    // Major lines come after the minor ones so that they stay unbroken at the crossings.
    p.setPen(QPen(QColor::fromRgba(sheetMajorColour), 0));
    for (const PlacedLabel& pl : l.leftLabels)
        p.drawLine(QPointF(plot.left(), pl.pixel), QPointF(plot.right(), pl.pixel));
    for (const PlacedLabel& pl : l.bottomLabels)
        p.drawLine(QPointF(pl.pixel, plot.top()), QPointF(pl.pixel, plot.bottom()));
    // A brush left over from an earlier step would fill the frame and hide the grid just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

void drawSheetCaptions(QPainter& p, const ChartLayout& l, const QString& leftCaption)
{
    p.setPen(blackPen());
    p.save();
    p.translate(l.captionBox.center());
    p.rotate(-90);
    const QRectF upright(-l.captionBox.height() / 2, -l.captionBox.width() / 2, l.captionBox.height(),
                         l.captionBox.width());
    p.drawText(upright, Qt::AlignCenter, leftCaption);
    p.restore();
    // Drawn after the restore, as this caption is horizontal and its rectangle is in unrotated
    // coordinates.
    p.drawText(l.bottomCaptionRect, Qt::AlignRight | Qt::AlignVCenter, l.bottomCaption);
}

void drawSheetSeries(QPainter& p, const ChartModel& model, const ChartLayout& l)
{
    p.save();
    // The extra pixel keeps a curve running along the plot's edge at full thickness: a pen 1.5
    // wide reaches 0.75 beyond its centre line.
    p.setClipRect(l.plot.adjusted(-1, -1, 1, 1));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const auto line = [&l](const Series& s) {
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(s.size()));
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::isfinite(s.xs[i]) && std::isfinite(s.ys[i]))
                points << QPointF(l.xPixel(s.xs[i]), l.yPixel(s.ys[i]));
        return points;
    };
    const Series& setpoint = model.series(Row::Setpoint);
    if (setpoint.active && setpoint.size() >= 2) {
        QPen dashed(QColor::fromRgba(sheetSetpointColour), 1.2, Qt::DashLine);
        p.setPen(dashed);
        p.drawPolyline(line(setpoint));
        // The layout leaves this rectangle empty when there is no label text or when the
        // setpoint's line falls outside the plot.
        if (!l.setpointLabelRect.isEmpty()) {
            p.setPen(QColor::fromRgba(sheetSetpointColour));
            p.drawText(l.setpointLabelRect, Qt::AlignLeft | Qt::AlignVCenter, l.setpointLabel);
        }
    }
    const Series& response = model.series(Row::Response);
    if (response.active && response.size() >= 2) {
        p.setPen(QPen(QColor::fromRgba(sheetCurveColour), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line(response));
    }
    p.restore();
}

void drawZoomRectangle(QPainter& p, const QRectF& rect)
{
    p.setPen(QPen(Qt::white, 0));
    // No brush, so the chart stays visible inside the rectangle during the drag.
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
}

} // namespace asserv::chart
