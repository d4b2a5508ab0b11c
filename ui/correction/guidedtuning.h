// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guided tuning of the correction window ("Réglage guidé"): the course's
// routine for a target phase margin and a corrector (P, PI, phase lead),
// shown step by step with its formulas and numbers for the window's
// process, the cases where it cannot be followed said plainly, and
// "Appliquer", which hands the corrector to the window. Once the window has
// applied it, the panel shows the margin the loop reaches beside the target,
// and under it the loop judged as the course does (gain margin, D1, tr5%):
// acceptable, or why the target phase margin alone does not make a usable
// loop.
#include "core/loop/tuning.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace asserv {

class GuidedTuningPanel : public QWidget {
    Q_OBJECT
public:
    explicit GuidedTuningPanel(QWidget* parent = nullptr);

    // Tunes the loop's process (its integrator and delay included) and
    // compares the loop's own corrector with the proposed one.
    void refresh(const loop::Loop& loop);

    QDoubleSpinBox* targetMargin() const { return target_; }
    QComboBox* correctorChoice() const { return kind_; }
    QCheckBox* chooseOmegaC() const { return choose_; }
    QDoubleSpinBox* omegaC() const { return omegaC_; }
    QPushButton* applyButton() const { return apply_; }
    // The routine's steps (rich text), and the margin line under them.
    QLabel* steps() const { return steps_; }
    QLabel* result() const { return result_; }
    // The corrected loop judged: acceptable or not, and why.
    QLabel* verdict() const { return verdict_; }
    // The last tuning computed (empty before the first refresh, or when the
    // process itself cannot be computed).
    const std::optional<loop::GuidedTuning>& tuning() const { return tuning_; }

signals:
    // "Appliquer": the corrector the routine gives.
    void applyRequested(const asserv::loop::Corrector& corrector);

private:
    void recompute();
    loop::CorrectorKind chosenKind() const;

    QDoubleSpinBox* target_;
    QComboBox* kind_;
    QCheckBox* choose_;
    QDoubleSpinBox* omegaC_;
    QLabel *steps_, *corrector_, *result_, *verdict_;
    QPushButton* apply_;
    std::optional<loop::Loop> loop_;
    std::optional<loop::GuidedTuning> tuning_;
};

} // namespace asserv
