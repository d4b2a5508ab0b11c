#include "ui/chart/responsechart.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace asserv {

using namespace chart;

ResponseChart::ResponseChart(const QString& leftAxisCaption, QWidget* parent)
    : QWidget(parent), caption_(leftAxisCaption)
{
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus); // reached by Tab and by a click
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(designWidth, designHeight);
}

void ResponseChart::clear(Row row)
{
    model_.clear(row);
    update();
}

void ResponseChart::setActive(Row row, bool active)
{
    if (model_.series(row).active == active)
        return;
    model_.setActive(row, active);
    update();
}

std::size_t ResponseChart::addXY(Row row, double x, double y)
{
    const std::size_t index = model_.addXY(row, x, y);
    update();
    return index;
}

TextMeasure ResponseChart::measure() const
{
    const QFontMetricsF fm(font());
    return {[this, fm](const QString& s) {
                auto it = widths_.constFind(s);
                if (it == widths_.constEnd()) {
                    if (widths_.size() > 512)
                        widths_.clear();
                    it = widths_.insert(s, fm.horizontalAdvance(s));
                }
                return *it;
            },
            fm.height()};
}

void ResponseChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        widths_.clear();
    QWidget::changeEvent(event);
}

ChartLayout ResponseChart::currentLayout() const
{
    return computeLayout(model_, size(), caption_, measure(), locale());
}

namespace {

QPolygonF polygon(const auto& points)
{
    return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

} // namespace

void ResponseChart::paintChart(QPainter& p) const
{
    const ChartLayout l = currentLayout();
    const QRectF r = l.bounds;
    const QRectF& plot = l.plot;
    const double d = l.depth();
    const QPointF back(d, -d);
    const QPen black(Qt::black, 0);

    // Panel with a raised 1-pixel bevel.
    p.fillRect(r, QColor::fromRgba(panelColour));
    p.setPen(QPen(Qt::white, 0));
    p.drawLine(QPointF(0, 0), QPointF(r.width() - 1, 0));
    p.drawLine(QPointF(0, 0), QPointF(0, r.height() - 1));
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
    p.drawLine(QPointF(r.width() - 1, 0), QPointF(r.width() - 1, r.height() - 1));
    p.drawLine(QPointF(0, r.height() - 1), QPointF(r.width() - 1, r.height() - 1));

    // Title.
    p.setPen(QColor::fromRgba(titleColour));
    p.drawText(l.titleRect, Qt::AlignCenter, QStringLiteral("TChart"));

    // Left wall and floor across both depth rows; the back wall is clear.
    p.setPen(black);
    p.setBrush(QColor::fromRgba(leftWallColour));
    p.drawPolygon(polygon(std::array{plot.bottomLeft(), plot.topLeft(), plot.topLeft() + back,
                                     plot.bottomLeft() + back}));
    p.setBrush(QColor::fromRgba(floorColour));
    p.drawPolygon(polygon(std::array{plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + back,
                                     plot.bottomLeft() + back}));

    // Grid, one line at every label: on the back plane and across the wall
    // or the floor.
    p.setPen(QPen(QColor::fromRgba(gridColour), 0));
    for (const PlacedLabel& pl : l.leftLabels) {
        const QPointF a(plot.left(), pl.pixel);
        p.drawLine(a + QPointF(1, -1), a + back);
        p.drawLine(a + back, QPointF(plot.right(), pl.pixel) + back);
    }
    for (const PlacedLabel& pl : l.bottomLabels) {
        const QPointF a(pl.pixel, plot.bottom());
        p.drawLine(a + QPointF(1, -1), a + back);
        p.drawLine(a + back, QPointF(pl.pixel, plot.top()) + back);
    }

    // Axes, ticks and labels.
    p.setPen(black);
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // Label rectangles are as wide as their text: draw at the baseline.
    const QFontMetricsF fm(p.font());
    const double baseline = (fm.height() + fm.ascent() - fm.descent()) / 2;
    const auto drawLabel = [&](const PlacedLabel& pl, bool hot) {
        const QPointF at(pl.rect.left(), pl.rect.top() + baseline);
        if (hot) {
            QFont f = p.font();
            f.setUnderline(true);
            p.save();
            p.setFont(f);
            p.setPen(QColor::fromRgba(titleColour));
            p.drawText(at, pl.label.text);
            p.restore();
        } else {
            p.drawText(at, pl.label.text);
        }
    };
    for (std::size_t i = 0; i < l.leftLabels.size(); ++i) {
        const PlacedLabel& pl = l.leftLabels[i];
        p.drawLine(QPointF(plot.left() - 4, pl.pixel), QPointF(plot.left(), pl.pixel));
        drawLabel(pl, hover_.kind == HoverTarget::Kind::LeftLabel && hover_.index == i);
    }
    for (std::size_t i = 0; i < l.bottomLabels.size(); ++i) {
        const PlacedLabel& pl = l.bottomLabels[i];
        p.drawLine(QPointF(pl.pixel, plot.bottom()), QPointF(pl.pixel, plot.bottom() + 4));
        drawLabel(pl, hover_.kind == HoverTarget::Kind::BottomLabel && hover_.index == i);
    }

    // Left-axis caption in its framed box, reading upwards.
    p.setPen(black);
    p.setBrush(QColor::fromRgba(captionBoxColour));
    p.drawRect(l.captionBox);
    p.save();
    p.translate(l.captionBox.center());
    p.rotate(-90);
    p.setPen(Qt::white); // readable on the near-black box
    const QRectF upright(-l.captionBox.height() / 2, -l.captionBox.width() / 2, l.captionBox.height(),
                         l.captionBox.width());
    p.drawText(upright, Qt::AlignCenter, caption_);
    p.restore();

    // Series: back row first, each segment a ribbon across its row. While
    // both axes follow the data every point lies on the plot; once the user
    // has fixed an axis, ribbons are clipped to the plot's 3D box.
    p.save();
    if (model_.zoomedOrScrolled()) {
        QPainterPath clip;
        clip.addPolygon(polygon(l.plotOutline()));
        p.setClipPath(clip);
    }
    p.setPen(black);
    for (Row row : {Row::Setpoint, Row::Response}) {
        const Series& s = model_.series(row);
        if (!s.active || s.size() < 2)
            continue;
        const QColor colour = QColor::fromRgba(s.colour);
        p.setBrush(colour);
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const auto visible = l.visibleRibbon(s, row, i);
            if (!visible)
                continue;
            const auto& q = *visible;
            const bool hot = hover_.kind == HoverTarget::Kind::Segment && hover_.row == row && hover_.index == i;
            if (hot) {
                p.setBrush(colour.lighter(150));
                p.setPen(QPen(Qt::black, 2));
            }
            p.drawConvexPolygon(q.data(), 4);
            if (hot) {
                p.setBrush(colour);
                p.setPen(black);
            }
        }
    }
    p.restore();

