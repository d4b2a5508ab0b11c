// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/study.h"

#include "core/floaterror.h"
#include "core/models.h"
#include "core/readout.h"
#include "core/runtiming.h"

#include <functional>
#include <utility>

namespace asserv {

namespace {

// Shows a run's start button again when the run leaves by an error, so the
// study stays usable; the error itself goes on to the error report.
class ButtonRestorer {
public:
    ButtonRestorer(StudyWindow& w, ButtonId b) : window_(w), button_(b) {}
    ~ButtonRestorer()
    {
        if (armed_) window_.setButtonVisible(button_, true);
    }
    void disarm() { armed_ = false; }
    // A copy would stay armed after the original is disarmed and would show the button a second
    // time.
    ButtonRestorer(const ButtonRestorer&) = delete;
    ButtonRestorer& operator=(const ButtonRestorer&) = delete;

private:
    StudyWindow& window_;
    ButtonId button_;
    bool armed_ = true;
};

} // namespace

Study::Study(StudyWindow& window, std::string decimalSeparator)
    : window_(window), separator_(std::move(decimalSeparator))
{
}

std::string Study::readout(long double x) const { return readoutText(x, separator_); }

long double Study::sliderValue(SliderId id) const
{
    return static_cast<long double>(window_.sliderValue(id)); // exact widening
}

// Only t, t2 and z2 are set here: a tau of 2 gives t = 0.5. The setpoints j and j2 are read when a
// run starts, the gains g and g2 by their own handlers.
void Study::applyStartupState()
{
    t = divide(1.0L, sliderValue(SliderId::tau));
    t2 = divide(1.0L, sliderValue(SliderId::tau2));
    z2 = sliderValue(SliderId::coefamor);
}

void Study::writeStartupReadouts()
{
    window_.setReadoutText(ReadoutId::valeuranglefinal, readout(0) + std::string(kAngleUnit));
    window_.setReadoutText(ReadoutId::frequencefinale, readout(0) + std::string(kSpeedUnit));
}

// The read-out is written before the caller assigns the parameter, so an error while formatting or
// showing the value leaves the old parameter in place.
long double Study::shownSliderValue(SliderId slider, ReadoutId readoutId)
{
    window_.setReadoutText(readoutId, readout(sliderValue(slider)));
    return sliderValue(slider);
}

void Study::gainChange() { g = shownSliderValue(SliderId::gain, ReadoutId::valeurgain); }

void Study::tauChange() { t = divide(1.0L, shownSliderValue(SliderId::tau, ReadoutId::valeurtau)); }

void Study::gain2Change() { g2 = shownSliderValue(SliderId::gain2, ReadoutId::valeurgain2); }

void Study::tau2Change() { t2 = divide(1.0L, shownSliderValue(SliderId::tau2, ReadoutId::valeurtau2)); }

void Study::coefamorChange() { z2 = shownSliderValue(SliderId::coefamor, ReadoutId::valeurcoefamor); }

// Leaves j alone, since a run reads the setpoint itself. A speed of 1500 gives the propeller a
// period of 0.5 s and the fish 5 s. Both stay stopped: tracerClick starts the propeller again, and
// the end of the run starts both.
void Study::vitesseangulaireChange()
{
    window_.setAnimationEnabled(Animation::propeller, false);
    window_.setAnimationEnabled(Animation::fishCrossing, false);
    // The slider is read anew for each period.
    window_.setAnimationPeriod(Animation::fishCrossing,
        toSingle((1.0L - sliderValue(SliderId::vitesseangulaire) / 3000.0L) * 10.0L));
    window_.setAnimationPeriod(Animation::propeller,
        toSingle(1.0L - sliderValue(SliderId::vitesseangulaire) / 3000.0L));
    window_.setReadoutText(ReadoutId::valeurvitesseangulaire, readout(sliderValue(SliderId::vitesseangulaire)));
}

void Study::vitesseangulaire2Change()
{
    window_.setReadoutText(ReadoutId::valeurvitesseangulaire2, readout(sliderValue(SliderId::vitesseangulaire2)));
}

void Study::tracerClick()
{
    window_.setAnimationEnabled(Animation::propeller, true);
    tracagecourbe();
}

void Study::tracer2Click() { tracagecourbe2(); }

// What differs between the two studies' runs: their controls, the order
// of the series in their chart, their model, and what else a sample moves.
struct Study::RunSteps {
    StudyOrder study;
    ButtonId button;
    SliderId setpointSlider;
    ReadoutId readout;
    std::string_view unit;
    SeriesRole firstSeries, secondSeries; // in the chart's order
    // A reference to the study's own field, because the model callbacks read j or j2 from the
    // study and must see the value responseRun stores here.
    long double& setpoint;                 // j or j2, read once at the start
    std::function<long double(long double time)> model;
    // May be empty; responseRun tests it before each call.
    std::function<void(long double value)> afterSample;
};

long double Study::responseRun(const RunSteps& run)
{
    // Hidden before the first pass of the event loop, so that a click handled during the run
    // cannot start the same run again inside it.
    window_.setButtonVisible(run.button, false);
    ButtonRestorer restorer(window_, run.button);

    run.setpoint = sliderValue(run.setpointSlider);
    // i counts the setpoint points, l is the model time and k the latest value. The response
    // starts from (0, 0) without a call to the model.
    long double i = 0, k = 0, l = 0;

    window_.seriesClear(run.study, run.firstSeries);
    window_.seriesClear(run.study, run.secondSeries);
    window_.seriesActivate(run.study, run.firstSeries);
    window_.seriesActivate(run.study, run.secondSeries);

    do {
        window_.seriesAddXY(run.study, SeriesRole::setpoint, static_cast<double>(i), static_cast<double>(run.setpoint));
        i += 1;
    } while (i != run::kSetpointPoints);

    // Each pass plots the point computed by the pass before, then computes the next. The 192
    // points therefore run from 0 to 23.875; the value at 24 reaches sampleTaken, the read-out and
    // the caller but not the chart.
    do {
        window_.seriesAddXY(run.study, SeriesRole::response, static_cast<double>(l), static_cast<double>(k));
        // The end test compares for equality, which works because multiples of 0.125 are exact in
        // binary. A step such as 0.1 would miss 24 and the loop would not end.
        l += run::kStep;
        k = run.model(l); // the parameters are read afresh at every sample
        if (run.afterSample) run.afterSample(k);
        window_.sampleTaken(run.study, l, k);
        window_.setReadoutText(run.readout, readout(k));
        window_.pauseBetweenSamples();
        // Slider handlers can run in here and change the gain, time constant or damping, which
        // then act from the next sample on. The setpoint keeps its value until the next run.
        window_.processPendingEvents();
    } while (l != run::kDuration);

    restorer.disarm();
    window_.setButtonVisible(run.button, true);
    window_.setReadoutText(run.readout, readout(k) + std::string(run.unit));
    return k;
}

void Study::tracagecourbe()
{
    // The callback captures this, so g and t are looked up at each call rather than fixed at the
    // start. If the run throws, the animation steps below are skipped.
    const long double k = responseRun({StudyOrder::first, ButtonId::tracer, SliderId::vitesseangulaire,
                                       ReadoutId::frequencefinale, kSpeedUnit, SeriesRole::response,
                                       SeriesRole::setpoint, j,
                                       [this](long double l) { return firstOrderValue(l, g, t, j); }, nullptr});

    // The propeller and the fish restart at the pace of the speed reached.
    window_.setAnimationEnabled(Animation::propeller, false);
    window_.setAnimationEnabled(Animation::fishCrossing, false);
    // Based on the value reached at the end, not on the setpoint: k = 600 gives 0.8 s for the
    // propeller and 8 s for the fish.
    const long double period = 1.0L - k / 3000.0L;
    window_.setAnimationPeriod(Animation::propeller, toSingle(period));
    window_.setAnimationPeriod(Animation::fishCrossing, toSingle(period * 10.0L));
    window_.setAnimationEnabled(Animation::fishCrossing, true);
    window_.setAnimationEnabled(Animation::propeller, true);
}

void Study::tracagecourbe2()
{
    // One evaluator serves every sample of this run. The callback holds it by reference, so it has
    // to live until responseRun returns; being local, it is not shared with another run.
    SecondOrderEvaluator secondOrderValue;
    // The lamp support follows each sample, so its last angle is already the final value and the
    // returned value is not needed.
    responseRun({StudyOrder::second, ButtonId::tracer2, SliderId::vitesseangulaire2, ReadoutId::valeuranglefinal,
                 kAngleUnit, SeriesRole::setpoint, SeriesRole::response, j2,
                 [this, &secondOrderValue](long double l2) { return secondOrderValue(l2, g2, z2, j2, t2); },
                 [this](long double k2) { window_.setLampSupportAngle(toSingle(k2)); }});
}

} // namespace asserv
