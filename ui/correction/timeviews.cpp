// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/timeviews.h"

#include "ui/chart/chartmarkers.h"
#include "ui/correction/looptext.h"
#include "ui/language.h"
#include "ui/plotkit/plotaxes.h"
#include "ui/plotkit/plotcursor.h"

#include "core/floaterror.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace asserv {

namespace {

// These colours carry meaning across the views. kMark paints the static error, the divergence
// note, undefined errors, the imaginary axis and the unstable verdict, while kDisturbance,
// darkened, also paints the stable verdict. A change to one constant therefore shows in several
// places.
const QColor kCurve(0x1f, 0x4e, 0x9c);
const QColor kUncorrected(0x8d, 0x6e, 0x63);
const QColor kReference(0x60, 0x60, 0x60);
const QColor kError(0xe6, 0x51, 0x00);
const QColor kConstruction(0xa0, 0xa0, 0xa0);
const QColor kMark(0xc6, 0x28, 0x28);
const QColor kDisturbance(0x2e, 0x7d, 0x32);
const QColor kMarker = QColor::fromRgba(chart::markerColour);
const QColor kMarkerPoint = QColor::fromRgba(chart::markerPointColour);
const QColor kMarkerBand = QColor::fromRgba(chart::markerBandColour);
const QColor kUnstableRegion(0xff, 0xeb, 0xee);

QString orderSuffix(StudyOrder order)
{
    return order == StudyOrder::first ? translate("asserv::Correction", "système premier ordre")
                                      : translate("asserv::Correction", "système second ordre");
}

// QXYSeries::pen() returns a copy, so the changed pen has to be set back on the series to take
// effect. Colour and width stay those given by addLine.
QLineSeries* dotted(QChart* chart, const QColor& colour, qreal width)
{
    QLineSeries* s = addLine(chart, colour, width);
    QPen pen = s->pen();
    pen.setStyle(Qt::DotLine);
    s->setPen(pen);
    return s;
}

// The curve's points up to where it leaves [-bound, bound], that point
// placed on the bound; whether it was cut.
bool clipped(QList<QPointF>& points, double bound)
{
    // The search stops at the first point outside the bound, and everything after it is dropped
    // even if the curve comes back inside. With bound 3, the points (1, 2) and (2, 4) give f = (3
    // − 2)/(4 − 2) = 0.5, so the curve ends at (1.5, 3).
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = points[i];
        if (std::fabs(p.y()) <= bound) continue;
        if (i > 0) {
            // The previous point passed the test above, so it lies within the bound while p lies
            // beyond it. The two ordinates therefore differ and the division below is defined.
            const QPointF q = points[i - 1];
            const double edge = p.y() > 0 ? bound : -bound;
            const double f = (edge - q.y()) / (p.y() - q.y());
            points[i] = QPointF(q.x() + f * (p.x() - q.x()), edge);
            points.resize(i + 1);
        } else {
            // With the first point already outside there is nothing to interpolate from, so the
            // list becomes empty. The result is still true, which means a caller must test for an
            // empty list before it reads the last point.
            points.clear();
        }
        return true;
    }
    return false;
}

// Measures the largest distance from zero on either side, so a curve going down to −2 counts as 2.
// An empty list gives 0.
double largest(const QList<QPointF>& points)
{
    double m = 0;
    for (const QPointF& p : points) m = std::max(m, std::fabs(p.y()));
    return m;
}

// Only the legend entries are hidden; the series stay on the chart. The markers are looked up in
// the chart's legend, so the series must have been added to the chart before this is called.
void hideLegendOf(QChart* chart, std::initializer_list<QAbstractSeries*> series)
{
    for (QAbstractSeries* s : series)
        for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
}

QString seconds(long double t)
{
    return shownNumber(t, 3) + QStringLiteral(" s");
}

// "Kv = 2" style names of the loop's constant by class.
QString constantName(int loopClass)
{
    // The first three classes have customary names; any other class is written with its number, so
    // class 3 gives K3.
    switch (loopClass) {
    case 0: return QStringLiteral("K");
    case 1: return QStringLiteral("Kv");
    case 2: return QStringLiteral("Ka");
    default: return QStringLiteral("K%1").arg(loopClass);
    }
}

// The closed loop's steady-state error as the table writes it.
QString errorText(const loop::SteadyError& e, int degree, int loopClass)
{
    // The degree is that of the input: 0 for the step, 1 for the ramp, 2 for the parabola. It
    // decides between the 1/(1 + K) form and the plain inverse of the constant. A ramp in class 1
    // with an error of 0.5 is written "1/Kv = 0.5".
    switch (e.kind) {
    case loop::ErrorKind::zero: return QStringLiteral("0");
    case loop::ErrorKind::infinite: return QStringLiteral("∞");
    case loop::ErrorKind::undefined:
        return translate("asserv::Correction", "indéfinie : la boucle fermée est instable");
    case loop::ErrorKind::finite: break;
    }
    // Only a finite error reaches this point. Its formula takes the constant's name from the
    // loop's class and not from the input's degree, the two being equal when the error is finite,
    // as the rule printed under the table says.
    const QString formula =
        degree == 0 ? QStringLiteral("1/(1 + K)") : QStringLiteral("1/%1").arg(constantName(loopClass));
    return QStringLiteral("%1 = %2").arg(formula, shownNumber(e.value));
}

bool sameProcess(const loop::Process& a, const loop::Process& b)
{
    // The comparison is exact, without tolerance, because it serves as a cache key: the slightest
    // move of a slider must count as a new process. A process parameter that affects the results
    // but is not compared here would let the caches give back results of an earlier process.
    return a.kind == b.kind && a.gain == b.gain && a.tau == b.tau && a.damping == b.damping && a.omega0 == b.omega0 &&
           a.integrator == b.integrator && a.delay == b.delay;
}

bool sameLoop(const loop::Loop& a, const loop::Loop& b)
{
    // As in sameProcess, every corrector parameter that can change a result has to take part,
    // since lastOf relies on this test to decide whether its stored result still holds.
    const loop::Corrector &c = a.corrector, &d = b.corrector;
    return sameProcess(a.process, b.process) && c.kind == d.kind && c.kp == d.kp && c.ti == d.ti && c.td == d.td &&
           c.filter == d.filter && c.leadRatio == d.leadRatio && c.leadTau == d.leadTau;
}

// The window gives every view the same loop in turn: the precision (with
// the stability inside it) and the stability are computed once for it.
template <class Result> const Result& lastOf(const loop::Loop& l, Result (*compute)(const loop::Loop&))
{
    // There is one slot for each Result type, shared by all the views. The key is the loop alone
    // and not the compute function, so two functions with the same Result type would share a slot
    // and mix their results.
    static std::optional<std::pair<loop::Loop, Result>> last;
    if (!last || !sameLoop(last->first, l)) {
        // The slot is emptied before the computation. If compute throws, it stays empty and the
        // next call with the same loop computes again and reports the error again.
        last.reset();
        last.emplace(l, compute(l));
    }
    // The reference points into the single slot and is overwritten by the next call made with
    // another loop. The views copy the result instead of keeping the reference.
    return last->second;
}

const loop::Precision& precisionOf(const loop::Loop& l)
{
    return lastOf<loop::Precision>(l, &loop::precision);
}