    // Legend.
    if (!l.legend.empty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x80, 0x80, 0x80));
        p.drawRect(l.legendRect.translated(2, 2));
        p.setPen(black);
        p.setBrush(Qt::white);
        p.drawRect(l.legendRect);
        for (const LegendEntry& e : l.legend) {
            const Series& s = model_.series(e.row);
            p.setPen(black);
            p.setBrush(QColor::fromRgba(s.colour));
            p.drawRect(e.symbol);
            const bool hot = hover_.kind == HoverTarget::Kind::LegendEntry && hover_.row == e.row;
            p.save();
            if (hot) {
                QFont f = p.font();
                f.setUnderline(true);
                p.setFont(f);
                p.setPen(QColor::fromRgba(titleColour));
            }
            p.drawText(e.text, Qt::AlignLeft | Qt::AlignVCenter, s.title);
            p.restore();
        }
    }

    // Zoom rectangle while dragging: white outline, no fill.
    if (interaction_.drag() == ChartInteraction::Drag::Zoom) {
        p.setPen(QPen(Qt::white, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(interaction_.zoomRect());
    }
}

void ResponseChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChart(p);
    if (hasFocus()) { // keyboard focus: a frame in the highlight colour
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

void ResponseChart::mousePressEvent(QMouseEvent* event)
{
    const ChartLayout l = currentLayout();
    if (event->button() == Qt::LeftButton)
        interaction_.pressLeft(l, event->position());
    else if (event->button() == Qt::RightButton)
        interaction_.pressRight(l, event->position());
    event->accept();
}

void ResponseChart::mouseMoveEvent(QMouseEvent* event)
{
    const ChartLayout l = currentLayout();
    if (interaction_.drag() != ChartInteraction::Drag::None) {
        if (interaction_.move(model_, l, event->position()))
            update();
        return;
    }
    setHover(hitTest(model_, l, event->position()));
}

void ResponseChart::mouseReleaseEvent(QMouseEvent* event)
{
    const ChartLayout l = currentLayout();
    bool redraw = false;
    if (event->button() == Qt::LeftButton)
        redraw = interaction_.releaseLeft(model_, l, event->position());
    else if (event->button() == Qt::RightButton)
        redraw = interaction_.releaseRight(model_, l, event->position());
    if (redraw)
        update();
}

void ResponseChart::wheelEvent(QWheelEvent* event)
{
    if (ChartInteraction::wheel(model_, event->angleDelta().y()))
        update();
    event->accept();
}

void ResponseChart::leaveEvent(QEvent*)
{
    setHover({});
}

void ResponseChart::setHover(HoverTarget target)
{
    if (target == hover_)
        return;
    hover_ = target;
    update();
}

} // namespace asserv
