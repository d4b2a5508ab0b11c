// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/guidedtuning.h"

#include "ui/correction/timeviews.h"
#include "ui/language.h"
#include "ui/plotkit/numbers.h"
#include "ui/plotkit/plotview.h"

#include "core/floaterror.h"
#include "core/loop/frequency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace asserv {

namespace {

// An angle with one decimal, as the routine's result is read: "45,0°".
QString degreesOneDecimal(long double deg)
{
    // Fixed notation keeps the decimal even for a whole angle. The hyphen is replaced by the
    // typographic minus U+2212, so a negative margin such as −3.2 reads with the same sign as the
    // "−180°" of the surrounding sentences.
    QString text = shownLocale().toString(double(deg), 'f', 1);
    text.replace(QLatin1Char('-'), QChar(0x2212));
    return text + QStringLiteral("°");
}

QString degrees(long double deg)
{
    return shownNumber(deg, 4) + QStringLiteral("°");
}

QString omega(long double w)
{
    return shownNumber(w, 4) + QStringLiteral(" rad/s");
}

// |G| as a number and in decibels.
QString gainText(long double db)
{
    // Inverse of 20·log10|G|: 20 dB gives 10, −6 dB gives about 0.501. The gain is received in
    // decibels alone, so both forms shown come from the same value and cannot disagree.
    return QStringLiteral("%1 (%2 dB)").arg(shownNumber(std::pow(10.0L, db / 20), 4), shownNumber(db, 3));
}

bool nearlyEqual(long double a, long double b)
{
    // The tolerance is relative, 0.1 % of the larger magnitude: 2.000 and 2.001 count as equal
    // (0.001 against 0.002), 2.00 and 2.01 do not. The <= lets two zeros compare equal, while zero
    // never equals a nonzero value, however small.
    return std::fabs(a - b) <= 1e-3L * std::max(std::fabs(a), std::fabs(b));
}

// Whether the loop's corrector is the one the routine proposes (to the
// precision the window's controls keep).
bool sameCorrector(const loop::Corrector& a, const loop::Corrector& b)
{
    // The kinds must match before the switch, which looks at a.kind alone. Only the parameters
    // that the kind uses are compared, so a leftover Ti in a P corrector does not make it
    // different.
    if (a.kind != b.kind || !nearlyEqual(a.kp, b.kp)) return false;
    switch (a.kind) {
    case loop::CorrectorKind::p: return true;
    case loop::CorrectorKind::pi: return nearlyEqual(a.ti, b.ti);
    case loop::CorrectorKind::lead: return nearlyEqual(a.leadRatio, b.leadRatio) && nearlyEqual(a.leadTau, b.leadTau);
    case loop::CorrectorKind::pid:
        return nearlyEqual(a.ti, b.ti) && nearlyEqual(a.td, b.td) && nearlyEqual(a.filter, b.filter);
    }
    // Reached only by a kind outside the enumerators; it counts as a different corrector.
    return false;
}

QString item(const QString& text)
{
    // The text goes in as HTML, unescaped, because the steps carry their own <b> tags. A caller
    // inserting outside text must escape it first.
    return QStringLiteral("<li style=\"margin-bottom: 6px\">") + text + QStringLiteral("</li>");
}

QString seconds(long double t)
{
    return shownNumber(t, 3) + QStringLiteral(" s");
}

// The corrected loop judged as the course does: acceptable with its
// numbers, or each concern with its numbers and what it means.
QString verdictText(const loop::GuidedTuning& t, const loop::Process& process)
{
    using C = loop::GuidedTuning::Concern;
    // An absent value reads differently according to what it is: no gain margin is "∞", no
    // overshoot is "aucun dépassement", and no response time or phase crossover is "non calculé".
    const QString unknown = translate("asserv::Correction", "non calculé");
    const QString gainMargin = t.gainMarginDb ? shownNumber(*t.gainMarginDb, 3) + QStringLiteral(" dB")
                                              : QStringLiteral("∞");
    const QString overshoot = t.overshootPercent ? shownNumber(*t.overshootPercent, 3) + QStringLiteral(" %")
                                                 : translate("asserv::Correction", "aucun dépassement");
    const QString responseTime = t.responseTime ? seconds(*t.responseTime) : unknown;
    if (t.acceptable())
        return translate("asserv::Correction", "Boucle acceptable : marge de gain %1 (au moins %2 dB), D1 = %3, "
                                               "tr5% = %4.")
            .arg(gainMargin, shownNumber(loop::kMinGainMarginDb), overshoot, responseTime);
    // From here on the loop is not acceptable. The concerns are listed in the order t.concerns
    // holds them, and several can appear together.
    QStringList why;
    for (const C c : t.concerns) {
        switch (c) {
        case C::unstable: why << translate("asserv::Correction", "la boucle fermée est instable."); break;
        case C::gainMarginTooSmall:
            why << translate("asserv::Correction",
                             "marge de gain %1 en ω−180° = %2, moins que les %3 dB demandés au minimum (10 à 12 dB "
                             "dans la plupart des cours) : une faible hausse du gain rendrait la boucle instable.")
                       .arg(gainMargin, t.phaseCrossover ? omega(*t.phaseCrossover) : unknown,
                            shownNumber(loop::kMinGainMarginDb));
            break;
        case C::overshootTooLarge:
            why << translate("asserv::Correction", "dépassement D1 = %1, plus de %2 % : la réponse oscille trop.")
                       .arg(overshoot, shownNumber(loop::kMaxOvershootPercent));
            break;
        case C::slowSettling:
            // The limit is counted in periods of the crossover pulsation, so it scales with the
            // speed of the loop: with ωc = 2 rad/s one period is 2π/2 ≈ 3.14 s. Both the measured
            // time and the period are shown in seconds for comparison.
            why << translate("asserv::Correction", "tr5% = %1, plus de %2 périodes 2π/ωc = %3 : les oscillations "
                                                   "s'amortissent lentement.")
                       .arg(responseTime, shownNumber(loop::kMaxSettlingPeriods),
                            seconds(2 * std::numbers::pi_v<long double> / t.omegaC));
            break;
        case C::delayLimitsLead:
            // The one concern that needs the process, for its delay T; the rest comes from t. A
            // delay lags the phase by ωc·T radians: T = 0.5 s at ωc = 2 rad/s gives 1 rad, about
            // 57.3°.
            why << translate("asserv::Correction",
                             "le retard T = %1 retarde la phase de ωc·T = %2 en ωc = %3, et ce retard croît avec ω "
                             "alors que l'avance de phase, maximale en ωc, décroît au-delà : la phase atteint −180° "
                             "dès ω−180° = %4, où le gain est encore proche de 0 dB. À cette pulsation, l'avance ne "
                             "peut pas donner assez de phase avec ce retard : choisissez une pulsation ωc plus petite, "
                             "ou un correcteur P ou PI, quitte à viser une marge plus grande.")
                       .arg(seconds(process.delay), degrees(t.delayLagDeg), omega(t.omegaC),
                            t.phaseCrossover ? omega(*t.phaseCrossover) : unknown);
            break;
        case C::responseUnknown:
            why << translate("asserv::Correction",
                             "la réponse indicielle n'a pas pu être calculée : D1 et tr5% ne sont pas connus.");
            break;
        }
    }
    // The first bullet is written here and join() adds the others, one reason per line. The string
    // is plain text with line breaks, not HTML, unlike the steps.
    return translate("asserv::Correction", "Boucle non acceptable : la marge de phase visée ne suffit pas.") +
           QLatin1Char('\n') + QStringLiteral("• ") + why.join(QStringLiteral("\n• "));
}

} // namespace

