// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/floatanimation.h"

#include <utility>

namespace scene {

FloatAnimation::FloatAnimation(QString name, float startValue, float stopValue, float duration, bool loop,
                               std::function<void(float)> apply, std::function<bool()> targetVisible,
                               std::function<void()> runningChanged)
    : name_(std::move(name)), start_(startValue), stop_(stopValue), duration_(duration), loop_(loop),
      apply_(std::move(apply)), targetVisible_(std::move(targetVisible)), runningChanged_(std::move(runningChanged))
{
}

void FloatAnimation::setRunning(bool running)
{
    // The callback runs only on a real change, and after the flag is set, so isRunning() already
    // gives the new state inside it.
    if (running_ == running) return;
    running_ = running;
    if (runningChanged_) runningChanged_();
}

void FloatAnimation::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        // With a hidden target the animation counts as enabled but does not run. Showing the
        // target later does not start it; it has to be disabled and enabled again.
        if (!targetVisible_()) return;
        if (duration_ > -0.001f && duration_ < 0.001f) {
            apply_(stop_);
            return;
        }
        elapsed_ = 0;
        apply_(start_);
        setRunning(true);
    } else if (running_) {
        elapsed_ = duration_;
        apply_(stop_);
        setRunning(false);
    }
}

void FloatAnimation::step(float seconds)
{
    if (!running_) return;
    // A target that gets hidden ends even a looping animation at its stop value, while enabled_
    // stays true.
    if (!targetVisible_()) {
        elapsed_ = duration_;
        apply_(stop_);
        setRunning(false);
        return;
    }
    elapsed_ += seconds;
    if (elapsed_ >= duration_) {
        if (!loop_) {
            elapsed_ = duration_;
            apply_(stop_);
            setRunning(false);
            return;
        }
        // The overshoot is dropped: with a period of 2, going from 1.9 to 2.2 restarts at 0.
        elapsed_ = 0;
    }
    // From 0 to 360 over 4 seconds, 1 second elapsed gives 90. The test avoids dividing by a
    // period set to zero while looping.
    const float value = duration_ > 0 ? start_ + (stop_ - start_) * elapsed_ / duration_ : start_;
    apply_(value);
}

} // namespace scene
