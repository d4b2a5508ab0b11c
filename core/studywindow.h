#pragma once
// What the study handlers and the response runs need of the window, and
// nothing more. The main window implements it; tests implement it with a
// recording fake; the study-table tool with a silent one.
#include <string>

namespace asserv {

enum class SliderId { gain, tau, vitesseangulaire, gain2, tau2, coefamor, vitesseangulaire2 };
enum class ReadoutId {
    valeurgain, valeurtau, valeurvitesseangulaire, frequencefinale,
    valeurgain2, valeurtau2, valeurcoefamor, valeurvitesseangulaire2, valeuranglefinal
};
enum class ButtonId { tracer, tracer2 };
// Chart1 holds Series2 (setpoint) and Series1 (response); Chart2 holds
// LineSeries1 (setpoint) and LineSeries2 (response).
enum class SeriesId { Series1, Series2, LineSeries1, LineSeries2 };
enum class AnimationId { animationhelice, animationpoisson2 };

class StudyWindow {
public:
    virtual ~StudyWindow() = default;

    // Current value of a study slider, as the slider delivers it.
    virtual float sliderValue(SliderId slider) const = 0;
    virtual void setReadoutText(ReadoutId readout, const std::string& text) = 0;
    // A hidden button cannot be clicked and loses the keyboard focus.
    virtual void setButtonVisible(ButtonId button, bool visible) = 0;

    // Chart series: these only mark the chart; it is redrawn at the next
    // pass of the event loop.
    virtual void seriesClear(SeriesId series) = 0;
    virtual void seriesActivate(SeriesId series) = 0;
    virtual void seriesAddXY(SeriesId series, double x, double y) = 0;

    // Scene: the propeller and fish animations, and the lamp support.
    virtual void setAnimationEnabled(AnimationId animation, bool enabled) = 0;
    virtual void setAnimationDuration(AnimationId animation, float seconds) = 0;
    virtual void setLampSupportAngle(float degrees) = 0;

    // Pacing of a run: a 30 ms pause, then one pass of the event loop that
    // dispatches every pending event (input, repaint, timers) and returns.
    virtual void pause30ms() = 0;
    virtual void processPendingEvents() = 0;
};

} // namespace asserv
