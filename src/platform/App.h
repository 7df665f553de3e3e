#pragma once
#include <memory>
#include <string>

#include "platform/AppOptions.h"
#include "platform/Settings.h"

namespace client::platform {

class Runtime;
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
// absent; --width/--height win), "edition" ("desktop", "android", "ios"),
// "pictures.maxWidth", "pictures.maxHeight" (4096: larger pictures are
// refused), "folders.application" (where assets/ lies), "font.default" (the TrueType
// file of "msyh" and every unregistered font name) and "font.files" (an
// object of font name -> file), "sound.folder".
class App {
public:
    explicit App(std::string name);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False (with the reason on stderr and in the log) when a flag or a named
    // settings file is wrong or no backend starts.
    bool start(int argc, const char* const* argv);

    // Frames: headless, --frames N of them (without it, until the input
    // script is over, else one) on the manual clock, 1000/fps ms each, as fast
    // as they run; in the window, paced at the stage's frame rate until the
    // window closes, the runtime asks to quit or --frames N are done. Then the
    // screenshot and tree dump are written. Returns the process exit code
    // (0, or 1 when an output file could not be written).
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

    std::string name_;
    Settings settings_;
    AppOptions options_;
    std::shared_ptr<TtfFontEngine> fonts_;
    std::unique_ptr<HeadlessBackend> headless_;
    std::unique_ptr<SdlBackend> window_;
    bool sdlStarted_ = false;
    bool started_ = false; // start() succeeded
};

} // namespace client::platform
