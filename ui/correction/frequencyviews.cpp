// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/frequencyviews.h"

#include "ui/language.h"
#include "ui/plotkit/plotaxes.h"
#include "ui/plotkit/plotcursor.h"

#include <QEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace asserv {

namespace {

// One palette for the three views, so that a colour keeps its meaning from tab to tab: kMark draws
// the margins and crossings, kCurve the locus or response, kConstruction the reference lines,
// while kModule and kPhase are the two families of the Black–Nichols chart.
const QColor kCurve(0x1f, 0x4e, 0x9c);
const QColor kMirror(0x7f, 0x9c, 0xcc);
const QColor kMark(0xc6, 0x28, 0x28);
const QColor kGuide(0x2e, 0x7d, 0x32);
const QColor kConstruction(0x90, 0x90, 0x90);
const QColor kModule(0xd0, 0x8a, 0x2c);
const QColor kPhase(0xb4, 0xb4, 0xc8);


// Decides whether frequencyReading() may reuse its last result. The comparison is exact on
// purpose, since the smallest move of a slider must give a new reading. A field added to the
// process or the corrector has to be compared here too, or a change to it alone would leave the
// old curves on display. A NaN parameter never compares equal, so it forces a new computation.
bool sameLoop(const loop::Loop& a, const loop::Loop& b)
{
    const loop::Process &p = a.process, &q = b.process;
    const loop::Corrector &c = a.corrector, &d = b.corrector;
    return p.kind == q.kind && p.gain == q.gain && p.tau == q.tau && p.damping == q.damping && p.omega0 == q.omega0
        && p.integrator == q.integrator && p.delay == q.delay && c.kind == d.kind && c.kp == d.kp && c.ti == d.ti
        && c.td == d.td && c.filter == d.filter && c.leadRatio == d.leadRatio && c.leadTau == d.leadTau;
}

// A tick step in degrees for a phase span: 15°, 30°, 45°, 90°, then turns.
double degreeStep(double span)
{
    // Takes the first step that cuts the span into at most 8 intervals: 360 degrees give 45
    // (360/30 would be 12 intervals), 720 degrees give 90.
    for (double s : {15.0, 30.0, 45.0, 90.0, 180.0, 360.0, 720.0})
        if (span / s <= 8) return s;
    // Reached for spans beyond 8 × 720 = 5760 degrees, which a long delay can produce.
    return 1440;
}

// The steps of degreeStep() are whole degrees, so the labels need no decimals.
void setDegreeTicks(QValueAxis* axis, double lo, double hi)
{
    setNiceRange(axis, lo, hi, degreeStep(hi - lo));
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

// The value axis's ends, rounded out to `step` around the values given.
std::pair<double, double> roundedOut(double lo, double hi, double step)
{
    // The step must be positive. Ends already on a multiple stay where they are; others move
    // outwards: -52 and 38 with a step of 20 give -60 and 40.
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step};
}

// The unit is part of the text, so the translated sentences that take it as an argument must not
// add it again.
QString omegaText(long double omega)
{
    return QStringLiteral("%1 rad/s").arg(shownNumber(omega, 3));
}

// The cursor's reading of the open loop at one of its points: ω, gain and
// phase, and on the planes of the locus its real and imaginary parts.
QStringList pointReading(const std::vector<loop::OpenLoopPoint>& points, int index, bool complex)
{
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // An index outside the points, or an empty set of points, gives an empty reading.
    if (index < 0 || std::size_t(index) >= points.size()) return {};
    const loop::OpenLoopPoint& p = points[std::size_t(index)];
    QStringList lines{QStringLiteral("ω = %1 rad/s").arg(shownNumber(p.omega)),
                      translate("asserv::Correction", "gain = %1 dB").arg(shownNumber(p.gainDb)),
                      translate("asserv::Correction", "phase = %1°").arg(shownNumber(p.phaseDeg))};
    // The views on the Black and Nyquist planes pass true; the Bode view passes false and keeps
    // the three common lines.
    if (complex)
        lines << translate("asserv::Correction", "partie réelle = %1").arg(shownNumber(p.re))
              << translate("asserv::Correction", "partie imaginaire = %1").arg(shownNumber(p.im));
    return lines;
}

// The points of a curve of the chart over one turn, [-360, 0] degrees.
QList<QPointF> chartCurve(const std::vector<loop::NicholsPoint>& points, bool close)
{
    // One place more than the points is reserved for the closing point. With `close`, the first
    // point is repeated at the end unless the curve already ends on it; an empty curve stays
    // empty.
    QList<QPointF> out;
    out.reserve(int(points.size()) + 1);
    for (const loop::NicholsPoint& p : points) out.append(QPointF(double(p.phaseDeg), double(p.gainDb)));
    if (close && !out.isEmpty() && out.front() != out.back()) out.append(out.front());
    return out;
}

// The order is a contract: refresh() and placeChart() find a curve, its series and its label by
// the same index.
struct ChartCurves {
    std::vector<QList<QPointF>> modules; // in isoModules() order
    std::vector<QList<QPointF>> phases;  // in isoPhases() order
};

// The Black–Nichols chart's curves, the same for every loop: made once.
const ChartCurves& chartCurves()
{
    // A function-local static, built on the first call and kept until the program ends, so the
    // returned reference stays valid. The curves hold the base turn; placeChart() shifts copies of
    // them to the turns on display.
    static const ChartCurves curves = [] {
        ChartCurves c;
        // The iso-module curves above 0 dB are closed loops around the critical point, hence the
        // closing for m > 0. At 0 dB and below they run open from one side of the turn to the
        // other, and joining their ends would draw a false line across the chart.
        for (double m : NicholsView::isoModules()) c.modules.push_back(chartCurve(loop::isoModule(m, 241), m > 0));
        for (double phi : NicholsView::isoPhases()) c.phases.push_back(chartCurve(loop::isoPhase(phi, 121), false));
        return c;
    }();
    return curves;
}

// Works on a copy, so the shared curves of chartCurves() are never moved. `by` is a whole number
// of turns in degrees, negative towards lower phases.
QList<QPointF> shifted(const QList<QPointF>& points, double by)
{
    QList<QPointF> out = points;
    for (QPointF& p : out) p.rx() += by;
    return out;
}

// The turn (multiple of 360 degrees) of the -180 degrees nearest below a phase.
double criticalPhaseBelow(double phase)
{
    // The floor also works for negative turns: -90 gives -180, -200 gives -540, 180 gives 180. A
    // phase exactly on a critical value returns itself.
    return -180 + 360 * std::floor((phase + 180) / 360);
}

} // namespace

