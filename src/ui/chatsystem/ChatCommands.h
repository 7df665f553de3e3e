#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace client::chatcmd {

// The commands for the client itself that the chat input takes instead of a
// chat line. The top-up test mode of "@chargetest" exists in debug builds
// only: on Android a release build takes the command and changes nothing.
#if defined(CLIENT_TEST_CHARGE)
inline constexpr bool kTestBuild = true;
#else
inline constexpr bool kTestBuild = false;
#endif

// True when the whole text (case and spaces as typed) is a command: it ran
// and is not sent.
bool run(const std::string& text, bool testBuild = kTestBuild);

// "@fix": at most this many lines of "chat.txt" are run.
inline constexpr size_t kMaxFixLines = 200;
// The lines of a GB2312 "chat.txt" text, cut at line feeds, at most kMaxFixLines.
std::vector<std::string> fixLines(std::string_view gb2312);
// "chat.txt" of the application folder, run line by line as script commands.
void runFix(const std::filesystem::path& applicationDir);

// Local switches (the run's, off at start).
bool testLogOn();
bool chargeTestOn();
void reset();

} // namespace client::chatcmd
