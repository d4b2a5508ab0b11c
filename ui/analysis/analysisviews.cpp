// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysisviews.h"

#include "ui/language.h"
#include "ui/plotkit/plotaxes.h"
#include "core/floaterror.h"
#include "core/frequencyresponse.h"
#include "core/models.h"
#include "core/poles.h"
#include "core/reducedtime.h"
#include "core/study.h"

#include <QEvent>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace asserv {

namespace {

// Draws the analysis charts of a first or second order system: poles, Bode diagram, reduced
// second-order charts and the normalised first-order response. Constructors build the charts,
// series and notes, then refresh copies the study into AnalysisParameters and ends in showMessage
// or showCharts. The pole and Bode views recompute their series there; the other two draw fixed
// curves in the constructor, so their refresh changes marks or text alone. The csv methods take no
// study: they write points already held in a series, in points_ or in the shared reduced curve.
const QColor kCurve(0x1f, 0x4e, 0x9c);
const QColor kAsymptote(0x60, 0x60, 0x60);
const QColor kMark(0xc6, 0x28, 0x28);
const QColor kGuide(0x2e, 0x7d, 0x32);
const QColor kConstruction(0xa0, 0xa0, 0xa0);

// The pulsations the sliders give, 1/tau for tau from 1 to 5 s: the views
// keep one scale over them, so that a move of a slider shows as a move.
constexpr long double kSlowestPulsation = 0.2L;
constexpr long double kFastestPulsation = 1.0L;

constexpr long double kThreeDb = 3.01029995663981195213738894724493L; // 20 log10 sqrt 2

QString tauName(StudyOrder order)
{
    return order == StudyOrder::first ? QStringLiteral("τ") : QStringLiteral("τ2");
}

QString tauNotSet(StudyOrder order)
{
    return translate("asserv::Analysis", "La constante de temps %1 n'est pas encore réglée : déplacez le curseur « Taux » de la page.")
        .arg(tauName(order));
}

const QString kDampingNotSet =
    translate("asserv::Analysis", "Le coefficient d'amortissement ζ n'est pas encore réglé : déplacez le curseur "
                   "« Coef d'amortissement » de la page.");

QString zeroGain(const QString& what)
{
    return translate("asserv::Analysis", "Gain nul (K = 0) : %1. Réglez le curseur « Gain » de la page sur une valeur non nulle.")
        .arg(what);
}

// The tr5% omega0 curve over the chart's range, with its jumps: the same
// for every study, computed once.
const std::vector<ReducedTimePoint>& reducedCurve()
{
    // The 0.01 to 10 range is also that of the ζ axes set in the ReducedChartsView constructor, so
    // the two have to change together. The curve is computed at the first call, and both the
    // charts and csv() read it.
    static const std::vector<ReducedTimePoint> curve = reducedTimeCurve(0.01L, 10.0L, 1500);
    return curve;
}

} // namespace

// The study's t and t2 are read as pulsations 1/τ, not as time constants: a stored 0.5 is later
// shown as τ = 2 s. For the first order the damping keeps its default, and no first-order path
// reads it.
AnalysisParameters AnalysisParameters::of(const Study& study, StudyOrder order)
{
    AnalysisParameters p;
    p.order = order;
    if (order == StudyOrder::first) {
        p.gain = study.g;
        p.pulsation = study.t;
    } else {
        p.gain = study.g2;
        p.pulsation = study.t2;
        p.damping = study.z2;
    }
    return p;
}

QString parametersText(const AnalysisParameters& p)
{
    // A pulsation that is not above zero stands for a slider not set yet, so it is tested before
    // the division. With 0.5 the text gives τ = 2 s and 1/τ = 0.5 rad/s; with 0 it says that τ is
    // not set and leaves out the pulsation.
    const QString tau = p.pulsation > 0 ? QStringLiteral("%1 = %2 s").arg(tauName(p.order), shownNumber(1 / p.pulsation))
                                        : translate("asserv::Analysis", "%1 non réglé").arg(tauName(p.order));
    if (p.order == StudyOrder::first) {
        QString text = translate("asserv::Analysis", "Système premier ordre : K = %1 ; %2").arg(shownNumber(p.gain), tau);
        if (p.pulsation > 0) text += translate("asserv::Analysis", ", 1/τ = %1 rad/s").arg(shownNumber(p.pulsation));
        return text;
    }
    const QString zeta = p.damping > 0 ? QStringLiteral("ζ = %1").arg(shownNumber(p.damping))
                                       : translate("asserv::Analysis", "ζ non réglé");
    QString text = translate("asserv::Analysis", "Système second ordre : K = %1 ; %2 ; %3").arg(shownNumber(p.gain), zeta, tau);
    if (p.pulsation > 0) text += translate("asserv::Analysis", ", ω0 = 1/τ2 = %1 rad/s").arg(shownNumber(p.pulsation));
    return text;
}