// ---------------------------------------------------------------- Reading

const FrequencyReading& frequencyReading(const loop::Loop& l)
{
    // A cache of one reading, shared by the three views: the first tab drawn for a loop pays for
    // the computation and the others reuse it. The returned reference is to this static object,
    // and a call with another loop overwrites it, so a caller copies what it keeps beyond its own
    // refresh. There is no lock: the calls belong on a single thread.
    static FrequencyReading last;
    static bool read = false;
    if (read && sameLoop(last.loop, l)) return last;
    // The cache is marked empty until the new reading is complete. If validate() or a computation
    // throws, the next call computes again instead of returning a reading left from before.
    read = false;
    loop::validate(l);
    FrequencyReading r;
    r.loop = l;
    // The band comes first because the points are sampled between its ends, and the views take the
    // same ends for their frequency axes and graduations.
    r.band = loop::marginBand(l);
    r.points = loop::openLoopResponse(l, r.band.from, r.band.to, FrequencyReading::kPoints);
    r.margins = loop::margins(l);
    r.stability = loop::stability(l);
    // The resonance is looked for in a stable loop alone: the frequency response of an unstable
    // closed loop is not a steady state one could observe. An empty value can therefore mean
    // unstable as well as without a peak, and NicholsView::refresh() tells the two apart by
    // r.stability.
    r.resonance = r.stability.stable ? loop::closedLoopResonance(l) : std::nullopt;
    last = std::move(r);
    read = true;
    return last;
}

// An absent margin is shown as infinite: without a crossing, no change of gain is found that
// brings the locus onto the critical point. phaseMarginText() follows the same rule.
QString gainMarginText(const loop::Margins& m)
{
    return m.gainMarginDb ? QStringLiteral("%1 dB").arg(shownNumber(*m.gainMarginDb, 3)) : QStringLiteral("∞");
}

QString phaseMarginText(const loop::Margins& m)
{
    return m.phaseMarginDeg ? QStringLiteral("%1°").arg(shownNumber(*m.phaseMarginDeg, 3)) : QStringLiteral("∞");
}

// Builds one paragraph in order: the gain margin, the phase margin, the delay margin when it
// applies, then the full list of crossings for each kind that has several. The closing full stop
// is added once, at the return, so the pieces must not end with one.
QString marginsText(const loop::Margins& m)
{
    QString text = m.phaseCrossover ? translate("asserv::Correction", "Marge de gain : %1 à ω−180° = %2").arg(gainMarginText(m), omegaText(*m.phaseCrossover))
                                    : translate("asserv::Correction", "Marge de gain : ∞ (la phase ne passe pas par −180°)");
    text += m.gainCrossover ? translate("asserv::Correction", " ; marge de phase : %1 à ωc = %2").arg(phaseMarginText(m), omegaText(*m.gainCrossover))
                            : translate("asserv::Correction", " ; marge de phase : ∞ (le gain ne passe pas par 0 dB)");
    // The delay margin is given just with a positive phase margin, as it is the delay that would
    // use that margin up.
    if (m.delayMargin && m.phaseMarginDeg && *m.phaseMarginDeg > 0) text += translate("asserv::Correction", " ; marge de retard : %1 s").arg(shownNumber(*m.delayMargin, 3));
    // Every crossing of a kind when there are several, the headline's said
    // to be the smallest; beyond kListed of them (a delay's endless phase
    // crossings) the first ones, the headline's, and how many more up to where.
    constexpr int kListed = 5;
    // The text is ready to print; omega serves the "up to" ending of a shortened list, and
    // headline keeps the crossing that sets the margin from being cut out.
    struct Entry {
        QString text;
        long double omega;
        bool headline;
    };
    std::vector<Entry> gains, phases;
    for (size_t i = 0; i < m.crossings.size(); ++i) {
        const loop::Crossing& c = m.crossings[i];
        // The names cross over here. A gain crossing (0 dB) is where the phase margin is read, so
        // it is compared with headlinePhase; a phase crossing (-180 degrees) is where the gain
        // margin is read, so it is compared with headlineGain. Both are indices into m.crossings,
        // negative when there is none.
        const bool headline = int(i) == (c.kind == loop::CrossingKind::gain ? m.headlinePhase : m.headlineGain);
        if (c.kind == loop::CrossingKind::gain) {
            // Brings the margin back to the nearest turn, between -180 and 180 degrees. A phase of
            // -135 gives 45; a phase of -500, a turn lower, gives remainder(-320, 360) = 40,
            // measured from -540.
            const QString margin = shownNumber(std::remainder(c.phaseDeg + 180, 360.0L), 3);
            gains.push_back({headline ? translate("asserv::Correction", "ωc = %1 (marge %2°, la plus petite)").arg(omegaText(c.omega), margin)
                                      : translate("asserv::Correction", "ωc = %1 (marge %2°)").arg(omegaText(c.omega), margin),
                             c.omega, headline});
        } else {
            // The margin is the gain still missing to reach 0 dB: a crossing at -8 dB has a margin
            // of 8 dB, one at +3 dB a margin of -3 dB.
            const QString margin = shownNumber(-c.gainDb, 3);
            phases.push_back({headline ? translate("asserv::Correction", "ω−180° = %1 (marge %2 dB, la plus petite)").arg(omegaText(c.omega), margin)
                                       : translate("asserv::Correction", "ω−180° = %1 (marge %2 dB)").arg(omegaText(c.omega), margin),
                              c.omega, headline});
        }
    }
    // Joins the entries of one kind, shortening a long list. It takes the last entry as the
    // highest frequency, so it relies on the crossings coming in increasing omega.
    const auto listed = [&](const std::vector<Entry>& all) {
        QStringList shown;
        // Six entries are still written in full, since cutting at five would announce a single
        // remaining one, for which the plural sentence does not fit.
        if (int(all.size()) <= kListed + 1) {
            for (const Entry& e : all) shown << e.text;
            return shown.join(QStringLiteral(", "));
        }
        int headline = -1;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].headline) headline = int(i);
        // Five entries are shown in both cases. With 12 crossings and the headline at index 2, the
        // first five appear; with the headline at index 8, the first four and then that one.
        // Either way the text goes on with 7 others.
        const int first = headline >= kListed ? kListed - 1 : kListed;
        for (int i = 0; i < first; ++i) shown << all[size_t(i)].text;
        if (headline >= kListed) shown << all[size_t(headline)].text;
        // The number of others is counted from what was really put in the list, so it stays right
        // if the choice above changes.
        return shown.join(QStringLiteral(", ")) + translate("asserv::Correction", " et %1 autres jusqu'à ω = %2")
                                                      .arg(int(all.size()) - int(shown.size()))
                                                      .arg(omegaText(all.back().omega));
    };
    // A single crossing is already in the opening sentence, so the list starts at two. The joined
    // list is the last argument inserted, so nothing is substituted inside it afterwards.
    if (gains.size() > 1) text += translate("asserv::Correction", ". Le gain passe %1 fois par 0 dB : %2").arg(gains.size()).arg(listed(gains));
    if (phases.size() > 1)
        text += translate("asserv::Correction", ". La phase passe %1 fois par −180° : %2").arg(phases.size()).arg(listed(phases));
    return text + QLatin1Char('.');
}

