// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene's float animations and the one 20 ms timer that advances them
// while any of them runs, measuring the real time between its steps on a
// monotonic clock.
#include "scene/floatanimation.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace scene {

class Animator : public QObject {
    Q_OBJECT
public:
    // Monotonic time in seconds.
    using Clock = std::function<double()>;

    // An empty clock means the real one.
    explicit Animator(Clock clock = {}, QObject* parent = nullptr);
    ~Animator() override;

    // Adds a looping animation on the timer (stopped).
    FloatAnimation& add(const QString& name, float startValue, float stopValue, float duration,
                        std::function<void(float)> apply, std::function<bool()> targetVisible);
    FloatAnimation* animation(const QString& name) const; // nullptr when there is none

    // One step of the timer, at the clock's current time: every running
    // animation moves on by the time since the last step, then stepped().
    void step();
    bool timerActive() const { return timer_.isActive(); }
    // Whether a step is under way (its changes are announced once, after it).
    bool stepping() const { return stepping_; }

signals:
    void stepped();

private:
    void updateTimer();

    Clock clock_;
    QTimer timer_;
    double lastStep_ = 0;
    bool stepping_ = false;
    std::vector<std::unique_ptr<FloatAnimation>> animations_;
};

} // namespace scene
