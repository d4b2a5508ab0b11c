// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that records what the study does to it, for the core's tests.
#include "core/controls.h"
#include "core/studywindow.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace asserv::testing {

// Names of what the study addresses, as the log writes them.
inline std::string nameOf(ReadoutId r) { return std::string(readoutControl(r).name); }
// Every value other than tracer is logged as tracer2, so a further button would share that name
// until it gets its own case.
inline std::string nameOf(ButtonId b) { return b == ButtonId::tracer ? "tracer" : "tracer2"; }
inline std::string nameOf(StudyOrder s, SeriesRole r)
{
    return std::string(s == StudyOrder::first ? "first-order " : "second-order ") +
           (r == SeriesRole::setpoint ? "setpoint" : "response");
}
inline std::string nameOf(Animation a) { return a == Animation::propeller ? "propeller" : "fish-crossing"; }

// A series of a chart, as the tests address it.
struct SeriesKey {
    StudyOrder study;
    SeriesRole role;
    // Gives the ordering std::map needs for its keys: by study first, then by role.
    auto operator<=>(const SeriesKey&) const = default;
};
inline constexpr SeriesKey firstOrderSetpoint{StudyOrder::first, SeriesRole::setpoint};
inline constexpr SeriesKey firstOrderResponse{StudyOrder::first, SeriesRole::response};
inline constexpr SeriesKey secondOrderSetpoint{StudyOrder::second, SeriesRole::setpoint};
inline constexpr SeriesKey secondOrderResponse{StudyOrder::second, SeriesRole::response};

// Each override that changes something stores its effect first, then appends its log line, and
// runs its hook last, so a hook sees the window with the call already recorded. Reading a slider
// leaves no trace in the log.
class RecordingWindow : public StudyWindow {
public:
    // Slider values as the window stands after start-up.
    std::map<SliderId, float> sliders = [] {
        // Every window builds its own copy from the control table, so a test can change a slider
        // without affecting another window.
        std::map<SliderId, float> values;
        for (const SliderControl& s : sliderControls()) values[s.id] = s.value;
        return values;
    }();
    // Holds only the latest text of each read-out, while the history below keeps every one in
    // order. Neither has an entry before the first write.
    std::map<ReadoutId, std::string> readouts;
    std::map<ReadoutId, std::vector<std::string>> readoutHistory;
    std::map<ButtonId, bool> buttonVisible{{ButtonId::tracer, true}, {ButtonId::tracer2, true}};
    std::map<SeriesKey, std::vector<std::pair<double, double>>> points;
    // Starts empty, unlike the buttons: a missing key means the study has not set that animation
    // yet.
    std::map<Animation, bool> animationEnabled;
    std::map<Animation, float> animationPeriod;
    std::vector<float> lampAngles;
    std::vector<std::string> log; // one line per call, in order
    int pauses = 0;
    int passes = 0;
    std::function<void(int pass)> onPass; // runs inside each event-loop pass
    std::function<void(ReadoutId)> onReadout; // runs after each read-out write

    // The method is const, so it cannot use operator[]; at() throws std::out_of_range if a slider
    // has been removed from the map.
    float sliderValue(SliderId s) const override { return sliders.at(s); }
    void setReadoutText(ReadoutId r, const std::string& text) override
    {
        readouts[r] = text;
        readoutHistory[r].push_back(text);
        log.push_back("readout " + nameOf(r) + " " + text);
        if (onReadout) onReadout(r);
    }
    void setButtonVisible(ButtonId b, bool v) override
    {
        buttonVisible[b] = v;
        log.push_back(std::string(v ? "show " : "hide ") + nameOf(b));
    }
    void seriesClear(StudyOrder s, SeriesRole r) override
    {
        // operator[] creates the entry, so a series cleared before its first point is present and
        // empty.
        points[{s, r}].clear();
        log.push_back("clear " + nameOf(s, r));
    }
    // Activation leaves only its log line; no field holds which series is active.
    void seriesActivate(StudyOrder s, SeriesRole r) override { log.push_back("activate " + nameOf(s, r)); }
    void seriesAddXY(StudyOrder s, SeriesRole r, double x, double y) override
    {
        points[{s, r}].emplace_back(x, y);
        // The line leaves out the coordinates, which are found in points at the same rank since
        // the last clear.
        log.push_back("add " + nameOf(s, r));
    }
    void setAnimationEnabled(Animation a, bool e) override
    {
        animationEnabled[a] = e;
        log.push_back(std::string(e ? "enable " : "disable ") + nameOf(a));
    }
    void setAnimationPeriod(Animation a, float d) override
    {
        animationPeriod[a] = d;
        log.push_back("period " + nameOf(a));
    }
    void setLampSupportAngle(float deg) override
    {
        lampAngles.push_back(deg);
        log.push_back("lamp");
    }
    void pauseBetweenSamples() override
    {
        // Counts without sleeping, so a run under test does not wait in real time.
        ++pauses;
        log.push_back("pause");
    }
    void processPendingEvents() override
    {
        // The number is copied before the hook runs: the first pass is 1, and if the hook pumps
        // events again, the inner pass gets the next number while this one keeps its own.
        const int pass = ++passes;
        log.push_back("pass");
        // Calling an empty std::function throws std::bad_function_call, hence the test for tests
        // that set no hook.
        if (onPass) onPass(pass);
    }
};

} // namespace asserv::testing