// The wording follows the criterion that settled the verdict: with byNyquist the encirclements
// were counted, otherwise the closed loop's poles. The number of unstable poles is given in the
// unstable sentences.
QString stabilityText(const loop::Stability& s)
{
    QString text;
    if (s.stable)
        text = s.byNyquist ? translate("asserv::Correction", "Boucle fermée stable (critère de Nyquist, avec le retard).")
                           : translate("asserv::Correction", "Boucle fermée stable (tous ses pôles à partie réelle négative).");
    else
        text = s.byNyquist ? translate("asserv::Correction", "Boucle fermée instable (critère de Nyquist, avec le retard : %1 pôle(s) instable(s)).")
                                 .arg(s.closedLoopUnstable)
                           : translate("asserv::Correction", "Boucle fermée instable (%1 pôle(s) à partie réelle positive ou nulle).").arg(s.closedLoopUnstable);
    // Margins that contradict the verdict need their own warning, as the margins line would
    // otherwise mislead the reader. A stable loop with disagreeing margins is conditionally
    // stable: lowering its gain can make it unstable.
    if (s.marginsDisagree)
        text += s.stable ? translate("asserv::Correction", " Attention : les marges seules diraient le contraire ; système conditionnellement stable, "
                             "qui devient instable si le gain baisse.")
                         : translate("asserv::Correction", " Attention : les marges seules diraient le contraire ; ce sont les pôles et le critère de "
                             "Nyquist qui décident.");
    return text;
}

// ---------------------------------------------------------------- Bode

OpenLoopBodeView::OpenLoopBodeView(QWidget* parent) : LoopView(translate("asserv::Correction", "Diagramme de Bode de la boucle ouverte"), parent)
{
    // The series go in from back to front, the reference and guide lines before the curve, the
    // margins and marks after it, so that the marks are not hidden. attachAll() is given the chart
    // and the two axes alone, so it has to come after the last series.
    gainChart_ = makeNumberChart();
    gainChart_->setTitle(translate("asserv::Correction", "Bode de la boucle ouverte C·G : gain"));
    zeroDb_ = addLine(gainChart_, kConstruction, 1.2, true);
    gainGuide_ = addLine(gainChart_, kGuide, 1, true);
    gain_ = addLine(gainChart_, kCurve, 2);
    gainMargin_ = addLine(gainChart_, kMark, 3);
    gainMarks_ = addPoints(gainChart_, kMark, 8);
    gainX_ = addLogAxis(gainChart_, Qt::AlignBottom, QStringLiteral("ω (rad/s)"));
    gainY_ = addValueAxis(gainChart_, Qt::AlignLeft, translate("asserv::Correction", "Gain (dB)"));
    attachAll(gainChart_, gainX_, gainY_);

    phaseChart_ = makeNumberChart();
    phaseChart_->setTitle(translate("asserv::Correction", "Bode de la boucle ouverte C·G : phase"));
    minus180_ = addLine(phaseChart_, kConstruction, 1.2, true);
    phaseGuide_ = addLine(phaseChart_, kGuide, 1, true);
    phase_ = addLine(phaseChart_, kCurve, 2);
    phaseMargin_ = addLine(phaseChart_, kMark, 3);
    phaseMarks_ = addPoints(phaseChart_, kMark, 8);
    phaseX_ = addLogAxis(phaseChart_, Qt::AlignBottom, QStringLiteral("ω (rad/s)"));
    phaseY_ = addValueAxis(phaseChart_, Qt::AlignLeft, translate("asserv::Correction", "Phase (°)"));
    attachAll(phaseChart_, phaseX_, phaseY_);

    // The notes start empty; refresh() gives them their text and position, or hides them when the
    // loop lacks the crossing.
    gainMarginNote_ = note(gainChart_, gainMargin_, {}, {}, QPointF(8, -8));
    phaseMarginNote_ = note(phaseChart_, phaseMargin_, {}, {}, QPointF(8, -8));
    for (ChartNote* n : {gainMarginNote_, phaseMarginNote_}) n->item->setBrush(kMark.darker(130));
    // The cursor passes an index, not a frequency. That works because refresh() fills gain_ and
    // phase_ point for point from points_, in the same order; thinning one of the series would
    // make the reading wrong. One cursor follows both charts, so both show the same frequency. It
    // is a child of the view, which owns it.
    auto* cursor = new PlotCursor(this, [this](int i) { return pointReading(points_, i, false); });
    cursor->follow(addChart(gainChart_, 1), gain_);
    cursor->follow(addChart(phaseChart_, 1), phase_);
}