// ---------------------------------------------------------------- Poles

PolesView::PolesView(StudyOrder order, QWidget* parent)
    : AnalysisView(order == StudyOrder::first ? translate("asserv::Analysis", "Pôles du système premier ordre")
                                              : translate("asserv::Analysis", "Pôles du système second ordre"),
                   parent),
      order_(order)
{
    chart_ = makeNumberChart();
    chart_->setTitle(translate("asserv::Analysis", "Pôles en boucle fermée dans le plan complexe"));
    realAxis_ = addLine(chart_, kConstruction, 1);
    imaginaryAxis_ = addLine(chart_, kConstruction, 1);
    circle_ = addLine(chart_, kConstruction, 1, true);
    upperRay_ = addLine(chart_, kGuide, 1, true);
    lowerRay_ = addLine(chart_, kGuide, 1, true);
    poles_ = addPoints(chart_, kMark, 11);
    poles_->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    x_ = addValueAxis(chart_, Qt::AlignBottom, translate("asserv::Analysis", "Partie réelle (rad/s)"));
    y_ = addValueAxis(chart_, Qt::AlignLeft, translate("asserv::Analysis", "Partie imaginaire (rad/s)"));
    attachAll(chart_, x_, y_);
    // The note starts without text or position; each refresh that gets as far as drawing fills in
    // both.
    poleNote_ = note(chart_, poles_, {}, {}, QPointF(8, -22));
    addSquareChart(chart_);
}

void PolesView::refresh(const Study& study)
{
    const AnalysisParameters p = AnalysisParameters::of(study, order_);
    // The negated comparison also turns away a NaN, which a test for <= 0 would let through to the
    // divisions and axis ranges below.
    if (!(p.pulsation > 0)) return showMessage(tauNotSet(order_));
    if (order_ == StudyOrder::second && !(p.damping > 0)) return showMessage(kDampingNotSet);
    const std::vector<Pole> poles = order_ == StudyOrder::first ? firstOrderPoles(p.pulsation)
                                                                : secondOrderPoles(p.damping, p.pulsation);
    // The scale covers at least the fastest slider pulsation, so it stays still while the poles
    // move inside it. With ω0 = 0.5 and ζ = 0.3, reach is 1 and r is 1.3. With ω0 = 1 and ζ = 2,
    // the far pole at about −3.73 pushes r to about 4.85.
    long double reach = std::max(p.pulsation, kFastestPulsation);
    for (const Pole& pole : poles) reach = std::max(reach, std::hypot(pole.re, pole.im));
    const double r = double(1.3L * reach);
    // Both axes span 2r, which keeps the circle round on a square plot and lets them share one
    // tick step. Three quarters of the width go to negative real parts, where the poles of these
    // systems lie.
    x_->setRange(-1.5 * r, 0.5 * r);
    y_->setRange(-r, r);
    setNiceTicks(x_, niceStep(2 * r));
    setNiceTicks(y_, niceStep(2 * r));
    realAxis_->replace({{-1.5 * r, 0}, {0.5 * r, 0}});
    imaginaryAxis_->replace({{0, -r}, {0, r}});

    QList<QPointF> points;
    for (const Pole& pole : poles) points.append(QPointF(double(pole.re), double(pole.im)));
    poles_->replace(points);

    // At ζ = 1 exactly the poles are real and equal, so that case belongs to the non-oscillating
    // branches below.
    const bool oscillating = order_ == StudyOrder::second && p.damping < 1;
    QList<QPointF> circle;
    if (order_ == StudyOrder::second) {
        const double w0 = double(p.pulsation);
        // Steps of 2°, with the last point falling on the first so that the outline closes. For
        // the first order the list stays empty and replace() leaves no circle.
        for (int i = 0; i <= 180; ++i) {
            const double a = 2 * std::numbers::pi * i / 180;
            circle.append(QPointF(w0 * std::cos(a), w0 * std::sin(a)));
        }
    }
    circle_->replace(circle);
    if (oscillating) {
        // Relies on secondOrderPoles giving the pole with the positive imaginary part first, as
        // does the text below that prints poles[0].im after a plus sign. The factor 1.25 carries
        // the rays past the poles yet stays under the 1.3 used for the axis range, so they end
        // inside the plot.
        upperRay_->replace({{0, 0}, points[0] * 1.25});
        lowerRay_->replace({{0, 0}, points[1] * 1.25});
    } else {
        upperRay_->clear();
        lowerRay_->clear();
    }

    QString values;
    if (order_ == StudyOrder::first) {
        const QString pole = shownNumber(poles[0].re);
        poleNote_->item->setText(QStringLiteral("p = −1/τ = %1").arg(pole));
        values = translate("asserv::Analysis", "Pôle : p = −1/τ = %1 rad/s (τ = %2 s) : un seul pôle, réel, la réponse ne "
                                "dépasse pas sa valeur finale.")
                     .arg(pole, shownNumber(1 / p.pulsation));
    } else if (oscillating) {
        // One pair of numbers serves both conjugate poles. With ω0 = 1 and ζ = 0.5 they are −0.5 ±
        // 0.866 j, and θ = acos(0.5) = 60°.
        const QString re = shownNumber(poles[0].re), im = shownNumber(poles[0].im);
        poleNote_->item->setText(QStringLiteral("p = %1 ± %2 j").arg(re, im));
        values = translate("asserv::Analysis", "Pôles : p1 = %1 + %2 j et p2 = %1 − %2 j rad/s, sur le cercle de rayon ω0 = %3 rad/s "
                                "et la droite d'amortissement ζ = %4 (cos θ = ζ, θ = %5° depuis l'axe réel négatif).")
                     .arg(re, im, shownNumber(p.pulsation), shownNumber(p.damping),
                          shownNumber(std::acos(p.damping) * 180 / std::numbers::pi_v<long double>, 3));
    } else {
        // Two entries are needed here even at ζ = 1, where both poles equal −ω0.
        const QString p1 = shownNumber(poles[0].re), p2 = shownNumber(poles[1].re);
        poleNote_->item->setText(translate("asserv::Analysis", "p1 = %1 ; p2 = %2").arg(p1, p2));
        values = translate("asserv::Analysis", "Pôles réels : p1 = %1 rad/s et p2 = %2 rad/s (ζ = %3 ≥ 1).")
                     .arg(p1, p2, shownNumber(p.damping));
    }
    poleNote_->at = points[0];
    showCharts(values);
}

