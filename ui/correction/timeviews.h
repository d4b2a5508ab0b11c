// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The correction window's views of the closed loop in time and at rest:
// its step or ramp response beside the uncorrected loop's, with a step
// disturbance at the process's input and the characteristic values marked
// as the study pages' "Repères" mark them; the precision table (class,
// constant, steady-state errors for a step, a ramp and a parabola); the
// closed-loop poles in the complex plane with the stability verdict.
#include "ui/correction/loopview.h"

#include "core/loop/frequency.h"
#include "core/loop/precision.h"
#include "core/loop/response.h"
#include "core/loop/stability.h"
#include "core/studywindow.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <complex>
#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;

namespace asserv {

// A loop's bad parameter said in the program's language.
QString loopErrorText(const loop::LoopError& error);

// The static effect of a unit step at the process's input on the output:
// lim G/(1 + C G) as p -> 0 (0 when the corrector integrates: the
// disturbance is rejected). Meaningful for a stable closed loop only;
// nullopt when the limit is infinite.
std::optional<long double> disturbanceStaticGain(const loop::Loop& loop);

class ClosedLoopResponseView : public LoopView {
    Q_OBJECT
public:
    ClosedLoopResponseView(StudyOrder order, QWidget* parent = nullptr);
    void refresh(const loop::Loop& loop) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    static constexpr int kPoints = 301;

    // The view's own controls.
    QComboBox* inputChoice() const { return input_; }
    QDoubleSpinBox* disturbanceSize() const { return disturbanceSize_; }
    QDoubleSpinBox* disturbanceTime() const { return disturbanceAt_; }

    QChart* chart() const { return chart_; }
    QChart* errorChart() const { return errorChart_; }
    QChartView* errorChartView() const { return chartViews().back(); }
    QValueAxis* axisX() const { return x_; }
    QValueAxis* axisY() const { return y_; }
    QLineSeries* response() const { return response_; }
    QLineSeries* uncorrectedResponse() const { return uncorrected_; }
    QLineSeries* reference() const { return reference_; }
    QLineSeries* error() const { return error_; }
    QLineSeries* finalValueLine() const { return finalLine_; }
    QLineSeries* responseTimeLine() const { return tr5Line_; }
    QScatterSeries* peakMark() const { return peakMark_; }
    QLineSeries* disturbanceLine() const { return disturbanceLine_; }
    // The step's values of the corrected loop, when it is stable.
    const std::optional<loop::StepValues>& stepValues() const { return values_; }
    bool diverges() const { return diverges_; }

private:
    void redraw();

    StudyOrder order_;
    std::optional<loop::Loop> loop_;
    QComboBox* input_;
    QDoubleSpinBox *disturbanceSize_, *disturbanceAt_;
    QChart *chart_, *errorChart_;
    QValueAxis *x_, *y_, *ex_, *ey_;
    QLineSeries *bandUpper_, *bandLower_, *finalLine_, *tr5Line_, *peakGuide_, *staticLine_, *disturbanceLine_;
    QAreaSeries* band_;
    QLineSeries *reference_, *uncorrected_, *response_;
    QScatterSeries* peakMark_;
    QLineSeries *error_, *uncorrectedError_, *errorLimit_, *errorZero_;
    ChartNote *finalNote_, *tr5Note_, *peakNote_, *staticNote_, *disturbanceNote_, *divergenceNote_, *errorNote_;
    std::vector<loop::ResponsePoint> corrected_, plain_;
    std::optional<loop::StepValues> values_;
    // The uncorrected loop's numbers, kept while the process stays the same.
    struct PlainStep {
        loop::Process process;
        bool stable = false;
        std::optional<loop::StepValues> values;
    };
    struct PlainResponse {
        loop::Process process;
        bool ramp = false;
        long double size = 0, at = 0, span = 0;
        std::vector<loop::ResponsePoint> points;
    };
    std::optional<PlainStep> plainStep_;
    std::optional<PlainResponse> plainResponse_;
    bool diverges_ = false;
};

class PrecisionView : public LoopView {
    Q_OBJECT
public:
    PrecisionView(StudyOrder order, QWidget* parent = nullptr);
    void refresh(const loop::Loop& loop) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    // The table: one row per input (step, ramp, parabola), its name and error.
    QTableWidget* table() const { return table_; }
    QLabel* classLine() const { return classLine_; }
    const loop::Precision& precision() const { return precision_; }

private:
    StudyOrder order_;
    QLabel* classLine_;
    QTableWidget* table_;
    loop::Precision precision_;
};

class LoopPolesView : public LoopView {
    Q_OBJECT
public:
    LoopPolesView(StudyOrder order, QWidget* parent = nullptr);
    void refresh(const loop::Loop& loop) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* chart() const { return chart_; }
    QScatterSeries* poleSeries() const { return poles_; }
    QValueAxis* axisX() const { return x_; }
    QValueAxis* axisY() const { return y_; }
    const loop::Stability& verdict() const { return stability_; }
    // The line above the chart that says whether the closed loop is stable.
    QLabel* verdictLine() const { return verdictLine_; }

private:
    StudyOrder order_;
    QChart* chart_;
    QValueAxis *x_, *y_;
    QLineSeries *realAxis_, *imaginaryAxis_, *unstableUpper_, *unstableLower_;
    QAreaSeries* unstable_;
    QScatterSeries* poles_;
    QLabel* verdictLine_;
    ChartNote* poleNote_;
    std::vector<std::complex<long double>> roots_;
    loop::Stability stability_;
};

} // namespace asserv
