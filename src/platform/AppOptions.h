#pragma once
#include <optional>
#include <string>
#include <vector>

namespace client::platform {

// The flags every executable of the client understands (besides the settings
// flags `--settings FILE` and `--set key=value`, which Settings reads):
//   --headless            no window; a software frame on a manual clock
//   --frames N            run N frames, then exit
//   --screenshot FILE     write the last frame as PNG on exit
//   --dump-tree FILE      write the display tree as JSON on exit
//   --input FILE          replay scripted input (headless on the frame clock, a window in real time)
//   --width W --height H  window / frame size in pixels
//   --help                the flags, then exit
struct AppOptions {
    bool help = false;
    bool headless = false;
    int frames = -1; // -1: not given
    std::string screenshot;
    std::string dumpTree;
    std::string input;
    int width = 0, height = 0; // 0: not given
    std::vector<std::string> rest; // arguments left for the executable

    // nullopt (with an error naming the flag) when a flag lacks its value or
    // the value is not a positive whole number where one is needed.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args, std::string* error = nullptr);

    // The flags above and the settings flags, one per line, for --help and
    // for a refused flag.
    static std::string usage(const std::string& program);
};

} // namespace client::platform