const loop::Stability& stabilityOf(const loop::Loop& l)
{
    return lastOf<loop::Stability>(l, &loop::stability);
}

} // namespace

QString loopErrorText(const loop::LoopError& error)
{
    using K = loop::LoopError::Kind;
    // Turns each kind of error into a sentence that tells the user which setting to change. The
    // switch has no default, so a compiler that checks enumerations can point out a new kind
    // without a message.
    switch (error.kind()) {
    case K::gain:
        return translate(
            "asserv::Correction",
            "Gain du procédé nul (K = 0) : la boucle n'est pas définie. Réglez le curseur « Gain » de la page.");
    case K::processTau:
        return translate(
            "asserv::Correction",
            "La constante de temps du procédé n'est pas encore réglée : déplacez le curseur « Taux » de la page.");
    case K::damping:
        return translate(
            "asserv::Correction",
            "Le coefficient d'amortissement ζ n'est pas encore réglé : déplacez le curseur « Coef d'amortissement » "
            "de la page.");
    case K::omega0:
        return translate(
            "asserv::Correction",
            "La pulsation propre ω0 = 1/τ2 n'est pas encore réglée : déplacez le curseur « Taux » de la page.");
    case K::delay: return translate("asserv::Correction", "Le retard pur T doit être positif ou nul.");
    case K::kp: return translate("asserv::Correction", "Le gain Kp du correcteur doit être strictement positif.");
    case K::ti: return translate("asserv::Correction", "La constante d'intégration Ti doit être strictement positive.");
    case K::td: return translate("asserv::Correction", "La constante de dérivation Td doit être positive ou nulle.");
    case K::filter:
        return translate("asserv::Correction",
                         "Le coefficient de filtrage N de la dérivée doit être strictement positif.");
    case K::leadRatio:
        return translate("asserv::Correction", "Le coefficient a de l'avance de phase doit être supérieur à 1.");
    case K::leadTau:
        return translate("asserv::Correction",
                         "La constante de temps τ de l'avance de phase doit être strictement positive.");
    case K::notFinite: return translate("asserv::Correction", "Un paramètre de la boucle n'est pas un nombre fini.");
    case K::delayForPoles:
        return translate(
            "asserv::Correction",
            "Avec un retard pur, la boucle fermée a une infinité de pôles : ils ne peuvent pas être tracés.");
    case K::range: return translate("asserv::Correction", "L'intervalle de calcul demandé est vide.");
    case K::scale:
        return translate("asserv::Correction", "Les cassures ou les croisements de la boucle sortent de 1e−100 à "
                                               "1e100 rad/s : elle ne peut pas être calculée.");
    case K::delaySpan:
        return translate("asserv::Correction", "Avec ce retard pur, la réponse ne peut pas être calculée sur plus de "
                                               "300 000 fois le retard.");
    }
    // Reached only for a kind without a case above; the exception's own text is shown then, so the
    // user still gets a reason.
    return QString::fromUtf8(error.what());
}

std::optional<long double> disturbanceStaticGain(const loop::Loop& loop)
{
    // G/(1 + C G) = Gn Cd / (Gd Cd + Gn Cn): the ratio of the lowest terms.
    const loop::Rational g = loop::processRational(loop.process);
    // Multiplying through by both denominators avoids dividing polynomials. With G = 2/(1 + p) and
    // C = 1, num is 2 and den is 3 + p, so the static gain is 2/3.
    const loop::Rational c = loop::correctorRational(loop.corrector);
    const loop::Polynomial num = g.num * c.den;
    const loop::Polynomial den = g.den * c.den + g.num * c.num;
    // As p tends to 0 only the lowest non-zero terms count. More zero roots above than below makes
    // the ratio vanish: with G = 2/(1 + p) and C = (1 + p)/p, num is 2p and den starts at 2, so
    // the disturbance is rejected.
    const int zn = num.zeroRoots(), zd = den.zeroRoots();
    if (zn > zd) return 0.0L;
    // More zero roots below means the ratio grows without limit, and there is no final value to
    // give. Stability is not tested here, and the result describes a final effect only for a
    // stable loop, so callers check that first.
    if (zn < zd) return std::nullopt;
    return num[zn] / den[zd];
}

// ---------------------------------------------------------------- Closed-loop response

