#include "platform/App.h"

#include <chrono>
#include <cstdio>
#include <cmath>
#include <iostream>
#include <thread>

#include <time.h>

#include <SDL2/SDL.h>

#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TcpSocket.h"
#include "platform/Worker.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlSound.h"
#include "platform/backend/TreeDump.h"
#include "platform/gfx/ImageLoader.h"
#include "platform/gfx/TtfFontEngine.h"

namespace client::platform {

namespace {

// How long a headless frame waits at most for busy background workers.
constexpr int64_t kWorkerSettleMs = 2000;

std::filesystem::path applicationFolder(const Settings& settings) {
    std::string configured = settings.getPath("folders.application");
    if (!configured.empty()) return configured;
    auto exe = executablePath();
    if (!exe.empty() && isDirectory(exe.parent_path() / "assets")) return exe.parent_path();
    // A build tree: the sample assets of the source tree.
    return sourceTreeFolder();
}

// Something outside the process that a headless frame would otherwise run
// ahead of.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A message box of its own, before any window exists. Not where SDL is told
// to have no display (the scripts' and tests' dummy driver): there is no one
// to close it.
void showStartFailure(const std::string& why) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return;
    // With the video started, SDL shows the box with the display's own driver.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "client", ("The client cannot start:\n" + why).c_str(), nullptr) != 0)
        logWarn("app", std::string("the start-up failure could not be shown in a window: ") + SDL_GetError());
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool outsideWorkPending() { return HttpClient::anyPending() || TcpSocket::anyInUse() || Worker::anyBusy(); }

Edition editionOf(const std::string& s) {
    if (s == "android") return Edition::Android;
    if (s == "ios") return Edition::Ios;
    if (!s.empty() && s != "desktop") logWarn("app", "unknown edition '" + s + "'; desktop used");
    return Edition::Desktop;
}

} // namespace

std::string sourceTreeFolder() { return std::filesystem::path(CLIENT_SOURCE_ASSETS).parent_path().string(); }

App::App(std::string name, HeadlessClock clock) : name_(std::move(name)), headlessClock_(clock) {}

App::~App() {
    // The backends detach from the runtime before it goes.
    headless_.reset();
    window_.reset();
    Runtime::reset();
    fonts_.reset();
    if (sdlStarted_) SDL_Quit();
}

Runtime& App::runtime() { return Runtime::get(); }

bool App::start(int argc, const char* const* argv) {
    auto fail = [&](const std::string& why) {
        logError("app", why);
        std::cerr << name_ << ": " << why << "\n";
        return false;
    };
    std::vector<std::string> rest;
    std::string settingsError, error;
    const bool settingsRead = settings_.parseCommandLine(argc, argv, Settings::defaultFile(), &rest, &settingsError);
    auto parsed = AppOptions::parse(rest, &error);
    if (parsed && parsed->help) {
        std::cout << AppOptions::usage(name_);
        helpShown_ = true;
        return false;
    }
    if (!settingsRead) {
        // A player who started the window from a desktop never sees stderr.
        if (!(parsed && parsed->headless)) showStartFailure(settingsError);
        return fail(settingsError);
    }
    if (!parsed) return fail(error);
    options_ = std::move(*parsed);
    if (refuseOtherFlags_ && !options_.rest.empty()) {
        std::cerr << AppOptions::usage(name_);
        return fail("unknown option " + options_.rest.front());
    }

    // SDL without video: surfaces, the software renderer and fonts need no display.
    if (SDL_Init(0) != 0) return fail(std::string("SDL does not start: ") + SDL_GetError());
    sdlStarted_ = true;

    const int width = options_.width > 0 ? options_.width : int(settings_.getInt("window.width", Stage::DesignWidth, 1, 16384));
    const int height = options_.height > 0 ? options_.height : int(settings_.getInt("window.height", Stage::DesignHeight, 1, 16384));
    if (width <= 0 || height <= 0) return fail("the window size must be positive");

    // Pictures above this size are refused from their header.
    setImageLimits({int(settings_.getInt("pictures.maxWidth", 4096, 1, 16384)),
                    int(settings_.getInt("pictures.maxHeight", 4096, 1, 16384))});

    auto app = applicationFolder(settings_);
    Folders folders = Folders::defaults(app, name_);
    Edition edition = editionOf(settings_.getString("edition", "desktop"));
    std::unique_ptr<Clock> clock;
    if (options_.headless) clock = std::make_unique<ManualClock>();
    else clock = std::make_unique<SteadyClock>();
    Runtime::install(std::make_unique<Runtime>(std::move(clock), folders, edition));
    Runtime& rt = Runtime::get();

    // One TrueType engine measures and draws, in the window and headless alike.
    std::string fontFile = settings_.getPath("font.default", TtfFontEngine::kDefaultFontFile);
    fonts_ = std::make_shared<TtfFontEngine>(fontFile);
    fonts_->registerFont("msyh", fontFile);
    auto files = settings_.get("font.files");
    if (files.is_object())
        for (auto it = files.begin(); it != files.end(); ++it)
            if (it->is_string()) fonts_->registerFont(it.key(), it->get<std::string>());
    if (!fonts_->usable()) logError("app", "the font file " + fontFile + " cannot be used; texts stay empty");
    setFontEngine(fonts_);

    if (options_.headless) {
        headless_ = std::make_unique<HeadlessBackend>(rt, width, height, fonts_);
        if (!headless_->ok()) return fail("the headless frame cannot be made");
        if (!options_.input.empty()) {
            auto script = InputScript::load(options_.input, 1000 / std::max(1, rt.stage().frameRate()), &error);
            if (!script) return fail(error);
            headless_->setInput(std::move(*script));
        }
    } else {
        std::string soundFolder = settings_.getPath("sound.folder", (app / "assets" / "sound").string());
        auto sound = std::make_shared<SdlSound>(SdlSound::folderResolver(soundFolder));
        window_ = std::make_unique<SdlBackend>(rt, width, height, name_, fonts_, sound);
        if (!window_->ok()) return fail("the window cannot be opened");
        window_->setStillRedrawMs(settings_.getInt("window.stillRedrawMs", SdlBackend::kStillRedrawMs, 0, 60000));
        if (!options_.input.empty()) {
            auto script = InputScript::load(options_.input, 1000 / std::max(1, rt.stage().frameRate()), &error);
            if (!script) return fail(error);
            window_->setInput(std::move(*script));
        }
    }
    started_ = true;
    return true;
}

int App::run() {
    if (!started_ || !Runtime::installed() || (!headless_ && !window_)) {
        logError("app", "run() before a successful start()");
        return 2;
    }
    return headless_ ? runHeadless() : runWindow();
}

int App::runHeadless() {
    using RealClock = std::chrono::steady_clock;
    Runtime& rt = Runtime::get();
    ManualClock* clock = rt.manualClock();
    const InputReplay& input = headless_->input();
    const bool counted = options_.frames >= 0;
    const bool follows = headlessClock_ == HeadlessClock::FollowsOutside;
    // Frame i begins at i * 1000 / fps ms, kept fractional so 60 fps stays 60.
    double at = double(clock->nowMs());
    auto lastFrame = RealClock::now();
    for (int frame = 0; !rt.quitRequested() && !input.failed(); ++frame) {
        if (counted && frame >= options_.frames) break;
        if (!counted && frame > 0 && input.over()) break;
        const double step = 1000.0 / std::max(1, rt.stage().frameRate());
        if (follows && outsideWorkPending()) {
            // As in a window: the frame lasts at least its real time and the
            // clock moves by the time that passed, so timeouts and the peer's
            // answers keep their order.
            std::this_thread::sleep_until(lastFrame + std::chrono::microseconds(int64_t(step * 1000)));
            at += std::max(step, std::chrono::duration<double, std::milli>(RealClock::now() - lastFrame).count());
        } else {
            at += step;
        }
        lastFrame = RealClock::now();
        clock->set(int64_t(std::floor(at)));
        headless_->feedInput();
        // The background tasks only compute: their results land in the next
        // frame, as if they took no time, so a headless run draws the same
        // frames on any machine.
        Worker::waitBackgroundTasks(kWorkerSettleMs);
        if (!follows) {
            // The replies to what the last frame asked of the background
            // workers arrive in this frame, as they would within a frame's
            // real time.
            Worker::waitSettled(kWorkerSettleMs);
            HttpClient::waitSettled(kWorkerSettleMs);
        }
        runFrameTimed();
    }
    return finish(input);
}

int App::runWindow() {
    Runtime& rt = Runtime::get();
    double next = double(rt.nowMs());
    for (int frame = 0; !rt.quitRequested(); ++frame) {
        if (options_.frames >= 0 && frame >= options_.frames) break;
        window_->pumpEvents();
        if (rt.quitRequested()) break;
        window_->feedInput();
        // A scripted walk in the window ends with its script, as headless.
        const InputReplay& input = window_->input();
        if (input.failed() || (options_.frames < 0 && input.scripted() && input.over())) break;
        runFrameTimed();
        next += 1000.0 / std::max(1, rt.stage().frameRate());
        // After a stall (a dragged window, a breakpoint) the pace starts again from now.
        if (next < double(rt.nowMs()) - 250) next = double(rt.nowMs());
        window_->waitUntil(int64_t(next));
    }
    return finish(window_->input());
}

void App::runFrameTimed() {
    Runtime& rt = Runtime::get();
    const int64_t at = rt.nowMs();
    const double t0 = threadCpuMs();
    rt.runFrame();
    const double cpu = threadCpuMs() - t0;
    ++framesRun_;
    if (cpu > 30) {
        if (cpu > 50) ++framesOver50_;
        timespec mono{};
        clock_gettime(CLOCK_MONOTONIC, &mono);
        char line[160];
        std::snprintf(line, sizeof line, "frame %lld at %lld ms took %.1f ms of CPU (ended at %lld.%06ld s of the system's monotonic clock)",
                      (long long)framesRun_, (long long)at, cpu, (long long)mono.tv_sec, long(mono.tv_nsec / 1000));
        logTrace("app", line);
    }
    if (cpu > longest_.cpuMs) longest_ = {cpu, framesRun_, at};
}

int App::finish(const InputReplay& input) {
    if (framesRun_ > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "%lld frames; the longest took %.1f ms of CPU (frame %lld, at %lld ms); %lld over 50 ms",
                      (long long)framesRun_, longest_.cpuMs, (long long)longest_.frame, (long long)longest_.atMs,
                      (long long)framesOver50_);
        logInfo("app", line);
    }
    if (input.failed()) std::cerr << name_ << ": the input script stopped at " << input.failure() << "\n";
    const int code = writeOutputs();
    return input.failed() ? kInputFailed : code;
}

int App::writeOutputs() {
    Runtime& rt = Runtime::get();
    int code = 0;
    if (!options_.screenshot.empty()) {
        bool ok = headless_ ? headless_->screenshot(options_.screenshot) : window_->screenshot(options_.screenshot);
        if (!ok) code = 1;
    }
    if (!options_.dumpTree.empty() && !writeTreeDump(rt.stage(), options_.dumpTree)) code = 1;
    return code != 0 ? code : rt.exitCode();
}

} // namespace client::platform
