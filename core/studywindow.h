// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the study handlers and the response runs need of the window, and
// nothing more. The main window implements it; tests implement it with a
// recording fake; the study-table tool with a silent one.
#include <string>

namespace asserv {

// The window's sliders and read-outs, described in core/controls.h. The
// study reads the first seven sliders; the scene bar's two move the scene.
enum class SliderId {
    gain, tau, vitesseangulaire, gain2, tau2, coefamor, vitesseangulaire2, rotationsousmarin, inclinaisonlampe
};
enum class ReadoutId {
    valeurgain, valeurtau, valeurvitesseangulaire, frequencefinale,
    valeurgain2, valeurtau2, valeurcoefamor, valeurvitesseangulaire2, valeuranglefinal
};
enum class ButtonId { tracer, tracer2 };

// The two studies, each with its page and its chart.
enum class StudyOrder { first, second };
// Each chart holds two series: the setpoint line and the response.
enum class SeriesRole { setpoint, response };
// The scene's looping animations that the first-order study drives.
enum class Animation { propeller, fishCrossing };

class StudyWindow {
public:
    virtual ~StudyWindow() = default;

    // Current value of a study slider, as the slider delivers it.
    virtual float sliderValue(SliderId slider) const = 0;
    virtual void setReadoutText(ReadoutId readout, const std::string& text) = 0;
    // A hidden button cannot be clicked and loses the keyboard focus.
    virtual void setButtonVisible(ButtonId button, bool visible) = 0;

    // The series of a study's chart: these only mark the chart; it is
    // redrawn at the next pass of the event loop.
    virtual void seriesClear(StudyOrder study, SeriesRole role) = 0;
    virtual void seriesActivate(StudyOrder study, SeriesRole role) = 0;
    virtual void seriesAddXY(StudyOrder study, SeriesRole role, double x, double y) = 0;

    // Scene: the propeller and fish-crossing animations, and the lamp
    // support.
    virtual void setAnimationEnabled(Animation animation, bool enabled) = 0;
    virtual void setAnimationPeriod(Animation animation, float seconds) = 0;
    virtual void setLampSupportAngle(float degrees) = 0;

    // Pacing of a run: the pause between samples (run::kPace, runtiming.h), then one pass of
    // the event loop that dispatches every pending event (input, repaint,
    // timers) and returns.
    virtual void pauseBetweenSamples() = 0;
    virtual void processPendingEvents() = 0;

    // A sample of a run, in extended precision, once its model value is
    // computed and before its read-out is written: model time and value.
    // For windows that keep the run's numbers (the study-table tool); the
    // chart gets them as doubles through seriesAddXY.
    virtual void sampleTaken(StudyOrder, long double /*time*/, long double /*value*/) {}
};

// A window that shows nothing and does not pause: every hook but the slider
// values does nothing. For tools and measurements that run a study without
// a screen and override only what they look at.
class QuietStudyWindow : public StudyWindow {
public:
    void setReadoutText(ReadoutId, const std::string&) override {}
    void setButtonVisible(ButtonId, bool) override {}
    void seriesClear(StudyOrder, SeriesRole) override {}
    void seriesActivate(StudyOrder, SeriesRole) override {}
    void seriesAddXY(StudyOrder, SeriesRole, double, double) override {}
    void setAnimationEnabled(Animation, bool) override {}
    void setAnimationPeriod(Animation, float) override {}
    void setLampSupportAngle(float) override {}
    void pauseBetweenSamples() override {}
    void processPendingEvents() override {}
};

} // namespace asserv
