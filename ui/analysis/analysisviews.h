// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views of the analysis window: the poles in the complex plane, the
// Bode diagram, and the reduced charts (second order: tr5% omega0 and D1
// against the damping; first order: the normalised step response).
#include "ui/analysis/analysisview.h"

#include "core/frequencyresponse.h"

#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

#include <array>


namespace asserv {

// Parameters of a study as the views read them: K, tau (s) and omega0 =
// 1/tau (rad/s), and for the second order zeta.
struct AnalysisParameters {
    StudyOrder order = StudyOrder::first;
    long double gain = 0;
    long double pulsation = 0; // t or t2: 1/tau, omega0
    long double damping = 0;   // z2 (second order)
    static AnalysisParameters of(const Study& study, StudyOrder order);
};

// The text of the window's parameters line, e.g. "Système second ordre :
// K = 0,5 ; ζ = 0,55 ; τ2 = 2 s, ω0 = 1/τ2 = 0,5 rad/s".
QString parametersText(const AnalysisParameters& p);

class PolesView : public AnalysisView {
    Q_OBJECT
public:
    PolesView(StudyOrder order, QWidget* parent = nullptr);
    void refresh(const Study& study) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* chart() const { return chart_; }
    QScatterSeries* poleSeries() const { return poles_; }
    QValueAxis* axisX() const { return x_; }
    QValueAxis* axisY() const { return y_; }

private:

    StudyOrder order_;
    QChart* chart_;
    QValueAxis *x_, *y_;
    QLineSeries *realAxis_, *imaginaryAxis_, *circle_, *upperRay_, *lowerRay_;
    QScatterSeries* poles_;
    ChartNote* poleNote_ = nullptr;
};

class BodeView : public AnalysisView {
    Q_OBJECT
public:
    BodeView(StudyOrder order, QWidget* parent = nullptr);
    void refresh(const Study& study) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* gainChart() const { return gainChart_; }
    QChart* phaseChart() const { return phaseChart_; }
    QLogValueAxis* gainAxisX() const { return gainX_; }
    QLineSeries* cornerLine() const { return gainCorner_; }
    QLineSeries* gainCurve() const { return gain_; }

    static constexpr int kPoints = 481; // 100 a decade over the sliders' range

private:
    StudyOrder order_;
    QChart *gainChart_, *phaseChart_;
    QLogValueAxis *gainX_, *phaseX_;
    QValueAxis *gainY_, *phaseY_;
    QLineSeries *gain_, *phase_, *gainAsymptote_, *phaseAsymptote_, *gainCorner_, *phaseCorner_;
    QScatterSeries *gainMarks_, *phaseMarks_;
    ChartNote *cornerNote_, *bandwidthNote_, *resonanceNote_, *phaseNote_;
    std::vector<BodePoint> points_;
};

class ReducedChartsView : public AnalysisView {
    Q_OBJECT
public:
    explicit ReducedChartsView(QWidget* parent = nullptr);
    void refresh(const Study& study) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* timeChart() const { return timeChart_; }
    QChart* overshootChart() const { return overshootChart_; }
    QScatterSeries* timeMark() const { return timeMark_; }
    QScatterSeries* overshootMark() const { return overshootMark_; }
    QLineSeries* timeCurve() const { return timeCurve_; }

private:
    // After each layout of either chart (plotLaidOut), the chart whose plot
    // starts further right or ends further left than the other's gets the
    // difference added to its margins (alignPlots), so that both plots span
    // the same pixels (to the half pixel: margins are whole) and a damping
    // lies at the same x on both; the time chart's wider labels would start
    // its plot further right.
    void plotLaidOut(std::size_t chart);
    void alignPlots();
    std::array<QChart*, 2> charts() const { return {timeChart_, overshootChart_}; }

    QChart *timeChart_, *overshootChart_;
    bool alignPending_ = false;
    // Each chart's own margins, what alignPlots added to them, and whether
    // the layout with those is still to come.
    std::array<QMargins, 2> baseMargins_, added_;
    std::array<bool, 2> waiting_{};
    QLineSeries *timeCurve_, *overshootCurve_, *timeCursor_, *overshootCursor_;
    QScatterSeries *timeMark_, *overshootMark_;
    ChartNote *timeNote_, *overshootNote_;
};

class NormalisedResponseView : public AnalysisView {
    Q_OBJECT
public:
    explicit NormalisedResponseView(QWidget* parent = nullptr);
    void refresh(const Study& study) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* chart() const { return chart_; }
    QScatterSeries* marks() const { return marks_; }

private:
    QChart* chart_;
    QLineSeries* curve_;
    QScatterSeries* marks_;
};

} // namespace asserv
