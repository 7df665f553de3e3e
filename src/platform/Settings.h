#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace client::platform {

// The client's settings: one JSON object read from a file (by default
// "client.settings.json" beside the executable, or the file given with
// `--settings FILE`), then overridden by `--set key=value` flags. Keys are
// dotted paths into nested objects ("login.host"). Getters never throw: a
// missing key or a value of another type gives the default.
//
// Values of keys that look secret (containing "key", "password", "secret" or
// "token") are never written to the log.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json root);

    // Reads `--settings FILE` and every `--set key=value` from the arguments
    // (argv[0] is skipped). Without --settings, defaultFile is read when it
    // exists; a missing default file is not an error. Arguments that are not
    // settings flags are appended to rest when given. Returns false (with a
    // clear error and a log line) when a named file is missing or broken or a
    // flag is malformed; the settings then hold what could be read.
    bool parseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultFile,
                          std::vector<std::string>* rest = nullptr, std::string* error = nullptr);

    // Replaces the settings by the JSON object in the file.
    bool loadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // `key=value`: the value is taken as JSON when it parses (numbers, true,
    // false, null, quoted texts, arrays, objects), else as plain text.
    bool applyOverride(std::string_view assignment, std::string* error = nullptr);
    void set(std::string_view dottedKey, nlohmann::json value);
    bool remove(std::string_view dottedKey);

    bool has(std::string_view dottedKey) const;
    // The value at the key, or null.
    nlohmann::json get(std::string_view dottedKey) const;
    std::string getString(std::string_view dottedKey, std::string_view def = {}) const;
    int64_t getInt(std::string_view dottedKey, int64_t def = 0) const;
    // A whole number that must lie in [min, max]: one outside gives a warning
    // naming the range and the default (a port of 99999 is not cut to 16 bits).
    int64_t getInt(std::string_view dottedKey, int64_t def, int64_t min, int64_t max) const;
    // A folder or file name: only a JSON text is taken. A number, flag, list or
    // record gives a warning and the default (42 is no folder called "42").
    std::string getPath(std::string_view dottedKey, std::string_view def = {}) const;
    double getDouble(std::string_view dottedKey, double def = 0.0) const;
    bool getBool(std::string_view dottedKey, bool def = false) const;

    const nlohmann::json& root() const { return root_; }

    // The settings as JSON text with the values of secret keys replaced by
    // "<hidden>", fit for a log line.
    std::string redactedDump() const;
    static bool isSecretKey(std::string_view dottedKey);

    // "client.settings.json" in the folder of the running executable.
    static std::filesystem::path defaultFile();

private:
    const nlohmann::json* find(std::string_view dottedKey) const;
    nlohmann::json root_ = nlohmann::json::object();
};

} // namespace client::platform
