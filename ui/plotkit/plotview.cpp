// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotkit/plotview.h"

#include "ui/language.h"
#include "ui/chart/chartexport.h"
#include "ui/plotkit/noteplacement.h"
#include "ui/plotkit/plotcursor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QStackedLayout>
#include <QStyleOptionFocusRect>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace asserv {

// Draws a view of charts, or a message in their place, and exports what is on screen as an image,
// an SVG, CSV data or a printed page. Free helpers build white, unanimated charts and series, and
// the view adds the charts to a stacked layout beside the message label. Each change of a chart's
// plot area places the notes again at once and queues a fit of the margins and minimum size.
// Showing a message or the charts switches the stack, sets the text that exports and the
// accessible description use, and decides whether cursors receive keys. Image, SVG and print
// output share one rendering path, which leaves the focus frame out.
QChart* makeChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundBrush(Qt::white);
    QFont title = chart->titleFont();
    title.setBold(true);
    chart->setTitleFont(title);
    return chart;
}

// The chart view refuses focus so that the keyboard stays with the surrounding view, which draws
// the focus frame and passes keys to its cursors.
QChartView* makeChartView(QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::white);
    return view;
}

// The chart takes the series over through addSeries. No axis is attached here, so a caller using
// its own axes attaches them afterwards.
QLineSeries* addLine(QChart* chart, const QColor& colour, qreal width, bool dashed)
{
    auto* series = new QLineSeries(chart);
    QPen pen(colour, width);
    if (dashed) pen.setStyle(Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    series->setPen(pen);
    chart->addSeries(series);
    return series;
}

QScatterSeries* addPoints(QChart* chart, const QColor& colour, qreal size)
{
    auto* series = new QScatterSeries(chart);
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(size);
    series->setColor(colour);
    series->setBorderColor(colour);
    chart->addSeries(series);
    return series;
}

// A font holds its size in pixels or in points, and pixelSize() is -1 when points were used, so
// the unit in use is scaled and kept. With the default floor of 9 pixels, a font in points stays
// at 6.75 points or more (9 * 0.75). A font with neither size comes back unchanged.
QFont scaledFont(QFont font, qreal factor, int smallestPixels)
{
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(smallestPixels, qRound(font.pixelSize() * factor)));
    } else if (font.pointSizeF() > 0) {
        // 72 points to the inch, 96 pixels to the logical inch.
        font.setPointSizeF(std::max(smallestPixels * 0.75, font.pointSizeF() * factor));
    }
    return font;
}

namespace {
// A view reads as a chart to assistive technologies.
QAccessibleInterface* viewAccessible(const QString&, QObject* object)
{
    // The factory is asked about other objects too; returning null for them leaves them to Qt's
    // other factories.
    if (auto* view = qobject_cast<PlotView*>(object)) return new QAccessibleWidget(view, QAccessible::Chart);
    return nullptr;
}
} // namespace

PlotView::PlotView(const QString& name, QWidget* parent) : QWidget(parent), name_(name)
{
    // A static initialiser runs once per process, so building more views does not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(viewAccessible);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(name);
    auto* outer = new QVBoxLayout(this);
    // These 3 pixels are left free by the child widgets, so the 2-pixel focus frame drawn in
    // paintEvent stays visible around them.
    outer->setContentsMargins(3, 3, 3, 3);
    stack_ = new QStackedLayout;
    outer->addLayout(stack_, 1);

    charts_ = new QWidget(this);
    chartsLayout_ = new QVBoxLayout(charts_);
    chartsLayout_->setContentsMargins(0, 0, 0, 0);
    chartsLayout_->setSpacing(0);
    charts_->setAutoFillBackground(true);
    QPalette white = charts_->palette();
    white.setColor(QPalette::Window, Qt::white);
    charts_->setPalette(white);
    stack_->addWidget(charts_);

    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName("analysisMessage");
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLabel_->setWordWrap(true);
    messageLabel_->setFont(scaledFont(messageLabel_->font(), 1.2));
    messageLabel_->setMargin(24);
    stack_->addWidget(messageLabel_);

    valuesLabel_ = new QLabel(this);
    valuesLabel_->setObjectName("analysisValues");
    valuesLabel_->setWordWrap(true);
    valuesLabel_->setTextInteractionFlags(Qt::NoTextInteraction);
    outer->addWidget(valuesLabel_);
}

