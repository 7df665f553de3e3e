#pragma once
#include <optional>
#include <string>

namespace client::platform {
class DisplayObject;
}

namespace client {

// The interpreter of the server's script language. Until it is built, init
// only keeps the root it is given.
class Script {
public:
    static void init(platform::DisplayObject* root, const std::optional<std::string>& text = std::nullopt);
    static platform::DisplayObject* root();
};

} // namespace client
