// Arbitrary bytes as the settings file (first byte even) or as the value of
// `--set key=value` (first byte odd), then every reader of the client's own
// settings and the log's redacted dump. Deep nesting must give a clear error,
// never a stack overflow; a wrong type or range gives the default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "stored_files_fuzz.h"

using client::platform::Settings;

namespace {
std::filesystem::path file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    client::platform::addLogSink([](client::platform::LogLevel, std::string_view, std::string_view) {});
    file = fuzzfiles::scratch("settings_fuzz") / "client.settings.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Settings s;
    std::string error;
    if (data[0] % 2 == 0) {
        fuzzfiles::write(file, data + 1, size - 1);
        if (!s.loadFile(file, &error) && error.empty()) __builtin_trap();
    } else {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        const size_t eq = text.find('=');
        std::string key = eq == std::string::npos ? "login" : text.substr(0, std::min<size_t>(eq, 40));
        if (!s.applyOverride(key + "=" + (eq == std::string::npos ? text : text.substr(eq + 1)), &error) && error.empty())
            __builtin_trap();
    }
    for (const char* key : {"login.host", "login.port", "login.checkCode", "folders.application", "window.width",
                            "network.maxPacketBytes", "http.maxContentBytes", "pictures.maxWidth", "font.files",
                            "login.signKey", "edition", "sound"}) {
        (void)s.getString(key);
        (void)s.getPath(key);
        (void)s.getInt(key, 7);
        (void)s.getInt(key, 7, 1, 65535);
        (void)s.getDouble(key);
        (void)s.getBool(key);
        (void)s.get(key);
    }
    (void)s.redactedDump();
    Settings copy = s; // the shell keeps its own copy
    (void)copy.has("login");
    return 0;
}
