#pragma once
#include <memory>
#include <string>

#include "platform/AppOptions.h"
#include "platform/Settings.h"

namespace client::platform {

class Runtime;
class InputReplay;
class HeadlessBackend;
class SdlBackend;
class TtfFontEngine;

// What an executable of the client calls: reads the common flags and the
// settings, installs the runtime with the right clock and backend, runs the
// frame loop and ends cleanly.
//
//   App app("client");
//   if (!app.start(argc, argv)) return 2;
//   ... build the first screen on app.runtime() ...
//   return app.run();
//
// Settings it reads: "window.width", "window.height" (1366 x 768 when
// absent; --width/--height win), "window.stillRedrawMs" (how often a
// window draws a still screen: 250 ms; 0 draws every frame), "edition" ("desktop", "android", "ios"),
// "pictures.maxWidth", "pictures.maxHeight" (4096: larger pictures are
// refused), "folders.application" (where assets/ lies), "font.default" (the TrueType
// file of "msyh" and every unregistered font name) and "font.files" (an
// object of font name -> file), "sound.folder".
class App {
public:
    // The headless run's clock: a manual clock either way, moved 1000/fps ms
    // a frame as fast as frames run; FollowsOutside (what the executables
    // use) moves it by the real time a frame takes while something outside is
    // pending (an HTTP request, a socket connecting or connected, a busy
    // worker), so the frames never run ahead of a server or a download they
    // wait on. Manual waits for the workers and HTTP answers between frames
    // instead, which keeps a test's frame count the same on any machine.
    enum class HeadlessClock { FollowsOutside, Manual };
    explicit App(std::string name, HeadlessClock clock = HeadlessClock::FollowsOutside);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False (with the reason on stderr and in the log) when a flag or a named
    // settings file is wrong or no backend starts; a refused settings file is
    // also shown in a message box of its own unless the run is headless.
    // With --help it prints the flags and returns false: helpShown().
    bool start(int argc, const char* const* argv);
    bool helpShown() const { return helpShown_; }
    // Executables without flags of their own: start() refuses any flag it
    // does not know, with the usage on stderr.
    void refuseOtherFlags() { refuseOtherFlags_ = true; }

    // Frames: headless, --frames N of them (without it, until the input
    // script is over, else one) on the manual clock (see HeadlessClock); in
    // the window, paced at the stage's frame rate until the window closes, the
    // runtime asks to quit, --frames N are done or (without --frames) the
    // input script is over. An input script that fails
    // (an "until" that runs out) ends the run at once, with its line on
    // stderr. Then the screenshot and tree dump are written. Returns the
    // process exit code: 0, 1 when an output file could not be written, 3
    // when the input script failed.
    static constexpr int kInputFailed = 3;
    int run();

    Runtime& runtime();
    Settings& settings() { return settings_; }
    const AppOptions& options() const { return options_; }
    const std::shared_ptr<TtfFontEngine>& fonts() const { return fonts_; }
    HeadlessBackend* headless() { return headless_.get(); }
    SdlBackend* window() { return window_.get(); }
    // Where assets/ lies: the application folder.
    const std::string& name() const { return name_; }

private:
    int runHeadless();
    int runWindow();
    int writeOutputs();
    // The run's end after its frames: the failed input script's line, then the outputs.
    int finish(const InputReplay& input);
    // One frame of the loop, its thread CPU time noted for the run's
    // longest frame (logged when the run ends).
    void runFrameTimed();

    struct LongestFrame {
        double cpuMs = -1;
        int64_t frame = 0, atMs = 0;
    };

    std::string name_;
    HeadlessClock headlessClock_;
    Settings settings_;
    AppOptions options_;
    std::shared_ptr<TtfFontEngine> fonts_;
    std::unique_ptr<HeadlessBackend> headless_;
    std::unique_ptr<SdlBackend> window_;
    bool sdlStarted_ = false;
    bool started_ = false; // start() succeeded
    bool helpShown_ = false;
    bool refuseOtherFlags_ = false;
    LongestFrame longest_;
    int64_t framesRun_ = 0, framesOver50_ = 0;
};

// The source tree this build came from (where its sample assets/ lies): the
// application folder of a build tree that was not installed.
std::string sourceTreeFolder();

} // namespace client::platform