ClosedLoopResponseView::ClosedLoopResponseView(StudyOrder order, QWidget* parent)
    : LoopView(translate("asserv::Correction", "Réponse de la boucle fermée, %1").arg(orderSuffix(order)), parent),
      order_(order)
{
    // The constructor builds the controls, then the two charts with all their series and notes,
    // left empty. Later updates only replace data, texts and visibility, so redraw can use every
    // one of these pointers without a test.
    auto* controls = new QWidget(this);
    controls->setObjectName("responseControls");
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(6, 4, 6, 2);
    auto* inputLabel = new QLabel(translate("asserv::Correction", "&Entrée :"), controls);
    input_ = new QComboBox(controls);
    input_->setObjectName("responseInput");
    input_->addItem(translate("asserv::Correction", "échelon unité"));
    input_->addItem(translate("asserv::Correction", "rampe unité (t)"));
    input_->setAccessibleName(translate("asserv::Correction", "Entrée de la boucle fermée"));
    // The buddy links make the letters marked with & in the labels move the focus to the matching
    // field.
    inputLabel->setBuddy(input_);
    auto* sizeLabel =
        new QLabel(translate("asserv::Correction", "&Perturbation à l'entrée du procédé : échelon de"), controls);
    disturbanceSize_ = new QDoubleSpinBox(controls);
    disturbanceSize_->setObjectName("disturbanceSize");
    disturbanceSize_->setLocale(shownLocale());
    disturbanceSize_->setRange(-10, 10);
    disturbanceSize_->setDecimals(2);
    disturbanceSize_->setSingleStep(0.1);
    disturbanceSize_->setAccessibleName(translate("asserv::Correction", "Amplitude de la perturbation"));
    disturbanceSize_->setAccessibleDescription(
        translate("asserv::Correction", "Échelon ajouté à l'entrée du procédé, de −10 à 10 ; 0 : pas de perturbation"));
    sizeLabel->setBuddy(disturbanceSize_);
    sizeLabel->setWordWrap(true); // on two lines in a narrow window rather than past its edge
    auto* atLabel = new QLabel(translate("asserv::Correction", "à &t ="), controls);
    disturbanceAt_ = new QDoubleSpinBox(controls);
    disturbanceAt_->setObjectName("disturbanceTime");
    disturbanceAt_->setLocale(shownLocale());
    disturbanceAt_->setRange(0, 1000);
    disturbanceAt_->setDecimals(2);
    disturbanceAt_->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    disturbanceAt_->setSuffix(QStringLiteral(" s"));
    disturbanceAt_->setAccessibleName(translate("asserv::Correction", "Instant de la perturbation"));
    disturbanceAt_->setAccessibleDescription(translate("asserv::Correction", "En secondes, de 0 à 1000"));
    atLabel->setBuddy(disturbanceAt_);
    row->addWidget(inputLabel);
    row->addWidget(input_);
    row->addSpacing(16);
    row->addWidget(sizeLabel);
    row->addWidget(disturbanceSize_);
    row->addWidget(atLabel);
    row->addWidget(disturbanceAt_);
    row->addStretch(1);
    chartsLayout()->addWidget(controls);
    // The signals are connected once the fields are filled and configured. Adding the first item
    // to a combo box already changes its index, and redraw should not run while the charts do not
    // exist yet.
    connect(input_, &QComboBox::currentIndexChanged, this, &ClosedLoopResponseView::redraw);
    connect(disturbanceSize_, &QDoubleSpinBox::valueChanged, this, &ClosedLoopResponseView::redraw);
    connect(disturbanceAt_, &QDoubleSpinBox::valueChanged, this, &ClosedLoopResponseView::redraw);

    chart_ = makeNumberChart();
    // The two edges get the chart as parent because QAreaSeries does not take ownership of its
    // boundary lines. They are not added to the chart themselves; only the area between them is
    // drawn.
    bandUpper_ = new QLineSeries(chart_);
    bandLower_ = new QLineSeries(chart_);
    band_ = new QAreaSeries(bandUpper_, bandLower_);
    band_->setPen(Qt::NoPen);
    band_->setBrush(kMarkerBand);
    // The band is added before the other series so that it lies under them. The corrected response
    // and its peak mark come last and stay on top of the guides.
    chart_->addSeries(band_);
    finalLine_ = addLine(chart_, kMarker, 1.2, true);
    tr5Line_ = dotted(chart_, kMarker, 1.4);
    peakGuide_ = dotted(chart_, kMarker, 1.2);
    staticLine_ = addLine(chart_, kMark, 2);
    disturbanceLine_ = addLine(chart_, kDisturbance, 1.2, true);
    reference_ = addLine(chart_, kReference, 1.4);
    // Long dashes: fewer pieces to stroke at each redraw.
    const auto longDashes = [](QLineSeries* s) {
        QPen pen = s->pen();
        pen.setDashPattern({5, 3});
        s->setPen(pen);
        return s;
    };
    uncorrected_ = longDashes(addLine(chart_, kUncorrected, 1.8, true));
    response_ = addLine(chart_, kCurve, 2.2);
    peakMark_ = addPoints(chart_, kMarkerPoint, 10);
    reference_->setName(translate("asserv::Correction", "consigne"));
    uncorrected_->setName(translate("asserv::Correction", "non corrigée (Kp = 1, sans correcteur)"));
    response_->setName(translate("asserv::Correction", "corrigée"));
    x_ = addValueAxis(chart_, Qt::AlignBottom, translate("asserv::Correction", "t (s)"));
    y_ = addValueAxis(chart_, Qt::AlignLeft, translate("asserv::Correction", "Sortie"));
    attachAll(chart_, x_, y_);
    chart_->legend()->show();
    chart_->legend()->setAlignment(Qt::AlignTop);
    // The helper lines explain themselves through their notes, so the legend keeps just the three
    // named curves: set point, uncorrected and corrected.
    hideLegendOf(chart_, {band_, finalLine_, tr5Line_, peakGuide_, staticLine_, disturbanceLine_, peakMark_});

    errorChart_ = makeNumberChart();
    errorChart_->setTitle(translate("asserv::Correction", "Erreur de traînage e(t) = consigne − sortie"));
    errorZero_ = addLine(errorChart_, kConstruction, 1);
    errorLimit_ = addLine(errorChart_, kMarker, 1.2, true);
    uncorrectedError_ = longDashes(addLine(errorChart_, kUncorrected, 1.6, true));
    error_ = addLine(errorChart_, kError, 2.2);
    uncorrectedError_->setName(translate("asserv::Correction", "non corrigée"));
    error_->setName(translate("asserv::Correction", "corrigée"));
    ex_ = addValueAxis(errorChart_, Qt::AlignBottom, translate("asserv::Correction", "t (s)"));
    ey_ = addValueAxis(errorChart_, Qt::AlignLeft, translate("asserv::Correction", "Erreur"));
    attachAll(errorChart_, ex_, ey_);
    errorChart_->legend()->show();
    errorChart_->legend()->setAlignment(Qt::AlignTop);
    hideLegendOf(errorChart_, {errorZero_, errorLimit_});

    // The notes start without text or position. redraw gives each one its text, its anchor and its
    // visibility together, so a note must not be shown without setting the other two.
    finalNote_ = note(chart_, finalLine_, {}, {}, QPointF(-6, -20));
    tr5Note_ = note(chart_, tr5Line_, {}, {}, QPointF(5, -20));
    peakNote_ = note(chart_, peakMark_, {}, {}, QPointF(8, -22));
    staticNote_ = note(chart_, staticLine_, {}, {}, QPointF(-6, 4));
    disturbanceNote_ = note(chart_, disturbanceLine_, {}, {}, QPointF(5, 4));
    divergenceNote_ = note(chart_, response_, {}, {}, QPointF(-8, 6));
    errorNote_ = note(errorChart_, errorLimit_, {}, {}, QPointF(-6, -20));
    for (ChartNote* n : {finalNote_, tr5Note_, peakNote_}) n->item->setBrush(kMarker.darker(120));
    staticNote_->item->setBrush(kMark.darker(120));
    disturbanceNote_->item->setBrush(kDisturbance.darker(130));
    divergenceNote_->item->setBrush(kMark);
    errorNote_->item->setBrush(kMarker.darker(120));
    QFont bold = divergenceNote_->item->font();
    bold.setBold(true);
    divergenceNote_->item->setFont(bold);

    // The cursor reads the corrected response, and its tracking error where
    // the error's chart is shown.
    auto* cursor = new PlotCursor(this, [this](int i) {
        QStringList lines;
        // The index may come from either chart. The two series are cut separately when the loop
        // diverges and can differ in length, so it is checked against the response here.
        if (i < 0 || i >= response_->count()) return lines;
        const QPointF p = response_->at(i);
        lines << QStringLiteral("t = %1 s").arg(shownNumber(p.x()))
              << translate("asserv::Correction", "sortie = %1").arg(shownNumber(p.y()));
        // The same index serves both series, since redraw builds them from the same computed
        // points. The separate count test covers an error curve that was cut earlier than the
        // output.
        if (errorChartView()->isVisibleTo(this) && i < error_->count())
            lines << translate("asserv::Correction", "erreur = %1").arg(shownNumber(error_->at(i).y()));
        return lines;
    });
    cursor->follow(addChart(chart_, 3), response_);
    QChartView* errorView = addChart(errorChart_, 2);
    // The combo box starts on the step, which has no error chart; redraw shows this one when the
    // ramp is chosen.
    errorView->hide();
    cursor->follow(errorView, error_);
}

void ClosedLoopResponseView::refresh(const loop::Loop& loop)
{
    // The loop is kept because the input and disturbance fields redraw on their own, without the
    // window giving the loop again.
    loop_ = loop;
    redraw();
}

