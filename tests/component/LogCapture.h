#pragma once
// Collects the log lines written while it lives, for tests that expect a
// clear line about bad input.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace kit {

class LogCapture {
public:
    LogCapture() {
        handle_ = client::platform::addLogSink([this](client::platform::LogLevel, std::string_view tag, std::string_view m) {
            lines.push_back(std::string(tag) + ": " + std::string(m));
        });
    }
    ~LogCapture() { client::platform::removeLogSink(handle_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int handle_ = 0;
};

} // namespace kit