QByteArray PolesView::csv() const
{
    QByteArray out = translate("asserv::Analysis", "partie réelle (rad/s),partie imaginaire (rad/s)\n").toUtf8();
    // One row per plotted pole, read back from the series: one for the first order, two for the
    // second.
    for (const QPointF& p : poles_->points()) out += csvNumber(p.x()) + ',' + csvNumber(p.y()) + '\n';
    return out;
}

QString PolesView::fileStem() const
{
    return order_ == StudyOrder::first ? translate("asserv::Analysis", "poles-premier-ordre") : translate("asserv::Analysis", "poles-second-ordre");
}

// ---------------------------------------------------------------- Bode

BodeView::BodeView(StudyOrder order, QWidget* parent)
    : AnalysisView(order == StudyOrder::first ? translate("asserv::Analysis", "Diagramme de Bode du système premier ordre")
                                              : translate("asserv::Analysis", "Diagramme de Bode du système second ordre"),
                   parent),
      order_(order)
{
    gainChart_ = makeNumberChart();
    gainChart_->setTitle(translate("asserv::Analysis", "Diagramme de Bode : gain"));
    gainAsymptote_ = addLine(gainChart_, kAsymptote, 1.2, true);
    gainCorner_ = addLine(gainChart_, kGuide, 1.2, true);
    gain_ = addLine(gainChart_, kCurve, 2);
    gainMarks_ = addPoints(gainChart_, kMark, 9);
    gainX_ = addLogAxis(gainChart_, Qt::AlignBottom, QStringLiteral("ω (rad/s)"));
    gainY_ = addValueAxis(gainChart_, Qt::AlignLeft, translate("asserv::Analysis", "Gain (dB)"));
    attachAll(gainChart_, gainX_, gainY_);

    phaseChart_ = makeNumberChart();
    phaseChart_->setTitle(translate("asserv::Analysis", "Diagramme de Bode : phase"));
    phaseAsymptote_ = addLine(phaseChart_, kAsymptote, 1.2, true);
    phaseCorner_ = addLine(phaseChart_, kGuide, 1.2, true);
    phase_ = addLine(phaseChart_, kCurve, 2);
    phaseMarks_ = addPoints(phaseChart_, kMark, 9);
    phaseX_ = addLogAxis(phaseChart_, Qt::AlignBottom, QStringLiteral("ω (rad/s)"));
    phaseY_ = addValueAxis(phaseChart_, Qt::AlignLeft, translate("asserv::Analysis", "Phase (°)"));
    // Ticks are counted from 0 in steps of 15° or 30°, which cuts either range, 90° or 180°, into
    // six equal parts. The phase range does not depend on the study, so refresh sets only the
    // frequency axis of this chart.
    phaseY_->setTickType(QValueAxis::TicksDynamic);
    phaseY_->setTickAnchor(0);
    phaseY_->setTickInterval(order == StudyOrder::first ? 15 : 30);
    phaseY_->setLabelFormat(QStringLiteral("%.0f"));
    phaseY_->setRange(order == StudyOrder::first ? -90 : -180, 0);
    attachAll(phaseChart_, phaseX_, phaseY_);

    cornerNote_ = note(gainChart_, gainCorner_, {}, {}, QPointF(-5, -22)); // left of the line, at its foot
    bandwidthNote_ = note(gainChart_, gainMarks_, {}, {}, QPointF(10, 6));
    resonanceNote_ = note(gainChart_, gainMarks_, {}, {}, QPointF(8, -20));
    phaseNote_ = note(phaseChart_, phaseMarks_, {}, {}, QPointF(8, 2));
    for (ChartNote* n : {cornerNote_, bandwidthNote_, resonanceNote_, phaseNote_}) n->item->setBrush(kMark.darker(130));
    // Has to follow the loop, which has just given this note the colour of the marks: it labels
    // the green corner line instead.
    cornerNote_->item->setBrush(kGuide.darker(130));
    addChart(gainChart_, 3);
    addChart(phaseChart_, 2);
}

