// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/animator.h"

#include <QElapsedTimer>

#include <utility>

namespace scene {

namespace {

// Advances a set of named float animations from one 20 ms timer. add() hands each animation a
// callback to updateTimer(), which starts the timer when one of them runs and stops it when none
// does. step() measures the time since the previous step on clock_, moves the running animations
// on by it and then emits stepped().
Animator::Clock realClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return double(timer->nsecsElapsed()) * 1e-9; };
}

} // namespace

Animator::Animator(Clock clock, QObject* parent)
    : QObject(parent), clock_(clock ? std::move(clock) : realClock()), timer_(this)
{
    timer_.setInterval(20);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Animator::step);
}

Animator::~Animator() = default;

FloatAnimation& Animator::add(const QString& name, float startValue, float stopValue, float duration,
                              std::function<void(float)> apply, std::function<bool()> targetVisible)
{
    // Held by pointer, so the returned reference stays valid when the vector grows.
    animations_.push_back(std::make_unique<FloatAnimation>(name, startValue, stopValue, duration, true,
                                                           std::move(apply), std::move(targetVisible),
                                                           [this] { updateTimer(); }));
    return *animations_.back();
}

FloatAnimation* Animator::animation(const QString& name) const
{
    for (const auto& a : animations_)
        if (a->name() == name) return a.get();
    return nullptr;
}

void Animator::updateTimer()
{
    bool any = false;
    for (const auto& a : animations_) any = any || a->isRunning();
    if (any && !timer_.isActive()) {
        // Restarts the measure; otherwise the first step would count the whole idle time and the
        // animations would jump.
        lastStep_ = clock_();
        timer_.start();
    } else if (!any && timer_.isActive()) {
        timer_.stop();
    }
}

void Animator::step()
{
    const double now = clock_();
    const auto seconds = float(now - lastStep_);
    lastStep_ = now;
    stepping_ = true;
    // An animation's callbacks must not call add() here: growing the vector would invalidate this
    // loop.
    for (const auto& a : animations_)
        if (a->isRunning()) a->step(seconds);
    stepping_ = false;
    emit stepped();
}

} // namespace scene
