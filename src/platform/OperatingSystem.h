#pragma once
#include <string>

namespace client::platform {

// The name and release of the system the program runs on, as one text:
// "Linux 6.1.0-18-amd64", "Windows", "Mac OS X 23.1.0". Read once.
const std::string& operatingSystemText();

} // namespace client::platform
