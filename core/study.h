// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The study parameters, the slider handlers that set them, and the two
// response runs. The window owns one Study and forwards its events here.
#include "core/studywindow.h"
#include "core/units.h"

#include <string>

namespace asserv {

class Study {
public:
    Study(StudyWindow& window, std::string decimalSeparator);

    // The study parameters, in extended precision: gain g, reciprocal time
    // constant t and setpoint j of the first order; gain g2, reciprocal
    // time constant t2 (the natural pulsation), setpoint j2 and damping z2
    // of the second order.
    long double g = 0, t = 0, j = 0;
    long double g2 = 0, t2 = 0, j2 = 0, z2 = 0;

    // Start-up state, applied once the window's sliders stand at their
    // start-up positions: the parameters agree with what the sliders show
    // (t and t2 from tau and tau2, z2 from coefamor); no read-out is written.
    void applyStartupState();
    // The final-value read-outs written at start-up: 0 with its unit
    // (kAngleUnit, kSpeedUnit).
    void writeStartupReadouts();

    // Slider handlers: read-out first, then the parameter.
    void gainChange();
    void tauChange();
    void gain2Change();
    void tau2Change();
    void coefamorChange();
    // Stops the propeller and the fish and sets their periods from the
    // setpoint speed, then shows the speed.
    void vitesseangulaireChange();
    void vitesseangulaire2Change();

    // Start buttons and the runs they start. A run returns when it has
    // ended; an error leaves it (and is raised to the caller) with its
    // button shown again.
    void tracerClick();
    void tracer2Click();
    void tracagecourbe();
    void tracagecourbe2();

    std::string readout(long double x) const;

    // What follows a final read-out's value (units.h).
    static constexpr std::string_view kSpeedUnit = kFinalSpeedSuffix;
    static constexpr std::string_view kAngleUnit = kFinalAngleSuffix;

private:
    struct RunSteps;
    // The paced response run shared by both studies; returns the value
    // reached at the run's end (run::kDuration).
    long double responseRun(const RunSteps& steps);
    long double sliderValue(SliderId id) const;
    // Shows a slider's value in its read-out, then returns it.
    long double shownSliderValue(SliderId slider, ReadoutId readoutId);

    StudyWindow& window_;
    std::string separator_;
};

} // namespace asserv
