/*
 * Looks a picture up by name in a process-wide cache; on a miss it scans the entry table, decodes
 * the match and stores it.
 */
#include "launcher/LauncherPictures.h"

#include <map>

#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/gfx/ImageLoader.h"

namespace client::launcher {

namespace {
std::map<std::string, std::shared_ptr<platform::Texture>>& cache() {
    static std::map<std::string, std::shared_ptr<platform::Texture>> c;
    return c;
}
} // namespace

std::shared_ptr<platform::Texture> LauncherPictures::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    for (const Entry& e : entries()) {
        if (name != e.name) continue;
        auto texture = platform::decodeImage(e.data, e.size, name, "launcher:" + name);
        // The result is stored under its name, so later calls skip the table and the decoder until
        // reset().
        c[name] = texture;
        return texture;
    }
    platform::logWarn("launcher", "no built-in picture " + name);
    return nullptr;
}

void LauncherPictures::reset() { cache().clear(); }

} // namespace client::launcher
