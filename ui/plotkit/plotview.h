// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One view of a window opened from a study page (analysis, correction,
// measurement): its charts (Qt Charts), a line of the values it marks, or a
// message in their place where the parameters leave the view undefined.
// Each view has the study charts' context menu (copy, image, data, print)
// and an accessible name and description that carries its key values.
#include "ui/plotkit/numbers.h"

#include <QLocale>
#include <QChartView>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <vector>

class QLabel;
class QPrinter;
class QStackedLayout;
class QVBoxLayout;

namespace asserv {

class PlotCursor;

// The font `factor` times as large, in the unit it is given in (the
// interface font is given in pixels, Qt Charts' fonts in points), never
// below `smallestPixels` pixels.
QFont scaledFont(QFont font, qreal factor, int smallestPixels = 9);

// A chart as the views draw it: no legend, white, no animation.
QChart* makeChart();
QChartView* makeChartView(QChart* chart, QWidget* parent);
// A line series with its pen; dashed when asked.
QLineSeries* addLine(QChart* chart, const QColor& colour, qreal width, bool dashed = false);
QScatterSeries* addPoints(QChart* chart, const QColor& colour, qreal size);

// A text kept beside a point of a series, moved with the plot area: at its
// preferred place, or else at the first place around the point where it
// covers neither the notes placed before it nor a marked point
// (noteplacement.h).
struct ChartNote {
    QPointer<QAbstractSeries> series;
    QPointF at;
    QPointF offset; // the preferred place: pixels from the point to the text's top-left corner
    QGraphicsSimpleTextItem* item = nullptr;
    // A note of lesser weight (a curve's name, a graduation): placed after
    // the others on its chart, and left unpainted where no place is free.
    bool yields = false;
};

class PlotView : public QWidget {
    Q_OBJECT
public:
    // name: the accessible name, e.g. "Pôles du système second ordre".
    PlotView(const QString& name, QWidget* parent = nullptr);
    // The cursors go first, before the charts they watch.
    ~PlotView() override;

    // The message shown in place of the charts, empty while the view is defined.
    QString message() const { return message_; }
    // The values line under the charts (also the accessible description).
    QString values() const { return values_; }
    const std::vector<QChartView*>& chartViews() const { return chartViews_; }
    // The notes kept beside points, on all the view's charts.
    const std::deque<ChartNote>& notes() const { return notes_; }

    // Export, as the study charts do it. Files are written whole or not at
    // all; a failure is returned as a French message naming the file.
    QImage image(qreal scale = 2) const;
    void copyImage() const;
    QString saveImage(const QString& path) const; // SVG for .svg, PNG otherwise
    QString saveData(const QString& path) const;  // CSV of the plotted data
    QString print(QPrinter& printer) const;
    // The CSV of the plotted data: a header naming each column with its
    // unit, then one row per point; "." as decimal separator.
    virtual QByteArray csv() const = 0;
    // The name proposed when saving (without extension) and the printed heading.
    virtual QString fileStem() const = 0;

    // The context menu last opened, while it exists; opens it at a place of the view.
    QMenu* menu() const { return menu_; }
    void openMenu(QPoint at);
    // Shows the message instead of the charts.
    void showMessage(const QString& message);

    // A cursor on the view's curves (plotcursor.h): the view's keys go to it
    // first, and its reading follows the values in the accessible description.
    void attachCursor(PlotCursor* cursor);
    void setCursorReading(const QString& reading);

signals:
    // The menu's entries; the window asks for a file or a printer and reports failures.
    void copyRequested();
    void saveImageRequested();
    void saveDataRequested();
    void printRequested();

protected:
    // Shows the charts with their values line.
    void showCharts(const QString& values);
    // The same, with a line under the charts other than the values (empty:
    // none), where the window says the rest elsewhere.
    void showCharts(const QString& values, const QString& shownLine);
    // Where the charts go (a vertical layout).
    QVBoxLayout* chartsLayout() const { return chartsLayout_; }
    QChartView* addChart(QChart* chart, int stretch = 1);
    // A chart whose plot area is kept square as its view is resized, centred
    // by the chart's margins (its title and axes laid out by the chart as
    // usual): a unit spans as many pixels on both axes (the complex plane).
    QChartView* addSquareChart(QChart* chart);
    // The smallest plot area the charts keep: each chart view is kept at
    // least as large as that plot with what its title, axes and legend take
    // around it (measured as the chart lays them out). Empty: no minimum.
    void setMinimumPlotSize(QSize plot);
    // The same for one chart view, of this view's charts.
    void keepPlotSize(QChartView* view, QSize plot);
    // Notes placed beside points; placed again whenever the plot area moves.
    ChartNote* note(QChart* chart, QAbstractSeries* series, const QString& text, QPointF at, QPointF offset);
    void placeNotes();

    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void describe(const QString& description);
    // How a chart view is fitted: the plot size it keeps, whether its plot
    // is square, and the margins added to centre the square.
    struct Fit {
        QChartView* view = nullptr;
        QSize plot;
        bool square = false;
        QMargins base, extra;
    };
    // A plot area as a layout of the chart made it, with the chart's margins and view's size then.
    struct Layout {
        QRectF plot;
        QMargins margins;
        QSize view;
    };
    Fit& fitOf(QChartView* view);
    void fit(QChartView* view, const Layout& made);
    void renderOn(QPainter& p, const QSize& size) const;

    QString name_;
    QString message_;
    QString values_;
    QStackedLayout* stack_ = nullptr;
    QWidget* charts_ = nullptr;
    QVBoxLayout* chartsLayout_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLabel* valuesLabel_ = nullptr;
    std::vector<QChartView*> chartViews_;
    std::deque<Fit> fits_;
    QSize minimumPlot_;
    std::deque<ChartNote> notes_;
    std::vector<QPointer<PlotCursor>> cursors_;
    QString cursorReading_;
    bool exporting_ = false;
    QPointer<QMenu> menu_;
};

} // namespace asserv
