#pragma once
#include <functional>
#include <string>

namespace client::platform {

// Opens an http or https address in the system browser, in a new window.
// In a window run it goes to the desktop's browser; headless (no video) it is
// only logged. Other schemes are refused. A test may put its own opener in.
bool openInBrowser(const std::string& url);
void setBrowserOpener(std::function<bool(const std::string&)> opener);

} // namespace client::platform