void ClosedLoopResponseView::redraw()
{
    // The fields can emit changes before the first refresh, when there is no loop to draw.
    if (!loop_) return;
    const loop::Loop& loop = *loop_;
    const bool ramp = input_->currentIndex() == 1;
    const loop::Disturbance disturbance{disturbanceSize_->value(), disturbanceAt_->value()};
    // The field holds two decimals, so "no disturbance" is an exact 0 and needs no tolerance.
    const bool disturbed = disturbance.size != 0;
    // These results are declared outside the try block because the values line, built after it,
    // needs them. Both catch clauses leave the method, so that line is written only when
    // everything succeeded.
    loop::Precision precision;
    bool stable = false, plainStable = false;
    std::optional<loop::StepValues> plainValues;
    try {
        loop::validate(loop);
        const loop::Loop plain = loop::uncorrected(loop.process);
        // The result is copied at once: the call for the uncorrected loop a few lines below may
        // put another loop in the shared slot.
        precision = precisionOf(loop);
        stable = !precision.unstable;
        // The uncorrected loop changes only with the process.
        if (!plainStep_ || !sameProcess(plainStep_->process, loop.process)) {
            // plainStep_ is filled again only after both computations have succeeded. If one
            // throws, it stays empty and the next redraw tries again instead of using a half-built
            // entry.
            plainStep_.reset();
            PlainStep s{loop.process, !precisionOf(plain).unstable, std::nullopt};
            if (s.stable) s.values = loop::closedLoopStepValues(plain);
            plainStep_ = s;
        }
        plainStable = plainStep_->stable;
        plainValues = plainStep_->values;
        // Set only for the step of a stable loop. It then drives the choice of the time span, the
        // marks on the chart and the sentence on the step, so all three vanish together for a ramp
        // or an unstable loop.
        values_ = ramp || !stable ? std::nullopt : loop::closedLoopStepValues(loop);
        // A step is seen settling in 2.5 tr5% (past the first peak), never
        // beyond the slowest pole's ten time constants; the ramp's error
        // reaches its limit only over all of them.
        const long double settling = loop::settlingSpan(loop);
        // With settling = 10 s, tr5 = 1.5 s and t1 = 2 s, 2.5 tr5 gives 3.75 s, twice the peak
        // time raises this to 4 s, and the limit of 10 s is not reached. Without step values the
        // whole settling span is kept.
        long double span = settling;
        if (values_ && values_->tr5) {
            long double seen = 2.5L * *values_->tr5;
            if (values_->t1) seen = std::max(seen, 2 * *values_->t1);
            span = std::min(span, seen);
        }
        // Rounded to the time axis's step, up, or down where up would go
        // beyond the slowest pole's ten time constants: a delayed loop's
        // response is then read from the integration its step values made.
        const double step = niceStep(double(span));
        // For a span of 4.2 s and a step of 0.5 s, up is 4.5 and down is 4. With a settling span
        // of 10 s the result is 4.5; if 4.2 s is itself the settling span, the result is 4. When
        // down would be 0, up is kept so that the span never becomes empty.
        const long double up = std::ceil(span / step) * step, down = std::floor(span / step) * step;
        span = up > settling && down > 0 ? down : up;
        // The disturbance's instant is added to the span, so that the time left after it is as
        // long as the view would have had without it.
        if (disturbed) span += disturbance.at;
        // The full curves are stored in the members for csv(); the cutting of diverging curves
        // below works on copies.
        corrected_ = loop::closedLoopResponse(loop, ramp ? loop::Reference::ramp : loop::Reference::step, span, kPoints,
                                              disturbance);
        // The uncorrected curve depends on the process, the input, the disturbance and the span,
        // so all of them form the key. The span is rounded above, so moving a corrector slider
        // often leaves it equal and this response need not be computed again.
        if (!plainResponse_ || !sameProcess(plainResponse_->process, loop.process) || plainResponse_->ramp != ramp ||
            plainResponse_->size != disturbance.size || plainResponse_->at != disturbance.at ||
            plainResponse_->span != span) {
            plainResponse_.reset();
            plainResponse_ =
                PlainResponse{loop.process,
                              ramp,
                              disturbance.size,
                              disturbance.at,
                              span,
                              loop::closedLoopResponse(plain, ramp ? loop::Reference::ramp : loop::Reference::step,
                                                       span, kPoints, disturbance)};
        }
        plain_ = plainResponse_->points;
        const long double to = span;

        const QList<QPointF> ref{{0, ramp ? 0.0 : 1.0}, {double(to), ramp ? double(to) : 1.0}};
        QList<QPointF> out, err, plainOut, plainErr;
        for (const loop::ResponsePoint& p : corrected_) {
            out.append(QPointF(double(p.t), double(p.output)));
            err.append(QPointF(double(p.t), double(p.error)));
        }
        for (const loop::ResponsePoint& p : plain_) {
            plainOut.append(QPointF(double(p.t), double(p.output)));
            plainErr.append(QPointF(double(p.t), double(p.error)));
        }
        // A diverging curve is cut where it leaves three times what the
        // stable curves reach.
        double reach = ramp ? double(to) : 1.0, errorReach = 1.0;
        // Only stable curves may raise the limit. For a step with a stable peak of 1.4, the other
        // curve is cut at ±4.2; with both loops unstable the limit is ±3. Without this, a
        // diverging curve would flatten the useful one against the axis.
        if (stable) {
            reach = std::max(reach, largest(out));
            errorReach = std::max(errorReach, largest(err));
        }
        if (plainStable) {
            reach = std::max(reach, largest(plainOut));
            errorReach = std::max(errorReach, largest(plainErr));
        }
        diverges_ = false;
        if (!stable) {
            // The flag follows the output alone. An unstable loop whose output stays within the
            // limit over this span leaves it false: the title still says unstable, but no note on
            // divergence is placed.
            diverges_ = clipped(out, 3 * reach);
            clipped(err, 3 * errorReach);
        }
        if (!plainStable) {
            clipped(plainOut, 3 * reach);
            clipped(plainErr, 3 * errorReach);
        }
        reference_->replace(ref);
        response_->replace(out);
        uncorrected_->replace(plainOut);

        // The range is measured after the cut and starts from the set point, so the reference line
        // always fits and a diverging curve cannot stretch the axis beyond its cut.
        double lo = 0, hi = ramp ? double(to) : 1.0;
        for (const QList<QPointF>* curve : {&out, &plainOut})
            for (const QPointF& p : *curve) {
                lo = std::min(lo, p.y());
                hi = std::max(hi, p.y());
            }
        const double pad = 0.08 * (hi - lo);
        // The axis keeps 0 as its lower end unless a curve goes below it. With curves between 0
        // and 1.4, the margin is 0.112 and the upper end becomes 1.512 before it is rounded.
        lo = lo < 0 ? lo - pad : 0;
        hi += pad;
        setNiceRange(x_, 0, double(to), niceStep(double(to)));
        setNiceRange(y_, lo, hi, niceStep(hi - lo));

        chart_->setTitle((ramp ? translate("asserv::Correction", "Réponse à une rampe unité en boucle fermée")
                               : translate("asserv::Correction", "Réponse indicielle en boucle fermée")) +
                         (stable ? QString() : translate("asserv::Correction", " — boucle fermée instable")));

        // The step's characteristic values, as "Repères" draw them.
        const bool marks = bool(values_);
        // Every mark is hidden or cleared first, then only those that apply are drawn. Otherwise
        // marks of the previous loop or input would remain beside the new curves.
        for (ChartNote* n : {finalNote_, tr5Note_, peakNote_, staticNote_}) n->item->setVisible(false);
        bandUpper_->clear();
        bandLower_->clear();
        finalLine_->clear();
        tr5Line_->clear();
        peakGuide_->clear();
        peakMark_->clear();
        staticLine_->clear();
        if (marks) {
            const loop::StepValues& v = *values_;
            const double f = double(v.finalValue), end = double(to);
            // The band is the final value ±5 %, the one tr5% refers to. For a final value of 0.8
            // it runs from 0.76 to 0.84.
            bandUpper_->replace({{0, f * 1.05}, {end, f * 1.05}});
            bandLower_->replace({{0, f * 0.95}, {end, f * 0.95}});
            finalLine_->replace({{0, f}, {end, f}});
            finalNote_->item->setText(
                translate("asserv::Correction", "valeur finale %1").arg(shownNumber(v.finalValue, 3)));
            finalNote_->at = QPointF(end, f);
            finalNote_->item->show();
            if (v.tr5) {
                const double t = double(*v.tr5);
                tr5Line_->replace({{t, lo}, {t, hi}});
                tr5Note_->item->setText(translate("asserv::Correction", "tr5% = %1").arg(seconds(*v.tr5)));
                tr5Note_->at = QPointF(t, lo + 0.12 * (hi - lo));
                tr5Note_->item->show();
            }
            // The overshoot, its instant and the peak are optional and are drawn only when all
            // three exist; a response without overshoot shows no peak mark.
            if (v.d1 && v.t1 && v.peak) {
                const QPointF peak(double(*v.t1), double(*v.peak));
                peakMark_->replace({peak});
                // The guide runs level from the vertical axis to the peak, then down to the time
                // axis, so both coordinates can be read.
                peakGuide_->replace({{0, peak.y()}, peak, {peak.x(), lo}});
                peakNote_->item->setText(
                    translate("asserv::Correction", "D1 = %1 % à t1 = %2").arg(shownNumber(*v.d1, 3), seconds(*v.t1)));
                peakNote_->at = peak;
                peakNote_->item->show();
            }
            // The threshold keeps rounding residue from producing a line of no visible length and
            // a label for an error that is really zero. The line joins the final value to the set
            // point 1: for 0.8, its label sits at 0.9.
            if (std::fabs(double(v.staticError)) > 1e-9) {
                const double x = 0.75 * end;
                staticLine_->replace({{x, f}, {x, 1}});
                staticNote_->item->setText(
                    translate("asserv::Correction", "erreur statique %1").arg(shownNumber(v.staticError, 3)));
                staticNote_->at = QPointF(x, (f + 1) / 2);
                staticNote_->item->show();
            }
        }

        // Unlike the marks above, this one does not depend on values_: it is also drawn for a ramp
        // and for an unstable loop.
        disturbanceNote_->item->setVisible(disturbed);
        if (disturbed) {
            const double t = double(disturbance.at);
            disturbanceLine_->replace({{t, lo}, {t, hi}});
            disturbanceNote_->item->setText(translate("asserv::Correction", "perturbation %1 à t = %2")
                                                .arg(shownNumber(disturbance.size, 3), seconds(disturbance.at)));
            disturbanceNote_->at = QPointF(t, hi);
        } else {
            disturbanceLine_->clear();
        }
        // clipped may have emptied the curve while reporting a cut, and back() on an empty list is
        // not allowed. The test for an empty list guards both the visibility and the position.
        divergenceNote_->item->setVisible(diverges_ && !out.isEmpty());
        if (diverges_ && !out.isEmpty()) {
            divergenceNote_->item->setText(translate("asserv::Correction", "la sortie diverge"));
            divergenceNote_->at = out.back();
        }

        // The ramp's tracking error, on its own chart.
        errorChartView()->setVisible(ramp);
        errorNote_->item->setVisible(false);
        errorLimit_->clear();
        if (ramp) {
            error_->replace(err);
            uncorrectedError_->replace(plainErr);
            double elo = 0, ehi = 0;
            for (const QList<QPointF>* curve : {&err, &plainErr})
                for (const QPointF& p : *curve) {
                    elo = std::min(elo, p.y());
                    ehi = std::max(ehi, p.y());
                }
            // When both error curves are zero throughout, the range would have no height. A height
            // of 1 is given so that the axis and its step stay usable.
            if (ehi - elo < 1e-9) ehi = elo + 1;
            const double epad = 0.08 * (ehi - elo);
            elo = elo < 0 ? elo - epad : 0;
            ehi += epad;
            setNiceRange(ex_, 0, double(to), niceStep(double(to)));
            setNiceRange(ey_, elo, ehi, niceStep(ehi - elo));
            errorZero_->replace({{0, 0}, {double(to), 0}});
            // An infinite error has no limit to draw. A zero error does, at 0, which is why only
            // the infinite kind is excluded here.
            if (stable && precision.ramp.kind != loop::ErrorKind::infinite) {
                long double limit = precision.ramp.kind == loop::ErrorKind::finite ? precision.ramp.value : 0;
                const std::optional<long double> g = disturbanceStaticGain(loop);
                // The disturbance finally shifts the output by size × gain, and the error is set
                // point minus output, so it moves the opposite way. A ramp error of 0.5 with a
                // disturbance of 0.2 and a gain of 0.5 ends at 0.4.
                if (disturbed && g) limit -= disturbance.size * *g;
                errorLimit_->replace({{0, double(limit)}, {double(to), double(limit)}});
                // The formula in the loop's constant is valid only while the disturbance leaves no
                // final effect. As soon as it shifts the limit, the plain number is given under
                // another name.
                errorNote_->item->setText(
                    !(disturbed && g && *g != 0)
                        ? translate("asserv::Correction", "erreur de traînage %1")
                              .arg(errorText(precision.ramp, 1, precision.loopClass))
                        : translate("asserv::Correction", "erreur finale %1").arg(shownNumber(limit, 3)));
                errorNote_->at = QPointF(double(to), double(limit));
                errorNote_->item->show();
            }
        } else {
            // In step mode the error series are emptied, so the hidden chart keeps no curve from
            // an earlier ramp.
            error_->clear();
            uncorrectedError_->clear();
        }
    } catch (const loop::LoopError& e) {
        // An exception can arrive after some members have been updated, so they may mix two loops.
        // csv() therefore gives only its header while a message is shown.
        return showMessage(loopErrorText(e));
    } catch (const FloatError& e) {
        return showMessage(coreMessage(e.what()));
    }

    // The values line.
    QStringList parts;
    if (!stable) {
        parts << translate("asserv::Correction",
                           "Boucle fermée instable : la sortie diverge, sans valeur finale ni temps de réponse.");
    } else if (ramp) {
        QString text = translate("asserv::Correction", "Rampe unité : erreur de traînage %1")
                           .arg(errorText(precision.ramp, 1, precision.loopClass));
        // The ramp's error is infinite for a loop without integration, hence the remark on class
        // 0.
        if (precision.ramp.kind == loop::ErrorKind::infinite)
            text += translate("asserv::Correction", " (classe 0 : l'écart croît sans limite)");
        parts << text + QLatin1Char('.');
    } else if (values_) {
        const loop::StepValues& v = *values_;
        QString text = translate("asserv::Correction", "Échelon unité : valeur finale %1, erreur statique %2")
                           .arg(shownNumber(v.finalValue), shownNumber(v.staticError));
        text += v.tr5 ? translate("asserv::Correction", " ; tr5% = %1").arg(seconds(*v.tr5))
                      : translate("asserv::Correction", " ; tr5% non défini");
        text +=
            v.d1 && v.t1
                ? translate("asserv::Correction", " ; D1 = %1 % à t1 = %2").arg(shownNumber(*v.d1, 3), seconds(*v.t1))
                : translate("asserv::Correction", " ; pas de dépassement");
        parts << text + QLatin1Char('.');
    }
    // The disturbance gets its own sentence. Its final effect is stated only for a stable loop,
    // since an unstable one settles at no value.
    if (disturbed) {
        QString text = translate("asserv::Correction", "Perturbation de %1 à l'entrée du procédé à t = %2")
                           .arg(shownNumber(disturbance.size, 3), seconds(disturbance.at));
        if (stable) {
            const std::optional<long double> g = disturbanceStaticGain(loop);
            // The exact comparison is sound because disturbanceStaticGain returns a literal zero
            // when the numerator vanishes faster, not a small computed remainder.
            if (g && *g == 0)
                text += translate("asserv::Correction", " : rejetée, son effet final sur la sortie est nul");
            else if (g)
                text += translate("asserv::Correction", " : effet final sur la sortie %1")
                            .arg(shownNumber(disturbance.size * *g, 3));
        }
        parts << text + QLatin1Char('.');
        // The step values are computed without the disturbance, so the marks may not match the
        // disturbed curve. This sentence tells the reader so.
        if (values_) parts << translate("asserv::Correction", "Repères de l'échelon seul.");
    }
    // For a ramp, a stable uncorrected loop gets no sentence, because its stored values describe a
    // step.
    if (!plainStable) {
        parts << translate("asserv::Correction", "Boucle non corrigée (tirets) instable.");
    } else if (!ramp && plainValues) {
        parts << translate("asserv::Correction", "Boucle non corrigée (tirets) : valeur finale %1%2.")
                     .arg(shownNumber(plainValues->finalValue, 3),
                          plainValues->tr5
                              ? translate("asserv::Correction", ", tr5% = %1").arg(seconds(*plainValues->tr5))
                              : QString());
    }
    showCharts(parts.join(QLatin1Char(' ')));
}

