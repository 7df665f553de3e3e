/*
 * Animates one floating picture with stage timers: statspBoom pops it, startfadeout fades it and
 * disposes of it at the end. Each effect has its own listener slot, so both can be registered for
 * one object. The callbacks capture this, so stopTimers must run before the object goes.
 */
#include "creatures/stHealthChange.h"

#include <algorithm>

#include "engine/StageEngine.h"

namespace client {

namespace {
constexpr int kBoomSlot = 1;
constexpr int kFadeSlot = 2;
} // namespace

stHealthChange::~stHealthChange() { stopTimers(); }

void stHealthChange::setHealth(std::shared_ptr<platform::Sprite> picture) {
    health_ = std::move(picture);
    width_ = 0;
    if (health_) {
        health_->setScale(1);
        // Measured after the scale is reset, so getWight keeps the full-size width while the pop
        // changes the scale.
        width_ = health_->width();
    }
}

void stHealthChange::statspBoom() {
    if (!health_) return;
    health_->setAlpha(1);
    health_->setScale(0.5f);
    auto& engine = StageEngine::getme();
    boomStart_ = engine.clock().nowMs();
    booming_ = true;
    engine.addStageEnterFrameListener(
        StageListenerKey(this, kBoomSlot),
        [this](const StageTimerData&) {
            if (!health_) return;
            const int64_t t = StageEngine::getme().clock().nowMs() - boomStart_;
            if (t < 120) {
                // Steps count calls, not time: calls at 20, 40, 60, 80 and 100 ms reach scale 0.9
                // and rise 65 px.
                if (health_->scaleX() <= 1.2f) health_->setScale(health_->scaleX() + 0.08f);
                health_->setY(health_->y() - 13);
            } else if (t < 140) {
                health_->setScale(1.2f);
            } else if (health_->scaleX() >= 1) {
                health_->setScale(health_->scaleX() - 0.04f);
            }
        },
        20);
}

void stHealthChange::startfadeout() {
    if (!health_) return;
    health_->setAlpha(1);
    auto& engine = StageEngine::getme();
    fadeStart_ = engine.clock().nowMs();
    fading_ = true;
    engine.addStageEnterFrameListener(
        StageListenerKey(this, kFadeSlot),
        [this](const StageTimerData&) {
            if (!health_) return;
            const int64_t t = StageEngine::getme().clock().nowMs() - fadeStart_;
            // Integer division makes whole steps: 50 ms gives 2, so alpha 0.8.
            const float a = std::max(0.0f, 1.0f - float(t / 20) * 0.1f);
            health_->setAlpha(a);
            // Must stay the last statement: dispose removes this very listener and drops health_.
            if (a <= 0) dispose();
        },
        20);
}

void stHealthChange::stopTimers() {
    if (!booming_ && !fading_) return;
    if (auto* engine = StageEngine::current()) {
        engine->removeStageEnterFrameListener(StageListenerKey(this, kBoomSlot));
        engine->removeStageEnterFrameListener(StageListenerKey(this, kFadeSlot));
    }
    booming_ = fading_ = false;
}

void stHealthChange::dispose() {
    HealthChangeTime = 0;
    stopTimers();
    if (health_) {
        health_->removeChildren(0, -1, true);
        health_->removeFromParent(true);
        health_.reset();
    }
    width_ = 0;
}

} // namespace client
