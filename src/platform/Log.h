#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace client::platform {

enum class LogLevel { Trace, Info, Warn, Error };

// One line of diagnostics. Lines go to stderr (Info and above unless the
// CLIENT_LOG environment variable says "trace"; "off" silences stderr) and to
// every installed sink.
// Never pass a password, key or token here.
void log(LogLevel level, std::string_view tag, std::string_view message);

inline void logTrace(std::string_view tag, std::string_view m) { log(LogLevel::Trace, tag, m); }
inline void logInfo(std::string_view tag, std::string_view m) { log(LogLevel::Info, tag, m); }
inline void logWarn(std::string_view tag, std::string_view m) { log(LogLevel::Warn, tag, m); }
inline void logError(std::string_view tag, std::string_view m) { log(LogLevel::Error, tag, m); }

// Whether a line of this level goes anywhere (stderr or a sink): a costly
// diagnostic text is made only then.
bool logWanted(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
// Returns a handle for removeLogSink. Tests install a sink to assert on log lines.
int addLogSink(LogSink sink);
void removeLogSink(int handle);

} // namespace client::platform
