// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/responsechart.h"

#include "ui/chart/chartdrawing.h"
#include "ui/chart/keptruns.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace asserv {

using namespace chart;

// Keeps the state of an interactive chart and repaints it whole from that state: changes to data,
// markers, hover or cursor end in update(), and paintEvent then draws through paintChart. The
// layout is not stored; painting, hit tests and gestures compute it afresh through currentLayout,
// so they agree on where things lie. Mouse input goes to interaction_, which works on the model.
// cursor_ is the point shown, while keyCursor_ remembers the one set by keys, to which cursor_
// returns when the pointer leaves the plot.
ResponseChart::ResponseChart(const QString& leftAxisCaption, QWidget* parent)
    : QWidget(parent), caption_(leftAxisCaption)
{
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    // Without tracking, moves arrive only while a button is held, and neither hover nor cursor
    // would follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus); // reached by Tab and by a click; the cursor keys
    // Qt no longer fills the background before a paint, so paintChart has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(designWidth, designHeight);
    // Right-button events reach the chart itself (a right drag pans); its
    // context menu comes from menuRequested.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void ResponseChart::keepResponse(const QString& label, bool shown)
{
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    chart::keepResponse(model_, label, shown);
    update();
}

void ResponseChart::clearKeptRuns()
{
    chart::clearKeptRuns(model_);
    update();
}

void ResponseChart::showKeptRuns(bool shown)
{
    chart::showKeptRuns(model_, shown);
    update();
}

void ResponseChart::clear(Row row)
{
    model_.clear(row);
    // Clearing either row drops the markers, but the cursors go only with the response, whose
    // points they index.
    markers_.reset();
    if (row == Row::Response) {
        cursor_.reset();
        keyCursor_.reset();
    }
    update();
}

void ResponseChart::setMarkers(const Markers& markers)
{
    markers_ = markers;
    update();
}

void ResponseChart::clearMarkers()
{
    if (!markers_)
        return;
    markers_.reset();
    update();
}

QString ResponseChart::cursorLabel() const
{
    const Series& s = model_.series(Row::Response);
    // An index past the last point gives an empty label instead of reading outside the series.
    if (!cursor_ || *cursor_ >= s.size())
        return {};
    return cursorText(s.xs[*cursor_], s.ys[*cursor_], unit_,
                      decimalPoint_.isEmpty() ? locale().decimalPoint() : decimalPoint_,
                      sheetLook_ ? CursorDigits::threeSignificant : CursorDigits::fixedDecimals);
}

void ResponseChart::setDataCursor(std::optional<std::size_t> index)
{
    // Pointer moves that stay nearest the same point end here, without a repaint.
    if (index == cursor_)
        return;
    cursor_ = index;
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
    // Qt merges pending updates, so adding many points in one go costs a single repaint.
    update();
    return index;
}

// The returned function holds `this` and fills widths_, so it must not outlive the widget. Widths
// persist between layouts, which are computed on every pointer move.
TextMeasure ResponseChart::measure() const
{
    const QFontMetricsF fm(font());
    return {[this, fm](const QString& s) {
                auto it = widths_.constFind(s);
                if (it == widths_.constEnd()) {
                    // Checked before inserting: the cache can reach 513 texts, and the next new
                    // one empties it and starts again at one. The iterator is taken from the
                    // insertion that follows, so clearing does not invalidate it.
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
    // The cached widths hold for one font only.
    if (event->type() == QEvent::FontChange)
        widths_.clear();
    QWidget::changeEvent(event);
}

bool ResponseChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const LegendEntry& e : currentLayout().legend)
            if (e.shortened && e.hit.contains(help->pos())) {
                // The rectangle makes the tip vanish once the pointer leaves the entry. Elsewhere
                // the event falls through to QWidget, which handles an ordinary tooltip.
                QToolTip::showText(help->globalPos(), model_.overlays[static_cast<std::size_t>(e.overlay)].title, this,
                                   e.hit.toAlignedRect());
                return true;
            }
    }
    return QWidget::event(event);
}

ChartLayout ResponseChart::currentLayout() const
{
    // A sheet look takes precedence, and roundLeftSteps_ then has no effect.
    if (sheetLook_)
        return computeSheetLayout(model_, size(), caption_, *sheetLook_, measure(), locale());
    return computeLayout(model_, size(), caption_, measure(), locale(), roundLeftSteps_);
}

void ResponseChart::paintChart(QPainter& p) const
{
    const ChartLayout l = currentLayout();
    if (l.sheet) {
        drawPanel(p, l.bounds);
        drawTitle(p, l.title, l.titleRect);
        drawSheetGrid(p, l);
        drawAxes(p, l, hover_);
        drawSheetCaptions(p, l, caption_);
        // Kept runs go under the response, markers and cursor over it, and the zoom rectangle on
        // top of everything.
        drawKeptRuns(p, model_, l);
        drawSheetSeries(p, model_, l);
        if (markers_)
            drawMarkers(p, *markers_, l);
        if (cursor_)
            drawCursor(p, model_.series(Row::Response), *cursor_, l, cursorLabel());
        if (interaction_.drag() == ChartInteraction::Drag::Zoom)
            drawZoomRectangle(p, interaction_.zoomRect());
        return;
    }
    drawPanel(p, l.bounds);
    drawTitle(p, l.title, l.titleRect);
    drawWalls(p, l);
    drawAxes(p, l, hover_);
    drawCaption(p, l.captionBox, caption_);
    drawKeptRuns(p, model_, l);
    drawSeries(p, model_, l, hover_);
    if (markers_)
        drawMarkers(p, *markers_, l);
    if (cursor_)
        drawCursor(p, model_.series(Row::Response), *cursor_, l, cursorLabel());
    drawLegend(p, model_, l, hover_);
    drawKeptLegend(p, model_, l);
    if (interaction_.drag() == ChartInteraction::Drag::Zoom)
        drawZoomRectangle(p, interaction_.zoomRect());
}

void ResponseChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChart(p);
    if (hasFocus()) { // keyboard focus: a frame in the highlight colour
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on this line and covers 1 to 3 pixels from the edge, so the
        // frame is not cut off.
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

void ResponseChart::mousePressEvent(QMouseEvent* event)
{
    const ChartLayout l = currentLayout();
    if (event->button() == Qt::LeftButton)
        interaction_.pressLeft(l, event->position());
    else if (event->button() == Qt::RightButton) {
        interaction_.pressRight(l, event->position());
        rightPress_ = event->position();
        rightMoved_ = false;
    }
    event->accept();
}

void ResponseChart::mouseMoveEvent(QMouseEvent* event)
{
    const ChartLayout l = currentLayout();
    // Once set, the flag stays until the next right press, so a pan that returns to its start is
    // not taken for a click. A shift of (1, 1) has length 2 and counts as movement.
    if ((event->buttons() & Qt::RightButton) && (event->position() - rightPress_).manhattanLength() > 1)
        rightMoved_ = true;
    if (interaction_.drag() != ChartInteraction::Drag::None) {
        // The pointer's cursor makes way for the gesture.
        setDataCursor(keyCursor_);
        if (interaction_.move(model_, l, event->position()))
            update();
        return;
    }
    setHover(hitTest(model_, l, event->position()));
    if (l.inPlotArea(event->position()))
        setDataCursor(nearestPoint(model_.series(Row::Response), l, event->position()));
    else
        setDataCursor(keyCursor_);
}

void ResponseChart::mouseReleaseEvent(QMouseEvent* event)
{
    const ChartLayout l = currentLayout();
    bool redraw = false;
    if (event->button() == Qt::LeftButton)
        redraw = interaction_.releaseLeft(model_, l, event->position());
    else if (event->button() == Qt::RightButton) {
        // The distance is tested again because a release may come without a move event before it.
        const bool click = !rightMoved_ && (event->position() - rightPress_).manhattanLength() <= 1;
        redraw = interaction_.releaseRight(model_, l, event->position());
        if (click)
            emit menuRequested(event->position().toPoint());
    }
    if (redraw)
        update();
}

void ResponseChart::wheelEvent(QWheelEvent* event)
{
    if (ChartInteraction::wheel(model_, event->angleDelta().y()))
        update();
    // Accepted even when nothing changed, so that an enclosing scroll area does not scroll
    // instead.
    event->accept();
}

void ResponseChart::leaveEvent(QEvent*)
{
    setHover({});
    setDataCursor(keyCursor_);
}

void ResponseChart::focusOutEvent(QFocusEvent* event)
{
    // A click on another control takes the keys' cursor away.
    if (event->reason() == Qt::MouseFocusReason && keyCursor_) {
        keyCursor_.reset();
        // With the pointer still over the chart, the shown cursor stays and goes on following the
        // mouse.
        if (!underMouse())
            setDataCursor(std::nullopt);
    }
    QWidget::focusOutEvent(event);
}

// The Menu key and Shift+F10 open the context menu; Left, Right, Home,
// End and Escape move or hide the cursor on the curve.
void ResponseChart::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        // A key press has no pointer position, so the menu is asked for at the middle of the plot.
        emit menuRequested(currentLayout().plot.center().toPoint());
        event->accept();
        return;
    }
    // Arrow keys on the keypad carry KeypadModifier, which is therefore ignored. Movement starts
    // from the cursor shown, even one placed by the mouse. An empty result means the key is not
    // for the cursor.
    const auto moved = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        ? cursorAfterKey(event->key(), cursor_, model_.series(Row::Response).size())
        : std::nullopt;
    // Escape with no cursor shown is left to the window (which may close).
    if (!moved || (event->key() == Qt::Key_Escape && !cursor_)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The index may itself be empty, which hides the cursor.
    keyCursor_ = moved->index;
    setDataCursor(keyCursor_);
    event->accept();
}

void ResponseChart::setHover(HoverTarget target)
{
    // Repaints only when the target changes, not at every pointer move.
    if (target == hover_)
        return;
    hover_ = target;
    update();
}

} // namespace asserv