QByteArray ClosedLoopResponseView::csv() const
{
    QByteArray out =
        translate("asserv::Correction",
                  "t (s),consigne,sortie corrigée,erreur corrigée,sortie non corrigée,erreur non corrigée\n")
            .toUtf8();
    // While a message replaces the charts, the stored curves may belong to an earlier loop, so the
    // header goes out alone.
    if (!message().isEmpty()) return out;
    // The curves are written as computed, without the cut made for the display, so a diverging
    // output appears with its full values. The longer curve sets the number of rows.
    const std::size_t rows = std::max(corrected_.size(), plain_.size());
    const bool ramp = input_->currentIndex() == 1;
    for (std::size_t i = 0; i < rows; ++i) {
        // At least one curve has a point at this index, because rows is the longer of the two
        // sizes. The time comes from that one, and for a ramp the set point equals the time.
        const loop::ResponsePoint& any = i < corrected_.size() ? corrected_[i] : plain_[i];
        out += csvNumber(double(any.t)) + ',' + csvNumber(ramp ? double(any.t) : 1.0);
        for (const auto* curve : {&corrected_, &plain_}) {
            if (i < curve->size())
                out += ',' + csvNumber(double((*curve)[i].output)) + ',' + csvNumber(double((*curve)[i].error));
            else
                out += ",,";
        }
        out += '\n';
    }
    return out;
}