void BodeView::refresh(const Study& study)
{
    const AnalysisParameters p = AnalysisParameters::of(study, order_);
    if (!(p.pulsation > 0)) return showMessage(tauNotSet(order_));
    if (order_ == StudyOrder::second && !(p.damping > 0)) return showMessage(kDampingNotSet);
    // A zero gain has no logarithm, so it is stopped before any decibel value is computed.
    if (p.gain == 0) return showMessage(zeroGain(translate("asserv::Analysis", "le gain en décibels n'est pas défini")));
    const bool first = order_ == StudyOrder::first;
    const FrequencyCharacteristics c =
        first ? firstOrderFrequency(p.gain, p.pulsation) : secondOrderFrequency(p.gain, p.damping, p.pulsation);
    // At least two decades either side of the corner, over the whole slider range.
    const long double from = std::min(c.corner, kSlowestPulsation) / 100, to = std::max(c.corner, kFastestPulsation) * 100;
    long double omegas[kPoints];
    // For any corner between 0.2 and 1 rad/s the sweep runs from 0.002 to 100 rad/s, so the
    // frequency axis stays still as the slider moves. A corner of 5 would stretch its end to 500.
    logSpaced(from, to, kPoints, omegas);
    // The samples are kept in the member as well as in the series, because csv() writes all three
    // columns from them.
    points_.resize(kPoints);
    QList<QPointF> gains, phases;
    gains.reserve(kPoints);
    phases.reserve(kPoints);
    // The top of the curve is known beforehand: the resonance peak if there is one, otherwise the
    // static gain, from which the curve only falls. The loop therefore tracks the minimum alone.
    double lowest = double(c.staticGainDb), highest = double(c.peakDb.value_or(c.staticGainDb));
    for (int i = 0; i < kPoints; ++i) {
        points_[i] = first ? firstOrderBode(p.gain, p.pulsation, omegas[i])
                           : secondOrderBode(p.gain, p.damping, p.pulsation, omegas[i]);
        gains.append(QPointF(double(points_[i].omega), double(points_[i].gainDb)));
        phases.append(QPointF(double(points_[i].omega), double(points_[i].phaseDeg)));
        lowest = std::min(lowest, gains.back().y());
    }
    gain_->replace(gains);
    phase_->replace(phases);

    const double w0 = double(c.corner), g0 = double(c.staticGainDb), lo = double(from), hi = double(to);
    // The slope is 20 dB per decade for the first order and 40 for the second. From a corner at
    // 0.5 to 100 rad/s there are 2.30 decades, hence a fall of about 46 or 92 dB.
    const double fall = (first ? 20 : 40) * std::log10(hi / w0); // the high-frequency asymptote's fall to the end
    // Leaves at least 5 dB below and 6 dB above, then rounds outwards to tens. A first order with
    // K = 1 and a corner at 0.5 has its lowest value near −46 dB, which gives an axis from −60 to
    // 10 dB.
    const double yLow = std::floor((std::min(lowest, g0 - fall) - 5) / 10) * 10;
    const double yHigh = std::ceil((highest + 6) / 10) * 10;
    gainX_->setRange(lo, hi);
    phaseX_->setRange(lo, hi);
    gainY_->setRange(yLow, yHigh);
    setNiceTicks(gainY_, niceStep(yHigh - yLow));
    // Three points are enough, since a constant slope per decade is a straight line on a
    // logarithmic axis.
    gainAsymptote_->replace({{lo, g0}, {w0, g0}, {hi, g0 - fall}});
    const double floorPhase = first ? -90 : -180;
    // The two points at w0 make a vertical step: the phase asymptote jumps at the corner from 0 to
    // its final value.
    phaseAsymptote_->replace({{lo, 0}, {w0, 0}, {w0, floorPhase}, {hi, floorPhase}});
    gainCorner_->replace({{w0, yLow}, {w0, yHigh}});
    phaseCorner_->replace({{w0, floorPhase}, {w0, 0}});

    // Placed by the definition of the bandwidth, 3.01 dB under the static gain, rather than looked
    // up among the samples, none of which need fall exactly there.
    const QPointF bandwidth(double(c.bandwidth), g0 - double(kThreeDb));
    QList<QPointF> marks{bandwidth};
    // The resonance must stay last in the list, because its note takes its position from
    // marks.back(). Reading peakDb here assumes that it is filled in whenever resonance is.
    if (c.resonance) marks.append(QPointF(double(*c.resonance), double(*c.peakDb)));
    gainMarks_->replace(marks);
    // At the corner the phase is halfway down: −45° for the first order, and −90° for the second
    // whatever ζ is.
    phaseMarks_->replace({QPointF(w0, double(c.atCorner.phaseDeg))});

    const QString corner = shownNumber(c.corner);
    const QString cornerName = first ? QStringLiteral("ωc = 1/τ") : QStringLiteral("ω0 = 1/τ2");
    cornerNote_->item->setText(QStringLiteral("%1 = %2 rad/s").arg(cornerName, corner));
    cornerNote_->at = QPointF(w0, yLow);
    bandwidthNote_->item->setText(translate("asserv::Analysis", "ω à −3 dB = %1 rad/s").arg(shownNumber(c.bandwidth)));
    bandwidthNote_->at = bandwidth;
    // Without a resonance the note is only hidden; its earlier text and position remain until a
    // resonance comes back and overwrites them.
    resonanceNote_->item->setVisible(bool(c.resonance));
    if (c.resonance) {
        resonanceNote_->item->setText(translate("asserv::Analysis", "ωr = %1 rad/s : %2 dB")
                                          .arg(shownNumber(*c.resonance), shownNumber(*c.peakDb, 3)));
        resonanceNote_->at = marks.back();
    }
    phaseNote_->item->setText(translate("asserv::Analysis", "%1° à %2").arg(shownNumber(c.atCorner.phaseDeg, 3),
                                                             first ? QStringLiteral("ωc") : QStringLiteral("ω0")));
    phaseNote_->at = QPointF(w0, double(c.atCorner.phaseDeg));

    QString values = translate("asserv::Analysis", "Gain statique 20·log K = %1 dB ; cassure %2 = %3 rad/s (%4 dB, %5°) ; "
                                    "bande passante à −3 dB : %6 rad/s")
                         .arg(shownNumber(c.staticGainDb, 3), cornerName, corner, shownNumber(c.atCorner.gainDb, 3),
                              shownNumber(c.atCorner.phaseDeg, 3), shownNumber(c.bandwidth));
    if (!first) {
        if (c.resonance)
            values += translate("asserv::Analysis", " ; résonance à ωr = %1 rad/s, pic de %2 dB (%3 dB au-dessus du gain statique)")
                          .arg(shownNumber(*c.resonance), shownNumber(*c.peakDb, 3),
                               shownNumber(*c.peakDb - c.staticGainDb, 3));
        else
            values += translate("asserv::Analysis", " ; pas de résonance (ζ ≥ 1/√2)");
    }
    values += translate("asserv::Analysis", ". Asymptotes en tirets.");
    showCharts(values);
}