// Sets the ranges before the marks, since the guide lines start from the axes' lower ends. Every
// margin item has an else branch that clears it: the series outlive a refresh, and a margin of the
// previous loop would otherwise stay on screen.
void OpenLoopBodeView::refresh(const loop::Loop& l)
{
    const FrequencyReading& r = frequencyReading(l);
    const loop::Margins& m = r.margins;
    // A copy, because the shared reading is replaced as soon as another loop is read, while the
    // cursor and csv() use these points later.
    points_ = r.points;
    QList<QPointF> gains, phases;
    gains.reserve(int(points_.size()));
    phases.reserve(int(points_.size()));
    // The gain bounds start at 0 so that the 0 dB line stays within the axis. The phase bounds
    // start inverted, so the first point sets them both.
    double gLo = 0, gHi = 0, pLo = 1e300, pHi = -1e300;
    for (const loop::OpenLoopPoint& p : points_) {
        gains.append(QPointF(double(p.omega), double(p.gainDb)));
        phases.append(QPointF(double(p.omega), double(p.phaseDeg)));
        gLo = std::min(gLo, double(p.gainDb));
        gHi = std::max(gHi, double(p.gainDb));
        pLo = std::min(pLo, double(p.phaseDeg));
        pHi = std::max(pHi, double(p.phaseDeg));
    }
    gain_->replace(gains);
    phase_->replace(phases);

    const double lo = double(r.band.from), hi = double(r.band.to);
    // The same range on both charts keeps a frequency at the same abscissa in each, which the
    // vertical guides rely on.
    gainX_->setRange(lo, hi);
    phaseX_->setRange(lo, hi);
    // The gain is limited to -120 and 100 dB before the 5 dB of air, so a very steep loop does not
    // flatten the useful part. Gains from -47 to 33 dB give -52 and 38, rounded to an axis from
    // -60 to 40.
    const auto [yLo, yHi] = roundedOut(std::max(gLo, -120.0) - 5, std::min(gHi, 100.0) + 5, 20);
    setNiceRange(gainY_, yLo, yHi, niceStep(yHi - yLo));

    // The axis stops a little below the lowest crossing marked. The phase of
    // a loop with a delay falls without bound, crossing -180 degrees (mod
    // 360) endlessly: there it stops a turn below the 0 dB crossings and the
    // headline -180 degrees one, and the curve goes on below it.
    const bool delayed = l.process.delay > 0;
    // Starts at -180, so a loop without a crossing still gets a floor derived from the critical
    // phase.
    double marked = -180;
    for (size_t i = 0; i < m.crossings.size(); ++i) {
        const loop::Crossing& c = m.crossings[i];
        if (!delayed || c.kind == loop::CrossingKind::gain || int(i) == m.headlineGain)
            marked = std::min(marked, double(c.phaseDeg));
    }
    // The larger of the curve's lowest phase and the limit: a short curve does not leave an empty
    // half below it. Without a delay, marked = -180 gives a limit of -360, and a curve ending at
    // -200 stops the axis at -225. With a delay the limit is -540, and a curve falling to -4000 is
    // cut at -585.
    const double floorPhase = std::max(pLo, std::min(-360.0, marked - (delayed ? 360 : 90)));
    // The upper end is at least -160 before rounding, hence -135, which leaves room above the
    // critical phase even when the whole curve is lower.
    const auto [phLo, phHi] = roundedOut(floorPhase - 10, std::max(pHi, -170.0) + 10, 45);
    setDegreeTicks(phaseY_, phLo, phHi);

    zeroDb_->replace({{lo, 0}, {hi, 0}});
    QList<QPointF> gainMarks, phaseMarks;
    // A 0 dB crossing is marked on the gain chart, a -180 degrees one on the phase chart at its
    // own phase, which may be -540 or lower with a delay.
    for (const loop::Crossing& c : m.crossings) {
        if (c.kind == loop::CrossingKind::gain) gainMarks.append(QPointF(double(c.omega), 0));
        else phaseMarks.append(QPointF(double(c.omega), double(c.phaseDeg)));
    }
    gainMarks_->replace(gainMarks);
    phaseMarks_->replace(phaseMarks);

    // Gain margin: at omega_-180, from the gain up to 0 dB; the crossing's
    // -180 degrees drawn in the phase chart.
    if (m.headlineGain >= 0) {
        const loop::Crossing& c = m.crossings[size_t(m.headlineGain)];
        const double w = double(c.omega);
        gainMargin_->replace({{w, double(c.gainDb)}, {w, 0}});
        // The guide rises in the other chart from the bottom of its axis to the curve, tying the
        // margin read on the gain to the phase crossing that defines it. gainGuide_ does the same
        // the other way round.
        phaseGuide_->replace({{w, phLo}, {w, double(c.phaseDeg)}});
        gainMarginNote_->item->setText(translate("asserv::Correction", "MG = %1 à ω−180° = %2").arg(gainMarginText(m), omegaText(c.omega)));
        gainMarginNote_->at = QPointF(w, double(c.gainDb) / 2);
        gainMarginNote_->item->setVisible(true);
    } else {
        gainMargin_->clear();
        phaseGuide_->clear();
        gainMarginNote_->item->setVisible(false);
    }
    // Phase margin: at omega_c, from -180 degrees (of the crossing's turn) up to the phase.
    double reference = -180;
    if (m.headlinePhase >= 0) {
        const loop::Crossing& c = m.crossings[size_t(m.headlinePhase)];
        const double w = double(c.omega);
        // Finds the critical phase of the crossing's own turn: a phase of -500 with a margin of 40
        // gives -540. A headline phase crossing implies that phaseMarginDeg holds a value, so it
        // is read without a test.
        reference = double(c.phaseDeg - *m.phaseMarginDeg);
        phaseMargin_->replace({{w, reference}, {w, double(c.phaseDeg)}});
        gainGuide_->replace({{w, yLo}, {w, 0}});
        phaseMarginNote_->item->setText(translate("asserv::Correction", "Mφ = %1 à ωc = %2").arg(phaseMarginText(m), omegaText(c.omega)));
        phaseMarginNote_->at = QPointF(w, (reference + double(c.phaseDeg)) / 2);
        phaseMarginNote_->item->setVisible(true);
    } else {
        phaseMargin_->clear();
        gainGuide_->clear();
        phaseMarginNote_->item->setVisible(false);
    }
    // Without a 0 dB crossing the horizontal line takes the turn of the gain margin's crossing, so
    // that it passes through that mark. With neither, it stays at -180.
    if (m.headlineGain >= 0 && m.headlinePhase < 0) reference = double(m.crossings[size_t(m.headlineGain)].phaseDeg);
    minus180_->replace({{lo, reference}, {hi, reference}});

    // The margins and the verdict are the window's margins line: said there once.
    showCharts(marginsText(m) + QLatin1Char(' ') + stabilityText(r.stability), QString());
}

// While the view has a message the table is its header alone, so points of an earlier loop are not
// exported. Otherwise the whole sampled band goes out, including what the axes cut off.
QByteArray OpenLoopBodeView::csv() const
{
    QByteArray out = translate("asserv::Correction", "pulsation (rad/s),gain (dB),phase (degrés)\n").toUtf8();
    if (!message().isEmpty()) return out;
    for (const loop::OpenLoopPoint& p : points_)
        out += csvNumber(double(p.omega)) + ',' + csvNumber(double(p.gainDb)) + ',' + csvNumber(double(p.phaseDeg)) + '\n';
    return out;
}

