#pragma once
#include <optional>
#include <string>

namespace client::platform {
class DisplayObject;
}

namespace client {

// The interpreter of the server's script language. Until it is built, init
// only keeps the root it is given, and script text handed to it is logged
// and refused.
class Script {
public:
    static void init(platform::DisplayObject* root, const std::optional<std::string>& text = std::nullopt);
    static platform::DisplayObject* root();
    // Loads class source; false: refused.
    static bool LoadFromString(const std::string& source);
    // Runs statements; false: refused.
    static bool execute(const std::string& source);
};

} // namespace client