QString ClosedLoopResponseView::fileStem() const
{
    return order_ == StudyOrder::first ? translate("asserv::Correction", "reponse-boucle-fermee-premier-ordre")
                                       : translate("asserv::Correction", "reponse-boucle-fermee-second-ordre");
}

// ---------------------------------------------------------------- Precision

PrecisionView::PrecisionView(StudyOrder order, QWidget* parent)
    : LoopView(translate("asserv::Correction", "Précision de la boucle, %1").arg(orderSuffix(order)), parent),
      order_(order)
{
    // The page is built once, with its title, row names and rule fixed. refresh only rewrites the
    // class line and the second column of the table.
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto* title = new QLabel(
        translate("asserv::Correction", "Erreurs en régime permanent (e = consigne − sortie) pour une consigne unité"),
        page);
    title->setFont(scaledFont(title->font(), 1.2));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    column->addWidget(title);
    classLine_ = new QLabel(page);
    classLine_->setObjectName("precisionClass");
    classLine_->setWordWrap(true);
    classLine_->setFont(scaledFont(classLine_->font(), 1.1));
    column->addWidget(classLine_);

    // The rows stand for the step, the ramp and the parabola in this order. refresh uses the row
    // number as the input's degree, so the order must not change on its own.
    table_ = new QTableWidget(3, 2, page);
    table_->setObjectName("precisionTable");
    table_->setAccessibleName(translate("asserv::Correction", "Tableau des erreurs permanentes"));
    table_->setHorizontalHeaderLabels(
        {translate("asserv::Correction", "Entrée"), translate("asserv::Correction", "Erreur permanente")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setFont(scaledFont(table_->font(), 1.15));
    const QStringList inputs{translate("asserv::Correction", "Échelon unité : erreur statique"),
                             translate("asserv::Correction", "Rampe unité t : erreur de traînage"),
                             translate("asserv::Correction", "Parabole t²/2 : erreur en accélération")};
    for (int r = 0; r < 3; ++r) {
        table_->setItem(r, 0, new QTableWidgetItem(inputs[r]));
        // The items of the second column are created empty here, which lets refresh fetch and fill
        // them without testing for null. The table owns them.
        table_->setItem(r, 1, new QTableWidgetItem);
    }
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The table adjusts its size to its contents, so it needs no vertical scroll bar of its own.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    column->addWidget(table_);
    auto* rule =
        new QLabel(translate("asserv::Correction",
                             "Classe α : erreur nulle pour les entrées de degré inférieur à α, finie pour le degré α "
                             "(1/(1 + K) pour l'échelon en classe 0, 1/Kv pour la rampe en classe 1, 1/Ka pour la "
                             "parabole en classe 2), infinie au-delà."),
                   page);
    rule->setWordWrap(true);
    column->addWidget(rule);
    column->addStretch(1);
    chartsLayout()->addWidget(page, 1);
}

void PrecisionView::refresh(const loop::Loop& loop)
{
    try {
        // A copy is kept in the member because csv() reads it later, when the shared cache may
        // hold another loop.
        precision_ = precisionOf(loop);
    } catch (const loop::LoopError& e) {
        return showMessage(loopErrorText(e));
    } catch (const FloatError& e) {
        return showMessage(coreMessage(e.what()));
    }
    const loop::Precision& p = precision_;
    QStringList sources;
    // The list names where the integrations come from, while the class number comes from the
    // computed precision. A new corrector kind with an integrator has to be added to this test, or
    // the text would no longer explain the class.
    if (loop.process.integrator) sources << translate("asserv::Correction", "l'intégrateur 1/p du procédé");
    if (loop.corrector.kind == loop::CorrectorKind::pi || loop.corrector.kind == loop::CorrectorKind::pid)
        sources << translate("asserv::Correction", "l'intégrateur du correcteur");
    const QString integrators = sources.isEmpty() ? translate("asserv::Correction", "aucun intégrateur")
                                                  : sources.join(translate("asserv::Correction", " et "));
    QString constant;
    // The unit follows the class: each further power of p in the limit adds one s⁻¹, so Kv is in
    // s⁻¹ and Ka in s⁻².
    switch (p.loopClass) {
    case 0:
        constant = translate("asserv::Correction", "Gain statique de la boucle ouverte K = lim L(p) quand p → 0 : K = %1")
                       .arg(shownNumber(p.constant));
        break;
    case 1:
        constant = translate("asserv::Correction", "Constante de vitesse Kv = lim p·L(p) quand p → 0 : Kv = %1 s⁻¹")
                       .arg(shownNumber(p.constant));
        break;
    case 2:
        constant =
            translate("asserv::Correction", "Constante d'accélération Ka = lim p²·L(p) quand p → 0 : Ka = %1 s⁻²")
                .arg(shownNumber(p.constant));
        break;
    default:
        constant = translate("asserv::Correction", "Constante lim p^%1·L(p) quand p → 0 : %2")
                       .arg(p.loopClass)
                       .arg(shownNumber(p.constant));
        break;
    }
    // The two strings are passed in a single arg call, which replaces both places at once. A
    // percent sequence inside the first could otherwise be taken for the place of the second.
    classLine_->setText(translate("asserv::Correction", "Classe de la boucle ouverte L(p) = C(p)·G(p) : %1 (%2).\n%3.")
                            .arg(p.loopClass)
                            .arg(integrators, constant));
    // The array follows the order of the table's rows, so r is at once the row, the entry in this
    // array and the degree given to errorText.
    const loop::SteadyError* errors[] = {&p.step, &p.ramp, &p.parabola};
    QStringList cells;
    for (int r = 0; r < 3; ++r) {
        QTableWidgetItem* item = table_->item(r, 1);
        item->setText(errorText(*errors[r], r, p.loopClass));
        // The colour is set on each refresh, including the normal one; otherwise a cell would stay
        // red after the loop becomes stable again.
        item->setForeground(errors[r]->kind == loop::ErrorKind::undefined ? kMark : palette().color(QPalette::Text));
        cells << item->text();
    }
    QString values = translate("asserv::Correction", "Classe %1, %2 = %3.")
                         .arg(p.loopClass)
                         .arg(constantName(p.loopClass), shownNumber(p.constant));
    // For an unstable loop the three cells all say undefined, so one sentence replaces the list of
    // errors.
    if (p.unstable)
        values += translate("asserv::Correction", " Boucle fermée instable : les erreurs permanentes sont indéfinies.");
    else
        values +=
            translate(
                "asserv::Correction",
                " Échelon : erreur statique %1 ; rampe : erreur de traînage %2 ; parabole : erreur en accélération %3.")
                .arg(cells[0], cells[1], cells[2]);
    showCharts(values);
}

QByteArray PrecisionView::csv() const
{
    QByteArray out = translate("asserv::Correction", "entrée,classe,erreur,valeur\n").toUtf8();
    if (!message().isEmpty()) return out;
    const QString inputs[] = {translate("asserv::Correction", "echelon"), translate("asserv::Correction", "rampe"),
                              translate("asserv::Correction", "parabole")};
    const loop::SteadyError* errors[] = {&precision_.step, &precision_.ramp, &precision_.parabola};
    for (int r = 0; r < 3; ++r) {
        out += inputs[r].toUtf8() + ',' + QByteArray::number(precision_.loopClass) + ',';
        // The kind and the number go in separate columns. A finite ramp error of 0.5 in class 1
        // ends in "1,finie,0.5", an infinite one has "inf" as its value, and an undefined one
        // leaves the value blank.
        switch (errors[r]->kind) {
        case loop::ErrorKind::zero: out += translate("asserv::Correction", "nulle").toUtf8() + ",0"; break;
        case loop::ErrorKind::finite:
            out += translate("asserv::Correction", "finie").toUtf8() + ',' + csvNumber(double(errors[r]->value));
            break;
        case loop::ErrorKind::infinite: out += translate("asserv::Correction", "infinie").toUtf8() + ",inf"; break;
        case loop::ErrorKind::undefined: out += translate("asserv::Correction", "indéfinie").toUtf8() + ','; break;
        }
        out += '\n';
    }
    return out;
}

QString PrecisionView::fileStem() const
{
    return order_ == StudyOrder::first ? translate("asserv::Correction", "precision-premier-ordre")
                                       : translate("asserv::Correction", "precision-second-ordre");
}

// ---------------------------------------------------------------- Closed-loop poles

LoopPolesView::LoopPolesView(StudyOrder order, QWidget* parent)
    : LoopView(translate("asserv::Correction", "Pôles de la boucle fermée, %1").arg(orderSuffix(order)), parent),
      order_(order)
{
    chart_ = makeNumberChart();
    // The edges of the tinted zone belong to the chart, as those of the ±5 % band do, and the area
    // is added first so that the axes and poles are drawn over it.
    unstableUpper_ = new QLineSeries(chart_);
    unstableLower_ = new QLineSeries(chart_);
    unstable_ = new QAreaSeries(unstableUpper_, unstableLower_);
    unstable_->setPen(Qt::NoPen);
    unstable_->setBrush(kUnstableRegion);
    chart_->addSeries(unstable_);
    realAxis_ = addLine(chart_, kConstruction, 1);
    imaginaryAxis_ = addLine(chart_, kMark, 1.4);
    poles_ = addPoints(chart_, kCurve, 12);
    poles_->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    x_ = addValueAxis(chart_, Qt::AlignBottom, translate("asserv::Correction", "Partie réelle (rad/s)"));
    y_ = addValueAxis(chart_, Qt::AlignLeft, translate("asserv::Correction", "Partie imaginaire (rad/s)"));
    attachAll(chart_, x_, y_);
    // The verdict heads the chart in a line of its own, in the views' heading font.
    verdictLine_ = new QLabel(this);
    verdictLine_->setObjectName("polesVerdict");
    verdictLine_->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default. Filling it with white makes the
    // verdict look like part of the chart below.
    verdictLine_->setAutoFillBackground(true);
    QPalette white = verdictLine_->palette();
    white.setColor(QPalette::Window, Qt::white);
    verdictLine_->setPalette(white);
    QFont heading = scaledFont(verdictLine_->font(), 1.15);
    heading.setBold(true);
    verdictLine_->setFont(heading);
    verdictLine_->setContentsMargins(0, 6, 0, 0);
    // The label enters the layout before the chart, which places it above.
    chartsLayout()->addWidget(verdictLine_);
    poleNote_ = note(chart_, poles_, {}, {}, QPointF(8, -22));
    poleNote_->item->setBrush(kCurve.darker(130));
    addSquareChart(chart_);
}

void LoopPolesView::refresh(const loop::Loop& loop)
{
    try {
        loop::validate(loop);
        stability_ = stabilityOf(loop);
        // A pure delay turns the characteristic equation into one with infinitely many roots, so
        // closedLoopPoles is not called at all. The verdict then comes from the stability result,
        // with its encirclements, and is shown as a message in place of the chart.
        if (loop.process.delay > 0) {
            // The poles of an earlier loop without delay are removed, so neither the chart nor the
            // export can keep them.
            roots_.clear();
            poles_->clear();
            // Z = P + N counts the unstable closed-loop poles from the open loop's unstable poles
            // and the encirclements. With P = 0 and N = 2 there are two, and the loop is unstable.
            const QString verdict =
                stability_.stable
                    ? translate("asserv::Correction",
                                "Verdict du critère de Nyquist : boucle fermée stable (Z = P + N = %1 + %2 = 0).")
                          .arg(stability_.openLoopUnstable)
                          .arg(stability_.encirclements)
                    : translate(
                          "asserv::Correction",
                          "Verdict du critère de Nyquist : boucle fermée instable (Z = P + N = %1 + %2 = %3 pôles à "
                          "partie réelle positive).")
                          .arg(stability_.openLoopUnstable)
                          .arg(stability_.encirclements)
                          .arg(stability_.closedLoopUnstable);
            return showMessage(
                translate("asserv::Correction",
                          "Avec le retard pur e^(−Tp) (T = %1), la boucle fermée a une infinité de pôles : ils "
                          "ne sont pas tracés, et la stabilité se lit sur le lieu de Nyquist.")
                    .arg(seconds(loop.process.delay)) +
                QLatin1Char('\n') + verdict);
        }
        roots_ = loop::closedLoopPoles(loop);
    } catch (const loop::LoopError& e) {
        return showMessage(loopErrorText(e));
    } catch (const FloatError& e) {
        return showMessage(coreMessage(e.what()));
    }

    long double reach = 0, rightmost = -INFINITY;
    // Without any pole, reach stays 0 and rightmost −∞; the two maxima below still give a small
    // but valid window.
    for (const auto& z : roots_) {
        reach = std::max(reach, std::abs(z));
        rightmost = std::max(rightmost, z.real());
    }
    // For poles at −1 ± 2j the modulus is 2.236, so r is about 2.91 and the right edge 0.5 r,
    // about 1.45. For a single pole at +2, r and the right edge are both 2.6. The right edge is
    // always positive, so the imaginary axis and the tinted zone stay in view.
    const double r = std::max(1e-3, double(1.3L * reach));
    const double right = std::max(0.5 * r, double(1.3L * rightmost));
    // Both axes get the same length 2r before rounding, which suits the square chart: one unit has
    // about the same size both ways and the angle of a pole can be read. The right edge does not
    // exceed r, so the left one reaches at least −r.
    setNiceRange(x_, right - 2 * r, right, niceStep(2 * r));
    setNiceRange(y_, -r, r, niceStep(2 * r));
    realAxis_->replace({{right - 2 * r, 0}, {right, 0}});
    imaginaryAxis_->replace({{0, -r}, {0, r}});
    unstableUpper_->replace({{0, r}, {right, r}});
    unstableLower_->replace({{0, -r}, {right, -r}});

    QList<QPointF> points;
    QStringList listed;
    // The pointer refers to an element of roots_, which must therefore not change before the note
    // is written below.
    const std::complex<long double>* dominant = nullptr;
    int index = 1;
    for (const auto& z : roots_) {
        points.append(QPointF(double(z.real()), double(z.imag())));
        // The tolerance grows with the modulus: a pole of size 1e6 is taken as real below an
        // imaginary part of 1e-6. Rounding in the root finding would otherwise turn real poles
        // into false pairs.
        const long double tiny = 1e-12L * std::max(1.0L, std::abs(z));
        if (z.imag() < -tiny) continue; // said with its conjugate
        // The dominant pole is the one with the largest real part, the slowest to die out or the
        // fastest to grow. In a pair the upper pole is kept, because the lower one has been
        // skipped already.
        if (!dominant || z.real() > dominant->real()) dominant = &z;
        if (z.imag() > tiny) {
            listed << QStringLiteral("p%1,%2 = %3 ± %4 j")
                          .arg(index)
                          .arg(index + 1)
                          .arg(shownNumber(z.real()), shownNumber(z.imag()));
            // A pair takes two numbers, so that the numbering counts poles and not entries. Poles
            // at −1 ± 2j followed by −5 are listed as p1,2 and p3.
            index += 2;
        } else {
            listed << QStringLiteral("p%1 = %2").arg(index).arg(shownNumber(z.real()));
            index += 1;
        }
    }
    // All the poles are drawn, both members of each pair included; only the written list groups
    // them.
    poles_->replace(points);
    poleNote_->item->setVisible(dominant != nullptr);
    if (dominant) {
        // The same tolerance as in the loop decides between the pair form and a single real
        // number, so the note and the list agree.
        const long double tiny = 1e-12L * std::max(1.0L, std::abs(*dominant));
        poleNote_->item->setText(
            dominant->imag() > tiny
                ? QStringLiteral("%1 ± %2 j").arg(shownNumber(dominant->real(), 3), shownNumber(dominant->imag(), 3))
                : shownNumber(dominant->real(), 3));
        poleNote_->at = QPointF(double(dominant->real()), double(dominant->imag()));
    }

    verdictLine_->setText(stability_.stable ? translate("asserv::Correction", "Pôles de la boucle fermée : stable")
                                            : translate("asserv::Correction", "Pôles de la boucle fermée : instable"));
    // The label's own palette is taken as the starting point, which keeps the white background set
    // by the constructor; only the text colour follows the verdict.
    QPalette colours = verdictLine_->palette();
    colours.setColor(QPalette::WindowText, stability_.stable ? kDisturbance.darker(120) : kMark);
    verdictLine_->setPalette(colours);
    QString values = translate("asserv::Correction", "Pôles de la boucle fermée (rad/s) : %1.")
                         .arg(listed.join(listSeparator()));
    if (stability_.stable)
        values += translate("asserv::Correction",
                            " Boucle fermée stable : tous les pôles sont à partie réelle strictement négative.");
    else
        values += translate("asserv::Correction",
                            " Boucle fermée instable : %1 pôle(s) à partie réelle positive ou nulle (zone teintée).")
                      .arg(stability_.closedLoopUnstable);
    // Gain and phase margins read alone can contradict the poles, as in a conditionally stable
    // loop. The verdict above does not change; the added sentence explains the difference to
    // someone who compares it with the margins.
    if (stability_.marginsDisagree)
        values +=
            stability_.stable
                ? translate(
                      "asserv::Correction",
                      " Les marges, lues seules, diraient le contraire : la boucle est conditionnellement stable.")
                : translate("asserv::Correction",
                            " Les marges, lues seules, la diraient stable : le verdict vient des pôles.");
    showCharts(values);
}

QByteArray LoopPolesView::csv() const
{
    QByteArray out = translate("asserv::Correction", "partie réelle (rad/s),partie imaginaire (rad/s)\n").toUtf8();
    // refresh can leave by a message while roots_ still holds the poles of an earlier loop, so
    // they are not written in that case.
    if (!message().isEmpty()) return out;
    for (const auto& z : roots_) out += csvNumber(double(z.real())) + ',' + csvNumber(double(z.imag())) + '\n';
    return out;
}

QString LoopPolesView::fileStem() const
{
    return order_ == StudyOrder::first ? translate("asserv::Correction", "poles-boucle-fermee-premier-ordre")
                                       : translate("asserv::Correction", "poles-boucle-fermee-second-ordre");
}

} // namespace asserv
