#include "platform/Browser.h"

#include <SDL.h>

#include "platform/Log.h"

namespace client::platform {

namespace {
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> o;
    return o;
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
        logInfo("browser", "no window: not opening " + url);
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace client::platform
