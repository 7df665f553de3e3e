#include "engine/StageEngine.h"

#include <algorithm>
#include <memory>

#include "platform/Runtime.h"
#include "platform/Uncaught.h"
#include "platform/display/Stage.h"

namespace client {

namespace {

std::unique_ptr<StageEngine>& instanceSlot() {
    static std::unique_ptr<StageEngine> engine;
    return engine;
}

} // namespace

StageEngine::StageEngine(const platform::Clock& clock, int frameRate) : clock_(clock), frameRate_(std::max(frameRate, 1)) {
    averageFrameTime = nominalFrameMs();
    nThisFrameTimeBeginAt = clock_.nowMs();
}

StageEngine& StageEngine::create(const platform::Clock& clock, int frameRate) {
    instanceSlot() = std::make_unique<StageEngine>(clock, frameRate);
    return *instanceSlot();
}

StageEngine* StageEngine::current() { return instanceSlot().get(); }

StageEngine& StageEngine::getme() {
    if (!instanceSlot()) {
        static platform::SteadyClock realClock;
        create(realClock);
    }
    return *instanceSlot();
}

void StageEngine::reset() { instanceSlot().reset(); }

int StageEngine::nominalFrameMs() const { return std::max(1, (1000 + frameRate_ / 2) / frameRate_); }

void StageEngine::setFrameRate(int fps) {
    frameRate_ = std::max(fps, 1);
    // The old average measured another rate; start again from the new nominal time.
    sampleCount_ = 0;
    sampleNext_ = 0;
    sampleSum_ = 0;
    averageFrameTime = nominalFrameMs();
}

void StageEngine::start() {
    if (isStarted) return;
    isStarted = true;
    // The time spent stopped is no frame interval.
    hasPreviousFrame_ = false;
}

void StageEngine::stop() { isStarted = false; }

StageEngine::Registration* StageEngine::find(StageListenerKey key) {
    for (Registration& r : regs_)
        if (r.alive && r.key == key) return &r;
    return nullptr;
}

const StageEngine::Registration* StageEngine::find(StageListenerKey key) const {
    for (const Registration& r : regs_)
        if (r.alive && r.key == key) return &r;
    return nullptr;
}

StageEngine::Registration& StageEngine::place(StageListenerKey key) {
    Registration* r = find(key);
    if (!r) {
        regs_.push_back(Registration{});
        r = &regs_.back();
        r->key = key;
    }
    r->onFrame = nullptr;
    r->onTimer = nullptr;
    r->count = 0;
    r->lastMs = clock_.nowMs();
    r->generation = nextGeneration_++;
    return *r;
}

void StageEngine::addStageEnterFrameListener(StageListenerKey key, FrameCallback callback) {
    Registration& r = place(key);
    r.onFrame = std::move(callback);
    r.delay = -1;
    r.repeatCount = 0;
}

void StageEngine::addStageEnterFrameListener(StageListenerKey key, TimerCallback callback, int delayMs, int repeatCount) {
    Registration& r = place(key);
    r.onTimer = std::move(callback);
    r.delay = std::max(delayMs, 0);
    r.repeatCount = std::max(repeatCount, 0);
}

void StageEngine::kill(Registration& r) {
    r.alive = false;
    r.generation = nextGeneration_++;
    if (passDepth_ > 0) {
        // The pass may be inside this registration's own call: its callback is
        // dropped when the pass compacts the list.
        needsCompact_ = true;
    } else {
        r.onFrame = nullptr;
        r.onTimer = nullptr;
        needsCompact_ = true;
        compact();
    }
}

void StageEngine::removeStageEnterFrameListener(StageListenerKey key) {
    if (Registration* r = find(key)) kill(*r);
}

void StageEngine::removeStageEnterFrameListeners(const void* owner) {
    for (size_t i = 0; i < regs_.size(); ++i)
        if (regs_[i].alive && regs_[i].key.owner == owner) {
            regs_[i].alive = false;
            regs_[i].generation = nextGeneration_++;
            needsCompact_ = true;
        }
    if (passDepth_ == 0) compact();
}

bool StageEngine::hasStageEnterFrameListener(StageListenerKey key) const { return find(key) != nullptr; }

int StageEngine::getAllChildCount() const {
    if (!platform::Runtime::installed()) return 0;
    return static_cast<int>(platform::Runtime::get().stage().countDescendants());
}

size_t StageEngine::stageListenerCount() const {
    return static_cast<size_t>(std::count_if(regs_.begin(), regs_.end(), [](const Registration& r) { return r.alive; }));
}

void StageEngine::compact() {
    if (!needsCompact_ || passDepth_ > 0) return;
    needsCompact_ = false;
    regs_.erase(std::remove_if(regs_.begin(), regs_.end(), [](const Registration& r) { return !r.alive; }), regs_.end());
}

void StageEngine::beginFrame() {
    const int64_t now = clock_.nowMs();
    const int nominal = nominalFrameMs();
    if (hasPreviousFrame_) {
        const int64_t interval = now - previousBegin_;
        // A frame that took much longer than the nominal time is overloaded;
        // the next one has no time to spare for the full game update.
        boFreeDraw = interval * 2 <= int64_t(nominal) * 3;
        // One long hitch (a file read, a pause) must not stretch the budget of
        // the frames after it: samples are held to a few nominal frames.
        const int sample = static_cast<int>(std::clamp<int64_t>(interval, 1, int64_t(nominal) * 4));
        if (sampleCount_ == kAverageWindow) sampleSum_ -= samples_[sampleNext_];
        else ++sampleCount_;
        samples_[sampleNext_] = sample;
        sampleSum_ += sample;
        sampleNext_ = (sampleNext_ + 1) % kAverageWindow;
        averageFrameTime = static_cast<int>((sampleSum_ + sampleCount_ / 2) / sampleCount_);
    } else {
        boFreeDraw = true;
    }
    hasPreviousFrame_ = true;
    previousBegin_ = now;
    nThisFrameTimeBeginAt = now;

    if (!noOperationMode || !hasDrawn_ || now - lastDrawAt_ >= kIdleDrawIntervalMs) {
        drawThisFrame_ = true;
        hasDrawn_ = true;
        lastDrawAt_ = now;
    } else {
        drawThisFrame_ = false;
    }
}

void StageEngine::runStageTimers() {
    if (!isStarted) return;
    const int64_t now = clock_.nowMs();
    ++passDepth_;
    // Registrations added by a callback of this pass wait for the next pass.
    const size_t n = regs_.size();
    for (size_t i = 0; i < n; ++i) {
        Registration& r = regs_[i];
        if (!r.alive) continue;
        const uint32_t generation = r.generation;
        if (r.delay < 0) {
            // Moved out for the call (no allocation): the callback may replace
            // or remove its own registration, or grow the list.
            FrameCallback fn = std::move(r.onFrame);
            if (fn) platform::guardCall("stage frame listener", fn);
            Registration& after = regs_[i];
            if (after.generation == generation) after.onFrame = std::move(fn);
            continue;
        }
        if (now - r.lastMs < r.delay) continue;
        ++r.count;
        r.lastMs = now;
        const StageTimerData data{r.count, r.delay, r.repeatCount};
        const bool last = r.repeatCount > 0 && r.count >= r.repeatCount;
        TimerCallback fn = std::move(r.onTimer);
        if (fn) platform::guardCall("stage timer", [&] { fn(data); });
        Registration& after = regs_[i];
        if (after.generation != generation) continue; // replaced or removed during its call
        if (last) {
            after.alive = false;
            after.generation = nextGeneration_++;
            needsCompact_ = true;
        } else {
            after.onTimer = std::move(fn);
        }
    }
    --passDepth_;
    if (passDepth_ == 0 && needsCompact_) {
        for (Registration& r : regs_)
            if (!r.alive) {
                r.onFrame = nullptr;
                r.onTimer = nullptr;
            }
        compact();
    }
}

} // namespace client