QByteArray BodeView::csv() const
{
    QByteArray out = translate("asserv::Analysis", "pulsation (rad/s),gain (dB),phase (degrés)\n").toUtf8();
    // While a message is shown, points_ still holds the sweep of an earlier refresh, so only the
    // heading line is written.
    if (!message().isEmpty()) return out;
    for (const BodePoint& b : points_)
        out += csvNumber(double(b.omega)) + ',' + csvNumber(double(b.gainDb)) + ',' + csvNumber(double(b.phaseDeg)) + '\n';
    return out;
}

QString BodeView::fileStem() const
{
    return order_ == StudyOrder::first ? translate("asserv::Analysis", "bode-premier-ordre") : translate("asserv::Analysis", "bode-second-ordre");
}

// ---------------------------------------------------------------- Reduced charts (second order)

ReducedChartsView::ReducedChartsView(QWidget* parent)
    : AnalysisView(translate("asserv::Analysis", "Abaques du système second ordre"), parent)
{
    timeChart_ = makeNumberChart();
    timeChart_->setTitle(translate("asserv::Analysis", "Temps de réponse réduit tr5%·ω0 en fonction de ζ"));
    timeCursor_ = addLine(timeChart_, kGuide, 1.2, true);
    timeCurve_ = addLine(timeChart_, kCurve, 1.6);
    timeMark_ = addPoints(timeChart_, kMark, 10);
    QLogValueAxis* tx = addLogAxis(timeChart_, Qt::AlignBottom, translate("asserv::Analysis", "ζ (coefficient d'amortissement)"));
    QLogValueAxis* ty = addLogAxis(timeChart_, Qt::AlignLeft, translate("asserv::Analysis", "tr5%·ω0"));
    // Logarithmic scales suit both quantities: at ζ = 0.01 the reduced time is near ln 20 / ζ,
    // about 300, while around ζ = 0.7 it is only a few units.
    tx->setRange(0.01, 10);
    ty->setRange(1, 1000);
    attachAll(timeChart_, tx, ty);

    overshootChart_ = makeNumberChart();
    overshootChart_->setTitle(translate("asserv::Analysis", "Premier dépassement D1 en fonction de ζ"));
    overshootCursor_ = addLine(overshootChart_, kGuide, 1.2, true);
    overshootCurve_ = addLine(overshootChart_, kCurve, 1.6);
    overshootMark_ = addPoints(overshootChart_, kMark, 10);
    QLogValueAxis* ox = addLogAxis(overshootChart_, Qt::AlignBottom, translate("asserv::Analysis", "ζ (coefficient d'amortissement)"));
    QValueAxis* oy = addValueAxis(overshootChart_, Qt::AlignLeft, QStringLiteral("D1 (%)"));
    ox->setRange(0.01, 10);
    oy->setRange(0, 100);
    oy->setTickCount(6);
    oy->setLabelFormat(QStringLiteral("%.0f"));
    attachAll(overshootChart_, ox, oy);

    // The curves are the same for every study: drawn once. A jump is two
    // points at the same zeta, a vertical step.
    QList<QPointF> time, overshoot;
    for (const ReducedTimePoint& p : reducedCurve()) {
        time.append(QPointF(double(p.zeta), double(p.tr5Omega0)));
        // D1 is continuous in ζ, so the second of two points that form a jump of the response time
        // would be a duplicate here and is dropped. Points without an overshoot add nothing to
        // this curve.
        if (p.d1 && (overshoot.isEmpty() || overshoot.back().x() != double(p.zeta)))
            overshoot.append(QPointF(double(p.zeta), double(*p.d1)));
    }
    timeCurve_->replace(time);
    overshootCurve_->replace(overshoot);

    timeNote_ = note(timeChart_, timeMark_, {}, {}, QPointF(8, -24));
    overshootNote_ = note(overshootChart_, overshootMark_, {}, {}, QPointF(8, -22));
    for (ChartNote* n : {timeNote_, overshootNote_}) n->item->setBrush(kMark.darker(130));
    addChart(timeChart_, 3);
    addChart(overshootChart_, 2);
    // The original margins are saved before any alignment, because alignPlots sets each margin as
    // this base plus a correction and must not build on its own earlier result.
    for (std::size_t i = 0; i < 2; ++i) {
        baseMargins_[i] = charts()[i]->margins();
        connect(charts()[i], &QChart::plotAreaChanged, this, [this, i] { plotLaidOut(i); });
    }
}

