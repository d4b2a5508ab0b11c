// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A looping float animation driving one property of a scene node between a
// start and a stop value over a period, advanced by the scene's shared timer.
#include <QString>

#include <functional>

namespace scene {

class FloatAnimation {
public:
    // apply sets the driven property; targetVisible says whether the target
    // node is visible; runningChanged is called whenever the animation joins
    // or leaves the timer.
    FloatAnimation(QString name, float startValue, float stopValue, float duration, bool loop,
                   std::function<void(float)> apply, std::function<bool()> targetVisible,
                   std::function<void()> runningChanged);

    const QString& name() const { return name_; }
    float startValue() const { return start_; }
    float stopValue() const { return stop_; }
    bool loop() const { return loop_; }

    // Writing the period has no other effect; it is used when the animation
    // is next started or at its next step.
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    bool isEnabled() const { return enabled_; }
    bool isRunning() const { return running_; }
    float elapsed() const { return elapsed_; }

    // Enabling a stopped animation starts it (or, with a period between
    // -0.001 and 0.001, sets the stop value once); disabling a running one
    // sets the stop value and stops it. Setting the current value does
    // nothing.
    void setEnabled(bool enabled);

    // One timer step after seconds of real time.
    void step(float seconds);

private:
    void setRunning(bool running);

    QString name_;
    float start_;
    float stop_;
    float duration_;
    bool loop_;
    bool enabled_ = false;
    bool running_ = false;
    float elapsed_ = 0;
    std::function<void(float)> apply_;
    std::function<bool()> targetVisible_;
    std::function<void()> runningChanged_;
};

} // namespace scene