// Builds the controls and the result labels, then connects them and runs recompute() once. Until
// refresh() supplies a loop, the panel shows only that it is waiting for the process. The widgets
// are children of the panel, which deletes them with itself.
GuidedTuningPanel::GuidedTuningPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("guidedTuning");
    setAccessibleName(translate("asserv::Correction", "Réglage guidé"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    auto* title = new QLabel(
        translate("asserv::Correction", "Réglage guidé : la méthode du cours pour une marge de phase visée"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    auto* targetLabel = new QLabel(translate("asserv::Correction", "&Marge de phase visée Mφ :"), this);
    target_ = new QDoubleSpinBox(this);
    target_->setObjectName("tuningTarget");
    target_->setLocale(shownLocale());
    // The range stays well inside the 0° to 180° that the badTarget message names, so a value
    // typed here is a meaningful phase margin.
    target_->setRange(5, 90);
    target_->setDecimals(1);
    target_->setSingleStep(1);
    target_->setValue(45);
    target_->setSuffix(QStringLiteral(" °"));
    target_->setAccessibleName(translate("asserv::Correction", "Marge de phase visée"));
    target_->setAccessibleDescription(translate("asserv::Correction", "En degrés, de 5 à 90"));
    targetLabel->setBuddy(target_);
    auto* kindLabel = new QLabel(translate("asserv::Correction", "C&orrecteur :"), this);
    kind_ = new QComboBox(this);
    kind_->setObjectName("tuningCorrector");
    // The order of the entries is a contract with chosenKind(), which maps the index to a kind: 0
    // is P, 1 is PI, 2 is lead. Inserting or moving an entry means changing both.
    kind_->addItem(translate("asserv::Correction", "Correcteur P"));
    kind_->addItem(translate("asserv::Correction", "Correcteur PI"));
    kind_->addItem(translate("asserv::Correction", "Correcteur à avance de phase"));
    kind_->setAccessibleName(translate("asserv::Correction", "Correcteur du réglage guidé"));
    kindLabel->setBuddy(kind_);
    choose_ = new QCheckBox(translate("asserv::Correction", "&Choisir ωc :"), this);
    choose_->setObjectName("tuningChooseOmegaC");
    choose_->setAccessibleName(translate("asserv::Correction", "Choisir la pulsation de coupure ωc"));
    choose_->setAccessibleDescription(
        translate("asserv::Correction", "Sinon, le double de la pulsation de coupure du réglage P"));
    omegaC_ = new QDoubleSpinBox(this);
    omegaC_->setObjectName("tuningOmegaC");
    omegaC_->setLocale(shownLocale());
    // The lower bound is the smallest nonzero value that four decimals can hold, so the box cannot
    // show or return a zero pulsation. The accessible description below repeats both bounds and
    // must follow them.
    omegaC_->setRange(0.0001, 10000);
    omegaC_->setDecimals(4);
    omegaC_->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    omegaC_->setSuffix(QStringLiteral(" rad/s"));
    omegaC_->setValue(1);
    // Matches the unticked box beside it; recompute() keeps the two in step afterwards.
    omegaC_->setEnabled(false);
    omegaC_->setAccessibleName(translate("asserv::Correction", "Pulsation de coupure ωc choisie"));
    omegaC_->setAccessibleDescription(translate("asserv::Correction", "En rad/s, de %1 à %2").arg(shownNumber(0.0001L), shownNumber(10000.0L, 5)));
    grid->addWidget(targetLabel, 0, 0);
    grid->addWidget(target_, 0, 1);
    grid->addWidget(kindLabel, 0, 2);
    grid->addWidget(kind_, 0, 3);
    grid->addWidget(choose_, 1, 2);
    grid->addWidget(omegaC_, 1, 3);
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);

    steps_ = new QLabel(this);
    steps_->setObjectName("tuningSteps");
    // The format is forced to HTML, so any plain message put in this label has to be escaped, as
    // recompute() does for errors and failures.
    steps_->setTextFormat(Qt::RichText);
    steps_->setWordWrap(true);
    steps_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    steps_->setFont(scaledFont(steps_->font(), 1.1));
    steps_->setContentsMargins(0, 8, 0, 4);
    steps_->setAccessibleName(translate("asserv::Correction", "Étapes du réglage guidé"));
    column->addWidget(steps_);
    corrector_ = new QLabel(this);
    corrector_->setObjectName("tuningCorrectorFormula");
    corrector_->setWordWrap(true);
    corrector_->setFont(scaledFont(bold, 1.1));
    column->addWidget(corrector_);

    auto* row = new QHBoxLayout;
    apply_ = new QPushButton(translate("asserv::Correction", "&Appliquer"), this);
    apply_->setObjectName("tuningApply");
    apply_->setAccessibleName(translate("asserv::Correction", "Appliquer le correcteur du réglage guidé"));
    result_ = new QLabel(this);
    result_->setObjectName("tuningResult");
    result_->setWordWrap(true);
    row->addWidget(apply_);
    row->addWidget(result_, 1);
    column->addLayout(row);
    verdict_ = new QLabel(this);
    verdict_->setObjectName("tuningVerdict");
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(verdict_);
    column->addStretch(1);

    // The connections come after the initial values and after every label exists. Adding the first
    // combo entry or setting a value emits a change signal, and recompute() writes to labels and a
    // button that would not have been created yet.
    connect(target_, &QDoubleSpinBox::valueChanged, this, &GuidedTuningPanel::recompute);
    connect(kind_, &QComboBox::currentIndexChanged, this, &GuidedTuningPanel::recompute);
    connect(choose_, &QCheckBox::toggled, this, &GuidedTuningPanel::recompute);
    // The pulsation counts only while "Choisir ωc" is ticked. Otherwise the box merely displays
    // the default, and a change to it must not restart the calculation.
    connect(omegaC_, &QDoubleSpinBox::valueChanged, this, [this] {
        if (choose_->isChecked()) recompute();
    });
    // Applying only emits the proposed corrector; loop_ is left as it was. The panel says
    // "Appliqué" once refresh() brings back a loop whose corrector matches the proposal. The test
    // on tuning_ covers the states where recompute() left no proposal or an infeasible one.
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (tuning_ && tuning_->feasible) emit applyRequested(tuning_->corrector);
    });
    recompute();
}

