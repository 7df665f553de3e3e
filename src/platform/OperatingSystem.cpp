#include "platform/OperatingSystem.h"

#if !defined(_WIN32)
#include <sys/utsname.h>
#endif

namespace client::platform {

namespace {

std::string readText() {
#if defined(_WIN32)
    return "Windows";
#else
    utsname u{};
    if (uname(&u) != 0) {
#if defined(__APPLE__)
        return "Mac OS X";
#else
        return "Linux";
#endif
    }
    std::string name = u.sysname;
#if defined(__APPLE__)
    if (name == "Darwin") name = "Mac OS X";
#endif
    if (u.release[0] != '\0') name += std::string(" ") + u.release;
    return name;
#endif
}

} // namespace

const std::string& operatingSystemText() {
    static const std::string text = readText();
    return text;
}

} // namespace client::platform
