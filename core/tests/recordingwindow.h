#pragma once
// A window that records what the study does to it, for the core's tests.
#include "core/studywindow.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace asserv::testing {

class RecordingWindow : public StudyWindow {
public:
    // Slider values as the window stands after start-up.
    std::map<SliderId, float> sliders{
        {SliderId::gain, 0.0f}, {SliderId::tau, 1.0f}, {SliderId::vitesseangulaire, 0.0f},
        {SliderId::gain2, 0.0f}, {SliderId::tau2, 1.0f}, {SliderId::coefamor, 0.1f},
        {SliderId::vitesseangulaire2, 0.0f}};
    std::map<ReadoutId, std::string> readouts;
    std::map<ReadoutId, std::vector<std::string>> readoutHistory;
    std::map<ButtonId, bool> buttonVisible{{ButtonId::tracer, true}, {ButtonId::tracer2, true}};
    std::map<SeriesId, std::vector<std::pair<double, double>>> points;
    std::map<AnimationId, bool> animationEnabled;
    std::map<AnimationId, float> animationDuration;
    std::vector<float> lampAngles;
    std::vector<std::string> log; // one line per call, in order
    int pauses = 0;
    int passes = 0;
    std::function<void(int pass)> onPass; // runs inside each event-loop pass
    std::function<void(ReadoutId)> onReadout; // runs after each read-out write

    float sliderValue(SliderId s) const override { return sliders.at(s); }
    void setReadoutText(ReadoutId r, const std::string& text) override
    {
        readouts[r] = text;
        readoutHistory[r].push_back(text);
        log.push_back("readout " + std::to_string(int(r)) + " " + text);
        if (onReadout) onReadout(r);
    }
    void setButtonVisible(ButtonId b, bool v) override
    {
        buttonVisible[b] = v;
        log.push_back(std::string(v ? "show " : "hide ") + std::to_string(int(b)));
    }
    void seriesClear(SeriesId s) override
    {
        points[s].clear();
        log.push_back("clear " + std::to_string(int(s)));
    }
    void seriesActivate(SeriesId s) override { log.push_back("activate " + std::to_string(int(s))); }
    void seriesAddXY(SeriesId s, double x, double y) override
    {
        points[s].emplace_back(x, y);
        log.push_back("add " + std::to_string(int(s)));
    }
    void setAnimationEnabled(AnimationId a, bool e) override
    {
        animationEnabled[a] = e;
        log.push_back(std::string(e ? "enable " : "disable ") + std::to_string(int(a)));
    }
    void setAnimationDuration(AnimationId a, float d) override
    {
        animationDuration[a] = d;
        log.push_back("duration " + std::to_string(int(a)));
    }
    void setLampSupportAngle(float deg) override
    {
        lampAngles.push_back(deg);
        log.push_back("lamp");
    }
    void pause30ms() override
    {
        ++pauses;
        log.push_back("pause");
    }
    void processPendingEvents() override
    {
        const int pass = ++passes;
        log.push_back("pass");
        if (onPass) onPass(pass);
    }
};

} // namespace asserv::testing
