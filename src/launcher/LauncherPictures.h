#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace client::platform {
class Texture;
}

namespace client::launcher {

// The PNG pictures built into the launcher (alert box, buttons, download bar
// and its glow frames), decoded on first use and kept.
class LauncherPictures {
public:
    struct Entry {
        const char* name;
        const unsigned char* data;
        size_t size;
    };
    static const std::vector<Entry>& entries();
    // The decoded picture of that name, or nullptr (and a log line) when the
    // launcher carries none.
    static std::shared_ptr<platform::Texture> get(const std::string& name);
    // Drops the decoded pictures (tests; the runtime's textures go with it).
    static void reset();
};

} // namespace client::launcher
