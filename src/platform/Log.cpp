#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace client::platform {

namespace {

// Workers log from their own threads, so the sinks and stderr are guarded.
// The mutex is recursive so that a sink may itself log (or add and remove
// sinks) without deadlocking; sinks are called from a snapshot.
struct LogState {
    std::recursive_mutex mutex;
    std::map<int, std::shared_ptr<LogSink>> sinks;
    int next = 1;
    // Lowest level written to stderr: CLIENT_LOG=trace writes everything,
    // CLIENT_LOG=off nothing (fuzzers, which feed bad input by the million).
    int threshold = static_cast<int>(LogLevel::Info);

    LogState() {
        const char* env = std::getenv("CLIENT_LOG");
        if (env != nullptr && std::strcmp(env, "trace") == 0) threshold = static_cast<int>(LogLevel::Trace);
        if (env != nullptr && std::strcmp(env, "off") == 0) threshold = static_cast<int>(LogLevel::Error) + 1;
    }
};

LogState& state() {
    static LogState* s = new LogState(); // never destroyed: workers may log during exit
    return *s;
}

char levelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Trace: return 'T';
    case LogLevel::Info: return 'I';
    case LogLevel::Warn: return 'W';
    case LogLevel::Error: return 'E';
    }
    return '?';
}

} // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (static_cast<int>(level) >= s.threshold) {
        std::string line;
        line.reserve(tag.size() + message.size() + 8);
        line += '[';
        line += levelLetter(level);
        line += "] ";
        line.append(tag);
        if (!tag.empty()) line += ": ";
        line.append(message);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (s.sinks.empty()) return;
    std::vector<std::shared_ptr<LogSink>> snapshot;
    snapshot.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) snapshot.push_back(sink);
    for (auto& sink : snapshot) (*sink)(level, tag, message);
}

bool logWanted(LogLevel level) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(level) >= s.threshold || !s.sinks.empty();
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.sinks[id] = std::make_shared<LogSink>(std::move(sink));
    return id;
}

void removeLogSink(int handle) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
}

} // namespace client::platform