loop::CorrectorKind GuidedTuningPanel::chosenKind() const
{
    // The default case takes index 0 and also −1, which Qt returns when nothing is selected, so
    // the result is always one of the three guided kinds.
    switch (kind_->currentIndex()) {
    case 1: return loop::CorrectorKind::pi;
    case 2: return loop::CorrectorKind::lead;
    default: return loop::CorrectorKind::p;
    }
}

void GuidedTuningPanel::refresh(const loop::Loop& loop)
{
    // The loop is kept so that a later change of target, kind or pulsation can be recomputed
    // without the caller passing it again.
    loop_ = loop;
    recompute();
}

// Reads the controls and loop_, asks guidedTuning() for a proposal and rewrites the labels from
// it. It stops early in three cases: no loop yet, an error raised by the calculation, or a
// proposal that is not feasible. In the first two the steps label carries the reason and tuning_
// stays empty; in the third tuning_ holds the failure.
void GuidedTuningPanel::recompute()
{
    const loop::CorrectorKind kind = chosenKind();
    const bool lead = kind == loop::CorrectorKind::lead;
    // Only the lead corrector has a crossover to choose; for P and PI the pulsation follows from
    // the target margin.
    choose_->setVisible(lead);
    omegaC_->setVisible(lead);
    omegaC_->setEnabled(choose_->isChecked());
    // The old proposal is dropped and the button disabled before any early return. Without this, a
    // failed calculation would leave the previous corrector ready to be applied to a different
    // loop or target.
    tuning_.reset();
    apply_->setEnabled(false);
    corrector_->clear();
    result_->clear();
    verdict_->clear();
    verdict_->setAccessibleName(QString());
    if (!loop_) {
        steps_->setText(translate("asserv::Correction", "En attente du procédé."));
        steps_->setAccessibleDescription(steps_->text());
        return;
    }
    const long double target = target_->value();
    std::optional<long double> chosen;
    // Left empty, the pulsation is for guidedTuning() to determine. The tick is ignored for P and
    // PI, since the hidden box may still be ticked from an earlier lead.
    if (lead && choose_->isChecked()) chosen = omegaC_->value();
    try {
        // Validation runs inside the same try, so an invalid process ends in the message below and
        // guidedTuning() is not called on it.
        loop::validate(loop_->process);
        tuning_ = loop::guidedTuning(loop_->process, kind, target, chosen);
    } catch (const loop::LoopError& e) {
        // The visible label interprets HTML, so the message is escaped; the accessible description
        // is given the raw text, where entities would be read out literally.
        steps_->setText(loopErrorText(e).toHtmlEscaped());
        steps_->setAccessibleDescription(loopErrorText(e));
        return;
    } catch (const FloatError& e) {
        steps_->setText(coreMessage(e.what()).toHtmlEscaped());
        steps_->setAccessibleDescription(coreMessage(e.what()));
        return;
    }
    // This reference points into tuning_, which recompute() resets on entry. Nothing below may
    // trigger a nested recompute(), or t would dangle.
    const loop::GuidedTuning& t = *tuning_;
    // The default pulsation of the lead is shown, ready to be changed.
    if (lead && !chosen && t.omegaC > 0) {
        // Signals are blocked so that displaying the default does not count as an edit. setValue()
        // rounds to four decimals and clamps to the box's range: 1.23456 shows as 1.2346, and
        // ticking the box then starts from that rounded value, not from t.omegaC.
        const QSignalBlocker quiet(omegaC_);
        omegaC_->setValue(double(t.omegaC));
    }

    using F = loop::GuidedTuning::Failure;
    const QString m = degrees(target);
    QStringList steps;
    const QString phaseAt = translate("asserv::Correction", "arg G(jωc) = %1").arg(degrees(t.processPhaseDeg));
    const QString gainAt = translate("asserv::Correction", "|G(jωc)| = %1").arg(gainText(t.processGainDb));
    QString failure;
    // Turns the reason for a failure into a sentence, which stays empty for F::none. The text is
    // plain and is escaped later, so no tags belong in these messages.
    switch (t.failure) {
    case F::none: break;
    case F::badTarget:
        failure = translate("asserv::Correction", "La marge visée doit être comprise entre 0° et 180°.");
        break;
    case F::badOmegaC:
        failure = translate("asserv::Correction", "La pulsation ωc choisie doit être un nombre strictement positif.");
        break;
    case F::negativeGain:
        failure = translate("asserv::Correction", "Le gain K du procédé est négatif : la méthode suppose K > 0. Le "
                                                  "réglage guidé ne s'applique pas.");
        break;
    case F::phaseNeverReached:
        // The PI has to allow for its own lag, so it looks for a higher phase than P does. For Mφ
        // = 45° the P setting seeks −180 + 45 = −135°, while the PI, with a lag of about 5.71°,
        // seeks about −129.3°.
        failure = kind == loop::CorrectorKind::pi
                      ? translate("asserv::Correction",
                                  "La phase du procédé ne descend jamais jusqu'à −180° + Mφ + %1 = %2 : tout Kp "
                                  "laisse plus de marge que la marge visée, le réglage guidé ne s'applique pas. "
                                  "Ajoutez l'intégrateur ou un retard au procédé, ou visez une marge plus grande.")
                            .arg(degrees(t.piLagDeg), degrees(-180 + target + t.piLagDeg))
                      : translate("asserv::Correction",
                                  "La phase du procédé ne descend jamais jusqu'à −180° + Mφ = %1 : tout Kp laisse "
                                  "plus de marge que la marge visée, le réglage guidé ne s'applique pas. Ajoutez "
                                  "l'intégrateur ou un retard au procédé, ou visez une marge plus grande.")
                            .arg(degrees(-180 + target));
        break;
    case F::omegaCRequired:
        failure = translate("asserv::Correction", "Le réglage P n'a pas de pulsation de coupure dont partir : cochez "
                                                  "« Choisir ωc » et donnez la pulsation de coupure voulue.");
        break;
    case F::noLeadNeeded:
        // The margin already present is 180° plus the process phase: a phase of −120° at ωc leaves
        // 60°, more than a target of 45°, so there would be no positive lead to compute.
        failure = translate("asserv::Correction", "En ωc = %1, %2 : la marge y est déjà de %3, au moins Mφ = %4. "
                                                  "Aucune avance de phase n'est nécessaire : prenez un correcteur P ou "
                                                  "une pulsation ωc plus grande.")
                      .arg(omega(t.omegaC), phaseAt, degrees(180 + t.processPhaseDeg), m);
        break;
    case F::tooMuchPhase:
        // The ratio a = (1 + sin φm)/(1 − sin φm) grows steeply near 90°: at φm = 70° it is
        // already 1.9397/0.0603, about 32.2. This is why one lead stage is given a phase limit.
        failure = translate("asserv::Correction", "En ωc = %1, %2 : il manque φm = %3, plus de %4, trop pour une seule "
                                                  "avance de phase (a dépasserait 32). Choisissez une pulsation ωc "
                                                  "plus petite ou une marge visée plus faible.")
                      .arg(omega(t.omegaC), phaseAt, degrees(t.missingPhaseDeg), degrees(loop::kMaxLeadPhaseDeg));
        break;
    case F::notGuided: failure = translate("asserv::Correction", "Le PID ne fait pas partie du réglage guidé."); break;
    }

    if (t.feasible) {
        switch (kind) {
        case loop::CorrectorKind::p:
            // The gain does not alter the phase, so ωc is fixed by the phase alone and Kp then
            // brings the loop to 0 dB there. For Mφ = 45°, ωc is where the process is at −135°; if
            // its gain there is 6 dB, |G| ≈ 1.995 and Kp ≈ 0.501.
            steps << item(translate("asserv::Correction", "Pulsation où la phase du procédé vaut −180° + Mφ = %1 : "
                                                          "<b>ωc = %2</b>.")
                              .arg(degrees(-180 + target), omega(t.omegaC)))
                  << item(translate("asserv::Correction", "Gain du procédé en ωc : %1.").arg(gainAt))
                  << item(translate("asserv::Correction", "<b>Kp = 1/|G(jωc)| = %1</b> : le gain de la boucle vaut "
                                                          "0 dB en ωc, où la phase laisse la marge Mφ = %2.")
                              .arg(shownNumber(t.kp, 4), m));
            corrector_->setText(QStringLiteral("C(p) = Kp = %1").arg(shownNumber(t.kp, 4)));
            break;
        case loop::CorrectorKind::pi:
            // With Ti = 10/ωc the PI's factor at ωc is 1 + 1/(10j), of phase −arctan(1/10) ≈
            // −5.71° and modulus √1.01 ≈ 1.005, whatever ωc is. So the lag is known before ωc is
            // found. For ωc = 2 rad/s and |G| = 0.5, Ti = 5 s and Kp = 1/(0.5 × 1.005) ≈ 1.99.
            steps << item(translate("asserv::Correction",
                                    "Avec Ti = 10/ωc, le PI retarde la phase de arctan(1/10) = %1 "
                                    "en ωc.")
                              .arg(degrees(t.piLagDeg)))
                  << item(translate("asserv::Correction", "Pulsation où arg G(jωc) = −180° + Mφ + %1 = %2 : "
                                                          "<b>ωc = %3</b>.")
                              .arg(degrees(t.piLagDeg), degrees(-180 + target + t.piLagDeg), omega(t.omegaC)))
                  << item(translate("asserv::Correction", "<b>Ti = 10/ωc = %1 s</b>.").arg(shownNumber(t.ti, 4)))
                  << item(translate("asserv::Correction", "Gain du procédé en ωc : %1 ; <b>Kp = 1/(|G(jωc)|·√(1 + "
                                                          "1/100)) = %2</b> : le gain de la boucle vaut 0 dB en ωc.")
                              .arg(gainAt, shownNumber(t.kp, 4)));
            corrector_->setText(QStringLiteral("C(p) = Kp (1 + 1/(Ti p)) = %1 (1 + 1/(%2 p))")
                                    .arg(shownNumber(t.kp, 4), shownNumber(t.ti, 4)));
            break;
        case loop::CorrectorKind::lead:
            // Here ωc comes first and the phase is made up to suit. With ωc = 2 rad/s, a process
            // phase of −165° and Mφ = 45°, the present margin is 15° and φm = 30°; then a =
            // 1.5/0.5 = 3, τ = 1/(2·√3) ≈ 0.289 s, and for |G| = 0.25, Kp = 1/(0.25·√3) ≈ 2.31. A
            // negative present margin is put in parentheses, so that a phase of −190° reads 45° −
            // (−10°).
            steps << item((chosen ? translate("asserv::Correction", "Pulsation de coupure choisie : <b>ωc = %1</b>.")
                                  : translate("asserv::Correction", "Pulsation de coupure visée, le double de celle "
                                                                    "du réglage P : <b>ωc = %1</b>."))
                              .arg(omega(t.omegaC)))
                  << item(translate("asserv::Correction", "Procédé en ωc : %1 ; %2.").arg(phaseAt, gainAt))
                  << item(translate("asserv::Correction", "Phase manquante : φm = Mφ − (180° + arg G(jωc)) = %1 − %2 = "
                                                          "<b>%3</b>.")
                              .arg(m,
                                   180 + t.processPhaseDeg < 0
                                       ? QStringLiteral("(%1)").arg(degrees(180 + t.processPhaseDeg))
                                       : degrees(180 + t.processPhaseDeg),
                                   degrees(t.missingPhaseDeg)))
                  << item(translate("asserv::Correction", "φmax = arcsin((a − 1)/(a + 1)) = φm donne a = (1 + sin "
                                                          "φm)/(1 − sin φm) : <b>a = %1</b>.")
                              .arg(shownNumber(t.leadRatio, 4)))
                  << item(
                         translate("asserv::Correction", "L'avance maximale tombe en ωc : <b>τ = 1/(ωc·√a) = %1 s</b>.")
                             .arg(shownNumber(t.leadTau, 4)))
                  << item(translate("asserv::Correction", "Le correcteur y a le gain Kp·√a : <b>Kp = 1/(|G(jωc)|·√a) = "
                                                          "%1</b>, et ωc devient la pulsation de coupure.")
                              .arg(shownNumber(t.kp, 4)));
            // The place marker %3 appears twice on purpose: the same τ stands in the numerator,
            // multiplied by a, and in the denominator.
            corrector_->setText(QStringLiteral("C(p) = Kp (1 + a τ p)/(1 + τ p) = %1 (1 + %2 × %3 p)/(1 + %3 p)")
                                    .arg(shownNumber(t.kp, 4), shownNumber(t.leadRatio, 4), shownNumber(t.leadTau, 4)));
            break;
        // chosenKind() does not return pid; the case only completes the switch.
        case loop::CorrectorKind::pid: break;
        }
    }
    // The steps go in as they are because they contain tags, whereas a failure is plain text and
    // is escaped. The numbering comes from the <ol>, so steps can be added or removed without
    // renumbering.
    const QString html = t.feasible ? QStringLiteral("<ol>") + steps.join(QString()) + QStringLiteral("</ol>")
                                    : QStringLiteral("<p>") + failure.toHtmlEscaped() + QStringLiteral("</p>");
    steps_->setText(html);
    // A text document strips the tags for the accessible description, and simplified() turns the
    // breaks between steps into single spaces.
    QTextDocument plain;
    plain.setHtml(html);
    steps_->setAccessibleDescription(plain.toPlainText().simplified());
    apply_->setEnabled(t.feasible);
    // result_ and verdict_ keep the empty text set at the start, since there is no corrector to
    // judge.
    if (!t.feasible) {
        corrector_->setText(translate("asserv::Correction", "Pas de correcteur proposé."));
        return;
    }

    // The margin the loop reaches, beside the target.
    const QString aimed = translate("asserv::Correction", "(visée %1)").arg(degrees(target));
    // When the loop already carries the proposed corrector, the margin is measured on the loop
    // itself, with the values its controls kept. Otherwise it is the margin guidedTuning()
    // computed for the proposal. The tolerance in sameCorrector() matters here: an exact
    // comparison would fail after the controls round the values.
    if (sameCorrector(loop_->corrector, t.corrector)) {
        // "∞" stays when the loop has no phase margin. If the margins cannot be computed, the
        // catch blocks write "?", and the steps and the verdict are still shown.
        QString reached = QStringLiteral("∞");
        try {
            const loop::Margins margins = loop::margins(*loop_);
            if (margins.phaseMarginDeg) reached = degreesOneDecimal(*margins.phaseMarginDeg);
        } catch (const loop::LoopError&) {
            reached = QStringLiteral("?");
        } catch (const FloatError&) {
            reached = QStringLiteral("?");
        }
        result_->setText(translate("asserv::Correction", "Appliqué : marge obtenue : %1 %2").arg(reached, aimed));
    } else {
        result_->setText(translate("asserv::Correction", "Avec ce correcteur, marge obtenue : %1 %2")
                             .arg(degreesOneDecimal(t.achievedMarginDeg), aimed));
    }
    result_->setAccessibleName(result_->text());
    // The verdict concerns the proposal in t, whether or not it has been applied, and not the
    // loop's current corrector.
    verdict_->setText(verdictText(t, loop_->process));
    verdict_->setAccessibleName(verdict_->text());
}

} // namespace asserv