QString OpenLoopBodeView::fileStem() const
{
    return translate("asserv::Correction", "bode-boucle-ouverte");
}

// ---------------------------------------------------------------- Black–Nichols

const std::vector<double>& NicholsView::isoModules()
{
    // Closed-loop gains in dB. Adding or moving a value also changes the chart's series and
    // labels, which follow this order, and refresh() places the labels by comparing with some of
    // these values.
    static const std::vector<double> m{-12, -6, -3, 0, 1, 2.3, 3, 6, 12};
    return m;
}

const std::vector<double>& NicholsView::isoPhases()
{
    // Both signs are needed, as each covers one half of the turn.
    static const std::vector<double> p{-5, -10, -20, -30, -45, -60, -90, -120, -150, 5, 10, 20, 30, 45, 60, 90, 120, 150};
    return p;
}

namespace {
// Turns of the chart shown at once: the phase axis spans at most two turns.
constexpr int kTurnSlots = 3;
// Two turns of width can touch three turns of the chart: an axis from -630 to 90 shows parts of
// [-720, -360], [-360, 0] and [0, 360]. Widening this span calls for more slots.
constexpr double kWidestPhaseSpan = 720;
} // namespace

NicholsView::NicholsView(QWidget* parent) : LoopView(translate("asserv::Correction", "Lieu de Black de la boucle ouverte"), parent)
{
    chart_ = makeNumberChart();
    chart_->setTitle(translate("asserv::Correction", "Lieu de Black de C·G sur l'abaque de Black–Nichols"));
    // Every slot holds a complete chart, its iso-module series first and then its iso-phase ones;
    // placeChart() counts on that layout. They are created before the locus so that it is drawn
    // over them.
    for (int slot = 0; slot < kTurnSlots; ++slot) {
        std::vector<QLineSeries*> series;
        for (double m : isoModules()) {
            // The 0 dB curve is darker and thicker, as it separates the closed loop's
            // amplification from its attenuation.
            QLineSeries* s = addLine(chart_, m == 0 ? kModule.darker(115) : kModule, m == 0 ? 1.4 : 0.9);
            series.push_back(s);
        }
        for (size_t i = 0; i < isoPhases().size(); ++i) series.push_back(addLine(chart_, kPhase, 0.8, true));
        chartSeries_.push_back(series);
    }
    resonanceCurve_ = addLine(chart_, kMark.lighter(130), 1.6, true);
    locus_ = addLine(chart_, kCurve, 2.2);
    gainMargin_ = addLine(chart_, kMark, 3);
    phaseMargin_ = addLine(chart_, kMark, 3);
    graduations_ = addPoints(chart_, kCurve, 6);
    critical_ = addPoints(chart_, Qt::black, 9);
    critical_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    resonanceMark_ = addPoints(chart_, kMark, 9);
    x_ = addValueAxis(chart_, Qt::AlignBottom, translate("asserv::Correction", "Phase de C·G (°)"));
    y_ = addValueAxis(chart_, Qt::AlignLeft, translate("asserv::Correction", "Gain de C·G (dB)"));
    attachAll(chart_, x_, y_);

    gainMarginNote_ = note(chart_, gainMargin_, {}, {}, QPointF(-8, 2));
    phaseMarginNote_ = note(chart_, phaseMargin_, {}, {}, QPointF(-20, -22));
    resonanceNote_ = note(chart_, resonanceMark_, {}, {}, QPointF(10, 4));
    for (ChartNote* n : {gainMarginNote_, phaseMarginNote_, resonanceNote_}) n->item->setBrush(kMark.darker(130));
    // One label for each iso-module curve, whatever the number of turns shown. It refers to the
    // series of slot 0 but can sit on another turn: all the series share the same axes, and
    // refresh() sets its position.
    for (size_t i = 0; i < isoModules().size(); ++i) {
        ChartNote* n = note(chart_, chartSeries_[0][i], {}, {}, QPointF(3, -14));
        n->item->setBrush(kModule.darker(140));
        n->item->setFont(scaledFont(n->item->font(), 0.85));
        n->yields = true;
        moduleNotes_.push_back(n);
    }
    auto* cursor = new PlotCursor(this, [this](int i) { return pointReading(points_, i, true); });
    cursor->follow(addChart(chart_), locus_);
}

void NicholsView::placeChart(double phaseFrom, double phaseTo)
{
    // Turn k covers [-360 + 360 k, 360 k].
    std::vector<int> turns;
    // Starts at the turn holding the lower end: -270 gives floor(-0.75) + 1 = 0, the turn [-360,
    // 0]. An upper end of -90 stops there, since turn 1 begins at 0. A turn that would merely
    // touch the upper end is not drawn.
    for (int k = int(std::floor(phaseFrom / 360)) + 1; -360.0 + 360 * k < phaseTo && int(turns.size()) < kTurnSlots; ++k)
        turns.push_back(k);
    // Moving a slider seldom changes the turns, and rewriting the 27 series of each slot at every
    // redraw would cost far more than the locus itself.
    if (turns == shownTurns_) return;
    const ChartCurves& curves = chartCurves();
    for (int slot = 0; slot < kTurnSlots; ++slot) {
        // Slots left over are emptied, otherwise they would keep the turns of a wider axis.
        const bool used = slot < int(turns.size());
        const double by = used ? 360.0 * turns[size_t(slot)] : 0;
        for (size_t i = 0; i < curves.modules.size(); ++i) {
            QLineSeries* s = chartSeries_[size_t(slot)][i];
            if (used) s->replace(shifted(curves.modules[i], by));
            else s->clear();
        }
        for (size_t i = 0; i < curves.phases.size(); ++i) {
            QLineSeries* s = chartSeries_[size_t(slot)][curves.modules.size() + i];
            if (used) s->replace(shifted(curves.phases[i], by));
            else s->clear();
        }
    }
    shownTurns_ = turns;
}

