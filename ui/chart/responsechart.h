// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 3D line chart (or, with setSheetLook, a flat one read like a printed
// sheet) of one step response against its setpoint: title
// "TChart", a legend at the right, a left axis from 0 to the largest value
// with its caption box, a bottom axis over the time span, and two ribbon
// series in two depth rows (setpoint behind, response in front). The
// series operations only mark the chart; it is redrawn whole at the next
// pass of the event loop. The user can zoom (left drag rightwards), undo
// (left drag leftwards), pan (right drag) and scroll (wheel). On request it
// marks a finished run's characteristic values (cleared with the series),
// and a cursor shows the response point nearest the pointer or moved from
// the keyboard (Left, Right, Home, End; Escape hides it, and
// with no cursor shown goes on to the window). The pointer's
// cursor goes when the pointer leaves the plot or the chart and while a
// drag zooms or pans; a cursor placed with the keys stays until Escape or
// a click on another control.
#include "ui/chart/axislabels.h"
#include "ui/chart/chartcursor.h"
#include "ui/chart/chartinteraction.h"
#include "ui/chart/chartlayout.h"
#include "ui/chart/chartmarkers.h"
#include "ui/chart/chartmodel.h"
#include "ui/chart/hittest.h"

#include <QHash>
#include <QWidget>

namespace asserv {

class ResponseChart : public QWidget {
    Q_OBJECT
public:
    using Row = chart::Row;

    // Size the chart is designed for.
    static constexpr int designWidth = 449;
    static constexpr int designHeight = 200;

    explicit ResponseChart(const QString& leftAxisCaption, QWidget* parent = nullptr);

    // Series operations. clear and addXY only schedule a redraw.
    void clear(Row row);
    void setActive(Row row, bool active);
    // Appends (x, y) with no label, in the series' own colour; returns the
    // new point's index.
    std::size_t addXY(Row row, double x, double y);

    // Reading aids over the run shown; clear() removes them too.
    void setMarkers(const chart::Markers& markers);
    void clearMarkers();
    const std::optional<chart::Markers>& markers() const { return markers_; }
    // The unit of the response values in the cursor label ("tr/mn") and its
    // decimal separator (the locale's when empty).
    void setCursorFormat(const QString& unit, const QString& decimalPoint)
    {
        unit_ = unit;
        decimalPoint_ = decimalPoint;
    }
    // Left-axis labels and grid lines on round 1-2-5 steps instead of the
    // doubled steps of 10 (for curves read by hand); off by default.
    void setRoundLeftSteps(bool round)
    {
        roundLeftSteps_ = round;
        update();
    }
    // Draws the chart like a printed sheet, to be read by hand (see
    // chart::SheetLook), instead of the study pages' 3D ribbons; the cursor
    // then reads time and value to three significant digits. Off by
    // default; the markers and the cursor are drawn as on any chart.
    void setSheetLook(const chart::SheetLook& look)
    {
        sheetLook_ = look;
        update();
    }
    const std::optional<chart::SheetLook>& sheetLook() const { return sheetLook_; }
    // The response point under the cursor, if shown, and its label.
    std::optional<std::size_t> cursorIndex() const { return cursor_; }
    QString cursorLabel() const;

    const chart::ChartModel& model() const { return model_; }
    // Earlier runs kept for comparison (see keptruns.h): keeps the current
    // response under label, empties the kept runs, shows or hides them.
    void keepResponse(const QString& label, bool shown);
    void clearKeptRuns();
    void showKeptRuns(bool shown);
    QString leftAxisCaption() const { return caption_; }
    // Where everything lies at the chart's current size and data.
    chart::ChartLayout currentLayout() const;
    chart::HoverTarget hovered() const { return hover_; }

    QSize sizeHint() const override { return {designWidth, designHeight}; }

    // Draws the whole chart, step by step (see chartdrawing.h); paintEvent
    // calls it.
    void paintChart(QPainter& painter) const;

signals:
    // A right click without movement, or the Menu key or Shift+F10 while the
    // chart has the focus: where (in the chart) a context menu belongs.
    void menuRequested(QPoint at);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A shortened legend entry shows its whole text as a tooltip.
    bool event(QEvent* event) override;

private:
    chart::TextMeasure measure() const;
    void setHover(chart::HoverTarget target);
    void setDataCursor(std::optional<std::size_t> index);

    QString caption_;
    chart::ChartModel model_;
    chart::ChartInteraction interaction_;
    chart::HoverTarget hover_;
    std::optional<chart::Markers> markers_;
    // The cursor shown, and the one placed with the keys: what the chart
    // shows when the pointer does not drive the cursor.
    std::optional<std::size_t> cursor_;
    std::optional<std::size_t> keyCursor_;
    QString unit_;
    QString decimalPoint_;
    bool roundLeftSteps_ = false;
    std::optional<chart::SheetLook> sheetLook_;
    // Where the right button went down, and whether the pointer has moved
    // since (the release then ends a pan, not a click).
    QPointF rightPress_;
    bool rightMoved_ = false;
    // Text widths in the chart's font: the same labels come back at every
    // redraw of a run.
    mutable QHash<QString, double> widths_;
};

} // namespace asserv
