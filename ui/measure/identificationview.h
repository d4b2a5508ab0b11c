// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement window's chart: the recorded step response, the three
// markers the student moves (the step instant, the baseline and the final
// value: dragged with the mouse, or chosen with the keys 1, 2, 3 and moved
// with the arrows), the course's graphical constructions with their values
// as notes, the responses of the graphical and least-squares models over
// the data, and under it a second chart with the least-squares residuals.
// A moved marker is announced by markerMoved; the window identifies again
// and calls show, which only replaces series data (the recording's own
// points are thinned and kept while the recording stays the same).
#include "ui/measure/identificationtable.h"
#include "ui/measure/measuremarker.h"
#include "ui/plotkit/plotview.h"

#include "core/measure/identification.h"
#include "core/measure/recording.h"
#include "core/measure/steps.h"
#include "core/studywindow.h"

#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <array>
#include <optional>
#include <vector>

namespace asserv {

class IdentificationView : public PlotView {
    Q_OBJECT
public:
    IdentificationView(StudyOrder order, QWidget* parent = nullptr);

    void show(const measure::Signals& recorded, const measure::Segment& segment,
              const measure::Identification& graphical, const std::optional<measure::Identification>& leastSquares);
    using PlotView::show;

    // Columns time, output, graphical model, least-squares model, residual
    // over the segment with its baseline, as writeMeasureCsv writes them.
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* chart() const { return chart_; }
    QChart* residualChart() const { return residualChart_; }
    QChartView* chartView() const;
    QValueAxis* axisX() const { return x_; }
    QValueAxis* axisY() const { return y_; }
    QLineSeries* dataSeries() const { return data_; }
    QLineSeries* graphicalSeries() const { return graphicalModel_; }
    QLineSeries* leastSquaresSeries() const { return fittedModel_; }
    QScatterSeries* residualSeries() const { return residuals_; }
    QScatterSeries* constructionPoints() const { return points_; }
    QLineSeries* markerSeries(MeasureMarker which) const { return markers_[index(which)]; }
    // The construction lines drawn (one series each), in the identification's order.
    std::vector<QLineSeries*> constructionLines() const;

    double markerValue(MeasureMarker which) const { return markerValues_[index(which)]; }
    MeasureMarker selectedMarker() const { return selected_; }
    // The marker the mouse is dragging, if any.
    std::optional<MeasureMarker> draggedMarker() const { return dragged_; }
    // The text of the notes shown on the chart (constructions and markers).
    QStringList noteTexts() const;

    // The widget pixel of a value pair of the main chart.
    QPointF pixelOf(QPointF value) const;

    // Points kept of a long recording for drawing: below this count every
    // sample is drawn, above it the least and greatest of each of
    // kDrawnBuckets runs of samples.
    static constexpr int kDrawnBuckets = 1500;
    // Times at which the models are drawn across the chart.
    static constexpr int kModelPoints = 600;
    // The smallest plot areas of the response and of the residuals; the
    // window scrolls below them.
    static constexpr QSize kMinimumPlot{200, 150};
    static constexpr QSize kMinimumResidualPlot{200, 60};
    // Construction lines made at first (more are added when needed).
    static constexpr int kConstructionLines = 10;

signals:
    void markerMoved(MeasureMarker which, double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static std::size_t index(MeasureMarker m) { return std::size_t(m); }
    void setData(const measure::Signals& recorded, std::size_t from, std::size_t to);
    void drawModels(const measure::Identification& graphical, const std::optional<measure::Identification>& leastSquares);
    void drawResiduals(const std::optional<measure::Identification>& leastSquares);
    void drawConstruction(const measure::Construction& construction);
    void placeMarkers();
    void setMarker(MeasureMarker which, double value, bool announce);
    void select(MeasureMarker which);
    std::optional<MeasureMarker> markerNear(QPoint viewPoint) const;
    QString valuesText() const;

    StudyOrder order_;
    QChart *chart_, *residualChart_;
    QValueAxis *x_, *y_, *residualX_, *residualY_;
    QLineSeries *data_, *graphicalModel_, *fittedModel_, *residualZero_;
    QScatterSeries *points_, *residuals_;
    std::array<QLineSeries*, 3> markers_{};
    std::array<ChartNote*, 3> markerNotes_{};
    std::array<double, 3> markerValues_{};
    std::vector<QLineSeries*> lines_;  // construction lines, reused; unused ones empty
    std::vector<ChartNote*> notes_;    // construction notes, reused; unused ones empty
    std::size_t linesUsed_ = 0, notesUsed_ = 0;
    MeasureMarker selected_ = MeasureMarker::stepInstant;
    std::optional<MeasureMarker> dragged_;

    // The samples shown (the segment with its baseline), kept while they stay the same.
    std::vector<double> t_, y_data_;
    // The least-squares residual at each sample, kept while the fitted
    // parameters stay the same.
    std::vector<double> residual_;
    std::vector<measure::Parameter> fittedParameters_;
    bool haveFit_ = false;
    std::optional<measure::Identification> graphical_, leastSquares_;
    std::string timeUnit_, outputUnit_;
    IdentificationUnits units_; // for the readings' gain and levels
};

} // namespace asserv
