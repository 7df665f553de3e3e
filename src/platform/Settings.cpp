/*
 * Keeps the configuration as one tree of JSON objects and resolves dotted keys into it.
 * parseCommandLine gathers the flags, lets loadFile replace the whole tree and only then has
 * applyOverride change single values through set; the other order would wipe the overrides out.
 * The typed getters look values up with find and turn a missing, null or unfit one into the
 * caller's default. An override is logged, and redactedDump works, from a copy with the secret
 * values masked.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace client::platform {

namespace {

constexpr std::string_view kTag = "settings";
constexpr const char* kHidden = "<hidden>";

// Empty parts are kept, so that validKey can refuse them. "a.b" gives "a" and "b"; "a." gives "a"
// and an empty part, because start then equals key.size() and the loop runs once more.
std::vector<std::string> splitKey(std::string_view key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        if (dot == std::string_view::npos) dot = key.size();
        parts.emplace_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (const auto& part : splitKey(key))
        if (part.empty()) return false;
    return true;
}

// Masks in place, so callers pass a copy. The path grows with the nesting: in
// {"login":{"password":"x"}} the walk reaches "login.password" and replaces its value. A secret
// key hides its whole value, nested objects and lists included.
void redact(nlohmann::json& j, const std::string& prefix) {
    if (j.is_array()) { // a list of records: each element answers to the list's own key
        for (auto& v : j) redact(v, prefix);
        return;
    }
    if (!j.is_object()) return;
    for (auto& [k, v] : j.items()) {
        std::string path = prefix.empty() ? k : prefix + "." + k;
        if (Settings::isSecretKey(path)) v = kHidden;
        else redact(v, path);
    }
}

} // namespace

// Anything but an object becomes an empty object, because set and remove address root_ by key,
// which the JSON library answers with an exception on a list.
Settings::Settings(nlohmann::json root) : root_(root.is_object() ? std::move(root) : nlohmann::json::object()) {}

bool Settings::isSecretKey(std::string_view dottedKey) {
    // The whole path is searched, so a secret parent covers its children: "Login.Token.value"
    // counts because of "token".
    std::string lower(dottedKey);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"key", "password", "secret", "token"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

bool Settings::loadFile(const std::filesystem::path& path, std::string* error) {
    std::string readError;
    auto text = readTextFile(path, &readError);
    if (!text) {
        std::string e = "cannot read settings: " + readError;
        logError(kTag, e);
        if (error) *error = e;
        return false;
    }
    std::string why;
    nlohmann::json j = parseJson(*text, &why);
    if (j.is_discarded() || !j.is_object()) {
        std::string e = "settings file " + path.string() + (j.is_discarded() ? " refused: " + why : " is not a JSON object");
        logError(kTag, e);
        if (error) *error = e;
        return false;
    }
    // Assigned only after the checks have passed, so a failed load leaves the earlier settings as
    // they were.
    root_ = std::move(j);
    logInfo(kTag, "read " + path.string());
    return true;
}

bool Settings::applyOverride(std::string_view assignment, std::string* error) {
    size_t eq = assignment.find('=');
    std::string_view key = eq == std::string_view::npos ? assignment : assignment.substr(0, eq);
    if (eq == std::string_view::npos || !validKey(key)) {
        // The assignment may carry a secret value: name only the key part.
        std::string e = "malformed --set (want key=value): " + std::string(key);
        logError(kTag, e);
        if (error) *error = e;
        return false;
    }
    std::string_view text = assignment.substr(eq + 1);
    // Checked apart from the parse: a failed parse falls back to plain text below, while a value
    // nested too deep must end in an error.
    if (!jsonDepthWithin(text)) {
        std::string e = "--set " + std::string(key) + ": value nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        logError(kTag, e);
        if (error) *error = e;
        return false;
    }
    nlohmann::json value = parseJson(text);
    if (value.is_discarded()) value = std::string(text);
    // A record or list given whole may hold secrets under its own keys.
    nlohmann::json shown = value;
    // redact tests only the keys inside the value, so the override's own key is tested first.
    // "login.password=x" is masked here; an object given for "login" goes through redact.
    if (isSecretKey(key)) shown = kHidden;
    else redact(shown, std::string(key));
    set(key, std::move(value));
    logInfo(kTag, "set " + std::string(key) + " = " + shown.dump());
    return true;
}

bool Settings::parseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultFile,
                                std::vector<std::string>* rest, std::string* error) {
    std::string file;
    // Kept apart from file, so that "--settings=" without a name still goes to loadFile and not to
    // the default file.
    bool fileGiven = false;
    std::vector<std::string> overrides;
    std::string firstError;
    // For flags without a value. loadFile and applyOverride log their own errors, so those are
    // only copied to firstError; passing them through here would log them twice.
    auto fail = [&](const std::string& e) {
        logError(kTag, e);
        if (firstError.empty()) firstError = e;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--settings" || a == "--set") {
            if (i + 1 >= argc) {
                fail(std::string(a) + " needs a value");
                continue;
            }
            if (a == "--settings") {
                file = argv[++i];
                fileGiven = true;
            } else {
                overrides.emplace_back(argv[++i]);
            }
        } else if (a.rfind("--settings=", 0) == 0) {
            file = std::string(a.substr(11));
            fileGiven = true;
        } else if (a.rfind("--set=", 0) == 0) {
            overrides.emplace_back(a.substr(6));
        } else if (rest) {
            rest->emplace_back(a);
        }
    }
    // The file first, then the flags in their order, so a flag always wins.
    if (fileGiven) {
        std::string e;
        if (!loadFile(file, &e) && firstError.empty()) firstError = e;
    } else if (!defaultFile.empty() && fileExists(defaultFile)) {
        std::string e;
        if (!loadFile(defaultFile, &e) && firstError.empty()) firstError = e;
    } else {
        logInfo(kTag, "no settings file; using defaults");
    }
    for (const auto& o : overrides) {
        std::string e;
        if (!applyOverride(o, &e) && firstError.empty()) firstError = e;
    }
    if (error) *error = firstError;
    return firstError.empty();
}

void Settings::set(std::string_view dottedKey, nlohmann::json value) {
    if (!validKey(dottedKey)) {
        logWarn(kTag, "ignored a setting with an empty key part: " + std::string(dottedKey));
        return;
    }
    nlohmann::json* node = &root_;
    auto parts = splitKey(dottedKey);
    // Stops before the last part, which names the value itself. operator[] adds a missing key as
    // null, and the check below turns that into an object. Setting "a.b" to 1 on {"a":5} gives
    // {"a":{"b":1}}.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        nlohmann::json& child = (*node)[parts[i]];
        if (!child.is_object()) child = nlohmann::json::object(); // the override wins over a plain value
        node = &child;
    }
    (*node)[parts.back()] = std::move(value);
}

bool Settings::remove(std::string_view dottedKey) {
    auto parts = splitKey(dottedKey);
    nlohmann::json* node = &root_;
    // Unlike set, this creates nothing on the way. An object that loses its last value stays in
    // the tree, empty.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        auto it = node->find(parts[i]);
        if (it == node->end() || !it->is_object()) return false;
        node = &*it;
    }
    return node->erase(parts.back()) > 0;
}

// The pointer leads into root_, so it holds only until the tree is next changed. A list on the way
// ends the search, since only objects are entered. A key holding null is found, so has() is true
// for it while the typed getters give the default.
const nlohmann::json* Settings::find(std::string_view dottedKey) const {
    if (dottedKey.empty()) return nullptr;
    const nlohmann::json* node = &root_;
    for (const auto& part : splitKey(dottedKey)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

bool Settings::has(std::string_view dottedKey) const { return find(dottedKey) != nullptr; }

nlohmann::json Settings::get(std::string_view dottedKey) const {
    const nlohmann::json* j = find(dottedKey);
    return j ? *j : nlohmann::json();
}

namespace {
void wrongType(std::string_view key, const char* wanted) {
    logWarn(kTag, std::string(key) + " is not " + wanted + "; using the default");
}
} // namespace

std::string Settings::getString(std::string_view dottedKey, std::string_view def) const {
    const nlohmann::json* j = find(dottedKey);
    if (!j || j->is_null()) return std::string(def);
    if (j->is_string()) return j->get<std::string>();
    // A number or flag given where a text is wanted ("--set zone=12") reads as its text.
    if (j->is_number() || j->is_boolean()) return j->dump();
    wrongType(dottedKey, "a text");
    return std::string(def);
}

int64_t Settings::getInt(std::string_view dottedKey, int64_t def) const {
    const nlohmann::json* j = find(dottedKey);
    if (!j || j->is_null()) return def;
    // A whole number above the signed range would wrap to a negative one.
    if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        wrongType(dottedKey, "a whole number in range");
        return def;
    }
    if (j->is_number_integer()) return j->get<int64_t>();
    if (j->is_number_float()) {
        double d = j->get<double>();
        // 5.0 is accepted as 5, while 5.5 casts to 5, compares unequal and ends in the default.
        // The bounds come first because casting a double outside the int64_t range is undefined.
        if (d > -9.2e18 && d < 9.2e18 && d == static_cast<double>(static_cast<int64_t>(d))) return static_cast<int64_t>(d);
    }
    wrongType(dottedKey, "a whole number");
    return def;
}

int64_t Settings::getInt(std::string_view dottedKey, int64_t def, int64_t min, int64_t max) const {
    // A default is returned without a range check, so it may lie outside min..max: with default 0
    // and range 1..65535, a stored 99999 gives a warning and 0.
    if (!has(dottedKey) || find(dottedKey)->is_null()) return def;
    // The one-argument reader warns about a wrong type itself; a default that
    // comes back from it is taken as it is.
    const int64_t v = getInt(dottedKey, def);
    if (v == def) return def;
    if (v < min || v > max) {
        logWarn(kTag, std::string(dottedKey) + " = " + std::to_string(v) + " is outside " + std::to_string(min) + ".." +
                          std::to_string(max) + "; using the default");
        return def;
    }
    return v;
}

std::string Settings::getPath(std::string_view dottedKey, std::string_view def) const {
    const nlohmann::json* j = find(dottedKey);
    if (!j || j->is_null()) return std::string(def);
    if (j->is_string()) return j->get<std::string>();
    wrongType(dottedKey, "a text (a folder or file name)");
    return std::string(def);
}

double Settings::getDouble(std::string_view dottedKey, double def) const {
    const nlohmann::json* j = find(dottedKey);
    if (!j || j->is_null()) return def;
    if (j->is_number()) return j->get<double>();
    wrongType(dottedKey, "a number");
    return def;
}

bool Settings::getBool(std::string_view dottedKey, bool def) const {
    const nlohmann::json* j = find(dottedKey);
    if (!j || j->is_null()) return def;
    if (j->is_boolean()) return j->get<bool>();
    // Whole numbers work as flags: 1 reads as true and 0 as false, but 1.5 or a quoted "true"
    // gives the default.
    if (j->is_number_integer()) return j->get<int64_t>() != 0;
    wrongType(dottedKey, "true or false");
    return def;
}

std::string Settings::redactedDump() const {
    nlohmann::json copy = root_;
    redact(copy, "");
    return copy.dump();
}

std::filesystem::path Settings::defaultFile() {
    std::filesystem::path exe = executablePath();
    // With no known executable path, the bare name is looked up in the working directory.
    if (exe.empty()) return "client.settings.json";
    return exe.parent_path() / "client.settings.json";
}

} // namespace client::platform