// Each chart reports its own layout, so one resize may bring several signals; alignPending_ folds
// them into a single alignPlots on a later turn of the event loop. The waiting flag is cleared
// before the early return, otherwise a signal that comes in while a call is pending would leave
// alignPlots blocked.
void ReducedChartsView::plotLaidOut(std::size_t i)
{
    waiting_[i] = false;
    if (alignPending_)
        return;
    alignPending_ = true;
    // Once both charts have laid out what changed.
    QTimer::singleShot(0, this, [this] {
        // Reset before the call, so that a layout signal raised by setMargins inside alignPlots
        // can schedule the next pass.
        alignPending_ = false;
        alignPlots();
    });
}

// Axis labels of different widths give the two plots different edges; extra margins bring both to
// the innermost ones. With natural left edges at 60 and 45, the second chart gets 15 more. On the
// next pass its edge is at 60, less the 15 added gives 45 again, the correction is unchanged and
// the exchange of signals stops.
void ReducedChartsView::alignPlots()
{
    // A waiting chart already has its new value in added_ but still reports the old plot area;
    // subtracting one from the other would give a wrong natural edge.
    if (waiting_[0] || waiting_[1])
        return; // a layout with new margins is to come
    // Each plot's edges without the margins added here; the views are one
    // above the other at the same x and width.
    std::array<double, 2> left{}, right{};
    for (std::size_t i = 0; i < 2; ++i) {
        const QRectF area = charts()[i]->plotArea();
        // Giving up here loses nothing, as the chart signals again once its plot area changes.
        if (area.width() < 10)
            return; // not laid out yet
        left[i] = area.left() - added_[i].left();
        right[i] = area.right() + added_[i].right();
    }
    const double l = std::max(left[0], left[1]), r = std::min(right[0], right[1]);
    for (std::size_t i = 0; i < 2; ++i) {
        // Neither correction can be negative, since l is the larger left edge and r the smaller
        // right one. Margins are whole pixels, so the edges may still differ by a fraction of one.
        const QMargins added(int(std::lround(l - left[i])), 0, int(std::lround(right[i] - r)), 0);
        // This test ends the loop of margins, layout signal and realignment; without it every pass
        // would set margins again.
        if (added == added_[i])
            continue;
        added_[i] = added;
        // Set before setMargins, which may signal the new layout at once: set afterwards, the flag
        // would undo the clearing done by plotLaidOut and block later passes.
        waiting_[i] = true;
        charts()[i]->setMargins(baseMargins_[i] + added);
    }
}

