/*
 * One process-wide runtime is kept here and advanced frame by frame against its clock. The time
 * read at the start of a frame gives the interval that moves the stage, after polling, the native
 * handler and the timers have run on the same thread. Device reports update the runtime's state
 * before listeners hear of them, except an orientation change, which listeners may refuse.
 */
#include "platform/Runtime.h"

#include "platform/Log.h"
#include "platform/Poll.h"
#include "platform/Uncaught.h"
#include "platform/Worker.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontEngine.h"

namespace client::platform {

namespace {
// The longest a manual-clock frame waits for a busy background worker.
constexpr int64_t kWorkerSettleMs = 10000;

std::unique_ptr<Runtime>& current() {
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}
} // namespace

// A null clock is replaced by a ManualClock. The clock member is declared first because manual_
// and timers_ are initialised from it.
Runtime::Runtime(std::unique_ptr<Clock> clock, Folders folders, Edition edition)
    : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()), manual_(dynamic_cast<ManualClock*>(clock_.get())),
      timers_(*clock_), stage_(Stage::create()), folders_(std::move(folders)), edition_(edition) {
    stage_->setClock(clock_.get());
}

Runtime::~Runtime() {
    timers_.clear();
    services_.clear();
    renderer_.reset();
    if (stage_) {
        // Others may still share the stage, so it is detached from the clock that is about to be
        // destroyed.
        stage_->setClock(nullptr);
        stage_->dispose();
    }
}

Runtime& Runtime::get() {
    auto& r = current();
    if (!r) r = std::make_unique<Runtime>(std::make_unique<ManualClock>());
    return *r;
}

bool Runtime::installed() { return current() != nullptr; }

Runtime& Runtime::install(std::unique_ptr<Runtime> runtime) {
    // A runtime installed earlier is destroyed here; installing null makes get() create the
    // headless default.
    current() = std::move(runtime);
    return get();
}

void Runtime::reset() {
    current().reset();
    BitmapFont::clearRegistry();
    setFontEngine(nullptr);
}

void Runtime::runFrame() {
    if (inFrame_) {
        logWarn("runtime", "runFrame called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    int64_t begin = clock_->nowMs();
    lastInterval_ = started_ ? begin - frameBegin_ : 0;
    // A clock that went backwards counts as no time passed, so the stage never gets a negative
    // interval.
    if (lastInterval_ < 0) lastInterval_ = 0;
    frameBegin_ = begin;
    started_ = true;
    ++frames_;

    PollRegistry::pollAll();
    if (nativeFrameHandler) {
        auto handler = nativeFrameHandler; // it may replace itself
        guardCall("frame", handler);
    }
    timers_.fireDue();
    auto stage = stage_; // kept alive through the pass
    stage->advanceTime(lastInterval_);
    if (auto r = renderer_) {
        bool draw = true;
        if (drawGate) {
            // Starting from false leaves the frame undrawn if the gate ends without giving an
            // answer.
            draw = false;
            guardCall("drawGate", [&] { draw = drawGate(); });
        }
        if (draw) r->render(*stage);
    }

    lastWork_ = clock_->nowMs() - begin;
    inFrame_ = false;
}

void Runtime::runFrames(int n, int64_t msPerFrame) {
    if (!manual_) {
        logError("runtime", "runFrames needs a manual clock");
        return;
    }
    for (int i = 0; i < n; ++i) {
        // The clock moves before the frame: from 0, three frames of 16 ms begin at 16, 32 and 48
        // if nothing else moves it.
        manual_->advance(msPerFrame);
        // As in a headless run: what the last frame asked of the background
        // workers is answered before this one, however slow their threads.
        Worker::waitSettled(kWorkerSettleMs);
        runFrame();
    }
}

void Runtime::activate() {
    if (active_) return;
    active_ = true;
    dispatchEventWith(EventType::Activate);
}

void Runtime::deactivate() {
    if (!active_) return;
    active_ = false;
    // Touches are cancelled before listeners run, so they do not see a touch still held as the
    // application leaves.
    stage_->cancelTouches();
    dispatchEventWith(EventType::Deactivate);
}

bool Runtime::reportOrientationChanging(Orientation to) {
    Event e(EventType::OrientationChanging, false, to);
    // During the dispatch orientation() still gives the old value; it changes only if no listener
    // prevented the default.
    dispatchEvent(e);
    if (e.isDefaultPrevented()) return false;
    orientation_ = to;
    return true;
}

void Runtime::reportNetworkType(const std::string& type) {
    networkType_ = type;
    dispatchEventWith(EventType::NetworkChange, false, type);
}

} // namespace client::platform
