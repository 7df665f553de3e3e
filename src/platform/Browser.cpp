#include "platform/Browser.h"

#include <SDL.h>

#include "platform/Log.h"

namespace client::platform {

namespace {
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> o;
    return o;
}

// The address as a log line may show it: scheme, host and path. The query
// and the fragment may hold a signed token or a session, so they stay out.
std::string loggable(const std::string& url) {
    const size_t cut = url.find_first_of("?#");
    std::string out = cut == std::string::npos ? url : url.substr(0, cut) + " (query left out)";
    // A user and password before the host are left out as well.
    const size_t host = out.find("://");
    if (host != std::string::npos) {
        const size_t end = out.find('/', host + 3), at = out.find('@', host + 3);
        if (at != std::string::npos && at < end) out.erase(host + 3, at + 1 - (host + 3));
    }
    return out;
}
} // namespace

void setBrowserOpener(std::function<bool(const std::string&)> o) { opener() = std::move(o); }

bool openInBrowser(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        logWarn("browser", "refused to open an address that is not http or https");
        return false;
    }
    if (opener()) return opener()(url);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        logInfo("browser", "no window: not opening " + loggable(url));
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace client::platform
