// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cursor on a curve of a view of the plot kit, as the study charts have
// one: the pointer over a chart shows the point of the curve nearest to it
// with its values, until the pointer leaves the plot; the arrow keys on the
// focused view place a cursor that stays (Left and Right: the previous and
// next point, Home and End: the ends, Escape: none). The reading is drawn
// in a box beside the point and said in the view's accessible description
// and the chart's.
//
// A cursor follows one or more curves that share their points' order (the
// gain and phase curves of a Bode diagram: the same ω on both); its reading
// is the view's words for a point's index.
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QXYSeries>

#include <functional>
#include <optional>
#include <vector>

class QChartView;
class QKeyEvent;

namespace asserv {

class PlotView;

class PlotCursor : public QObject {
    Q_OBJECT
public:
    // The values of the point at an index of the first curve, one text a
    // value ("ω = 2,5 rad/s"); empty for a point that cannot be read.
    using Reading = std::function<QStringList(int index)>;

    // Attached to the view: its keys move the cursor, its description says
    // the reading.
    PlotCursor(PlotView* view, Reading reading);

    // A curve drawn on a chart of the view; the first one added gives the
    // points' count and is the one read.
    void follow(QChartView* chartView, QXYSeries* series);

    // The point shown (the pointer's, else the keys'), and the keys' one.
    std::optional<int> shownIndex() const { return hover_ ? hover_ : placed_; }
    std::optional<int> placedIndex() const { return placed_; }
    // The reading of the shown point ("ω = 2,5 rad/s ; gain = −3 dB"), empty without one.
    QString text() const { return text_; }
    // The box drawn on a curve's chart (hidden without a point).
    const QGraphicsRectItem* box(int curve) const;

    // A key for the cursor: moves or removes the keys' cursor and returns
    // true, or returns false (Escape without a cursor, other keys).
    bool key(QKeyEvent* event);
    // Removes both cursors.
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Curve {
        QPointer<QChartView> chartView;
        QPointer<QXYSeries> series;
        QGraphicsEllipseItem* dot = nullptr;
        QGraphicsRectItem* box = nullptr;
        QGraphicsSimpleTextItem* label = nullptr;
    };
    int count() const;
    void pointerAt(const Curve& curve, QPointF viewportPoint);
    void pointsChanged();
    void update();
    void place(Curve& curve, const QStringList& lines);

    PlotView* view_;
    Reading reading_;
    std::vector<Curve> curves_;
    std::optional<int> hover_, placed_;
    QString text_;
};

} // namespace asserv