void ReducedChartsView::refresh(const Study& study)
{
    const AnalysisParameters p = AnalysisParameters::of(study, StudyOrder::second);
    // The jump sought is near ζ = 0.69, where the first overshoot equals 5 %: just above it the
    // response no longer leaves the 5 % band and the time drops. front() needs the interval from
    // 0.6 to 0.8 to contain at least one jump.
    const long double fastest = reducedTimeJumps(0.6L, 0.8L).front().zeta;
    const QString fastestText =
        translate("asserv::Analysis", "Réponse la plus rapide juste au-dessus de ζ = %1 : tr5%·ω0 = %2.")
            .arg(shownNumber(fastest, 3), shownNumber(reducedTimeJumps(0.6L, 0.8L).front().after, 3));
    // The curves do not depend on the study, so they stay visible without a damping value. Only
    // the marks, cursors and notes go, and the reason is given in the text under showCharts
    // instead of by showMessage.
    if (!(p.damping > 0)) {
        for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(timeMark_), static_cast<QAbstractSeries*>(timeCursor_),
                                   static_cast<QAbstractSeries*>(overshootMark_),
                                   static_cast<QAbstractSeries*>(overshootCursor_)})
            static_cast<QXYSeries*>(s)->clear();
        timeNote_->item->hide();
        overshootNote_->item->hide();
        return showCharts(kDampingNotSet + translate("asserv::Analysis", " Le point de la page sera alors marqué. ") + fastestText);
    }
    // This is the product tr5%·ω0, without a unit, so it can be marked even when the pulsation is
    // not set.
    const long double tr = reducedResponseTime(p.damping);
    const std::optional<long double> d1 = reducedOvershoot(p.damping);
    const double z = double(p.damping);
    timeMark_->replace({QPointF(z, double(tr))});
    // The foot of this cursor is at 1, the bottom of the axis, because a logarithmic scale has no
    // zero; the overshoot cursor below can start from 0.
    timeCursor_->replace({{z, 1}, {z, 1000}});
    // Without an overshoot the mark rests on the ζ axis and its note says so in words.
    overshootMark_->replace({QPointF(z, double(d1.value_or(0)))});
    overshootCursor_->replace({{z, 0}, {z, 100}});
    timeNote_->at = timeMark_->at(0);
    overshootNote_->at = overshootMark_->at(0);
    timeNote_->item->setText(translate("asserv::Analysis", "ζ = %1 : tr5%·ω0 = %2").arg(shownNumber(p.damping, 3), shownNumber(tr, 4)));
    overshootNote_->item->setText(d1 ? translate("asserv::Analysis", "ζ = %1 : D1 = %2 %").arg(shownNumber(p.damping, 3),
                                                                                   shownNumber(*d1, 3))
                                     : translate("asserv::Analysis", "ζ = %1 : pas de dépassement").arg(shownNumber(p.damping, 3)));
    timeNote_->item->show();
    overshootNote_->item->show();

    QString values = translate("asserv::Analysis", "Point de la page : ζ = %1 ; tr5%·ω0 = %2").arg(shownNumber(p.damping), shownNumber(tr));
    // Seconds come from dividing by ω0: a reduced time of 3 with ω0 = 0.5 rad/s makes 6 s. The
    // step is skipped while the pulsation is not set, which also avoids a division by zero.
    if (p.pulsation > 0)
        values += translate("asserv::Analysis", ", soit tr5% = %1 s avec ω0 = %2 rad/s").arg(shownNumber(tr / p.pulsation),
                                                                             shownNumber(p.pulsation));
    values += d1 ? translate("asserv::Analysis", " ; D1 = %1 %. ").arg(shownNumber(*d1)) : translate("asserv::Analysis", " ; pas de dépassement. ");
    showCharts(values + fastestText);
}

// Exports the whole curve, not the page's point. At a jump two rows share the same zeta, and a row
// without overshoot ends in an empty field so that the columns stay three.
QByteArray ReducedChartsView::csv() const
{
    QByteArray out = "zeta,tr5%·omega0,D1 (%)\n";
    for (const ReducedTimePoint& p : reducedCurve())
        out += csvNumber(double(p.zeta)) + ',' + csvNumber(double(p.tr5Omega0)) + ',' +
               (p.d1 ? csvNumber(double(*p.d1)) : QByteArray()) + '\n';
    return out;
}