// The axes are settled first, because the chart's turns, the critical points, the graduations and
// the visibility of the labels are all decided from xLo, xHi, yLo and yHi.
void NicholsView::refresh(const loop::Loop& l)
{
    const FrequencyReading& r = frequencyReading(l);
    const loop::Margins& m = r.margins;
    points_ = r.points;

    // Gain axis: the locus's, within -60 and +50 dB, at least -20 to +20 dB.
    double gLo = 0, gHi = 0;
    for (const loop::OpenLoopPoint& p : points_) {
        gLo = std::min(gLo, double(p.gainDb));
        gHi = std::max(gHi, double(p.gainDb));
    }
    // A locus from -95 to 12 dB gives -60 to 20: the bottom is held by the limit, the top by the
    // minimum extent.
    const auto [yLo, yHi] = roundedOut(std::min(-20.0, std::max(gLo, -60.0)), std::max(20.0, std::min(gHi, 50.0)), 10);
    // Phase axis: the part of the locus within the gain axis, at least
    // -270 to -90 degrees, at most two turns from its start.
    double pLo = -270, pHi = -90;
    for (const loop::OpenLoopPoint& p : points_)
        if (p.gainDb >= yLo && p.gainDb <= yHi) {
            pLo = std::min(pLo, double(p.phaseDeg));
            pHi = std::max(pHi, double(p.phaseDeg));
        }
    auto [xLo, xHi] = roundedOut(pLo, pHi, 90);
    // Keeps the upper end and raises the lower one: with a long delay the locus unwinds endlessly
    // to the left, and its start is the part to read. An upper end of -90 allows no less than
    // -810.
    xLo = std::max(xLo, xHi - kWidestPhaseSpan);
    setNiceRange(x_, xLo, xHi, degreeStep(xHi - xLo));
    x_->setLabelFormat(QStringLiteral("%.0f"));
    setNiceRange(y_, yLo, yHi, yHi - yLo > 80 ? 20 : 10);
    placeChart(xLo, xHi);

    QList<QPointF> locus;
    locus.reserve(int(points_.size()));
    for (const loop::OpenLoopPoint& p : points_) locus.append(QPointF(double(p.phaseDeg), double(p.gainDb)));
    locus_->replace(locus);

    QList<QPointF> critical;
    // One critical point for each turn in view: an axis from -810 to -90 gets -180 and -540, the
    // next, -900, being outside.
    for (double c = criticalPhaseBelow(xHi); c >= xLo; c -= 360) critical.append(QPointF(c, 0));
    critical_->replace(critical);

    // The locus graduated in omega: one mark a decade.
    QList<QPointF> marks;
    size_t used = 0;
    std::vector<long double> graduations;
    // Tries 1, 2 and 5 times each power of ten and keeps what falls in the band: from 0.3 to 40
    // rad/s that is 0.5, 1, 2, 5, 10 and 20. The exponents are rounded outwards so that a partly
    // covered decade is tried as well.
    for (int e = int(std::floor(std::log10(double(r.band.from)))); e <= int(std::ceil(std::log10(double(r.band.to)))); ++e)
        for (long double k : {1.0L, 2.0L, 5.0L}) {
            const long double w = k * std::pow(10.0L, e);
            if (w >= r.band.from && w <= r.band.to) graduations.push_back(w);
        }
    for (long double w : graduations) {
        // The loop is evaluated at the round frequency itself, as the sampled points need not
        // contain it.
        const loop::OpenLoopPoint p = loop::openLoopAt(l, w);
        const QPointF at(double(p.phaseDeg), double(p.gainDb));
        if (at.x() < xLo || at.x() > xHi || at.y() < yLo || at.y() > yHi) continue;
        marks.append(at);
        // The notes are kept from one refresh to the next and new ones made just when more are
        // needed. Those beyond `used` are hidden below, not deleted.
        if (used == graduationNotes_.size()) {
            ChartNote* n = note(chart_, graduations_, {}, {}, QPointF(6, 2));
            n->item->setBrush(kCurve.darker(120));
            n->item->setFont(scaledFont(n->item->font(), 0.85));
            n->yields = true;
            graduationNotes_.push_back(n);
        }
        ChartNote* n = graduationNotes_[used++];
        n->item->setText(QStringLiteral("ω = %1").arg(shownNumber(w, 3)));
        n->at = at;
        n->item->setVisible(true);
    }
    for (size_t i = used; i < graduationNotes_.size(); ++i) graduationNotes_[i]->item->setVisible(false);
    graduations_->replace(marks);
    // A label too close to the last one shown is left out (its mark stays).
    QPointF lastShown(-1e9, -1e9);
    // The distance is measured in pixels on the chart, not in degrees and decibels, so it has to
    // come after the axes' ranges are set. lastShown starts far away, which lets the first label
    // through.
    for (size_t i = 0; i < used; ++i) {
        const QPointF at = chart_->mapToPosition(graduationNotes_[i]->at, graduations_);
        const bool apart = QLineF(at, lastShown).length() >= 26;
        graduationNotes_[i]->item->setVisible(apart);
        if (apart) lastShown = at;
    }

    // The iso-module curves named on the turn of the headline crossing (or the axis's last).
    double turnCentre = criticalPhaseBelow(xHi);
    // A phase crossing already lies on a critical phase, so it is the centre of its turn. For a 0
    // dB crossing the 90 degrees added keep a negative margin on the right turn: -200 becomes
    // -110, whose critical phase is -180 and not -540.
    if (m.headlineGain >= 0) turnCentre = double(m.crossings[size_t(m.headlineGain)].phaseDeg);
    else if (m.headlinePhase >= 0) turnCentre = criticalPhaseBelow(double(m.crossings[size_t(m.headlinePhase)].phaseDeg) + 90);
    // The curves are stored for the turn centred on -180, so a centre of -540 asks for a shift of
    // -360.
    const double turnShift = turnCentre + 180;
    const ChartCurves& curves = chartCurves();
    for (size_t i = 0; i < moduleNotes_.size(); ++i) {
        const QList<QPointF>& c = curves.modules[i];
        // Above 0 dB at an end of its loop, right and left in turn (12 dB,
        // the smallest, at its top), else where its phase is -100 degrees.
        QPointF at = c.front();
        const double mDb = isoModules()[i];
        bool left = false;
        if (mDb > 6) {
            for (const QPointF& p : c)
                if (p.y() > at.y()) at = p;
        } else if (mDb > 0) {
            // 1 and 3 dB are labelled on the right, 2.3 and 6 dB on the left, so that neighbouring
            // loops do not have their labels side by side.
            left = mDb != 1 && mDb != 3;
            for (const QPointF& p : c)
                if (left ? p.x() < at.x() : p.x() > at.x()) at = p;
        } else {
            for (const QPointF& p : c)
                if (std::abs(p.x() + 100) < std::abs(at.x() + 100)) at = p;
        }
        at.rx() += turnShift;
        ChartNote* n = moduleNotes_[i];
        n->offset = QPointF(left ? -3 : 3, -14);
        n->item->setText(QStringLiteral("%1 dB").arg(shownNumber(isoModules()[i], 2)));
        n->at = at;
        // A label is shown just when its point is inside both axes.
        n->item->setVisible(at.x() >= xLo && at.x() <= xHi && at.y() >= yLo && at.y() <= yHi);
    }

    if (m.headlineGain >= 0) {
        const loop::Crossing& c = m.crossings[size_t(m.headlineGain)];
        const double ph = double(c.phaseDeg);
        // On this plane the gain margin is the vertical distance from the locus to the critical
        // point, at the critical phase.
        gainMargin_->replace({{ph, double(c.gainDb)}, {ph, 0}});
        gainMarginNote_->item->setText(translate("asserv::Correction", "MG = %1").arg(gainMarginText(m)));
        // The note hangs at the lower end of the segment, whichever way the margin goes: at the
        // locus for a positive margin, at 0 dB for a negative one.
        gainMarginNote_->at = QPointF(ph, std::min(0.0, double(c.gainDb)));
        gainMarginNote_->item->setVisible(true);
    } else {
        gainMargin_->clear();
        gainMarginNote_->item->setVisible(false);
    }
    if (m.headlinePhase >= 0) {
        const loop::Crossing& c = m.crossings[size_t(m.headlinePhase)];
        const double ph = double(c.phaseDeg);
        // The phase margin is the horizontal distance at 0 dB: a phase of -135 with a margin of 45
        // draws from -180 to -135. Subtracting the margin finds the critical point of the right
        // turn.
        phaseMargin_->replace({{ph - double(*m.phaseMarginDeg), 0}, {ph, 0}});
        phaseMarginNote_->item->setText(translate("asserv::Correction", "Mφ = %1").arg(phaseMarginText(m)));
        phaseMarginNote_->at = QPointF(ph - double(*m.phaseMarginDeg) / 2, 0);
        phaseMarginNote_->item->setVisible(true);
    } else {
        phaseMargin_->clear();
        phaseMarginNote_->item->setVisible(false);
    }

    QString resonance;
    if (r.resonance) {
        // The resonance is known by its closed-loop frequency; the open loop at that frequency
        // gives the point where the locus touches the iso-module curve.
        const loop::OpenLoopPoint p = loop::openLoopAt(l, r.resonance->omega);
        resonanceMark_->replace({QPointF(double(p.phaseDeg), double(p.gainDb))});
        // Moves the base turn [-360, 0] to the one holding the point: -200 gives 0, -500 gives
        // -360.
        const double shift = 360 * std::floor((double(p.phaseDeg)) / 360) + 360;
        // The curve is computed for the exact peak, which is seldom one of the chart's values.
        // Like them, it is closed above 0 dB.
        resonanceCurve_->replace(shifted(chartCurve(loop::isoModule(r.resonance->peakDb, 241), r.resonance->peakDb > 0), shift));
        resonanceNote_->item->setText(translate("asserv::Correction", "Q = %1 dB à ωr = %2").arg(shownNumber(r.resonance->peakDb, 3), omegaText(r.resonance->omega)));
        resonanceNote_->at = QPointF(double(p.phaseDeg), double(p.gainDb));
        resonanceNote_->item->setVisible(true);
        resonance = translate("asserv::Correction", " Résonance de la boucle fermée : le lieu touche la courbe d'iso-module %1 dB à ωr = %2.")
                        .arg(shownNumber(r.resonance->peakDb, 3), omegaText(r.resonance->omega));
    } else {
        resonanceMark_->clear();
        resonanceCurve_->clear();
        resonanceNote_->item->setVisible(false);
        // Nothing is said of a resonance when the loop is unstable, since none was looked for. The
        // sentences begin with a space because they follow the margins text; the trimmed copy
        // stands alone.
        resonance = r.stability.stable ? translate("asserv::Correction", " Pas de résonance de la boucle fermée.") : QString();
    }
    // Under the chart what the window's margins line does not say.
    showCharts(marginsText(m) + resonance + QLatin1Char(' ') + stabilityText(r.stability), resonance.trimmed());
}