// The margins the chart has on arrival become the base to which centring margins are added, so set
// them before this call. The current minimum plot size is copied as well; a later
// setMinimumPlotSize replaces it.
QChartView* PlotView::addChart(QChart* chart, int stretch)
{
    QChartView* view = makeChartView(chart, charts_);
    chartsLayout_->addWidget(view, stretch);
    chartViews_.push_back(view);
    Fit f;
    f.view = view;
    f.plot = minimumPlot_;
    f.base = chart->margins();
    fits_.push_back(f);
    connect(chart, &QChart::plotAreaChanged, this, &PlotView::placeNotes);
    // Fitted after the chart's layout, not inside it (new margins lay it out again).
    // Each layout's plot area is read with the margins and the view's size it was made with.
    connect(chart, &QChart::plotAreaChanged, this, [this, view](const QRectF& area) {
        // The margins and the view's size are captured with the area because both may have changed
        // by the time the queued fit runs, and mixing two layouts would give wrong measurements.
        // With this as the context object, a pending call is dropped if the view is destroyed.
        const Layout made{area, view->chart()->margins(), view->size()};
        QMetaObject::invokeMethod(this, [this, view, made] { fit(view, made); }, Qt::QueuedConnection);
    });
    return view;
}

QChartView* PlotView::addSquareChart(QChart* chart)
{
    QChartView* view = addChart(chart);
    // Setting the flag after addChart is early enough, since fits triggered by a layout are queued
    // and run later.
    fitOf(view).square = true;
    return view;
}

// Applies to the charts already added and to those added later. It overwrites sizes given to
// single views, so call keepPlotSize after it.
void PlotView::setMinimumPlotSize(QSize plot)
{
    minimumPlot_ = plot;
    for (Fit& f : fits_) keepPlotSize(f.view, plot);
}

void PlotView::keepPlotSize(QChartView* view, QSize plot)
{
    fitOf(view).plot = plot;
    // Fits at once from the chart's current layout. If the chart has no plot area yet, fit returns
    // early and the first real layout applies the size.
    fit(view, {view->chart()->plotArea(), view->chart()->margins(), view->size()});
}

// The search result is dereferenced without a check for the end, so the view must be one that
// addChart returned.
PlotView::Fit& PlotView::fitOf(QChartView* view)
{
    return *std::find_if(fits_.begin(), fits_.end(), [view](const Fit& f) { return f.view == view; });
}

