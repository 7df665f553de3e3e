/*
 * Turns the argument list into one AppOptions value in a single left-to-right pass, or stops at
 * the first bad flag with an error text. The lambdas inside parse share its loop index, so reading
 * a flag's value also moves the loop past it. Arguments it does not know are kept in order for the
 * caller.
 */
#include "platform/AppOptions.h"

#include <charconv>

namespace client::platform {

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    auto fail = [&](const std::string& why) -> std::optional<AppOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here consumes the value, so the loop does not see it again as a flag. A
        // missing or empty value gives false.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return !out.empty();
        };
        auto count = [&](int& out, int min) {
            std::string v;
            if (!value(v)) return false;
            int n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole text must be the number: "12px" leaves p before the end and is refused, as
            // are "-5" (below min) and a number too large for int. out keeps its old value then.
            if (ec != std::errc() || p != v.data() + v.size() || n < min) return false;
            out = n;
            return true;
        };
        // Parsing goes on after --help, so a bad flag later in the list still makes the call fail.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") { if (!count(o.frames, 0)) return fail("--frames needs a number of frames"); }
        else if (a == "--width") { if (!count(o.width, 1)) return fail("--width needs a positive number of pixels"); }
        else if (a == "--height") { if (!count(o.height, 1)) return fail("--height needs a positive number of pixels"); }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return fail("--screenshot needs a file"); }
        else if (a == "--dump-tree") { if (!value(o.dumpTree)) return fail("--dump-tree needs a file"); }
        else if (a == "--input") { if (!value(o.input)) return fail("--input needs a file"); }
        else o.rest.push_back(a);
    }
    return o;
}

std::string AppOptions::usage(const std::string& program) {
    return "usage: " + program + " [options]\n"
           "  --settings FILE       read the settings from FILE (default: client.settings.json beside the executable)\n"
           "  --set KEY=VALUE       set one setting (VALUE as JSON, else as text), after the file\n"
           "  --headless            no window: frames on a manual clock, drawn in memory\n"
           "  --frames N            run N frames, then exit\n"
           "  --screenshot FILE     write the last frame as PNG on exit\n"
           "  --dump-tree FILE      write the display tree as JSON on exit\n"
           "  --input FILE          replay scripted input\n"
           "  --width W --height H  window or frame size in pixels\n"
           "  --help                print this and exit\n";
}

} // namespace client::platform