QByteArray NicholsView::csv() const
{
    // The phase comes before the gain here, as abscissa and ordinate on this plane, unlike the
    // Bode table.
    QByteArray out = translate("asserv::Correction", "pulsation (rad/s),phase (degrés),gain (dB)\n").toUtf8();
    if (!message().isEmpty()) return out;
    for (const loop::OpenLoopPoint& p : points_)
        out += csvNumber(double(p.omega)) + ',' + csvNumber(double(p.phaseDeg)) + ',' + csvNumber(double(p.gainDb)) + '\n';
    return out;
}

QString NicholsView::fileStem() const
{
    return translate("asserv::Correction", "black-boucle-ouverte");
}

// ---------------------------------------------------------------- Nyquist

NyquistView::NyquistView(QWidget* parent) : LoopView(translate("asserv::Correction", "Lieu de Nyquist de la boucle ouverte"), parent)
{
    chart_ = makeNumberChart();
    chart_->setTitle(translate("asserv::Correction", "Lieu de Nyquist de C·G"));
    realAxis_ = addLine(chart_, kConstruction, 1);
    imaginaryAxis_ = addLine(chart_, kConstruction, 1);
    circle_ = addLine(chart_, kConstruction, 1, true);
    mirror_ = addLine(chart_, kMirror, 1.4, true);
    locus_ = addLine(chart_, kCurve, 2.2);
    gainMargin_ = addLine(chart_, kMark, 3);
    phaseRadius_ = addLine(chart_, kMark, 1.4);
    phaseArc_ = addLine(chart_, kMark, 3);
    critical_ = addPoints(chart_, Qt::black, 10);
    critical_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    // The critical point and the unit circle do not depend on the loop: they are set once here and
    // refresh() leaves them alone.
    critical_->replace({QPointF(-1, 0)});
    x_ = addValueAxis(chart_, Qt::AlignBottom, translate("asserv::Correction", "Partie réelle de C·G"));
    y_ = addValueAxis(chart_, Qt::AlignLeft, translate("asserv::Correction", "Partie imaginaire de C·G"));
    attachAll(chart_, x_, y_);
    QList<QPointF> circle;
    // Steps of 2 degrees, with the last angle back on the first so that the circle closes. It is
    // the locus of 0 dB, on which the phase margin is measured.
    for (int i = 0; i <= 180; ++i) {
        const double a = 2 * std::numbers::pi * i / 180;
        circle.append(QPointF(std::cos(a), std::sin(a)));
    }
    circle_->replace(circle);

    criticalNote_ = note(chart_, critical_, QStringLiteral("−1"), QPointF(-1, 0), QPointF(-6, -22));
    gainMarginNote_ = note(chart_, gainMargin_, {}, {}, QPointF(2, 6));
    phaseMarginNote_ = note(chart_, phaseArc_, {}, {}, QPointF(-8, -4));
    for (ChartNote* n : {gainMarginNote_, phaseMarginNote_}) n->item->setBrush(kMark.darker(130));
    // As in the other views, the index refers to points_, from which locus_ is filled in order.
    // The mirrored half is not followed.
    auto* cursor = new PlotCursor(this, [this](int i) { return pointReading(points_, i, true); });
    cursor->follow(addSquareChart(chart_), locus_);
}