// Works in rounds: new margins make the chart lay itself out again, which queues another fit,
// until the margins agree to within a pixel. For example, a plot of 400 x 300 without centring
// margins gets 50 pixels left and right; the next layout gives 300 x 300, the room adds up to 400
// x 300 again, and the margins stay.
void PlotView::fit(QChartView* view, const Layout& made)
{
    Fit& f = fitOf(view);
    QChart* chart = view->chart();
    const QRectF area = made.plot;
    if (area.width() <= 0 || area.height() <= 0) return;
    // What this layout's margins held beyond the base, that is, the centring margins in force when
    // it was made.
    const QMargins used = made.margins - f.base;
    if (f.square) {
        // The room the chart gave the plot without the centring margins;
        // the square's side is the smaller of its sides, the rest shared
        // either side.
        const qreal width = area.width() + used.left() + used.right();
        const qreal height = area.height() + used.top() + used.bottom();
        const qreal side = std::floor(std::min(width, height));
        const int dx = int(width - side), dy = int(height - side);
        // An odd remainder is split unevenly so that nothing is lost: 5 pixels become 2 and 3.
        const QMargins extra(dx / 2, dy / 2, dx - dx / 2, dy - dy / 2);
        const QMargins now = chart->margins() - f.base;
        // A difference of one pixel counts as equal; otherwise rounding could keep margins and
        // layouts chasing each other without end.
        const auto apart = [](const QMargins& a, const QMargins& b) {
            return std::abs(a.left() - b.left()) > 1 || std::abs(a.top() - b.top()) > 1 ||
                   std::abs(a.right() - b.right()) > 1 || std::abs(a.bottom() - b.bottom()) > 1;
        };
        if (apart(extra, now)) chart->setMargins(f.base + extra); // laid out again, then fitted again
        // This layout was made with other centring margins, so its plot is not the final square.
        // The minimum size waits for the fit of a layout that has the right ones.
        if (apart(extra, used)) return;
    }
    if (f.plot.isEmpty()) return;
    // What the title, the axes and the legend take around the plot.
    const int aroundH = int(std::ceil(made.view.height() - area.height())) - used.top() - used.bottom();
    const int aroundW = int(std::ceil(made.view.width() - area.width())) - used.left() - used.right();
    // A square plot is as tall as it is wide: its side is the larger of the two.
    const int side = std::max(f.plot.width(), f.plot.height());
    // Example for a square plot of 300 x 300 with 50 pixels of centring on the left and right in a
    // view of 460 x 360: the surroundings take 60 each way (460 - 300 - 100 and 360 - 300). A
    // minimum plot of 200 x 150 then gives a view of at least 260 x 260.
    const int h = (f.square ? side : f.plot.height()) + aroundH, w = (f.square ? side : f.plot.width()) + aroundW;
    if (std::abs(h - view->minimumHeight()) > 1) view->setMinimumHeight(h);
    if (std::abs(w - view->minimumWidth()) > 1) view->setMinimumWidth(w);
}

bool PlotView::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

// The text item is a child of the chart, which owns it. It has no useful position until placeNotes
// runs. The returned pointer stays valid as more notes are added, because a deque does not move
// its elements on push_back.
ChartNote* PlotView::note(QChart* chart, QAbstractSeries* series, const QString& text, QPointF at, QPointF offset)
{
    ChartNote n;
    n.series = series;
    n.at = at;
    n.offset = offset;
    n.item = new QGraphicsSimpleTextItem(text, chart);
    n.item->setZValue(20);
    notes_.push_back(n);
    return &notes_.back();
}

void PlotView::placeNotes()
{
    const auto shown = [](const ChartNote& n) {
        // The series is tested first: it is a QPointer and turns null when the series is deleted,
        // which ends the test before the raw item pointer is read.
        return n.series && n.item && n.series->chart() && n.item->isVisible() && !n.item->text().isEmpty();
    };
    // Each chart is listed once, since the occupied rectangles are gathered per chart and in that
    // chart's own coordinates.
    std::vector<QChart*> charts;
    for (const ChartNote& n : notes_)
        if (shown(n) && std::find(charts.begin(), charts.end(), n.series->chart()) == charts.end())
            charts.push_back(n.series->chart());
    for (QChart* chart : charts) {
        const QRectF plot = chart->plotArea();
        // What no note may cover: the points the notes belong to and the
        // points the chart marks.
        std::vector<QRectF> taken;
        for (const ChartNote& n : notes_)
            if (shown(n) && n.series->chart() == chart)
                if (const QPointF at = chart->mapToPosition(n.at, n.series); plot.contains(at))
                    taken.push_back(pointSquare(at, 3));
        for (QAbstractSeries* s : chart->series()) {
            auto* marks = qobject_cast<QScatterSeries*>(s);
            if (!marks || !marks->isVisible()) continue;
            for (const QPointF& p : marks->points())
                if (const QPointF at = chart->mapToPosition(p, marks); plot.contains(at))
                    taken.push_back(pointSquare(at, marks->markerSize() / 2));
        }
        // The notes that matter first, each in the first free place beside
        // its point; a note of lesser weight looks only near its point, and
        // is left unpainted without a free place there.
        for (const bool yielding : {false, true})
            for (ChartNote& n : notes_) {
                // The first pass takes the notes that do not yield and the second the others, so a
                // yielding note cannot claim a place before a more important one.
                if (n.yields != yielding || !shown(n) || n.series->chart() != chart) continue;
                const NotePlace place =
                    placeNote(chart->mapToPosition(n.at, n.series), n.item->boundingRect().size(), n.offset, plot, taken,
                              n.yields ? 14 : 140);
                n.item->setPos(place.rect.topLeft());
                const bool painted = place.free || !n.yields;
                // Opacity is used instead of hiding because shown() skips invisible items: a
                // hidden note would not be tried again when the plot area grows.
                n.item->setOpacity(painted ? 1 : 0);
                // An unpainted note reserves no room, so later notes may use its place.
                if (painted) taken.push_back(place.rect);
            }
    }
}

