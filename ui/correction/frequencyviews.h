// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frequency views of the correction window, all three over the open
// loop L = C·G: its Bode diagram (gain and unwrapped phase, the margins as
// vertical segments at ω−180° and ωc), its Black–Nichols locus over the
// chart of the closed loop's iso-module and iso-phase curves, and its
// Nyquist locus with the point −1, the unit circle and the criterion's
// verdict. The three share one reading of the loop (its points, margins,
// stability and resonance), made once per change of the loop.
#include "ui/correction/loopview.h"

#include "core/loop/frequency.h"
#include "core/loop/stability.h"

#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

#include <optional>
#include <vector>

namespace asserv {

// What the frequency views and the window's margins line read of a loop.
struct FrequencyReading {
    loop::Loop loop;
    loop::Band band;
    std::vector<loop::OpenLoopPoint> points; // kPoints, log-spaced over band
    loop::Margins margins;
    loop::Stability stability;
    std::optional<loop::Resonance> resonance;

    static constexpr int kPoints = 481;
};

// The reading of the loop, made again only when the loop differs from the
// last one read. Raises LoopError for a loop that cannot be computed (and
// FloatError for numbers out of range).
const FrequencyReading& frequencyReading(const loop::Loop& loop);

// "12,3 dB" / "∞" for the gain margin, "45,2°" / "∞" for the phase margin.
QString gainMarginText(const loop::Margins& m);
QString phaseMarginText(const loop::Margins& m);
// The margins in a sentence: the headline ones with their pulsations, the
// delay margin, every crossing when there are several.
QString marginsText(const loop::Margins& m);
// The verdict: stable or "boucle fermée instable", how it was decided, and
// the warning where the margins' reading says otherwise.
QString stabilityText(const loop::Stability& s);

class OpenLoopBodeView : public LoopView {
    Q_OBJECT
public:
    explicit OpenLoopBodeView(QWidget* parent = nullptr);
    void refresh(const loop::Loop& loop) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* gainChart() const { return gainChart_; }
    QChart* phaseChart() const { return phaseChart_; }
    QLineSeries* gainCurve() const { return gain_; }
    QLineSeries* phaseCurve() const { return phase_; }
    // The margins' segments: at ω−180° from the gain up to 0 dB, at ωc from
    // −180° (of the crossing's turn) up to the phase.
    QLineSeries* gainMarginSegment() const { return gainMargin_; }
    QLineSeries* phaseMarginSegment() const { return phaseMargin_; }

private:
    QChart *gainChart_, *phaseChart_;
    QLogValueAxis *gainX_, *phaseX_;
    QValueAxis *gainY_, *phaseY_;
    QLineSeries *gain_, *phase_, *zeroDb_, *minus180_, *gainMargin_, *phaseMargin_, *gainGuide_, *phaseGuide_;
    QScatterSeries *gainMarks_, *phaseMarks_;
    ChartNote *gainMarginNote_, *phaseMarginNote_;
    std::vector<loop::OpenLoopPoint> points_;
};

class NicholsView : public LoopView {
    Q_OBJECT
public:
    explicit NicholsView(QWidget* parent = nullptr);
    void refresh(const loop::Loop& loop) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* chart() const { return chart_; }
    QLineSeries* locus() const { return locus_; }
    QValueAxis* axisX() const { return x_; }
    QValueAxis* axisY() const { return y_; }
    // The gain margin's segment (vertical, at the −180° crossing, from the
    // locus up to 0 dB) and the phase margin's (horizontal, at 0 dB, from
    // −180° to the locus).
    QLineSeries* gainMarginSegment() const { return gainMargin_; }
    QLineSeries* phaseMarginSegment() const { return phaseMargin_; }
    QScatterSeries* criticalPoints() const { return critical_; }

    // The iso-module curves drawn (dB) and the iso-phase curves (degrees).
    static const std::vector<double>& isoModules();
    static const std::vector<double>& isoPhases();

private:
    // The chart's curves repeated for the turns of 360° the axis shows.
    void placeChart(double phaseFrom, double phaseTo);

    QChart* chart_;
    QValueAxis *x_, *y_;
    QLineSeries *locus_, *gainMargin_, *phaseMargin_, *resonanceCurve_;
    QScatterSeries *critical_, *graduations_, *resonanceMark_;
    ChartNote *gainMarginNote_, *phaseMarginNote_, *resonanceNote_;
    std::vector<ChartNote*> graduationNotes_;
    std::vector<ChartNote*> moduleNotes_;
    // Per turn slot, the iso-module then iso-phase series.
    std::vector<std::vector<QLineSeries*>> chartSeries_;
    std::vector<int> shownTurns_;
    std::vector<loop::OpenLoopPoint> points_;
};

class NyquistView : public LoopView {
    Q_OBJECT
public:
    explicit NyquistView(QWidget* parent = nullptr);
    void refresh(const loop::Loop& loop) override;
    QByteArray csv() const override;
    QString fileStem() const override;

    QChart* chart() const { return chart_; }
    QLineSeries* locus() const { return locus_; }
    QScatterSeries* criticalPoint() const { return critical_; }

private:
    QChart* chart_;
    QValueAxis *x_, *y_;
    QLineSeries *locus_, *mirror_, *circle_, *realAxis_, *imaginaryAxis_, *gainMargin_, *phaseRadius_, *phaseArc_;
    QScatterSeries* critical_;
    ChartNote *criticalNote_, *gainMarginNote_, *phaseMarginNote_;
    std::vector<loop::OpenLoopPoint> points_;
};

} // namespace asserv