void NyquistView::refresh(const loop::Loop& l)
{
    const FrequencyReading& r = frequencyReading(l);
    const loop::Margins& m = r.margins;
    points_ = r.points;
    QList<QPointF> locus, mirror;
    locus.reserve(int(points_.size()));
    mirror.reserve(int(points_.size()));
    double reach = 0;
    for (const loop::OpenLoopPoint& p : points_) {
        const double re = double(p.re), im = double(p.im);
        locus.append(QPointF(re, im));
        // The response at -omega is the complex conjugate of the one at omega, so the half for
        // negative frequencies is the mirror image about the real axis.
        mirror.append(QPointF(re, -im));
        reach = std::max(reach, std::hypot(re, im));
    }
    locus_->replace(locus);
    mirror_->replace(mirror);
    // The critical region first: the plot reaches the locus up to 2.5 times the unit circle.
    const double R = std::clamp(1.15 * reach, 1.5, 2.5);
    const double step = niceStep(2 * R);
    const double lim = std::ceil(R / step) * step;
    // Both axes take the same symmetrical range, which the circle needs to look round.
    setNiceRange(x_, -lim, lim, step);
    setNiceRange(y_, -lim, lim, step);
    realAxis_->replace({{-lim, 0}, {lim, 0}});
    imaginaryAxis_->replace({{0, -lim}, {0, lim}});

    if (m.headlineGain >= 0) {
        const loop::Crossing& c = m.crossings[size_t(m.headlineGain)];
        // At a phase of -180 degrees, whatever the turn, the locus is on the negative real axis at
        // minus its linear gain: -20 dB gives -0.1. The segment from there to -1 shows the margin.
        const double x = -std::pow(10.0, double(c.gainDb) / 20);
        gainMargin_->replace({{x, 0}, {-1, 0}});
        gainMarginNote_->item->setText(translate("asserv::Correction", "MG = %1").arg(gainMarginText(m)));
        gainMarginNote_->at = QPointF(x, 0);
        gainMarginNote_->item->setVisible(true);
    } else {
        gainMargin_->clear();
        gainMarginNote_->item->setVisible(false);
    }
    if (m.headlinePhase >= 0) {
        // The margin is turned from the negative real axis: 45 degrees end at an angle of -135,
        // below the axis, while a negative margin draws the arc above it.
        const double pm = double(*m.phaseMarginDeg) * std::numbers::pi / 180;
        const QPointF at(std::cos(-std::numbers::pi + pm), std::sin(-std::numbers::pi + pm));
        phaseRadius_->replace({{0, 0}, at});
        QList<QPointF> arc;
        for (int i = 0; i <= 60; ++i) {
            const double a = -std::numbers::pi + pm * i / 60;
            arc.append(QPointF(std::cos(a), std::sin(a)));
        }
        phaseArc_->replace(arc);
        phaseMarginNote_->item->setText(translate("asserv::Correction", "Mφ = %1").arg(phaseMarginText(m)));
        // The middle one of the 61 points of the arc; the index goes with the 60 steps above.
        phaseMarginNote_->at = arc[30];
        phaseMarginNote_->item->setVisible(true);
    } else {
        phaseRadius_->clear();
        phaseArc_->clear();
        phaseMarginNote_->item->setVisible(false);
    }

    // N, P and Z are taken as loop::stability() gives them, and the sum is not redone here. With P
    // = 0 and two clockwise turns, the sentence reports two unstable poles.
    const loop::Stability& s = r.stability;
    QString verdict = translate("asserv::Correction", "Critère de Nyquist : P = %1 pôle(s) de C·G à partie réelle positive, le lieu (ω de −∞ à +∞) "
                        "fait N = %2 tour(s) de −1 dans le sens horaire, d'où Z = N + P = %3 pôle(s) instable(s) "
                        "en boucle fermée : %4.")
                          .arg(s.openLoopUnstable)
                          .arg(s.encirclements)
                          .arg(s.closedLoopUnstable)
                          .arg(s.stable ? translate("asserv::Correction", "boucle fermée stable") : translate("asserv::Correction", "boucle fermée instable"));
    // The verdict is already in the sentence above, so the stability text is added just when its
    // warning about the margins is needed.
    if (s.marginsDisagree) verdict += QLatin1Char(' ') + stabilityText(s);
    // Ties the margin to the drawing: a crossing at -0.1 on the real axis gives 20·log(1/0.1) = 20
    // dB.
    if (m.headlineGain >= 0)
        verdict += translate("asserv::Correction", " Le lieu coupe l'axe réel en %1 : marge de gain 20·log(1/%2) = %3.")
                       .arg(shownNumber(-std::pow(10.0L, m.crossings[size_t(m.headlineGain)].gainDb / 20), 3),
                            shownNumber(std::pow(10.0L, m.crossings[size_t(m.headlineGain)].gainDb / 20), 3),
                            gainMarginText(m));
    showCharts(verdict + QLatin1Char(' ') + marginsText(m), verdict);
}

QByteArray NyquistView::csv() const
{
    // The rows cover the sampled positive frequencies; the mirrored half is left out, as changing
    // the sign of the imaginary part gives it back.
    QByteArray out = translate("asserv::Correction", "pulsation (rad/s),partie réelle,partie imaginaire\n").toUtf8();
    if (!message().isEmpty()) return out;
    for (const loop::OpenLoopPoint& p : points_)
        out += csvNumber(double(p.omega)) + ',' + csvNumber(double(p.re)) + ',' + csvNumber(double(p.im)) + '\n';
    return out;
}

QString NyquistView::fileStem() const
{
    return translate("asserv::Correction", "nyquist-boucle-ouverte");
}

} // namespace asserv
