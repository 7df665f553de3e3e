/*
 * Answers questions about the device, the folders and the version from one static State.
 * configure() sets the system name and code at once, while the asset folder, storage path and
 * documents folder are worked out on first use and kept. The device tests all derive from osName()
 * and platformCode(), which fall back to the default desktop configuration when none was set. The
 * folder getters have no such fallback, so configure() belongs before them.
 */
#include "launcher/Utils.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/Log.h"
#include "platform/OperatingSystem.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>
#include "sdk/deviceInfo.h"

namespace client::launcher {

namespace fs = std::filesystem;

namespace {

struct State {
    Utils::Config config;
    std::string osName, code;
    std::string platDir;
    std::optional<std::string> storagePath;
    std::optional<fs::path> documents;
};

State& state() {
    static State s;
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string underscored(std::string s) {
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

} // namespace

void Utils::configure(Config config) {
    State& s = state();
    // Clears the kept values too, since they depend on the old version and folders. References
    // from userStoragePath() and documentsDirectory() point into optionals emptied here, so they
    // must not be held across a configure().
    s = State{};
    s.config = std::move(config);
    if (s.config.edition == "ios") {
        s.osName = "iPhone OS";
        s.code = "IOS";
    } else if (s.config.edition == "android") {
        s.osName = "Linux";
        s.code = "AND";
    } else {
        // The desktop edition runs on the computer's own system.
        s.osName = s.config.osText.empty() ? platform::operatingSystemText() : s.config.osText;
        // Compared in upper case: "Linux 6.1.0" holds neither "WINDOWS" nor "MAC" and gives "LNX",
        // as does any unknown system.
        const std::string os = upper(s.osName);
        s.code = contains(os, "WINDOWS") ? "WIN" : contains(os, "MAC") ? "MAC" : "LNX";
    }
}

void Utils::configure(const platform::Runtime& runtime, const platform::Settings& settings) {
    Config c;
    c.edition = runtime.edition() == platform::Edition::Ios       ? "ios"
                : runtime.edition() == platform::Edition::Android ? "android"
                                                                   : "desktop";
    c.applicationVersion = settings.getString("app.version", "1.0.0");
    c.folders = runtime.folders();
    c.addresses = platform::AddressRule::fromSettings(settings);
    configure(std::move(c));
}

void Utils::reset() { configure(Config{}); }

const std::string& Utils::osName() {
    // An empty name means configure() has not run yet. reset() assigns into the same static State,
    // so references other methods took to it stay good.
    if (state().osName.empty()) reset();
    return state().osName;
}

const std::string& Utils::platformCode() {
    // Called for its side effect: it fills the state on first use, and the code with it.
    osName();
    return state().code;
}

bool Utils::isIOS() { return contains(platformCode().substr(0, 3), "IOS"); }
// Android reports itself as a Linux system; a Linux desktop is not one.
bool Utils::isAndroid() { return !isDesktop() && contains(upper(osName()), "LINUX"); }
bool Utils::isWindows() { return contains(upper(osName()), "WINDOWS"); }

bool Utils::isDesktop() {
    const std::string& c = platformCode();
    return c == "WIN" || c == "MAC" || c == "LNX";
}

const std::string& Utils::platDir() {
    State& s = state();
    // Empty doubles as "not worked out yet", so an unknown system is tested and logged again at
    // each call. Desktops share the mobile folders: Linux and Windows use "res_and", Mac
    // "res_ios".
    if (!s.platDir.empty()) return s.platDir;
    const std::string os = upper(osName());
    platform::logInfo("launcher", "operating system: " + osName());
    if (contains(os, "IPHONE")) s.platDir = "res_ios";
    else if (contains(os, "LINUX")) s.platDir = "res_and";
    else if (contains(os, "WINDOWS")) s.platDir = "res_and";
    else if (contains(os, "MAC")) s.platDir = "res_ios";
    return s.platDir;
}

const std::string& Utils::userStoragePath() {
    State& s = state();
    // Id "com.a.b" with version "1.2.0" ends in "com_a_b_1_2_0". The version is part of the path,
    // so a new application version gets a new folder.
    if (!s.storagePath)
        s.storagePath = "Ostrel/" + underscored(deviceInfo::getAppID()) + "_" + underscored(applicationVersion());
    return *s.storagePath;
}

const fs::path& Utils::documentsDirectory() {
    State& s = state();
    if (s.documents) return *s.documents;
    const fs::path& docs = s.config.folders.documents;
    if (isIOS()) {
        s.documents = docs;
        return *s.documents;
    }
    const fs::path probe = docs / userStoragePath() / "sd0test.txt";
    const uint8_t one = 1;
    // A probe left by an earlier run counts as proof without a new write; otherwise one byte is
    // written and the file stays. iOS has returned above and is not probed. The answer moves
    // perInstallFolder() as well, so it has to stay the same for the whole run.
    if (platform::fileExists(probe) || platform::writeFile(probe, &one, 1).ok) {
        s.documents = docs;
    } else {
        platform::logWarn("launcher", "the documents folder cannot be written; using the private storage folder");
        s.documents = s.config.folders.storage;
    }
    return *s.documents;
}

fs::path Utils::perInstallFolder() { return documentsDirectory() / userStoragePath(); }
const fs::path& Utils::applicationDirectory() { return state().config.folders.application; }
const fs::path& Utils::platformDocuments() { return state().config.folders.documents; }
const std::string& Utils::applicationVersion() { return state().config.applicationVersion; }

const std::vector<std::pair<std::string, std::string>>& Utils::requestHeaders() {
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Language", "zh-cn,zh;q=0.5"},
        {"Content-Type", "application/x-www-form-urlencoded"},
    };
    return headers;
}

const platform::AddressRule& Utils::addressRule() { return state().config.addresses; }

} // namespace client::launcher