// The cursor's reading is appended only to a description that is not empty. Setting the text only
// when it differs spares assistive technologies repeated changes.
void PlotView::describe(const QString& description)
{
    const QString said = cursorReading_.isEmpty() || description.isEmpty()
                             ? description
                             : description + QLatin1Char(' ') +
                                   translate("asserv::Plot", "Curseur : %1.").arg(cursorReading_);
    if (accessibleDescription() == said) return;
    setAccessibleDescription(said);
}

PlotView::~PlotView()
{
    // A chart view being destroyed still sends its viewport events, which
    // a cursor watching that viewport must not receive.
    for (const QPointer<PlotCursor>& c : cursors_) delete c.data();
}

// The destructor deletes attached cursors, so they must be allocated with new. The QPointer allows
// a cursor to be deleted earlier. Keys are offered in the order of attachment.
void PlotView::attachCursor(PlotCursor* cursor)
{
    cursors_.emplace_back(cursor);
}

void PlotView::setCursorReading(const QString& reading)
{
    if (cursorReading_ == reading) return;
    cursorReading_ = reading;
    describe(message_.isEmpty() ? values_ : message_);
}

// The message should not be empty, since an empty message_ means that charts are shown. It is set
// before the cursors are cleared, so that a reading changed meanwhile is described with the
// message and not with the old values.
void PlotView::showMessage(const QString& message)
{
    message_ = message;
    values_.clear();
    messageLabel_->setText(message);
    stack_->setCurrentWidget(messageLabel_);
    valuesLabel_->hide();
    for (PlotCursor* c : cursors_)
        if (c) c->clear();
    describe(message);
}

void PlotView::showCharts(const QString& values)
{
    showCharts(values, values);
}

void PlotView::showCharts(const QString& values, const QString& shownLine)
{
    message_.clear();
    values_ = values;
    if (valuesLabel_->text() != shownLine) valuesLabel_->setText(shownLine);
    stack_->setCurrentWidget(charts_);
    valuesLabel_->setVisible(!shownLine.isEmpty());
    describe(values);
    // Note texts and points can change without the plot area moving, in which case no signal would
    // place them again.
    placeNotes();
}

// The flag makes paintEvent skip the focus frame during the render, which finishes before the call
// returns. DrawChildren leaves out the widget's own background, hence the white fill first.
void PlotView::renderOn(QPainter& p, const QSize& size) const
{
    auto* self = const_cast<PlotView*>(this);
    self->exporting_ = true;
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    self->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    self->exporting_ = false;
}

QImage PlotView::image(qreal scale) const
{
    QImage image(size() * scale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that drawing uses the view's own coordinates: at scale 2,
    // a 400 x 300 view fills 800 x 600 pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter p(&image);
    renderOn(p, size());
    return image;
}

void PlotView::copyImage() const
{
    QGuiApplication::clipboard()->setImage(image());
}

// Only the .svg suffix, in any case, selects SVG; another suffix, or none, gives PNG data under
// the name as it stands.
QString PlotView::saveImage(const QString& path) const
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return chart::writeFileWhole(path, [&](QIODevice& out) {
            QSvgGenerator svg;
            svg.setOutputDevice(&out);
            svg.setSize(size());
            svg.setResolution(90);
            svg.setViewBox(QRect(QPoint(0, 0), size()));
            svg.setTitle(name_);
            svg.setDescription(values_.isEmpty() ? message_ : values_);
            QPainter p;
            if (!p.begin(&svg)) return false;
            renderOn(p, size());
            // The generator completes the document when painting ends, so the result of end()
            // decides whether the write counts as a success.
            return p.end();
        });
    }
    const QImage picture = image();
    return chart::writeFileWhole(path, [&](QIODevice& out) { return picture.save(&out, "PNG"); });
}