QString ReducedChartsView::fileStem() const
{
    return translate("asserv::Analysis", "abaques-second-ordre");
}

// ---------------------------------------------------------------- Normalised response (first order)

NormalisedResponseView::NormalisedResponseView(QWidget* parent)
    : AnalysisView(translate("asserv::Analysis", "Réponse réduite du système premier ordre"), parent)
{
    chart_ = makeNumberChart();
    chart_->setTitle(translate("asserv::Analysis", "Réponse indicielle normalisée s/(K·E) en fonction de t/τ"));
    QLineSeries* guides63 = addLine(chart_, kGuide, 1.2, true);
    QLineSeries* guides95 = addLine(chart_, kGuide, 1.2, true);
    QLineSeries* finalLine = addLine(chart_, kAsymptote, 1, true);
    curve_ = addLine(chart_, kCurve, 2);
    marks_ = addPoints(chart_, kMark, 10);
    QValueAxis* x = addValueAxis(chart_, Qt::AlignBottom, QStringLiteral("t/τ"));
    QValueAxis* y = addValueAxis(chart_, Qt::AlignLeft, QStringLiteral("s/(K·E)"));
    x->setRange(0, 5);
    x->setTickCount(6);
    x->setLabelFormat(QStringLiteral("%.0f"));
    y->setRange(0, 1.1);
    // Ticks anchored at 0 fall on 0, 0.2 and so on up to 1.0, although the axis goes on to 1.1 to
    // leave room above the final value; dividing the range evenly would give uneven labels.
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(0.2);
    y->setLabelFormat(QStringLiteral("%.1f"));
    attachAll(chart_, x, y);

    QList<QPointF> curve;
    // 251 points from 0 to 5 in steps of 0.02. With gain, step and pulsation all at 1 the curve is
    // 1 − e^(−u), the same for every first-order system.
    for (int i = 0; i <= 250; ++i) {
        const long double u = i / 50.0L;
        curve.append(QPointF(double(u), double(firstOrderValue(u, 1, 1, 1))));
    }
    curve_->replace(curve);
    const double s1 = double(firstOrderValue(1, 1, 1, 1)), s3 = double(firstOrderValue(3, 1, 1, 1));
    // Each guide rises from the time axis to the curve, then runs back to the value axis: at 1 it
    // meets about 0.632, at 3 about 0.950.
    guides63->replace({{1, 0}, {1, s1}, {0, s1}});
    guides95->replace({{3, 0}, {3, s3}, {0, s3}});
    finalLine->replace({{0, 1}, {5, 1}});
    marks_->replace({QPointF(1, s1), QPointF(3, s3)});
    // These notes get their final text and position here, as the marks do not move afterwards.
    ChartNote* n63 = note(chart_, marks_, translate("asserv::Analysis", "63 % à t = τ"), marks_->at(0), QPointF(8, 4));
    ChartNote* n95 = note(chart_, marks_, translate("asserv::Analysis", "95 % à t = 3τ"), marks_->at(1), QPointF(8, 6));
    n63->item->setBrush(kMark.darker(130));
    n95->item->setBrush(kMark.darker(130));
    addChart(chart_);
}

void NormalisedResponseView::refresh(const Study& study)
{
    const AnalysisParameters p = AnalysisParameters::of(study, StudyOrder::first);
    if (!(p.pulsation > 0)) return showMessage(tauNotSet(StudyOrder::first));
    if (p.gain == 0)
        return showMessage(zeroGain(translate("asserv::Analysis", "la réponse reste à 0 et s/(K·E) n'est pas défini")));
    // The pulsation was checked above, so the division is defined. With τ = 2 s the text gives 63
    // % at 2 s, 95 % at 6 s and the exact 5 % time 2·ln 20, about 5.99 s.
    const long double tau = 1 / p.pulsation;
    showCharts(translate("asserv::Analysis", "τ = %1 s : la réponse atteint 63 % de K·E à t = τ = %1 s et 95 % à t = 3τ = %2 s "
                              "(tr5% = τ·ln 20 = %3 s) ; K = %4.")
                   .arg(shownNumber(tau), shownNumber(3 * tau), shownNumber(tau * std::log(20.0L)),
                        shownNumber(p.gain)));
}

// The rows are the normalised curve, independent of the study; real values take a multiplication
// of the first column by τ and of the second by K·E.
QByteArray NormalisedResponseView::csv() const
{
    QByteArray out = "t/tau,s/(K·E)\n";
    for (const QPointF& p : curve_->points()) out += csvNumber(p.x()) + ',' + csvNumber(p.y()) + '\n';
    return out;
}

QString NormalisedResponseView::fileStem() const
{
    return translate("asserv::Analysis", "reponse-reduite-premier-ordre");
}

} // namespace asserv
