// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotkit/plotcursor.h"

#include "ui/chart/chartcursor.h"
#include "ui/plotkit/plotview.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>

#include <algorithm>
#include <limits>

namespace asserv {

namespace {

// Keeps two indices into the curves' points, one from the pointer and one from the keys, and draws
// the shown one as a dot and a text box on the charts. Pointer moves, keys and changes of the
// points alter the indices, then call update, which asks the reading callback for the text,
// positions the items through place and hands the text to the view. The pointer's index wins while
// there is one. A curve whose chart view or series was destroyed is skipped, its guarded pointer
// being null.
const QColor kCursor = QColor::fromRgba(chart::cursorColour);
// How far beyond the plot area, in pixels, the pointer still reads the curve.
constexpr qreal kReach = 4;
// The box's distance from its point and its inner margin, in pixels.
constexpr qreal kGap = 10;
constexpr qreal kPadding = 4;

} // namespace

PlotCursor::PlotCursor(PlotView* view, Reading reading) : QObject(view), view_(view), reading_(std::move(reading))
{
    view_->attachCursor(this);
}

// The dot and the box are children of the chart, so they use its coordinates and are deleted with
// it; the label is a child of the box and moves with it.
void PlotCursor::follow(QChartView* chartView, QXYSeries* series)
{
    Curve c;
    c.chartView = chartView;
    c.series = series;
    QChart* chart = chartView->chart();
    c.dot = new QGraphicsEllipseItem(QRectF(-4, -4, 8, 8), chart);
    c.dot->setPen(QPen(kCursor, 2));
    c.dot->setBrush(Qt::white);
    c.box = new QGraphicsRectItem(chart);
    c.box->setPen(QPen(kCursor, 1));
    c.box->setBrush(QColor(255, 255, 255, 235));
    c.label = new QGraphicsSimpleTextItem(c.box);
    c.label->setBrush(kCursor.darker(140));
    c.label->setPos(kPadding, kPadding);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(c.dot), static_cast<QGraphicsItem*>(c.box)}) {
        item->setZValue(30); // over the curves and the notes
        item->hide();
    }
    curves_.push_back(c);
    // Without tracking, moves would arrive only while a button is held.
    chartView->viewport()->setMouseTracking(true);
    chartView->viewport()->installEventFilter(this);
    connect(series, &QXYSeries::pointsReplaced, this, &PlotCursor::pointsChanged);
    connect(series, &QXYSeries::pointsRemoved, this, &PlotCursor::pointsChanged);
    connect(series, &QXYSeries::pointAdded, this, &PlotCursor::pointsChanged);
    // A resized plot moves the points on screen, so the items are placed again.
    connect(chart, &QChart::plotAreaChanged, this, &PlotCursor::update);
}

const QGraphicsRectItem* PlotCursor::box(int curve) const
{
    return curve >= 0 && curve < int(curves_.size()) ? curves_[std::size_t(curve)].box : nullptr;
}

int PlotCursor::count() const
{
    return curves_.empty() || !curves_.front().series ? 0 : int(curves_.front().series->count());
}

bool PlotCursor::key(QKeyEvent* event)
{
    // Arrows on the numeric keypad carry this modifier and still count; with Shift, Ctrl or Alt
    // the key is refused.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    if (event->key() == Qt::Key_Escape && !placed_) return false; // the window's Escape
    std::optional<std::size_t> from;
    if (placed_) from = std::size_t(*placed_);
    const std::optional<chart::CursorKeyResult> moved = chart::cursorAfterKey(event->key(), from, std::size_t(count()));
    // No result means the key is not the cursor's; a result without an index means the cursor is
    // to be removed.
    if (!moved) return false;
    placed_.reset();
    if (moved->index) placed_ = int(*moved->index);
    hover_.reset(); // the keys' cursor shown until the pointer moves again
    update();
    return true;
}

void PlotCursor::clear()
{
    hover_.reset();
    placed_.reset();
    update();
}