QString PlotView::saveData(const QString& path) const
{
    const QByteArray data = csv();
    // A short write counts as a failure, not only an error return.
    return chart::writeFileWhole(path, [&](QIODevice& out) { return out.write(data) == data.size(); });
}

QString PlotView::print(QPrinter& printer) const
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        return translate("asserv::Plot", "Impossible d'imprimer : l'imprimante n'a pas pu être ouverte.");
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont heading = font();
    heading.setBold(true);
    heading.setPixelSize(std::max(8, int(page.height() / 30)));
    p.setFont(heading);
    p.drawText(QRectF(0, 0, page.width(), page.height() / 20), Qt::AlignLeft | Qt::AlignVCenter, name_);
    // On a page of 3000 x 1800 pixels the heading has a strip of 90, and the view starts at 100
    // with 1700 left. A 600 x 400 view is scaled by min(5, 4.25) = 4.25, which keeps its
    // proportions. The view must have a size, as both sides are divisors.
    const QRectF room(0, page.height() / 18, page.width(), page.height() * 17 / 18);
    const double scale = std::min(room.width() / width(), room.height() / height());
    // Translated before scaling, so that the offset counts in page pixels and not in scaled view
    // units.
    p.translate(room.topLeft());
    p.scale(scale, scale);
    renderOn(p, size());
    if (!p.end())
        return translate("asserv::Plot", "Impossible d'imprimer : la page n'a pas pu être achevée.");
    return {};
}

void PlotView::openMenu(QPoint at)
{
    // The menu deletes itself on closing and the QPointer then becomes null, so this removes only
    // a menu that still exists.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName("analysisMenu");
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this](const QString& text, void (PlotView::*signal)()) {
        // Queued, so that the menu is closed before a dialog opens.
        connect(menu_->addAction(text), &QAction::triggered, this, [this, signal] { emit(this->*signal)(); },
                Qt::QueuedConnection);
    };
    add(translate("asserv::Plot", "Copier l'image"), &PlotView::copyRequested);
    add(translate("asserv::Plot", "Enregistrer l'image…"), &PlotView::saveImageRequested);
    // While a message is shown there are no plotted values to save, so the entry is left out.
    if (message_.isEmpty()) add(translate("asserv::Plot", "Enregistrer les données…"), &PlotView::saveDataRequested);
    add(translate("asserv::Plot", "Imprimer…"), &PlotView::printRequested);
    menu_->popup(mapToGlobal(at));
}

void PlotView::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus(Qt::PopupFocusReason);
    // A menu asked for from the keyboard has no pointer position to follow, so it opens a third of
    // the way in: at (200, 100) in a 600 x 300 view.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? mapFromGlobal(event->globalPos())
                                                                  : QPoint(width() / 3, height() / 3);
    openMenu(at);
    event->accept();
}

// Shift+F10 opens the menu before a cursor sees the key. Other keys go to the cursors while charts
// are shown, and the first cursor that handles one ends the search; the rest fall to QWidget.
void PlotView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        openMenu(QPoint(width() / 3, height() / 3));
        return;
    }
    for (PlotCursor* c : cursors_)
        if (c && message_.isEmpty() && c->key(event)) return event->accept();
    QWidget::keyPressEvent(event);
}

void PlotView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!hasFocus() || exporting_) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by one pixel because the 2-pixel pen is centred on the rectangle's edge and would
    // otherwise be cut off.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

// The frame depends on hasFocus(), so gaining or losing focus has to trigger a repaint.
void PlotView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PlotView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace asserv
