#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/StageListenerKey.h"
#include "engine/StageTimerData.h"
#include "platform/Clock.h"

namespace client {

// The display engine's core object as the system extends it: stage timers,
// the frame-time fields of the frame budget, the spare-time flag and the idle
// mode. One instance, reached through getme(); tests create their own on a
// ManualClock and reset it afterwards.
//
// The frame loop drives it in two steps: beginFrame() before any frame handler
// runs (it stamps the frame and decides the spare-time flag), and
// runStageTimers() where the runtime fires its timers and per-frame listeners.
class StageEngine {
public:
    using FrameCallback = std::function<void()>;
    using TimerCallback = std::function<void(const StageTimerData&)>;

    // Below this many milliseconds between draws the idle mode skips drawing.
    static constexpr int kIdleDrawIntervalMs = 100;
    // Frame intervals are averaged over this many frames.
    static constexpr int kAverageWindow = 30;

    explicit StageEngine(const platform::Clock& clock, int frameRate = 60);
    StageEngine(const StageEngine&) = delete;
    StageEngine& operator=(const StageEngine&) = delete;

    // The process-wide engine. create() replaces any previous one; getme()
    // makes one on a real clock when none was created; reset() drops it.
    static StageEngine& create(const platform::Clock& clock, int frameRate = 60);
    static StageEngine* current();
    static StageEngine& getme();
    static void reset();

    // Stage timers. Registering a key that is registered already replaces its
    // callback, interval and repeat count and starts its count again from 0,
    // timed from now; this also holds inside the registration's own call.
    // A per-frame callback gets no argument; an interval callback (delayMs >= 0)
    // gets the timer data. repeatCount 0 means without end.
    void addStageEnterFrameListener(StageListenerKey key, FrameCallback callback);
    void addStageEnterFrameListener(StageListenerKey key, TimerCallback callback, int delayMs, int repeatCount = 0);
    void removeStageEnterFrameListener(StageListenerKey key);
    bool hasStageEnterFrameListener(StageListenerKey key) const;
    // Removes every registration of the owner (an object being disposed).
    void removeStageEnterFrameListeners(const void* owner);
    size_t stageListenerCount() const;

    // Frame steps. beginFrame stamps nThisFrameTimeBeginAt, folds the interval
    // since the previous frame into averageFrameTime and decides boFreeDraw.
    void beginFrame();
    // One pass over the registrations; nothing is called while the engine is stopped.
    void runStageTimers();

    // Started by start-up; stopped while the application is in the background.
    void start();
    void stop();

    void setFrameRate(int fps);
    int frameRate() const { return frameRate_; }

    // Milliseconds since the current frame began.
    int64_t frameElapsed() const { return clock_.nowMs() - nThisFrameTimeBeginAt; }

    // Whether the renderer draws this frame: always, except in the idle mode,
    // which draws at most every kIdleDrawIntervalMs.
    bool drawThisFrame() const { return drawThisFrame_; }

    // The number of display objects in the stage's tree (the stage itself
    // not counted); 0 without a runtime.
    int getAllChildCount() const;

    const platform::Clock& clock() const { return clock_; }

    // Frame-time fields, read by the users of the frame budget.
    int64_t nThisFrameTimeBeginAt = 0;
    int averageFrameTime = 16;
    bool boFreeDraw = true;
    bool noOperationMode = false;
    bool isStarted = false;

private:
    struct Registration {
        StageListenerKey key;
        FrameCallback onFrame;
        TimerCallback onTimer;
        int delay = -1;       // -1: every frame
        int repeatCount = 0;
        int count = 0;
        int64_t lastMs = 0;
        uint32_t generation = 0; // changes on every replacement or removal
        bool alive = true;
    };

    Registration* find(StageListenerKey key);
    const Registration* find(StageListenerKey key) const;
    Registration& place(StageListenerKey key);
    void kill(Registration& r);
    void compact();
    int nominalFrameMs() const;

    const platform::Clock& clock_;
    int frameRate_;
    std::vector<Registration> regs_;
    uint32_t nextGeneration_ = 1;
    int passDepth_ = 0;
    bool needsCompact_ = false;

    bool hasPreviousFrame_ = false;
    int64_t previousBegin_ = 0;
    std::array<int, kAverageWindow> samples_{};
    int sampleCount_ = 0;
    int sampleNext_ = 0;
    int64_t sampleSum_ = 0;
    bool drawThisFrame_ = true;
    int64_t lastDrawAt_ = 0;
    bool hasDrawn_ = false;

};

} // namespace client