bool PlotCursor::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pointer's moves and leaving matter; any other event may come
    // from a view that is being destroyed.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Leave) return QObject::eventFilter(watched, event);
    for (const Curve& c : curves_) {
        if (!c.chartView || watched != c.chartView->viewport()) continue;
        if (event->type() == QEvent::MouseMove) {
            pointerAt(c, static_cast<QMouseEvent*>(event)->position());
        } else if (event->type() == QEvent::Leave && hover_) {
            // Leaving drops only the pointer's index, so a cursor placed by the keys shows again.
            hover_.reset();
            update();
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Goes through the points one by one for the smallest squared distance in pixels; of two equally
// near, the lower index wins. Beyond the reach, or while the view shows a message, nothing is
// found and the pointer's index is cleared.
void PlotCursor::pointerAt(const Curve& curve, QPointF viewportPoint)
{
    std::optional<int> nearest;
    QChart* chart = curve.chartView->chart();
    const QPointF at = chart->mapFromScene(curve.chartView->mapToScene(viewportPoint.toPoint()));
    // The index must exist in the first curve too, since the reading is made for that one.
    const int n = std::min(count(), curve.series ? int(curve.series->count()) : 0);
    if (view_->message().isEmpty() && chart->plotArea().adjusted(-kReach, -kReach, kReach, kReach).contains(at)) {
        qreal best = std::numeric_limits<qreal>::max();
        for (int i = 0; i < n; ++i) {
            const QPointF d = chart->mapToPosition(curve.series->at(i), curve.series) - at;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
    }
    if (nearest == hover_) return;
    hover_ = nearest;
    update();
}

void PlotCursor::pointsChanged()
{
    // The pointer's point moved away from it; the keys' one stays on its index.
    hover_.reset();
    // With 8 points left, a cursor at 12 goes to 7; with none left it is removed.
    if (placed_ && *placed_ >= count()) placed_ = count() > 0 ? std::optional<int>(count() - 1) : std::nullopt;
    update();
}

void PlotCursor::update()
{
    const std::optional<int> index = shownIndex();
    QStringList lines;
    if (index && *index < count() && view_->message().isEmpty()) lines = reading_(*index);
    text_ = lines.join(QStringLiteral(" ; "));
    for (Curve& c : curves_) {
        if (!c.chartView || !c.series) continue;
        // lines is filled only when index holds a value, so *index is valid here; a curve with too
        // few points for it hides its items.
        const bool shown = !lines.isEmpty() && *index < int(c.series->count());
        if (shown) place(c, lines);
        c.dot->setVisible(shown);
        c.box->setVisible(shown);
        c.chartView->setAccessibleDescription(text_);
    }
    view_->setCursorReading(text_);
}

void PlotCursor::place(Curve& c, const QStringList& lines)
{
    QChart* chart = c.chartView->chart();
    const QPointF p = chart->mapToPosition(c.series->at(*shownIndex()), c.series);
    c.dot->setPos(p);
    const QString text = lines.join(QLatin1Char('\n'));
    if (c.label->text() != text) c.label->setText(text);
    const QSizeF size = c.label->boundingRect().size() + QSizeF(2 * kPadding, 2 * kPadding);
    c.box->setRect(QRectF(QPointF(0, 0), size));
    // Beside the point, inside the plot: above and right of it, else at the
    // first other corner that leaves the curve's points uncovered.
    const QRectF plot = chart->plotArea();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: for a plot from 0 to 100 and a box 120 wide, the bound is 0, not -20.
    const auto inside = [&](QPointF corner) {
        corner.setX(std::clamp(corner.x(), plot.left(), std::max(plot.left(), plot.right() - size.width())));
        corner.setY(std::clamp(corner.y(), plot.top(), std::max(plot.top(), plot.bottom() - size.height())));
        return corner;
    };
    // Tests the curve's points, not the lines drawn between them.
    const auto clear = [&](QPointF corner) {
        const QRectF box(corner, size);
        if (box.contains(p)) return false;
        for (int i = 0; i < c.series->count(); ++i)
            if (box.contains(chart->mapToPosition(c.series->at(i), c.series))) return false;
        return true;
    };
    // For a point at (100, 80) and a box of 60 by 20: (110, 50), (110, 90), (30, 50), (30, 90), y
    // growing downwards.
    const QPointF corners[] = {{p.x() + kGap, p.y() - kGap - size.height()}, {p.x() + kGap, p.y() + kGap},
                               {p.x() - kGap - size.width(), p.y() - kGap - size.height()},
                               {p.x() - kGap - size.width(), p.y() + kGap}};
    // Stays the choice when no corner is clear; the box then covers at least one point.
    QPointF corner = inside(corners[0]);
    for (const QPointF& candidate : corners)
        if (clear(inside(candidate))) {
            corner = inside(candidate);
            break;
        }
    c.box->setPos(corner);
}

} // namespace asserv
