#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Timers.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace client::platform {

// Which device the client runs as; branches that depend on the device are
// chosen by this setting, so each can run in a test.
enum class Edition { Desktop, Android, Ios };

// How the device is held, from its natural orientation: turned a quarter to
// either side, upside down, or not known.
enum class Orientation { Default, RotatedLeft, RotatedRight, UpsideDown, Unknown };

// The one runtime of the run: the clock, the timers, the stage, the folders,
// the edition, device services and the frame loop.
//
// runFrame() does, in this order:
//   1. PollRegistry::pollAll()  (sockets, HTTP, workers, extensions)
//   2. the native frame handler (the client's message pump and game tick)
//   3. timers that are due
//   4. stage animation: movie clips, tweens and "enterFrame" listeners
//   5. renderer->render(stage), when a renderer is attached and the draw
//      gate (if any) lets this frame be drawn
//
// Device events are dispatched on the runtime: "activate", "deactivate" and
// "networkChange" (data: the reported type as std::string, e.g. "WIFI",
// "WWAN" or "NO"; raised for every report, also a repeated one) and
// "orientationChanging" (data: the Orientation the device turns to; a
// listener that calls preventDefault keeps the screen as it is).
class Runtime : public EventDispatcher {
public:
    // A runtime with the given clock (a ManualClock for headless tests).
    explicit Runtime(std::unique_ptr<Clock> clock, Folders folders = {}, Edition edition = Edition::Desktop);
    ~Runtime() override;

    // The installed runtime; the first call without one installs a headless
    // runtime on a ManualClock at 0 (what tests want; the executables install
    // their own at start).
    static Runtime& get();
    static bool installed();
    static Runtime& install(std::unique_ptr<Runtime> runtime);
    // Drops the runtime (its stage is disposed), the registered bitmap fonts
    // and the font engine, so a test starts clean.
    static void reset();

    const Clock& clock() const { return *clock_; }
    int64_t nowMs() const { return clock_->nowMs(); }
    // The clock as a ManualClock, or nullptr when it is real.
    ManualClock* manualClock() { return manual_; }
    Timers& timers() { return timers_; }
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    const Folders& folders() const { return folders_; }
    void setFolders(Folders f) { folders_ = std::move(f); }
    Edition edition() const { return edition_; }
    void setEdition(Edition e) { edition_ = e; }

    // --- frame loop ---
    std::function<void()> nativeFrameHandler;
    void setRenderer(std::shared_ptr<Renderer> r) { renderer_ = std::move(r); }
    // Asked after the frame's work: false leaves this frame undrawn (the
    // client's idle mode draws only a few frames a second).
    std::function<bool()> drawGate;
    const std::shared_ptr<Renderer>& renderer() const { return renderer_; }
    void runFrame();
    // Headless: n times, move the manual clock on by msPerFrame, wait (real
    // time, bounded) until the background workers have answered what was
    // posted to them, then run a frame. Does nothing (and logs) on a real clock.
    void runFrames(int n, int64_t msPerFrame = 16);
    // Clock time at which the current (or last) frame began.
    int64_t frameBeginMs() const { return frameBegin_; }
    // Time between the last two frame beginnings (0 in the first frame).
    int64_t lastFrameIntervalMs() const { return lastInterval_; }
    // How long the work of the last finished frame took.
    int64_t lastFrameWorkMs() const { return lastWork_; }
    uint64_t frameCount() const { return frames_; }
    bool inFrame() const { return inFrame_; }

    // --- device services ---
    bool active() const { return active_; }
    // The backend reports the application going to the background / coming back.
    void activate();
    void deactivate();
    bool keepAwake() const { return keepAwake_; }
    void setKeepAwake(bool v) { keepAwake_ = v; }
    const std::string& networkType() const { return networkType_; }
    void reportNetworkType(const std::string& type);
    // The backend reports the device turning; true when the screen turns with
    // it (no listener refused), and the orientation is then the new one.
    bool reportOrientationChanging(Orientation to);
    Orientation orientation() const { return orientation_; }
    // The application asks to end (the window loop ends after the frame).
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // What the process ends with (0 unless a part of the system failed for good).
    void setExitCode(int code) { exitCode_ = code; }
    int exitCode() const { return exitCode_; }

    // --- services that other parts of the runtime attach (sound, text
    // entries, native extensions, settings ...), one object per type ---
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> T& setService(std::shared_ptr<T> s) {
        T& ref = *s;
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(s));
        return ref;
    }
    template <class T> void removeService() { services_.erase(std::type_index(typeid(T))); }

private:
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    Timers timers_;
    std::shared_ptr<Stage> stage_;
    Folders folders_;
    Edition edition_;
    std::shared_ptr<Renderer> renderer_;
    int64_t frameBegin_ = 0, lastInterval_ = 0, lastWork_ = 0;
    bool started_ = false, inFrame_ = false;
    uint64_t frames_ = 0;
    bool active_ = true, keepAwake_ = false, quit_ = false;
    int exitCode_ = 0;
    std::string networkType_;
    Orientation orientation_ = Orientation::Default;
    std::map<std::type_index, std::shared_ptr<void>> services_;
};

} // namespace client::platform
